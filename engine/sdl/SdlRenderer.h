#pragma once

#include "engine/ui/DrawList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace Engine {

// Draws a UI draw list with an SDL renderer: rounded and plain rectangles, sprites (PNG files
// or textures made by code), vertical gradients over them, meshes, TTF text runs, and clipping
// rectangles.
//
// The textures it makes (text runs, PNG files, textures made by code) are cached between frames and
// bounded: a texture made from a Texture2D is dropped once that texture is gone (the screen that
// owned it closed), and when all of them together pass `CacheBudgetBytes` the ones drawn longest ago
// are dropped (never one drawn in the current frame); a dropped texture is made again when drawn.
class SdlRenderer {
public:
    static constexpr std::size_t DefaultCacheBudgetBytes = 24u << 20;

    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list);
    void ClearCaches();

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
    static UIRect Bounds(const DrawCommand& command);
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
    // Drops the textures of code-made pixels that are gone, then the least recently drawn ones while
    // the cache is over its budget.
    void TrimCaches();

    SDL_Renderer* renderer_;
    int height_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t cachedBytes_ = 0;
    std::size_t cacheBudgetBytes_ = DefaultCacheBudgetBytes;
    std::unordered_map<const void*, TextureEntry> textures_;
    std::map<std::string, TextureEntry> files_;
    std::map<std::tuple<std::string, std::string, int, bool, bool>, TextEntry> texts_;
};

} // namespace Engine
