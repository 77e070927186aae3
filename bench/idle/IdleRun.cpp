// The game at rest: the app as a player starts it (in a window when there is a display, as under
// xvfb-run; --headless without), on the wall clock, left on the home screen with no input for
// --minutes (10). Every --sample-seconds (60) it prints the share of one core the process used over the
// interval, the resident memory, the heap in use and the frames run and drawn; the last lines give the
// mean share and the growth of the memory from the first sample to the last. Not a test: it takes the
// wall-clock time it is given. Fails (exit status 1) when the home screen is never reached.
#include "app/core/AppLoop.h"
#include "app/core/AppScene.h"
#include "app/core/Starter.h"
#include "bench/support/DataFolder.h"
#include "bench/support/ProcessFigures.h"
#include "bench/support/Taps.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlGlyphRasterizer.h"
#include "engine/sdl/SdlWindow.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "game/app/UserDatas.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace Quorvanel;
using Clock = std::chrono::steady_clock;
using ZoltoBench::ProcessFigures;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Steps of the app's loop for `seconds` of wall time.
void RunFor(Zolto::AppLoop& loop, double seconds) {
    const auto start = Clock::now();
    while (Since(start) < seconds)
        loop.Step();
}

bool ReachHome(Zolto::AppLoop& loop) {
    const auto start = Clock::now();
    while (!(Zolto::Starter::FirstScreenIsIdle() && ZoltoBench::Taps::HomeIsOpen())) {
        if (Since(start) > 120) {
            std::fprintf(stderr, "zolto-bench-idle: the start-up did not reach the home screen\n");
            return false;
        }
        loop.Step();
    }
    RunFor(loop, 2);
    ZoltoBench::Taps::CloseOffers([&loop] { RunFor(loop, 1); });
    // the closing animations and the first timers run out
    RunFor(loop, 5);
    return ZoltoBench::Taps::HomeIsOpen();
}

struct Sample {
    double seconds = 0;
    double cpu = 0;
    double resident = 0;
    double heap = 0;
    double textures = 0;
    std::int64_t framesRun = 0;
    std::int64_t framesDrawn = 0;
};

Sample Take(Clock::time_point start, const Zolto::AppLoop& loop, const Engine::SdlWindow* window) {
    const Engine::SdlRenderer* renderer = window != nullptr ? window->Renderer() : nullptr;
    return {Since(start),
            ProcessFigures::CpuSeconds(),
            ProcessFigures::ResidentMiB(),
            ProcessFigures::HeapInUseMiB(),
            renderer != nullptr ? static_cast<double>(renderer->CachedBytes()) / (1024.0 * 1024.0) : 0.0,
            loop.Frames().FramesRun(),
            loop.Frames().FramesDrawn()};
}

int Run(double minutes, double sampleSeconds, bool headless) {
    Engine::Console::SetEchoToStandardStreams(std::getenv("ZOLTO_BENCH_ECHO") != nullptr);
    auto& app = Engine::Application::Instance();
    app.SetBatchMode(headless);
    Engine::Scene::Instance();
    std::unique_ptr<Engine::SdlWindow> window;
    if (!headless) {
        window = std::make_unique<Engine::SdlWindow>();
        if (!window->Open("Zolto")) {
            std::fprintf(stderr, "zolto-bench-idle: no window (%s); running headless\n",
                         window->Error().c_str());
            window.reset();
        } else {
            Engine::Audio::UseSdlMixer();
        }
    }
    Engine::SdlGlyphRasterizer::Install();
    // a returning player: past the tutorial, told about the missions
    Zolto::UserDatas::SetTutorialIsCompleted(true);
    Common::UnlockPopup::SetHasBeenDisplayed(Common::MissionsManager::UNLOCK_POPUP_NAME, true);
    Zolto::AppScene::Build(window != nullptr);
    Zolto::Starter::Run({}).Forget();
    Zolto::AppLoop loop(window.get());
    if (!ReachHome(loop))
        return EXIT_FAILURE;
    std::printf("at rest on the home screen, %s, for %.1f minutes\n", window ? "in a window" : "headless",
                minutes);
    const auto start = Clock::now();
    const Sample first = Take(start, loop, window.get());
    Sample previous = first;
    double busiest = 0;
    while (previous.seconds < minutes * 60.0) {
        RunFor(loop, std::min(sampleSeconds, minutes * 60.0 - previous.seconds));
        const Sample now = Take(start, loop, window.get());
        const double interval = std::max(1e-9, now.seconds - previous.seconds);
        const double share = 100.0 * (now.cpu - previous.cpu) / interval;
        busiest = std::max(busiest, share);
        std::printf(
            "%6.1f min   cpu %5.1f %% of a core   rss %7.1f MiB   heap in use %7.1f MiB   renderer textures "
            "%5.1f MiB   frames %5lld run, %4lld drawn\n",
            now.seconds / 60.0, share, now.resident, now.heap, now.textures,
            static_cast<long long>(now.framesRun - previous.framesRun),
            static_cast<long long>(now.framesDrawn - previous.framesDrawn));
        std::fflush(stdout);
        previous = now;
    }
    std::printf(
        "mean cpu %.1f %% of a core (busiest interval %.1f %%); rss %+.1f MiB, heap %+.1f MiB over %.1f "
        "minutes\n",
        100.0 * (previous.cpu - first.cpu) / std::max(1e-9, previous.seconds - first.seconds), busiest,
        previous.resident - first.resident, previous.heap - first.heap, previous.seconds / 60.0);
    app.Quit();
    app.Shutdown();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The game at rest on the home screen: share of a core and memory over time"};
    double minutes = 10;
    double sampleSeconds = 60;
    bool headless = false;
    cli.add_option("--minutes", minutes, "How long the game stays at rest")
        ->check(CLI::Range(0.05, 24 * 60.0));
    cli.add_option("--sample-seconds", sampleSeconds, "Seconds between two samples")
        ->check(CLI::Range(1.0, 3600.0));
    cli.add_flag("--headless", headless, "Run without a window");
    CLI11_PARSE(cli, argc, argv);
    int status = EXIT_FAILURE;
    {
        const ZoltoBench::DataFolder folder("zolto-bench-idle");
        if (folder.Valid())
            status = Run(minutes, sampleSeconds, headless);
        else
            std::fprintf(stderr, "zolto-bench-idle: cannot create a data folder\n");
    }
    std::fflush(stdout);
    std::_Exit(status);
}
