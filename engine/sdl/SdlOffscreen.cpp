/*
 * Renders the UI without a window. The constructor makes a memory surface, a software renderer
 * that draws into it and an SdlRenderer on top; Draw or DrawUI fills the surface, and PixelAt,
 * SavePng and ReadRegion read it back. If the surface or the renderer cannot be made, drawing does
 * nothing. Once it has its surface, the constructor also installs the text measurer and glyph
 * rasterizer for the whole program.
 */
#include "engine/sdl/SdlOffscreen.h"

#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlGlyphRasterizer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UISystem.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

namespace Engine {

SdlOffscreen::SdlOffscreen(int width, int height) : width_(width), height_(height) {
    if (!TTF_WasInit())
        TTF_Init();
    // the software renderer's own format: its textures blit and blend onto it on the fast paths
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
        return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) {
        drawer_ = std::make_unique<SdlRenderer>(renderer_);
        drawer_->SetRetainedTarget(true); // the surface keeps its pixels: a frame draws what changed
        drawer_->SetDirectSurface(surface_);
    }
    TextMeasurer::Install(std::make_shared<TtfTextMeasurer>());
    SdlGlyphRasterizer::Install();
}

SdlOffscreen::~SdlOffscreen() {
    // The order matters: the drawer's destructor destroys textures that belong to the renderer,
    // and the renderer draws into the surface, so the surface goes last.
    drawer_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void SdlOffscreen::Draw(const DrawList& list) {
    if (!drawer_)
        return;
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_); // the software renderer draws its batch into the surface here
}

void SdlOffscreen::DrawUI() {
    const int oldW = Screen::Width(), oldH = Screen::Height();
    // The screen size is global state. It takes this surface's size while the list is built, so
    // the layout fits the surface, and is put back afterwards.
    Screen::SetSize(width_, height_);
    DrawList list;
    UISystem::BuildDrawList(list);
    Draw(list);
    Screen::SetSize(oldW, oldH);
}

Color SdlOffscreen::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::Clear();
    // Surface rows run from the top, so at height 100 the UI's y = 0 reads row 99.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(height_ - 1 - y) * surface_->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof pixel);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

bool SdlOffscreen::SavePng(const std::string& path) const {
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

std::shared_ptr<Texture2D> SdlOffscreen::ReadRegion(const UIRect& region) const {
    // Negative sizes become an empty texture. Pixels of the region outside the surface come back
    // clear, through the range check in PixelAt.
    const int w = std::max(0, static_cast<int>(region.width));
    const int h = std::max(0, static_cast<int>(region.height));
    auto texture = std::make_shared<Texture2D>(w, h, "Capture");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture->SetPixel(x, y, PixelAt(static_cast<int>(region.x) + x, static_cast<int>(region.y) + y));
    return texture;
}

void SdlOffscreen::InstallAsScreenReader() {
    ScreenCapture::InstallReader([](const UIRect& region) {
        // A new offscreen for each capture follows the current screen size and has no previous
        // frame, so the UI is drawn whole.
        SdlOffscreen offscreen(Screen::Width(), Screen::Height());
        if (!offscreen.IsValid())
            return std::shared_ptr<Texture2D>();
        offscreen.DrawUI();
        auto texture = offscreen.ReadRegion(region);
        // a screen's pixels are opaque, whatever the UI left transparent
        std::vector<Color> pixels = texture->GetPixels();
        for (Color& pixel : pixels)
            pixel.a = 1.0f;
        texture->SetPixels(std::move(pixels));
        return texture;
    });
}

} // namespace Engine
