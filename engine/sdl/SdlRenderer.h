#pragma once

#include "engine/ui/DrawList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Engine {

// Draws a UI draw list with an SDL renderer: rounded and plain rectangles, sprites (PNG files
// or textures made by code), vertical gradients over them, meshes, TTF text runs, and clipping
// rectangles.
//
// The textures it makes (text runs, PNG files, textures made by code) are cached between frames and
// bounded: a texture made from a Texture2D is dropped once that texture is gone (the screen that
// owned it closed), a text run not drawn in the last `TextRetentionDraws` draws is dropped (a countdown
// makes a new text every second, so a screen at rest keeps a handful of them, not a budget's worth),
// and when all of them together pass `CacheBudgetBytes` the ones drawn longest ago are dropped (never
// one drawn in the current frame); a dropped texture is made again when drawn.
class SdlRenderer {
public:
    static constexpr std::size_t DefaultCacheBudgetBytes = 24u << 20;
    static constexpr std::uint64_t TextRetentionDraws = 120;

    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list);
    void ClearCaches();

    // A target that keeps its pixels between frames (a memory surface) is drawn again only where the
    // draw list changed since the last frame: every command whose content or place changed marks its
    // old and new rectangles, and only what overlaps them is drawn again, cut to them. A window,
    // whose buffers are swapped, is drawn whole every frame (the default).
    void SetRetainedTarget(bool retained) {
        retained_ = retained;
        previousValid_ = false;
    }
    // The target's own pixels (a memory surface), written directly by plain fills; null: every fill
    // goes through the renderer.
    void SetDirectSurface(SDL_Surface* surface) { direct_ = surface; }
    // The pixels drawn by the last Draw (the whole target when it was drawn whole), for measures.
    std::int64_t LastDrawnPixels() const { return lastDrawnPixels_; }

    // The pixel bytes of the cached textures, and their number.
    std::size_t CachedBytes() const { return cachedBytes_; }
    std::size_t CachedTextures() const { return textures_.size() + files_.size() + texts_.size(); }
    void SetCacheBudgetBytes(std::size_t bytes) { cacheBudgetBytes_ = bytes; }

private:
    void DrawQuad(const QuadCommand& quad);
    // A quad with a gradient (SdlGradientDrawing.cpp): plain shapes blend their vertex colours; rounded
    // and textured ones draw in screen rows of their own colour, each through `clip`.
    void DrawGradientQuad(const QuadCommand& quad, const std::optional<UIRect>& clip);
    SDL_Rect ScreenRectOf(const UIRect& clip) const;
    void DrawMesh(const MeshCommand& mesh);
    void DrawText(const TextRunCommand& text);
    void SetClip(const std::optional<UIRect>& clip);
    void FillRect(glm::vec2 lo, glm::vec2 hi, SDL_Color color);
    // A rectangle of target pixels in a colour, blended over what is there or (replace) in its place.
    void FillPixels(const SDL_Rect& rect, SDL_Color color, bool replace);
    // Sets the renderer's clip and keeps it for the direct fills.
    void ApplyClip(const SDL_Rect* clip);
    static UIRect Bounds(const DrawCommand& command);
    static bool IsInvisible(const DrawCommand& command);
    // A rounded axis-aligned rectangle from whole pixels: three bands and four corners cut from a
    // cached white disc; false when the radius is past the cached ones (drawn as geometry then).
    bool DrawRoundedRect(glm::vec2 lo, glm::vec2 hi, float radius, SDL_Color color);
    // A rounded rectangle in any orientation (turned, or past the cached discs): one fan over its
    // outline, its corners rounded in its own axes.
    void DrawRoundedFan(const QuadCommand& quad, SDL_Color color);
    SDL_Texture* CornerDisc(int radius);
    const std::vector<Uint8>& DiscCoverage(int radius);
    bool CanWriteDirectly() const;
    // The part of a rectangle the clip lets through, with the renderer's queue flushed first.
    bool DirectArea(const SDL_Rect& rect, SDL_Rect& area);
    static Uint32 Blend(Uint32 target, SDL_Color color, Uint32 alpha);
    // The colour blended over a rectangle by a coverage of 0-255 a pixel (rows of `pitch` values).
    void BlendCoverage(const SDL_Rect& rect, const Uint8* coverage, int pitch, SDL_Color color);
    void FillGeometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                      SDL_Color color);
    SDL_Texture* TextureFor(const SpritePtr& sprite);
    SDL_FPoint ToScreen(glm::vec2 p) const { return {p.x, static_cast<float>(height_) - p.y}; }
    static SDL_Color ToSdl(const Color& c);

    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<const Texture2D> source; // textures made by code: the pixels it was made from
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    static std::size_t BytesOf(int width, int height) {
        return static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) *
               4;
    }
    void Forget(SDL_Texture*& texture, int width, int height);
    void Remember(int width, int height) { cachedBytes_ += BytesOf(width, height); }
    // Drops the textures of code-made pixels that are gone and the texts not drawn lately, then the
    // least recently drawn ones while the cache is over its budget.
    void TrimCaches();

    // One command as the last frame drew it: its content and where on the target it lands.
    struct Signature {
        std::uint64_t hash = 0;
        SDL_Rect rect{0, 0, 0, 0}; // target pixels, empty when nothing shows
        bool cutSensitive = false; // scaled or turned copies sample differently when cut by a clip
    };
    Signature SignatureOf(const DrawCommand& command, const UIRect& screen) const;
    void DrawCommandClipped(const DrawCommand& command, const std::optional<UIRect>& clip);
    void DrawWhole(const DrawList& list);
    void DrawRegion(const DrawList& list, const SDL_Rect& region);
    // The regions to draw again, or none when the whole target must be drawn.
    std::optional<std::vector<SDL_Rect>> ChangedRegions(int width, int height) const;

    SDL_Renderer* renderer_;
    SDL_Surface* direct_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    bool retained_ = false;
    bool previousValid_ = false;
    int previousWidth_ = 0;
    int previousHeight_ = 0;
    std::uint32_t previousClear_ = 0;
    std::vector<Signature> previous_;
    std::vector<Signature> current_;
    std::int64_t lastDrawnPixels_ = 0;
    int height_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t cachedBytes_ = 0;
    std::size_t cacheBudgetBytes_ = DefaultCacheBudgetBytes;
    std::unordered_map<const void*, TextureEntry> textures_;
    std::map<std::string, TextureEntry> files_;
    std::map<std::tuple<std::string, std::string, int, bool, bool>, TextEntry> texts_;
    std::unordered_map<int, SDL_Texture*> discs_;           // white discs of 2r x 2r pixels, by radius r
    std::unordered_map<int, std::vector<Uint8>> coverages_; // their coverage, by radius
};

} // namespace Engine
