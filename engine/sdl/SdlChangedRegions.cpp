// What changed between two frames of a retained target: the signatures of the commands, the
// regions they mark, and the choice between drawing those regions and drawing the whole target.
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/DrawSignature.h"

#include <cmath>

namespace Engine {
namespace {

// Past this share of the target, or this many separate regions, one whole draw costs less.
constexpr double MaxRegionShare = 0.6;
constexpr size_t MaxRegions = 12;
constexpr int MaxGrowPasses = 8;

bool Touches(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Adds a rectangle to a set of disjoint regions, merging it with every region it touches.
void AddRegion(std::vector<SDL_Rect>& regions, SDL_Rect rect) {
    if (rect.w <= 0 || rect.h <= 0)
        return;
    for (size_t i = 0; i < regions.size();) {
        if (Touches(regions[i], rect)) {
            rect = Union(regions[i], rect);
            regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    regions.push_back(rect);
}

} // namespace

SdlRenderer::Signature SdlRenderer::SignatureOf(const DrawCommand& command, const UIRect& screen) const {
    Signature signature;
    signature.hash = DrawSignature::Of(command);
    const UIRect visible = command.clip ? command.clip->Intersect(screen) : screen;
    const UIRect bounds = Bounds(command);
    if (!bounds.Overlaps(visible) || IsInvisible(command))
        return signature;
    const SDL_Rect rect = ScreenRectOf(bounds.Intersect(visible));
    const SDL_Rect target{0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height)};
    SDL_IntersectRect(&rect, &target, &signature.rect);
    if (const auto* quad = std::get_if<QuadCommand>(&command.shape))
        signature.cutSensitive = quad->sprite != nullptr;
    else if (const auto* mesh = std::get_if<MeshCommand>(&command.shape))
        signature.cutSensitive = mesh->sprite != nullptr;
    return signature;
}

std::optional<std::vector<SDL_Rect>> SdlRenderer::ChangedRegions(int width, int height) const {
    std::vector<SDL_Rect> regions;
    auto mark = [&](const Signature& signature) {
        AddRegion(regions, signature.rect);
        return regions.size() <= MaxRegions;
    };
    if (previous_.size() == current_.size()) {
        for (size_t i = 0; i < current_.size(); ++i) {
            const Signature& before = previous_[i];
            const Signature& now = current_[i];
            if (before.hash == now.hash && SDL_RectEquals(&before.rect, &now.rect))
                continue;
            if (!mark(before) || !mark(now))
                return std::nullopt;
        }
    } else {
        // commands came or went: what lies between the common start and the common end changed
        size_t head = 0;
        const size_t shorter = std::min(previous_.size(), current_.size());
        while (head < shorter && previous_[head].hash == current_[head].hash &&
               SDL_RectEquals(&previous_[head].rect, &current_[head].rect))
            ++head;
        size_t tail = 0;
        while (tail < shorter - head &&
               previous_[previous_.size() - 1 - tail].hash == current_[current_.size() - 1 - tail].hash &&
               SDL_RectEquals(&previous_[previous_.size() - 1 - tail].rect,
                              &current_[current_.size() - 1 - tail].rect))
            ++tail;
        for (size_t i = head; i + tail < previous_.size(); ++i)
            if (!mark(previous_[i]))
                return std::nullopt;
        for (size_t i = head; i + tail < current_.size(); ++i)
            if (!mark(current_[i]))
                return std::nullopt;
    }
    // a scaled or turned copy is drawn whole or not at all, so no region boundary cuts through it
    for (int pass = 0;; ++pass) {
        bool grown = false;
        for (const Signature& signature : current_) {
            if (!signature.cutSensitive || signature.rect.w <= 0)
                continue;
            for (const SDL_Rect& region : regions) {
                if (SDL_HasIntersection(&region, &signature.rect) && !Contains(region, signature.rect)) {
                    if (!mark(signature))
                        return std::nullopt;
                    grown = true;
                    break;
                }
            }
        }
        if (!grown)
            break;
        if (pass >= MaxGrowPasses)
            return std::nullopt;
    }
    std::int64_t area = 0;
    for (const SDL_Rect& region : regions)
        area += static_cast<std::int64_t>(region.w) * region.h;
    if (static_cast<double>(area) > MaxRegionShare * static_cast<double>(width) * static_cast<double>(height))
        return std::nullopt;
    return regions;
}

} // namespace Engine
