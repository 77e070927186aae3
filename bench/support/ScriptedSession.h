#pragma once

#include "engine/sdl/SdlOffscreen.h"
#include "game/home/screen/BaseHomeScreen.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ZoltoBench {

// The game played by a script on the virtual clock, as a returning player would: the app's scene and
// start-up, the home screen, Normal matches from the Play button to the end popup's Home, the home
// tabs. With `drawn`, every few frames the whole UI is drawn by the software renderer into a 540 x 960
// offscreen surface. Every step answers false (with the reason on the standard error) when the game
// did not get where the script expected, so a run that stopped early is never read as a figure.
class ScriptedSession {
public:
    explicit ScriptedSession(bool drawn);
    ~ScriptedSession();
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    // False when drawing was asked and there is no software renderer.
    bool Valid() const;
    // The scene, the start-up, the home screen with the offers of its opening closed.
    bool StartToHome();
    // One Normal match from Play to the end popup's Home; `atMatchEnd` runs when the last box is
    // written, before the end popups.
    bool PlayOneMatch(const std::function<void()>& atMatchEnd = {});
    bool OpenTab(const char* tab, Quorvanel::Zolto::BaseHomeScreen::Page page);
    void RunSeconds(double seconds);
    // The renderer's cached textures in MiB; 0 headless.
    double RendererCacheMiB() const;
    // Quits and frees the scene.
    void End();

private:
    void RunFrames(int frames);
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    void CloseOffers();

    std::unique_ptr<Engine::SdlOffscreen> offscreen_;
    int frame_ = 0;
};

} // namespace ZoltoBench
