/*
 * Runs a desktop window on SDL: Open brings up video, fonts, the window, its renderer and the
 * drawer, and the other methods build on what it created. SDL events pass through HandleEvent,
 * which turns them into pointer, key, text, focus and pause calls in the UI's coordinates and
 * notes when a redraw is wanted. Finished draw lists go to the drawer and then to the screen in
 * Present. Between frames the main thread can sleep in WaitEvents, and two atomics shared by the
 * whole process let other threads end that sleep.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlGlyphRasterizer.h"
#include "engine/text/Icons.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UISystem.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// The event type of wake-ups (registered when a window opens), and whether the main thread sleeps in
// WaitEvents: a wake-up is pushed only then, so posts while frames run add nothing to SDL's queue.
std::atomic<Uint32> wakeEventType{0};
std::atomic<bool> sleeping{false};

} // namespace

// The exchange lets one caller through per sleep: ten posts during a single wait push one event,
// because the first clears the flag. While the type is still 0 nothing is pushed, and a sleeper
// then wakes on a real event or its timeout.
void SdlWindow::WakeFromAnyThread() {
    const Uint32 type = wakeEventType.load();
    if (type != 0 && sleeping.exchange(false)) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
}

// The order matters. The drawer holds textures that SDL frees together with the renderer, so it
// goes first, and the renderer goes before its window. Fonts are cleared while SDL_ttf is still
// running, since a font can't be closed after TTF_Quit.
SdlWindow::~SdlWindow() {
    drawer_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    SdlFonts::Instance().Clear();
    if (TTF_WasInit())
        TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetIcon() {
    constexpr int SIZE = 64;
    constexpr int INSET = 6;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    const SDL_Rect tile{2, 2, SIZE - 4, SIZE - 4};
    SDL_FillRect(icon, &tile, SDL_MapRGBA(icon->format, 40, 90, 200, 255));
    // With these sizes the fallback face starts at 12 and is 40 pixels wide, while a glyph is
    // rendered for 52 pixels and placed 6 from the edge.
    const SDL_Rect face{INSET * 2, INSET * 2, SIZE - INSET * 4, SIZE - INSET * 4};
    const auto glyph = Icons::Find("dice");
    const auto die = glyph ? Icons::Render(*glyph, SIZE - INSET * 2) : nullptr;
    if (die) {
        // the glyph's rows run bottom to top; blend it over the tile
        auto* pixels = static_cast<Uint8*>(icon->pixels);
        for (int y = 0; y < die->Height(); ++y) {
            for (int x = 0; x < die->Width() && x + INSET < SIZE; ++x) {
                const Color c = die->GetPixel(x, die->Height() - 1 - y);
                Uint8* p = pixels + (y + INSET) * icon->pitch + (x + INSET) * 4;
                // RGBA32 means bytes in the order red, green, blue, alpha on any machine, so p[0]
                // is red. Half-transparent white over the tile's red of 40 gives 40 * 0.5 + 255 *
                // 0.5 = 147. The alpha byte is left as the tile set it.
                p[0] = static_cast<Uint8>(p[0] * (1 - c.a) + 255 * c.r * c.a);
                p[1] = static_cast<Uint8>(p[1] * (1 - c.a) + 255 * c.g * c.a);
                p[2] = static_cast<Uint8>(p[2] * (1 - c.a) + 255 * c.b * c.a);
            }
        }
    } else {
        SDL_FillRect(icon, &face, SDL_MapRGBA(icon->format, 250, 250, 255, 255)); // a plain white die
    }
    // SDL copies the pixels for the window, so the surface can be freed right after.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// Stops at the first step that fails, leaving the reason in error_. Whatever was already created
// stays in the members for the destructor to release.
bool SdlWindow::Open(const std::string& title, int width, int height, bool hidden) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    SdlGlyphRasterizer::Install();
    IMG_Init(IMG_INIT_PNG);
    // Without this SDL would also report each touch as mouse events, and one finger would press
    // twice: as pointer 0 and as its own touch pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error_ = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("SDL renderer: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode;
    // A rate of 0 means SDL doesn't know it; refreshRate_ then keeps the value it had.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;
    SetIcon();
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    TextMeasurer::Install(std::make_shared<TtfTextMeasurer>());
    int w = 0, h = 0;
    // The screen size is in renderer pixels, which on a high-DPI display can be larger than the
    // width and height asked for.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
    SDL_StartTextInput();
    // Registered once per process, so a window opened later reuses the same type. SDL answers -1
    // when it has no types left, and the stored 0 then keeps wake-ups off.
    if (wakeEventType.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type != static_cast<Uint32>(-1))
            wakeEventType.store(type);
    }
    redrawRequested_ = true;
    return true;
}

// For a window of 800x600 points with 1600x1200 pixels, the point (100, 50) becomes (200, 1200 -
// 100) = (200, 1100).
glm::vec2 SdlWindow::ToUI(float x, float y) const {
    // window points to renderer pixels (high-DPI), y flipped: the UI's origin is bottom left
    int ww = 1, wh = 1, rw = 1, rh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &rw, &rh);
    const float sx = static_cast<float>(rw) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(rh) / static_cast<float>(std::max(1, wh));
    return {x * sx, static_cast<float>(rh) - y * sy};
}

bool SdlWindow::PumpEvents() {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        any = HandleEvent(event) || any;
    return any;
}

// Returns whether an event other than a wake-up was handled. The flag has to go up before the
// queue is checked: the other way round, work posted between the two steps would wait for the
// timeout.
bool SdlWindow::WaitEvents(double seconds) {
    sleeping.store(true);
    // work posted before the flag was up finds no sleeper to wake: look for it now
    if (MainThreadQueue::PendingCount() > 0) {
        sleeping.store(false);
        return false;
    }
    // Rounded up so that a short wait doesn't become 0 and spin: 0.0005 s gives 1 ms. The clamp
    // limits one sleep to 10 s.
    const int milliseconds = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 10.0) * 1000.0));
    SDL_Event event;
    const bool woken = SDL_WaitEventTimeout(&event, milliseconds) != 0;
    sleeping.store(false);
    bool any = woken && HandleEvent(event);
    // The wait takes just one event off the queue. PumpEvents comes first in the || so that the
    // rest are handled too.
    return PumpEvents() || any;
}

// Reading clears the request, so several requests between two calls lead to one redraw.
bool SdlWindow::TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }

// False for a wake-up alone; every other event counts as handled, even one that no case uses. A
// null EventSystem drops pointer, key and text input, while quitting, resizing, focus and pause
// still work.
bool SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == wakeEventType.load() && event.type != 0)
        return false;
    EventSystem* input = EventSystem::Current();
    auto& app = Application::Instance();
    switch (event.type) {
        case SDL_QUIT:
            app.Quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(renderer_, &w, &h);
                Screen::SetSize(w, h);
                redrawRequested_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN) {
                redrawRequested_ = true;
                // The mapping answers with a value only when the application should be told; an
                // empty answer sends nothing.
                if (const auto paused = pauseMapping_.OnWindowEvent(event.window.event))
                    app.NotifyPause(*paused);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                app.NotifyFocus(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                app.NotifyFocus(false);
            } else if (const auto paused = pauseMapping_.OnWindowEvent(event.window.event)) {
                app.NotifyPause(*paused);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (input && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input->PointerDown(
                    ToUI(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (input && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input->PointerUp(ToUI(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                                 0);
            break;
        case SDL_MOUSEMOTION:
            // There is no button test here, so moves without a press reach the UI as well.
            if (input && event.motion.which != SDL_TOUCH_MOUSEID)
                input->PointerMove(
                    ToUI(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
            break;
        case SDL_MOUSEWHEEL:
            if (input) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // One wheel step scrolls by 40, so two steps down give -80. The position is read
                // from the mouse state.
                input->Scroll(
                    ToUI(static_cast<float>(x), static_cast<float>(y)),
                    {static_cast<float>(event.wheel.x) * 40.0f, static_cast<float>(event.wheel.y) * 40.0f});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (!input)
                break;
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // Finger positions run from 0 to 1 across the window, so they are scaled to window
            // points first, as ToUI expects: (0.5, 0.25) in 800x600 is (400, 150).
            const glm::vec2 p =
                ToUI(event.tfinger.x * static_cast<float>(ww), event.tfinger.y * static_cast<float>(wh));
            const SDL_FingerID finger = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                // A finger that gets no pointer id from touchPointers_ is ignored.
                if (const auto id = touchPointers_.OnDown(finger))
                    input->PointerDown(p, *id);
            } else if (event.type == SDL_FINGERUP) {
                if (const auto id = touchPointers_.OnUp(finger))
                    input->PointerUp(p, *id);
            } else if (const auto id = touchPointers_.OnMove(finger)) {
                input->PointerMove(p, *id);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (input)
                input->TextInput(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (!input)
                break;
            // Only editing and control keys pass here; typed characters come through
            // SDL_TEXTINPUT. Held keys repeat, as repeated key events aren't filtered out.
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input->KeyDown(KeyCode::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input->KeyDown(KeyCode::Return);
                    break;
                case SDLK_ESCAPE:
                    input->KeyDown(KeyCode::Escape);
                    break;
                case SDLK_DELETE:
                    input->KeyDown(KeyCode::Delete);
                    break;
                case SDLK_TAB:
                    input->KeyDown(KeyCode::Tab);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

// With a vsync renderer, SDL_RenderPresent can block until the display's next refresh.
void SdlWindow::Present(const DrawList& list) {
    if (!renderer_)
        return;
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::SaveScreenshot(const std::string& path) {
    if (!renderer_)
        return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    // draw the current frame again, then read it back before it is presented
    DrawList list;
    // The frame is rebuilt because the back buffer's contents can't be relied on once they have
    // been presented.
    UISystem::BuildDrawList(list);
    drawer_->Draw(list);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                           surface->pitch) == 0;
    // A failed read skips the save, so no file is written from unfilled pixels; the surface is
    // freed either way.
    const bool saved = read && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace Engine
