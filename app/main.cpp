#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "framework/tools/Log.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;  // run until quit
    std::string dataDir;
};

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int /*signal*/) { stopSignal = 1; }

void ApplyOptions(const Options& options) {
    if (!options.dataDir.empty()) {
        // The platform layer reads the persistent data folder override from here.
        ::setenv("ZOLTO_DATA_DIR", options.dataDir.c_str(), 1);
    }
    auto& app = Engine::Application::Instance();
    app.SetBatchMode(options.headless);
    Engine::Scene::Instance();  // the frame loop drives the scene from the first frame on
}

// Sleeps until the next frame is due; a frame that ran late does not make the next ones hurry.
void PaceFrame(std::chrono::steady_clock::time_point& nextFrame) {
    const int rate = Engine::Application::Instance().TargetFrameRate();
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / (rate > 0 ? rate : 60)));
    nextFrame += period;
    const auto now = std::chrono::steady_clock::now();
    if (nextFrame < now) {
        nextFrame = now;
        return;
    }
    std::this_thread::sleep_until(nextFrame);
}

int RunLoop(const Options& options) {
    auto& app = Engine::Application::Instance();
    auto nextFrame = std::chrono::steady_clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (stopSignal != 0) {
            app.Quit();
        }
        if (app.QuitRequested()) {
            break;
        }
        app.RunFrameFromWallClock();
        PaceFrame(nextFrame);
    }
    app.Quit();
    app.Shutdown();
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Zolto"};
    Options options;
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder for the saves and downloaded data");
    CLI11_PARSE(cli, argc, argv);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    ApplyOptions(options);
    Quorvanel::Common::Log::Info("Zolto starting");
    const int result = RunLoop(options);
    Quorvanel::Common::Log::Info("Zolto stopped");
    return result;
}
