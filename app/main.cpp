#include "app/core/AppLoop.h"
#include "app/core/AppScene.h"
#include "app/core/Starter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlGlyphRasterizer.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Screen.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"
#include "platform/notifications/DesktopLocalNotificationService.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    bool verbose = false;
    bool tester = false;
    int frames = -1; // run until quit
    std::string dataDir;
    std::string screenshot;
    std::optional<std::string> openedNotification;
};

void SetUpScene(const Options& options, bool windowed) {
    Quorvanel::Zolto::AppScene::Build(windowed);
    Quorvanel::Zolto::StartupSteps::Options startup;
    startup.verboseConsole = options.verbose;
    Quorvanel::Zolto::Starter::Run(startup).Forget();
}

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int /*signal*/) { stopSignal = 1; }

void ApplyOptions(const Options& options) {
    if (!options.dataDir.empty()) {
        // The platform layer reads the persistent data folder override from here.
        ::setenv("ZOLTO_DATA_DIR", options.dataDir.c_str(), 1);
    }
    // Stands for the notification the user tapped to open the app.
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(options.openedNotification);
    // While the game runs, a due notification is also shown on the desktop.
    if (auto* desktop = dynamic_cast<Platform::DesktopLocalNotificationService*>(
            &Platform::LocalNotificationService::Current()))
        desktop->SetDesktopPopup(Platform::DesktopNotificationPopup::SessionService());
    Quorvanel::Common::QA::SetLocalTesterOverride(options.tester);
    auto& app = Engine::Application::Instance();
    app.SetBatchMode(options.headless);
    Engine::Scene::Instance(); // the frame loop drives the scene from the first frame on
}

// The frame written by --screenshot: the window's, or an offscreen drawing without one.
bool WriteScreenshot(Engine::SdlWindow* window, const std::string& path) {
    const bool saved = window != nullptr ? window->SaveScreenshot(path) : [&] {
        Engine::SdlOffscreen offscreen(Engine::Screen::Width(), Engine::Screen::Height());
        offscreen.DrawUI();
        return offscreen.SavePng(path);
    }();
    if (saved) {
        Quorvanel::Common::Log::Info("Screenshot written to " + path);
    } else {
        Quorvanel::Common::Log::Error("Could not write the screenshot " + path);
    }
    return saved;
}

int RunLoop(const Options& options, Engine::SdlWindow* window) {
    auto& app = Engine::Application::Instance();
    Quorvanel::Zolto::AppLoop loop(window);
    int framesAfterStartup = 0;
    bool failed = false;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (stopSignal != 0) {
            app.Quit();
        }
        if (app.QuitRequested()) {
            break;
        }
        loop.Step();
        // the screenshot waits for the first screen after start-up to be opened and at rest, then
        // one more frame so the window shows that state
        if (!options.screenshot.empty() && Quorvanel::Zolto::Starter::FirstScreenIsIdle() &&
            ++framesAfterStartup == 2) {
            failed = !WriteScreenshot(window, options.screenshot);
            app.Quit();
        }
    }
    app.Quit();
    app.Shutdown();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Zolto"};
    Options options;
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_flag("--verbose", options.verbose, "Keep every log line on the console, as on a tester's device");
    cli.add_flag("--tester", options.tester,
                 "Run as a tester's device (the testers' tools) without asking the back office");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder for the saves and downloaded data");
    cli.add_option("--screenshot", options.screenshot,
                   "Write the frame shown after start-up to this PNG file, then quit");
    cli.add_option("--opened-notification", options.openedNotification,
                   "Start as if the user tapped the local notification with this data");
    CLI11_PARSE(cli, argc, argv);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    ApplyOptions(options);
    Quorvanel::Common::Log::Info("Zolto starting");
    std::unique_ptr<Engine::SdlWindow> window;
    if (!options.headless) {
        window = std::make_unique<Engine::SdlWindow>();
        if (!window->Open("Zolto")) {
            Quorvanel::Common::Log::Warning("No window (" + window->Error() + "); running headless");
            window.reset();
        }
    }
    if (window != nullptr) {
        Engine::Audio::UseSdlMixer(); // without a device the sounds stay silent, as headless
    }
    Engine::SdlGlyphRasterizer::Install(); // icons and avatars are drawn from fonts, with or without a window
    SetUpScene(options, window != nullptr);
    const int result = RunLoop(options, window.get());
    window.reset();
    Quorvanel::Common::Log::Info("Zolto stopped");
    return result;
}
