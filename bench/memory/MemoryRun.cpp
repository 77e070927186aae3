// The memory of the drawn game over a scripted run on the virtual clock: the start-up of a player past
// the tutorial, the home screen, one Normal match played to its end, the shop and the collection, every
// few frames drawn by the software renderer into a 540 x 960 offscreen surface. Prints, after each
// step, the resident memory now and at its peak and the heap in use; the last line is the peak of the
// whole run. With --headless nothing is drawn, for the share the drawing holds. Fails (exit status 1)
// when a step cannot be reached, so a run that stopped early is never read as a figure.
#include "app/core/AppHooks.h"
#include "app/core/AppTemplates.h"
#include "app/core/Starter.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GradientBackgroundView.h"
#include "game/app/UserDatas.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchflow/EndGamePopup.h"
#include "game/rules/CombinationUtils.h"
#include "tests/support/match/BestOpenBox.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace Quorvanel;
using namespace Quorvanel::Zolto;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFramesPerDraw = 4;
constexpr const char* kPlayButton = "UIManager/HomeScreen/Pages/Content/Main/PlayButton";

Engine::Application& App() { return Engine::Application::Instance(); }

// A value of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 when unreadable.
double StatusMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() &&
            line[field.size()] == ':')
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    }
    return 0.0;
}

double HeapInUseMiB() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The renderer's cached textures of the drawn run, in MiB; 0 headless.
double (*RendererCacheMiB)() = [] { return 0.0; };

void Report(const char* step) {
    std::printf(
        "%-12s rss %7.1f MiB   peak %7.1f MiB   heap in use %7.1f MiB   renderer textures %6.1f MiB\n", step,
        StatusMiB("VmRSS"), StatusMiB("VmHWM"), HeapInUseMiB(), RendererCacheMiB());
    std::fflush(stdout);
}

// The frames of the run: the virtual clock, and every few frames a drawing of the whole UI.
class Frames {
public:
    explicit Frames(bool drawn) {
        if (drawn) {
            offscreen_ = std::make_unique<Engine::SdlOffscreen>(kWidth, kHeight);
            current_ = offscreen_.get();
            RendererCacheMiB = [] {
                return current_ && current_->Renderer()
                           ? static_cast<double>(current_->Renderer()->CachedBytes()) / (1024.0 * 1024.0)
                           : 0.0;
            };
        }
    }
    bool Valid() const { return !offscreen_ || offscreen_->IsValid(); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            One();
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds * 60.0)); }
    // Frames until `done`, at most `maxSeconds` of virtual time; false when it never came.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0); ++i) {
            if (done())
                return true;
            One();
        }
        return done();
    }

private:
    void One() {
        App().RunFrame(1.0 / 60.0);
        if (offscreen_ && ++frame_ % kFramesPerDraw == 0)
            offscreen_->DrawUI();
    }

    std::unique_ptr<Engine::SdlOffscreen> offscreen_;
    static inline Engine::SdlOffscreen* current_ = nullptr;
    int frame_ = 0;
};

Engine::SceneObject* Find(std::string_view path) {
    const size_t slash = path.find('/');
    for (Engine::SceneObject* root : Engine::Scene::Instance().RootObjects()) {
        if (root->IsDestroying() || root->Name() != path.substr(0, slash))
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (Engine::SceneObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool IsActive(std::string_view path) {
    Engine::SceneObject* object = Find(path);
    return object != nullptr && object->ActiveInHierarchy();
}

// A tap at the element's centre, through the dispatcher and its hit test, as a finger.
bool Tap(std::string_view path) {
    Engine::SceneObject* object = Find(path);
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (object == nullptr || events == nullptr || !object->ActiveInHierarchy())
        return false;
    Engine::UISystem::Refresh();
    auto* rect = object->GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
        return false;
    const glm::vec2 centre = rect->TransformPoint(rect->Rect().center());
    const bool down = events->PointerDown(centre);
    const bool up = events->PointerUp(centre);
    return down && up;
}

// The popups the home opening may show over the first screen, closed as a player does.
void CloseOffers(Frames& frames) {
    for (const char* close : {"UIManager/FlashOfferNoAdsPackPopup/Card/CloseButton",
                              "UIManager/FlashOfferStarterPackPopup/Card/CloseButton"}) {
        if (IsActive(close) && Tap(close))
            frames.RunSeconds(1);
    }
}

std::string EndPopupPath() {
    for (const char* path :
         {EndGamePopup::WIN_TEMPLATE, EndGamePopup::LOSE_TEMPLATE, EndGamePopup::SOLO_TEMPLATE}) {
        const std::string full = std::string("UIManager/") + path;
        if (IsActive(full))
            return full;
    }
    return {};
}

bool DismissCelebration() {
    for (const char* button : {"UIManager/LevelUpPopup/Continue", "UIManager/RewardPopup/CollectButton",
                               "UIManager/RewardPopup/ContinueButton"}) {
        if (IsActive(button))
            return Tap(button);
    }
    return false;
}

bool HomeIsOpen() {
    HomeScreen* home = nullptr;
    return Common::UIManager::TryGetScreen(home) && home->CurrentState() == Common::UIState::Opened;
}

// One Normal match from the home screen's Play to the end popup's Home.
bool PlayOneMatch(Frames& frames) {
    if (!Tap(kPlayButton)) {
        std::fprintf(stderr, "zolto-bench-memory: no Play button on the home screen\n");
        return false;
    }
    GameScreen* screen = nullptr;
    if (!frames.RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 10)) {
        std::fprintf(stderr, "zolto-bench-memory: Play opened no game screen\n");
        return false;
    }
    Engine::WeakRef<GameController> match(screen->Controller());
    const bool ended = frames.RunUntil(
        [&] {
            if (!match)
                return true;
            if (match->GetInitializationState() == Common::InitializationState::Initialized &&
                !match->GameIsEnded())
                ZoltoTest::PlayLocalSideStep(*match->Player());
            return match->GameIsEnded();
        },
        900);
    if (!ended) {
        std::fprintf(stderr, "zolto-bench-memory: the match did not end\n");
        return false;
    }
    Report("match");
    // level-ups and rewards come first, then the end popup's steps, then its Home
    std::string popup;
    frames.RunUntil(
        [&] {
            DismissCelebration();
            popup = EndPopupPath();
            return !popup.empty();
        },
        60);
    if (popup.empty()) {
        std::fprintf(stderr, "zolto-bench-memory: no end popup\n");
        return false;
    }
    for (int press = 0; press < 120 && !HomeIsOpen(); ++press) {
        frames.RunSeconds(0.5);
        if (DismissCelebration())
            continue;
        if (IsActive(popup + "/BottomBar/Home"))
            Tap(popup + "/BottomBar/Home");
        else if (IsActive(popup + "/Continue"))
            Tap(popup + "/Continue");
    }
    if (!frames.RunUntil(HomeIsOpen, 10)) {
        std::fprintf(stderr, "zolto-bench-memory: the end popup did not lead home\n");
        return false;
    }
    return true;
}

bool OpenTab(Frames& frames, const char* tab, BaseHomeScreen::Page page) {
    HomeScreen* home = nullptr;
    if (!Common::UIManager::TryGetScreen(home) || !Tap(std::string("UIManager/HomeScreen/TabBar/") + tab)) {
        std::fprintf(stderr, "zolto-bench-memory: no %s\n", tab);
        return false;
    }
    if (!frames.RunUntil([&] { return home->SelectedPage() == page; }, 5)) {
        std::fprintf(stderr, "zolto-bench-memory: %s did not open its page\n", tab);
        return false;
    }
    frames.RunSeconds(3);
    return true;
}

int ScriptedRun(bool drawn) {
    Engine::Console::SetEchoToStandardStreams(std::getenv("ZOLTO_BENCH_ECHO") != nullptr);
    Engine::Screen::SetSize(kWidth, kHeight);
    auto& app = App();
    app.SetBatchMode(true);
    Engine::Scene::Instance();
    Frames frames(drawn);
    if (!frames.Valid()) {
        std::fprintf(stderr, "zolto-bench-memory: no software renderer\n");
        return EXIT_FAILURE;
    }
    Report("set-up");
    // a returning player: past the tutorial, told about the missions
    UserDatas::SetTutorialIsCompleted(true);
    Common::UnlockPopup::SetHasBeenDisplayed(Common::MissionsManager::UNLOCK_POPUP_NAME, true);
    AppTemplates::RegisterAll();
    Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    Engine::UIFactory::CreateEventSystem();
    Engine::Resources::Instantiate(Common::GradientBackgroundView::TEMPLATE_PATH);
    AppHooks::InstallSoundsAnalytics();
    AppHooks::InstallAdsFeedback();
    AppHooks::InstallAdsClients();
    Starter::Run({}).Forget();
    if (!frames.RunUntil([] { return Starter::FirstScreenIsIdle(); }, 120) || !HomeIsOpen()) {
        std::fprintf(stderr, "zolto-bench-memory: the start-up did not reach the home screen\n");
        return EXIT_FAILURE;
    }
    Report("start-up");
    frames.RunSeconds(2);
    CloseOffers(frames);
    frames.RunSeconds(2);
    Report("home");
    if (!PlayOneMatch(frames))
        return EXIT_FAILURE;
    frames.RunSeconds(2);
    Report("home again");
    if (!OpenTab(frames, "ShopTab", BaseHomeScreen::Page::Shop))
        return EXIT_FAILURE;
    Report("shop");
    if (!OpenTab(frames, "CollectionTab", BaseHomeScreen::Page::Collection))
        return EXIT_FAILURE;
    Report("collection");
    std::printf("peak resident memory of the %s run: %.1f MiB\n", drawn ? "drawn" : "headless",
                StatusMiB("VmHWM"));
    app.Quit();
    app.Shutdown();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    char folder[] = "/tmp/zolto-bench-memory-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::fprintf(stderr, "zolto-bench-memory: cannot create a data folder\n");
        return EXIT_FAILURE;
    }
    ::setenv("ZOLTO_DATA_DIR", folder, 1);
    const int status = ScriptedRun(!headless);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // the scene's objects are not torn down one by one: the process ends here
    std::fflush(stdout);
    std::_Exit(status);
}
