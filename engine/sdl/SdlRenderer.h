#pragma once

#include "engine/ui/DrawList.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace Engine {

// Draws a UI draw list with an SDL renderer: rounded and plain rectangles, sprites (PNG files
// or textures made by code), vertical gradients over them, meshes, TTF text runs, and clipping
// rectangles.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list);
    void ClearCaches();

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
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    int height_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<const void*, TextureEntry> textures_;
    std::map<std::string, TextureEntry> files_;
    std::map<std::tuple<std::string, std::string, int, bool, bool>, TextEntry> texts_;
};

} // namespace Engine
