#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// Rows of one colour a rounded or textured gradient quad is cut into, at most: finer is not seen.
constexpr int MaxGradientRows = 256;

// The gradient's colour at `time`, blended between the stops around it.
Color ColorAt(const std::vector<GradientStop>& stops, float time) {
    if (time <= stops.front().time)
        return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (time <= stops[i].time) {
            const float span = stops[i].time - stops[i - 1].time;
            return span > 0.0f
                       ? LerpUnclamped(stops[i - 1].color, stops[i].color, (time - stops[i - 1].time) / span)
                       : stops[i].color;
        }
    }
    return stops.back().color;
}

} // namespace

void SdlRenderer::DrawGradientQuad(const QuadCommand& quad, const std::optional<UIRect>& clip) {
    const std::vector<GradientStop>& stops = quad.gradient;
    const bool rounded = quad.axisAligned && quad.cornerRadius >= 0.75f;
    if (!rounded && TextureFor(quad.sprite) == nullptr) {
        // one band between each two stops; the renderer blends the colours of its corners
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        for (const GradientStop& stop : stops) {
            // corners: bottom left, top left, top right, bottom right; time 0 is the top edge
            const glm::vec2 left = quad.corners[1] + (quad.corners[0] - quad.corners[1]) * stop.time;
            const glm::vec2 right = quad.corners[2] + (quad.corners[3] - quad.corners[2]) * stop.time;
            const SDL_Color color = ToSdl(quad.color * stop.color);
            vertices.push_back(SDL_Vertex{ToScreen(left), color, SDL_FPoint{0, 0}});
            vertices.push_back(SDL_Vertex{ToScreen(right), color, SDL_FPoint{0, 0}});
            const int at = static_cast<int>(vertices.size());
            if (at >= 4)
                indices.insert(indices.end(), {at - 4, at - 3, at - 1, at - 4, at - 1, at - 2});
        }
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    QuadCommand row = quad;
    row.gradient.clear();
    if (!quad.axisAligned) {
        // a turned picture: screen rows would cut across it, so it takes its middle colour
        row.color = quad.color * ColorAt(stops, 0.5f);
        DrawQuad(row);
        return;
    }
    const glm::vec2 lo = glm::min(quad.corners[0], quad.corners[2]);
    const glm::vec2 hi = glm::max(quad.corners[0], quad.corners[2]);
    const float top = static_cast<float>(height_) - hi.y;
    const float height = hi.y - lo.y;
    if (height <= 0.0f)
        return;
    const int first = static_cast<int>(std::floor(top));
    const int last = static_cast<int>(std::ceil(top + height));
    const int step = std::max(1, (last - first + MaxGradientRows - 1) / MaxGradientRows);
    int screenWidth = 0, screenHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &screenWidth, &screenHeight);
    const SDL_Rect bound = clip ? ScreenRectOf(*clip) : SDL_Rect{0, 0, screenWidth, screenHeight};
    SDL_Texture* texture = TextureFor(quad.sprite);
    int textureWidth = 1, textureHeight = 1;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const UIRect r = quad.sprite ? quad.sprite->Rect() : UIRect{};
    // the sprite's region in texture pixels, rows counted from the texture's top
    const float u0 = r.x + quad.uv.x * r.width, u1 = r.x + (quad.uv.x + quad.uv.width) * r.width;
    const float sourceTop =
        static_cast<float>(textureHeight) - (r.y + (quad.uv.y + quad.uv.height) * r.height);
    const float sourceHeight = quad.uv.height * r.height;
    const int left = static_cast<int>(std::floor(lo.x));
    const int width = static_cast<int>(std::ceil(hi.x)) - left;
    for (int y = first; y < last; y += step) {
        const SDL_Rect strip{left, y, width, std::min(step, last - y)};
        SDL_Rect visible;
        if (!SDL_IntersectRect(&strip, &bound, &visible))
            continue;
        const float middle = static_cast<float>(y) + static_cast<float>(strip.h) * 0.5f;
        const float time = std::clamp((middle - top) / height, 0.0f, 1.0f);
        const SDL_Color color = ToSdl(quad.color * ColorAt(stops, time));
        if (!texture) {
            ApplyClip(&visible);
            row.color = quad.color * ColorAt(stops, time);
            DrawQuad(row);
            continue;
        }
        // a scaled copy cut by a clip loses its rows, so each screen row copies its own texture row
        const int sourceRow =
            std::clamp(static_cast<int>(std::floor(sourceTop + time * sourceHeight)), 0, textureHeight - 1);
        const SDL_Rect source{static_cast<int>(std::lround(u0)), sourceRow,
                              std::max(1, static_cast<int>(std::lround(u1 - u0))), 1};
        const float rowTop = std::max(top, static_cast<float>(y));
        const float rowBottom = std::min(top + height, static_cast<float>(y + strip.h));
        const SDL_FRect target{lo.x, rowTop, hi.x - lo.x, rowBottom - rowTop};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, texture, &source, &target);
    }
    SetClip(clip);
}

} // namespace Engine
