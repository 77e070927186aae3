/*
 * Plays the game by tapping UI paths through Taps and advancing the application in fixed steps of
 * a sixtieth of a second. RunSeconds and RunUntil both go through RunFrames, which is also where
 * drawing happens, so time passes and pictures appear only there. StartToHome must succeed before
 * a match or a tab, since those tap controls of the home screen; PlayOneMatch ends at home again,
 * so another step can follow it. End comes last.
 */
#include "bench/support/ScriptedSession.h"

#include "app/core/AppScene.h"
#include "app/core/Starter.h"
#include "bench/support/Taps.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIManager.h"
#include "game/app/UserDatas.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchflow/EndGamePopup.h"
#include "tests/support/match/BestOpenBox.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ZoltoBench {
namespace {

using namespace Quorvanel;
using namespace Quorvanel::Zolto;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// At 60 frames a virtual second this gives 15 draws.
constexpr int kFramesPerDraw = 4;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kPlayButton = "UIManager/HomeScreen/Pages/Content/Main/PlayButton";

Engine::Application& App() { return Engine::Application::Instance(); }

using Taps = ZoltoBench::Taps;

// The reason, with what the UI root shows, so that a script that met an unknown popup says which.
bool Fail(const char* reason) {
    // Returns false itself, so a step can report and leave in one statement. Only active children
    // of the UI root are listed.
    std::string shown;
    if (Engine::SceneObject* root = Taps::Find("UIManager"))
        for (Engine::SceneObject* child : root->Children())
            if (child->ActiveInHierarchy())
                shown += " " + child->Name();
    std::fprintf(stderr, "zolto benchmark: %s (on screen:%s)\n", reason, shown.c_str());
    return false;
}

std::string EndPopupPath() {
    const std::string_view templates[] = {EndGamePopup::WIN_TEMPLATE, EndGamePopup::LOSE_TEMPLATE,
                                          EndGamePopup::SOLO_TEMPLATE};
    // The first active template wins; an empty string means that no end popup is up, which
    // PlayOneMatch uses as its waiting condition.
    for (const std::string_view path : templates) {
        const std::string full = "UIManager/" + std::string(path);
        if (Taps::IsActive(full))
            return full;
    }
    return {};
}

// Taps on what celebrates a level or a reward, or declines an offer, the XP bonus before a match or a
// feature's unlock, as a player who only wants to play does: on the topmost popup of the UI root that
// has one of these buttons (an offer opening over a level-up is closed first, never tapped through).
// False when none is up.
bool DismissCelebration() {
    // Within one popup the order counts: the first active button in this list gets the tap.
    static constexpr std::array<const char*, 8> BUTTONS{"Continue",
                                                        "CollectButton",
                                                        "ContinueButton",
                                                        "Later",
                                                        "Card/CloseButton",
                                                        "Content/CloseButton",
                                                        "Content/SpecialKeepItButton",
                                                        "Content/FreeRollButton"};
    Engine::SceneObject* root = Taps::Find("UIManager");
    if (root == nullptr)
        return false;
    const auto& popups = root->Children();
    // Later children lie on top, so the walk goes backwards.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        Engine::SceneObject* popup = *it;
        const std::string& name = popup->Name();
        // The end popup is left to PlayOneMatch, which chooses between its Home and Continue
        // buttons itself.
        if (!popup->ActiveInHierarchy() || name.starts_with("EndGamePopup") || name.ends_with("Screen"))
            continue;
        for (const char* button : BUTTONS) {
            const std::string path = "UIManager/" + name + "/" + button;
            // The answer is that of the tap, so a button covered by something else gives false,
            // and no lower popup is tried in its place.
            if (Taps::IsActive(path))
                return Taps::Tap(path);
        }
    }
    return false;
}

} // namespace

ScriptedSession::ScriptedSession(bool drawn) {
    Engine::Console::SetEchoToStandardStreams(std::getenv("ZOLTO_BENCH_ECHO") != nullptr);
    // The same size is used for the offscreen surface, so layout and drawing agree.
    Engine::Screen::SetSize(kWidth, kHeight);
    App().SetBatchMode(true);
    Engine::Scene::Instance();
    if (drawn)
        offscreen_ = std::make_unique<Engine::SdlOffscreen>(kWidth, kHeight);
}

ScriptedSession::~ScriptedSession() = default;

// A headless session has no surface and is valid as it stands.
bool ScriptedSession::Valid() const { return !offscreen_ || offscreen_->IsValid(); }

double ScriptedSession::RendererCacheMiB() const {
    return offscreen_ && offscreen_->Renderer()
               ? static_cast<double>(offscreen_->Renderer()->CachedBytes()) / (1024.0 * 1024.0)
               : 0.0;
}

void ScriptedSession::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        App().RunFrame(kFrameSeconds);
        // The counter is a member, so the rhythm carries over between calls: RunUntil asks for
        // single frames, and still frames 4, 8 and 12 are the ones drawn. Headless, the counter
        // stays at 0.
        if (offscreen_ && ++frame_ % kFramesPerDraw == 0)
            offscreen_->DrawUI();
    }
}

// The cast drops a fraction of a frame; 2 seconds is about 120 frames.
void ScriptedSession::RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrameSeconds)); }

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame. The limit is virtual time, not wall time. The condition may also act, as
// the one that plays the match does, and then it acts once per test.
bool ScriptedSession::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrameSeconds); ++i) {
        if (done())
            return true;
        RunFrames(1);
    }
    return done();
}

bool ScriptedSession::StartToHome() {
    // a returning player: past the tutorial, told about the missions
    UserDatas::SetTutorialIsCompleted(true);
    // Both flags are set before the scene is built and the start-up runs, so that these find a
    // returning player.
    Common::UnlockPopup::SetHasBeenDisplayed(Common::MissionsManager::UNLOCK_POPUP_NAME, true);
    AppScene::Build(false);
    // with the echo on, every log line, as `zolto --verbose` keeps them
    StartupSteps::Options options;
    options.verboseConsole = std::getenv("ZOLTO_BENCH_ECHO") != nullptr;
    // The start-up is not awaited; the frames run by the next wait carry it forward. An idle first
    // screen need not be the home screen, hence the second test.
    Starter::Run(options).Forget();
    if (!RunUntil([] { return Starter::FirstScreenIsIdle(); }, 120) || !Taps::HomeIsOpen())
        return Fail("the start-up did not reach the home screen");
    // CloseOffers makes a single pass over what is active at that moment, so frames must run first
    // for an offer to be up.
    RunSeconds(2);
    CloseOffers();
    RunSeconds(2);
    return true;
}

// The popups the home opening may show over the first screen, closed as a player does.
void ScriptedSession::CloseOffers() {
    // The second after each close lets the next offer in the list appear before it is looked for.
    Taps::CloseOffers([this] { RunSeconds(1); });
}

bool ScriptedSession::PlayOneMatch(const std::function<void()>& atMatchEnd) {
    if (!Taps::Tap(kPlayButton))
        return Fail("no Play button on the home screen");
    GameScreen* screen = nullptr;
    if (!RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 10))
        return Fail("Play opened no game screen");
    // The match can be destroyed while frames run, so it is held weakly and tested on every pass.
    Engine::WeakRef<GameController> match(screen->Controller());
    const bool ended = RunUntil(
        [&] {
            // A match that is gone counts as ended; this test must come before the dereferences
            // below.
            if (!match)
                return true;
            DismissCelebration();
            // A side step is played only between initialisation and the end of the match. The end
            // is read again afterwards, because that step may have been the last.
            if (match->GetInitializationState() == Common::InitializationState::Initialized &&
                !match->GameIsEnded())
                ZoltoTest::PlayLocalSideStep(*match->Player());
            return match->GameIsEnded();
        },
        900);
    if (!ended)
        return Fail("the match did not end");
    // The default argument is an empty function, and calling one would throw.
    if (atMatchEnd)
        atMatchEnd();
    // level-ups and rewards come first, then the end popup's steps, then its Home
    std::string popup;
    // The outcome of the wait is not needed, since an empty path already tells that it failed.
    RunUntil(
        [&] {
            DismissCelebration();
            popup = EndPopupPath();
            return !popup.empty();
        },
        60);
    if (popup.empty())
        return Fail("no end popup");
    // At half a second a round, 120 rounds allow about 60 virtual seconds. A round makes at most
    // one successful tap, celebrations first, then Home, and Continue only while Home is not
    // active.
    for (int press = 0; press < 120 && !Taps::HomeIsOpen(); ++press) {
        RunSeconds(0.5);
        if (DismissCelebration())
            continue;
        if (Taps::IsActive(popup + "/BottomBar/Home"))
            Taps::Tap(popup + "/BottomBar/Home");
        else if (Taps::IsActive(popup + "/Continue"))
            Taps::Tap(popup + "/Continue");
    }
    // The last tap may still be taking effect when the loop ends, so home gets up to 10 more
    // seconds to open.
    if (!RunUntil(Taps::HomeIsOpen, 10))
        return Fail("the end popup did not lead home");
    // the offers that a return home may show
    RunSeconds(1);
    CloseOffers();
    return true;
}

bool ScriptedSession::OpenTab(const char* tab, BaseHomeScreen::Page page) {
    HomeScreen* home = nullptr;
    if (!Common::UIManager::TryGetScreen(home) ||
        !Taps::Tap(std::string("UIManager/HomeScreen/TabBar/") + tab))
        return Fail("no such tab on the home screen");
    // A successful tap does not prove that the page changed, so the selected page is compared as
    // well.
    if (!RunUntil([&] { return home->SelectedPage() == page; }, 5))
        return Fail("the tab did not open its page");
    RunSeconds(3);
    return true;
}

// The destructor does not do this, so the caller must, after its last step.
void ScriptedSession::End() {
    App().Quit();
    App().Shutdown();
}

} // namespace ZoltoBench
