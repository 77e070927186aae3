/*
 * Turns a DrawList into SDL calls and caches the textures, rendered texts and rounded corners they
 * need. Draw takes a signature of each command, redraws either everything or the changed regions,
 * keeps the signatures for the next frame and trims the caches. Shapes pass through
 * DrawCommandClipped, which sets the clip first. On a suitable memory surface, solid fills skip
 * the renderer and write pixels themselves, so clip_ mirrors the renderer's clip and queued work
 * is flushed before such a write. UI y runs upward and screen y downward; height_ converts between
 * them.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/sdl/SdlFonts.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {
namespace {

SDL_Vertex Vertex(SDL_FPoint p, SDL_Color c, float u = 0, float v = 0) {
    return SDL_Vertex{p, c, SDL_FPoint{u, v}};
}

} // namespace

SdlRenderer::~SdlRenderer() { ClearCaches(); }

// Must run while the renderer is still alive, since the textures belong to it. coverages_ is left
// alone because it holds plain bytes that no renderer owns. Dropping previousValid_ makes the next
// Draw paint the whole screen.
void SdlRenderer::ClearCaches() {
    for (auto& [key, entry] : textures_)
        SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : files_)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts_)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    for (auto& [radius, disc] : discs_)
        if (disc)
            SDL_DestroyTexture(disc);
    textures_.clear();
    files_.clear();
    texts_.clear();
    discs_.clear();
    cachedBytes_ = 0;
    previousValid_ = false;
}

// Destroys a cached texture and takes its size off the byte count. The width and height have to be
// those recorded when it was cached; the min keeps the count from going below zero. The caller's
// pointer is set to null, so a second call does nothing.
void SdlRenderer::Forget(SDL_Texture*& texture, int width, int height) {
    if (!texture)
        return;
    SDL_DestroyTexture(texture);
    texture = nullptr;
    cachedBytes_ -= std::min(cachedBytes_, BytesOf(width, height));
}

// Runs at the end of Draw in two passes. The first drops entries whatever the budget: textures
// whose source object is gone and texts not drawn for more than TextRetentionDraws draws. The
// second runs only when the rest still exceeds the budget. Corner discs take no part in either.
void SdlRenderer::TrimCaches() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            Forget(it->second.texture, it->second.width, it->second.height);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > TextRetentionDraws) {
            Forget(it->second.texture, it->second.width, it->second.height);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    if (cachedBytes_ <= cacheBudgetBytes_)
        return;
    // the least recently drawn first; what this frame drew stays
    struct Candidate {
        std::uint64_t lastUsed;
        // Tells which cache the key behind entry belongs to, and so which type it is cast back to:
        // 0 for textures_, 1 for files_, 2 for texts_.
        int kind;
        const void* entry;
    };
    // Holds pointers to the maps' own keys, so an entry must not be erased before its candidate is
    // handled. Each candidate erases just its own entry, which leaves the other keys in place.
    std::vector<Candidate> candidates;
    for (const auto& [key, entry] : textures_)
        if (entry.lastUsed != frame_)
            candidates.push_back({entry.lastUsed, 0, &key});
    for (const auto& [key, entry] : files_)
        if (entry.lastUsed != frame_)
            candidates.push_back({entry.lastUsed, 1, &key});
    for (const auto& [key, entry] : texts_)
        if (entry.lastUsed != frame_)
            candidates.push_back({entry.lastUsed, 2, &key});
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& candidate : candidates) {
        if (cachedBytes_ <= cacheBudgetBytes_)
            break;
        // Look up first, then Forget while the entry still knows its size, then erase: the key
        // that candidate.entry points to dies with the entry.
        if (candidate.kind == 0) {
            const auto it = textures_.find(*static_cast<const void* const*>(candidate.entry));
            Forget(it->second.texture, it->second.width, it->second.height);
            textures_.erase(it);
        } else if (candidate.kind == 1) {
            const auto it = files_.find(*static_cast<const std::string*>(candidate.entry));
            Forget(it->second.texture, it->second.width, it->second.height);
            files_.erase(it);
        } else {
            using TextKey = decltype(texts_)::key_type;
            const auto it = texts_.find(*static_cast<const TextKey*>(candidate.entry));
            Forget(it->second.texture, it->second.width, it->second.height);
            texts_.erase(it);
        }
    }
}

SDL_Color SdlRenderer::ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void SdlRenderer::Draw(const DrawList& list) {
    // Advanced before anything is drawn: lastUsed == frame_ is how TrimCaches knows what the
    // current frame needed.
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Set before the signatures and any drawing, because the conversions from UI to screen rows
    // read it.
    height_ = h;
    const UIRect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    current_.clear();
    current_.reserve(list.commands.size());
    // One signature for each command, in list order. DrawWhole and DrawRegion index current_ with
    // the command's position, so no command may be left out here.
    for (const DrawCommand& command : list.commands)
        current_.push_back(SignatureOf(command, screen));
    const SDL_Color clear = ToSdl(list.clearColor);
    const std::uint32_t clearBits = (static_cast<std::uint32_t>(clear.r) << 24) |
                                    (static_cast<std::uint32_t>(clear.g) << 16) |
                                    (static_cast<std::uint32_t>(clear.b) << 8) | clear.a;
    // The old picture can be built upon only if the target keeps its pixels, a previous frame is
    // known, and neither the size nor the clear colour has changed.
    const bool comparable = retained_ && previousValid_ && previousWidth_ == w && previousHeight_ == h &&
                            previousClear_ == clearBits;
    const std::optional<std::vector<SDL_Rect>> regions =
        comparable ? ChangedRegions(w, h) : std::optional<std::vector<SDL_Rect>>();
    // No value means draw everything, while an empty list of regions means nothing changed and
    // nothing is drawn.
    if (!regions) {
        DrawWhole(list);
        lastDrawnPixels_ = static_cast<std::int64_t>(w) * h;
    } else {
        lastDrawnPixels_ = 0;
        for (const SDL_Rect& region : *regions) {
            DrawRegion(list, region);
            lastDrawnPixels_ += static_cast<std::int64_t>(region.w) * region.h;
        }
    }
    ApplyClip(nullptr);
    // Swapping rather than copying hands the old vector back to current_, whose storage the next
    // frame reuses after clear().
    previous_.swap(current_);
    previousValid_ = true;
    previousWidth_ = w;
    previousHeight_ = h;
    previousClear_ = clearBits;
    TrimCaches();
}

void SdlRenderer::DrawWhole(const DrawList& list) {
    ApplyClip(nullptr);
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < list.commands.size(); ++i) {
        // what lies outside the screen or its clip (a scrolled-away list row) costs nothing
        if (current_[i].rect.w <= 0 || current_[i].rect.h <= 0)
            continue;
        DrawCommandClipped(list.commands[i], list.commands[i].clip);
    }
}

// Repaints one rectangle as a full draw would: background first, then the commands that touch it
// in list order, so overlapping translucent shapes blend in the same sequence.
void SdlRenderer::DrawRegion(const DrawList& list, const SDL_Rect& region) {
    // the region in UI pixels (origin bottom left), whole pixels so cuts fall where a full draw's do
    const UIRect area{static_cast<float>(region.x), static_cast<float>(height_ - region.y - region.h),
                      static_cast<float>(region.w), static_cast<float>(region.h)};
    ApplyClip(&region);
    // Replaces instead of blending, since a translucent clear colour would let the previous frame
    // show through. The clip has to be set before, as direct writes obey it too.
    FillPixels(region, ToSdl(list.clearColor), true);
    for (size_t i = 0; i < list.commands.size(); ++i) {
        if (!SDL_HasIntersection(&current_[i].rect, &region))
            continue;
        const DrawCommand& command = list.commands[i];
        DrawCommandClipped(command, command.clip ? command.clip->Intersect(area) : area);
    }
}

// The gradient drawing also receives the clip itself, because it narrows the clip strip by strip
// and has to restore it at the end.
void SdlRenderer::DrawCommandClipped(const DrawCommand& command, const std::optional<UIRect>& clip) {
    SetClip(clip);
    if (const auto* quad = std::get_if<QuadCommand>(&command.shape))
        quad->gradient.empty() ? DrawQuad(*quad) : DrawGradientQuad(*quad, clip);
    else if (const auto* mesh = std::get_if<MeshCommand>(&command.shape))
        DrawMesh(*mesh);
    else if (const auto* text = std::get_if<TextRunCommand>(&command.shape))
        DrawText(*text);
}

// Tests the alpha after conversion to a byte, so anything that rounds to 0, such as 0.001, counts
// as invisible. Meshes carry a colour per vertex and are reported as visible without looking at
// them.
bool SdlRenderer::IsInvisible(const DrawCommand& command) {
    // a fully transparent colour blends to what is already there
    if (const auto* quad = std::get_if<QuadCommand>(&command.shape))
        return ToSdl(quad->color).a == 0;
    if (const auto* text = std::get_if<TextRunCommand>(&command.shape))
        return ToSdl(text->color).a == 0;
    return false;
}

void SdlRenderer::FillGeometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                               SDL_Color color) {
    // an opaque colour needs no blending, whose software path draws through a scratch surface
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // Blending is the state the other methods rely on: DrawMesh without a texture and the lines
    // under texts do not set a mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The box in UI coordinates that a command may touch, with a margin of one pixel on each side for
// rounding and soft edges. The start values are inverted, so a mesh without vertices leaves hi
// below lo and gives an empty box.
UIRect SdlRenderer::Bounds(const DrawCommand& command) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    auto add = [&](glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    };
    if (const auto* quad = std::get_if<QuadCommand>(&command.shape)) {
        for (const auto& c : quad->corners)
            add(c);
    } else if (const auto* mesh = std::get_if<MeshCommand>(&command.shape)) {
        for (const auto& v : mesh->vertices)
            add(v.position);
    } else if (const auto* text = std::get_if<TextRunCommand>(&command.shape)) {
        add(text->topLeft);
        // The drawn size comes from the rendered texture and not from the run's width, hence the
        // slack. A run at (10, 100), 50 wide at font size 20, reaches to (80, 70) before the
        // margin.
        add(text->topLeft + glm::vec2(text->width + text->fontSize, -text->fontSize * 1.5f));
    }
    if (hi.x < lo.x)
        return {};
    return UIRect::MinMax(lo.x - 1, lo.y - 1, hi.x + 1, hi.y + 1);
}

void SdlRenderer::FillRect(glm::vec2 lo, glm::vec2 hi, SDL_Color color) {
    if (hi.x <= lo.x || hi.y <= lo.y)
        return;
    // edges on the nearest pixel boundaries, as the rounded rectangles' bands and corners
    const int x0 = static_cast<int>(std::lround(lo.x)), x1 = static_cast<int>(std::lround(hi.x));
    const int top = static_cast<int>(std::lround(static_cast<float>(height_) - hi.y));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - lo.y));
    FillPixels(SDL_Rect{x0, top, x1 - x0, bottom - top}, color, false);
}

// The direct paths build and split pixels as ARGB8888 words and never lock the surface, so any
// other format or a surface that needs locking takes the renderer's path.
bool SdlRenderer::CanWriteDirectly() const {
    return direct_ && direct_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(direct_);
}

// Cuts rect to the clip and to the surface, which keeps direct writes inside the pixel memory.
// When it returns true, area is not empty and may be written at once; when false, area must not be
// used. The renderer is flushed only if there is something to write.
bool SdlRenderer::DirectArea(const SDL_Rect& rect, SDL_Rect& area) {
    const SDL_Rect bounds = clipped_ ? clip_ : SDL_Rect{0, 0, direct_->w, direct_->h};
    const SDL_Rect surface{0, 0, direct_->w, direct_->h};
    SDL_Rect inside;
    if (rect.w <= 0 || rect.h <= 0 || !SDL_IntersectRect(&bounds, &surface, &inside) ||
        !SDL_IntersectRect(&rect, &inside, &area))
        return false;
    SDL_RenderFlush(renderer_); // what was queued before lands first
    return true;
}

// Needs alpha between 0 and 255, or inverse wraps around. White at alpha 128 over opaque black
// gives 128 in each colour and 128 + 127 = 255 in alpha. Both parts round down, so their sum stays
// within 255 and cannot carry into the neighbouring channel.
Uint32 SdlRenderer::Blend(Uint32 target, SDL_Color color, Uint32 alpha) {
    // the renderer's blend: source times its alpha, plus the target times what is left (x / 255 as
    // (x + 1 + x / 256) / 256, exact for every product of two bytes)
    auto div255 = [](Uint32 x) { return (x + 1 + (x >> 8)) >> 8; };
    const Uint32 inverse = 255 - alpha;
    const Uint32 r = div255(color.r * alpha) + div255(((target >> 16) & 0xFF) * inverse);
    const Uint32 g = div255(color.g * alpha) + div255(((target >> 8) & 0xFF) * inverse);
    const Uint32 b = div255(color.b * alpha) + div255((target & 0xFF) * inverse);
    const Uint32 a = alpha + div255((target >> 24) * inverse);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Blends one colour through a mask of one byte per pixel. The mask's first byte belongs to the top
// left of rect, and pitch is the mask's row length, not the surface's.
void SdlRenderer::BlendCoverage(const SDL_Rect& rect, const Uint8* coverage, int pitch, SDL_Color color) {
    SDL_Rect area;
    if (!DirectArea(rect, area))
        return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) +
                                              static_cast<size_t>(y) * direct_->pitch);
        // Shifted by rect.x so that cover[x] takes the screen column directly. When the clip cuts
        // off the left or top of rect, the matching mask bytes are skipped as well.
        const Uint8* cover = coverage + static_cast<size_t>(y - rect.y) * pitch - rect.x;
        for (int x = area.x; x < area.x + area.w; ++x) {
            // Scales the colour's alpha by the coverage: alpha 128 at coverage 128 gives 64.
            const Uint32 alpha = Uint32{color.a} * cover[x] / 255;
            if (alpha != 0)
                row[x] = Blend(row[x], color, alpha);
        }
    }
}

// The one place that changes the clip. Direct writes do not pass through the renderer, so a clip
// set on it elsewhere would leave clip_ stale and let DirectArea write outside it.
void SdlRenderer::ApplyClip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    clipped_ = clip != nullptr;
    if (clip)
        clip_ = *clip;
}

// With replace the colour overwrites the target, its alpha included; otherwise a translucent
// colour blends. Empty or negative sizes are ignored, which lets DrawRoundedRect pass bands that
// have shrunk to nothing.
void SdlRenderer::FillPixels(const SDL_Rect& rect, SDL_Color color, bool replace) {
    if (rect.w <= 0 || rect.h <= 0)
        return;
    if (!CanWriteDirectly()) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        // opaque fills skip per-pixel blending (the software renderer's slow path)
        SDL_SetRenderDrawBlendMode(renderer_,
                                   replace || color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // straight into the surface: the renderer's own fill streams past the cache, which makes small
    // rectangles cost many times their size
    SDL_Rect area;
    if (!DirectArea(rect, area))
        return;
    const Uint32 a = color.a;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) +
                                              static_cast<size_t>(y) * direct_->pitch) +
                    area.x;
        if (replace || a == 255) {
            const Uint32 pixel = (a << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
            std::fill_n(row, area.w, pixel);
            continue;
        }
        for (int x = 0; x < area.w; ++x)
            row[x] = Blend(row[x], color, a);
    }
}

void SdlRenderer::SetClip(const std::optional<UIRect>& clip) {
    if (!clip) {
        ApplyClip(nullptr);
        return;
    }
    const SDL_Rect rect = ScreenRectOf(*clip);
    ApplyClip(&rect);
}

// Rounds outward, so a pixel the clip covers only partly is kept: at height_ 600, UI rows 10.5 to
// 20.5 become screen rows 579 to 590. Crossed edges give size 0, never a negative one.
SDL_Rect SdlRenderer::ScreenRectOf(const UIRect& clip) const {
    const int x0 = static_cast<int>(std::floor(clip.xMin()));
    const int x1 = static_cast<int>(std::ceil(clip.xMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(height_) - clip.yMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(height_) - clip.yMin()));
    return SDL_Rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

// Finds or makes the SDL texture of a sprite, null when there is none. A texture in memory comes
// before a file path. Memory textures are uploaded again when their version changes, while files
// are loaded once and kept as long as their entry lasts.
SDL_Texture* SdlRenderer::TextureFor(const SpritePtr& sprite) {
    if (!sprite)
        return nullptr;
    if (const auto& texture = sprite->Texture()) {
        TextureEntry& entry = textures_[texture.get()];
        // the same address may hold a new texture once the old one is gone
        const bool same = !entry.source.expired();
        entry.lastUsed = frame_;
        if (entry.texture && same && entry.version == texture->Version())
            return entry.texture;
        // Forget needs the old width and height, so it comes before the reset. The reset also
        // clears lastUsed, which is therefore set again.
        Forget(entry.texture, entry.width, entry.height);
        entry = {};
        entry.lastUsed = frame_;
        entry.source = texture;
        const int w = texture->Width(), h = texture->Height();
        if (w <= 0 || h <= 0)
            return nullptr;
        // RGBA32 means the byte order R, G, B, A on any machine, which is what the byte writes
        // below count on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
            return nullptr;
        const auto& pixels = texture->GetPixels();
        for (int y = 0; y < h; ++y) {
            // texture rows run bottom to top, surface rows top to bottom
            auto* row =
                static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(h - 1 - y) * surface->pitch;
            for (int x = 0; x < w; ++x) {
                const SDL_Color c = ToSdl(pixels[static_cast<size_t>(y) * w + x]);
                row[x * 4 + 0] = c.r;
                row[x * 4 + 1] = c.g;
                row[x * 4 + 2] = c.b;
                row[x * 4 + 3] = c.a;
            }
        }
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        entry.version = texture->Version();
        if (entry.texture) {
            // The size is stored only for an upload that worked, so that Forget later takes off
            // the right number of bytes.
            entry.width = w;
            entry.height = h;
            Remember(w, h);
        }
        return entry.texture;
    }
    if (sprite->FilePath().empty())
        return nullptr;
    auto it = files_.find(sprite->FilePath());
    if (it != files_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TextureEntry entry;
    entry.lastUsed = frame_;
    entry.texture = IMG_LoadTexture(renderer_, sprite->FilePath().c_str());
    if (entry.texture) {
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
        Remember(entry.width, entry.height);
    }
    // A failed load is stored as well, with a null texture, so the file is not tried again on
    // every draw.
    files_[sprite->FilePath()] = entry;
    return entry.texture;
}

// Picks the cheapest way for the shape: a texture is copied, an upright square-cornered quad is
// filled, a turned one becomes two triangles, and rounded ones use cached corners or a fan. Corner
// radii below 0.75 count as square. DrawGradientQuad also calls it, once per strip, with the
// gradient removed and the clip set.
void SdlRenderer::DrawQuad(const QuadCommand& quad) {
    const SDL_Color color = ToSdl(quad.color);
    SDL_Texture* texture = TextureFor(quad.sprite);
    // a sprite that cannot be loaded shows as its colour
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    if (texture) {
        // copies, not geometry: the software renderer's textured geometry drops alpha textures
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const UIRect r = quad.sprite->Rect();
        // uv is a fraction of the sprite's rectangle, which is in texture pixels counted from the
        // bottom. In a texture 64 high, a sprite at y 0 and 16 high has v1 = 16, so its source
        // starts at row 48 from the top.
        const float u0 = r.x + quad.uv.x * r.width, u1 = r.x + (quad.uv.x + quad.uv.width) * r.width;
        const float v0 = r.y + quad.uv.y * r.height, v1 = r.y + (quad.uv.y + quad.uv.height) * r.height;
        const SDL_Rect source{static_cast<int>(std::lround(u0)),
                              static_cast<int>(std::lround(static_cast<float>(th) - v1)),
                              std::max(1, static_cast<int>(std::lround(u1 - u0))),
                              std::max(1, static_cast<int>(std::lround(v1 - v0)))};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const glm::vec2 right = quad.corners[3] - quad.corners[0];
        const glm::vec2 up = quad.corners[1] - quad.corners[0];
        const float width = glm::length(right), height = glm::length(up);
        const glm::vec2 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
        const SDL_FPoint c = ToScreen(centre);
        // The target is the quad laid flat around its centre, which SDL then turns about that same
        // centre.
        const SDL_FRect target{c.x - width * 0.5f, c.y - height * 0.5f, width, height};
        // Negated because SDL turns clockwise for positive angles while UI angles run
        // counterclockwise: a bottom edge pointing straight up is 90 degrees and becomes -90.
        const double angle = -glm::degrees(std::atan2(right.y, right.x));
        SDL_RenderCopyExF(renderer_, texture, &source, &target, angle, nullptr, SDL_FLIP_NONE);
        return;
    }
    if (!quad.axisAligned && quad.cornerRadius >= 0.75f) {
        DrawRoundedFan(quad, color);
        return;
    }
    // No more than half the shorter side, or opposite corners would overlap: radius 50 on a 100 x
    // 20 quad becomes 10. Turned quads with a real radius have already returned above.
    const float radius =
        quad.axisAligned
            ? std::min(quad.cornerRadius, 0.5f * std::min(std::abs(quad.corners[2].x - quad.corners[0].x),
                                                          std::abs(quad.corners[2].y - quad.corners[0].y)))
            : 0.0f;
    if (radius < 0.75f && quad.axisAligned) {
        FillRect(glm::min(quad.corners[0], quad.corners[2]), glm::max(quad.corners[0], quad.corners[2]),
                 color);
        return;
    }
    if (radius < 0.75f) {
        for (int i = 0; i < 4; ++i)
            vertices.push_back(Vertex(ToScreen(quad.corners[i]), color));
        indices = {0, 1, 2, 0, 2, 3};
        FillGeometry(vertices, indices, color);
        return;
    }
    // a rounded rectangle: the surface's cached corners, else one fan over its outline
    const glm::vec2 lo = glm::min(quad.corners[0], quad.corners[2]);
    const glm::vec2 hi = glm::max(quad.corners[0], quad.corners[2]);
    if (DrawRoundedRect(lo, hi, radius, color))
        return;
    DrawRoundedFan(quad, color);
}

void SdlRenderer::DrawRoundedFan(const QuadCommand& quad, SDL_Color color) {
    // the quad's own axes: its bottom edge and its left edge, whatever the rotation
    const glm::vec2 origin = quad.corners[0];
    const glm::vec2 right = quad.corners[3] - quad.corners[0];
    const glm::vec2 up = quad.corners[1] - quad.corners[0];
    const float width = glm::length(right), height = glm::length(up);
    if (width <= 0.0f || height <= 0.0f)
        return;
    // Unit vectors along the quad's edges. The outline is computed as if upright, from (0, 0) to
    // (width, height), and place turns it into position. The size check above protects these
    // divisions.
    const glm::vec2 across = right / width, along = up / height;
    const float radius = std::min(quad.cornerRadius, 0.5f * std::min(width, height));
    // Straight pieces per corner: radius 10 gives 5, and radius 30 would give 15 but stops at 12.
    const int steps = std::clamp(static_cast<int>(radius / 2.0f), 3, 12);
    // Starts at the top right and goes counterclockwise, matching the angles below, where corner 0
    // sweeps 0 to 90 degrees and corner 1 goes on from 90. Another order would make the outline
    // cross itself.
    const glm::vec2 arcCentres[4] = {{width - radius, height - radius},
                                     {radius, height - radius},
                                     {radius, radius},
                                     {width - radius, radius}};
    const auto place = [&](glm::vec2 local) { return origin + across * local.x + along * local.y; };
    // a fan from the centre over the outline: four arcs joined by the straight edges
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.push_back(Vertex(ToScreen(place({width * 0.5f, height * 0.5f})), color));
    constexpr float Pi = std::numbers::pi_v<float>;
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= steps; ++s) {
            const float a =
                Pi * 0.5f * (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(steps));
            const glm::vec2 local = arcCentres[corner] + glm::vec2(std::cos(a), std::sin(a)) * radius;
            vertices.push_back(Vertex(ToScreen(place(local)), color));
        }
    }
    // Vertex 0 is the centre, the rest the outline. With 5 steps there are 24 outline points and
    // so 24 triangles, the last of which returns to vertex 1 to close the shape.
    const int outline = static_cast<int>(vertices.size()) - 1;
    for (int i = 1; i <= outline; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i == outline ? 1 : i + 1);
    }
    FillGeometry(vertices, indices, color);
}

// Computed once per radius and kept; an empty vector means not computed yet. The centre lies on
// the corner between the four middle pixels, so each quarter of r x r bytes is exactly one rounded
// corner.
const std::vector<Uint8>& SdlRenderer::DiscCoverage(int radius) {
    std::vector<Uint8>& coverage = coverages_[radius];
    if (!coverage.empty())
        return coverage;
    // coverage of a disc of the radius centred on a square of 2r x 2r pixels, 4 x 4 samples a pixel
    const int size = 2 * radius;
    coverage.resize(static_cast<size_t>(size) * size);
    const float r2 = static_cast<float>(radius) * static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - radius;
                    const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - radius;
                    inside += dx * dx + dy * dy <= r2 ? 1 : 0;
                }
            }
            // Maps 0 to 16 samples onto 0 to 255, rounded: 8 samples give 128 and 16 give 255.
            coverage[static_cast<size_t>(y) * size + x] = static_cast<Uint8>((inside * 255 + 8) / 16);
        }
    }
    return coverage;
}

// The disc is white with the coverage as its alpha, so one texture per radius serves every colour
// through the colour and alpha modulation.
SDL_Texture* SdlRenderer::CornerDisc(int radius) {
    if (auto it = discs_.find(radius); it != discs_.end())
        return it->second;
    const int size = 2 * radius;
    const std::vector<Uint8>& coverage = DiscCoverage(radius);
    SDL_Texture* disc = nullptr;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32)) {
        for (int y = 0; y < size; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            for (int x = 0; x < size; ++x) {
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                row[x * 4 + 3] = coverage[static_cast<size_t>(y) * size + x];
            }
        }
        disc = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (disc)
        SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
    // A null result is stored too, so a failed disc is not tried again until ClearCaches, and
    // DrawRoundedRect falls back to the fan.
    discs_[radius] = disc;
    return disc;
}

// Returns true when the shape is done, which includes a shape that rounds to no pixels, and false
// when the caller has to draw it another way. Nothing has been drawn when it returns false, so the
// fan does not blend over a half-finished shape.
bool SdlRenderer::DrawRoundedRect(glm::vec2 lo, glm::vec2 hi, float radius, SDL_Color color) {
    constexpr int MaxDiscRadius = 96;
    const int x0 = static_cast<int>(std::lround(lo.x)), x1 = static_cast<int>(std::lround(hi.x));
    const int top = static_cast<int>(std::lround(static_cast<float>(height_) - hi.y));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - lo.y));
    const int w = x1 - x0, h = bottom - top;
    if (w <= 0 || h <= 0)
        return true;
    const int r = std::clamp(static_cast<int>(std::lround(radius)), 1, std::max(1, std::min(w, h) / 2));
    if (r > MaxDiscRadius)
        return false;
    if (CanWriteDirectly()) {
        // A full-height middle band and two side bands between the corners. At 40 x 20 with r = 6
        // these are 28 x 20 and twice 6 x 8, leaving four 6 x 6 corners. Nothing overlaps there,
        // which matters because a translucent colour blended twice would show.
        const SDL_Rect bands[3] = {
            {x0 + r, top, w - 2 * r, h}, {x0, top + r, r, h - 2 * r}, {x1 - r, top + r, r, h - 2 * r}};
        for (const SDL_Rect& band : bands)
            FillPixels(band, color, false);
        const std::vector<Uint8>& coverage = DiscCoverage(r);
        // Each row is a quarter's offset in the disc (u, v) and its place on the screen (x, y).
        // The mask's rows are 2r long, so the quarter starts at byte v * 2r + u.
        const int corners[4][4] = {
            {0, 0, x0, top}, {r, 0, x1 - r, top}, {0, r, x0, bottom - r}, {r, r, x1 - r, bottom - r}};
        for (const auto& [u, v, x, y] : corners)
            BlendCoverage(SDL_Rect{x, y, r, r}, coverage.data() + static_cast<size_t>(v) * 2 * r + u, 2 * r,
                          color);
        return true;
    }
    SDL_Texture* disc = CornerDisc(r);
    if (!disc)
        return false;
    const SDL_Rect bands[3] = {
        {x0 + r, top, w - 2 * r, h}, {x0, top + r, r, h - 2 * r}, {x1 - r, top + r, r, h - 2 * r}};
    for (const SDL_Rect& band : bands)
        FillPixels(band, color, false);
    // Set on every call, as the disc still carries the colour of the last rectangle that used it.
    SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(disc, color.a);
    const SDL_Rect corners[4][2] = {{{0, 0, r, r}, {x0, top, r, r}},
                                    {{r, 0, r, r}, {x1 - r, top, r, r}},
                                    {{0, r, r, r}, {x0, bottom - r, r, r}},
                                    {{r, r, r, r}, {x1 - r, bottom - r, r, r}}};
    for (const auto& [source, target] : corners)
        SDL_RenderCopy(renderer_, disc, &source, &target);
    return true;
}

// The uv values address the whole texture, not the sprite's rectangle, and v is flipped because
// SDL counts it from the top. Without a texture the vertex colours fill the triangles.
void SdlRenderer::DrawMesh(const MeshCommand& mesh) {
    SDL_Texture* texture = TextureFor(mesh.sprite);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices)
        vertices.push_back(
            SDL_Vertex{ToScreen(v.position), ToSdl(v.color), SDL_FPoint{v.uv.x, 1.0f - v.uv.y}});
    std::vector<int> indices(mesh.indices.begin(), mesh.indices.end());
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(const TextRunCommand& run) {
    const int size = std::max(1, static_cast<int>(std::lround(run.fontSize)));
    // The colour is not part of the key: texts are rendered in white and tinted when drawn, so a
    // colour change reuses the texture. Sizes are rounded first, so 13.6 and 14 share one entry.
    const auto key = std::make_tuple(run.text, run.font, size, run.bold, run.italic);
    TextEntry& entry = texts_[key];
    // Also true for an entry whose earlier attempt failed, so a text without a font or texture is
    // tried again at its next draw.
    if (!entry.texture) {
        TTF_Font* font = SdlFonts::Instance().Get(run.font, size, run.bold, run.italic);
        if (!font)
            return;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface)
            return;
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.texture)
            return;
        Remember(entry.width, entry.height);
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    entry.lastUsed = frame_;
    const SDL_Color c = ToSdl(run.color);
    SDL_SetTextureColorMod(entry.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry.texture, c.a);
    // on whole pixels: a GPU renderer samples a run placed between pixels (x.5, common at the phone's
    // half scale) on texel edges, where rounding flips partway and repeats one column as a grey stripe
    const SDL_FPoint topLeft = ToScreen(run.topLeft);
    const SDL_FRect target{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(entry.width),
                           static_cast<float>(entry.height)};
    SDL_RenderCopyF(renderer_, entry.texture, nullptr, &target);
    if (run.underline || run.strikethrough) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const float y = run.underline ? target.y + target.h * 0.92f : target.y + target.h * 0.55f;
        // A fourteenth of the font size thick, but at least one pixel: size 28 gives 2, and sizes
        // below 14 give 1.
        const SDL_FRect line{target.x, y, target.w, std::max(1.0f, run.fontSize / 14.0f)};
        SDL_RenderFillRectF(renderer_, &line);
    }
}

} // namespace Engine
