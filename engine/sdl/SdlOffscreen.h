#pragma once

#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace Engine {

// Draws the UI with SDL's software renderer into a memory surface (no display needed): tests,
// benchmarks, screenshots of headless runs, and screen captures.
class SdlOffscreen {
public:
    SdlOffscreen(int width, int height);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    bool IsValid() const { return renderer_ != nullptr; }
    void Draw(const DrawList& list);
    // Builds the UI's draw list for this size and draws it.
    void DrawUI();
    // RGBA at a pixel, origin bottom left (the UI's convention).
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& path) const;
    std::shared_ptr<Texture2D> ReadRegion(const UIRect& region) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The renderer and its texture caches; null when the offscreen is not valid.
    SdlRenderer* Renderer() { return drawer_.get(); }

    // Makes screen captures (BaseScreen::Capture) read the UI drawn offscreen.
    static void InstallAsScreenReader();

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

} // namespace Engine
