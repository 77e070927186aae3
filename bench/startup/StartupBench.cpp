// Start-up of the game, headless: the time from the scene's set-up to the first interactive screen
// (the first screen opened and at rest), for a first launch and then for a returning player whose
// saves the first launch wrote. Every launch runs in a fresh process, as a real one does; the figure
// is the median of the returning launches. Fails (exit status 1) when a launch cannot be measured.
#include "app/core/AppScene.h"
#include "app/core/Starter.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kReturningLaunches = 7;
constexpr double kGiveUpSeconds = 60.0;

// One launch in this process: the game's headless set-up, then frames on the wall clock until the
// first screen is at rest. Prints "ready <seconds>" or "timeout".
int Launch(const std::string& dataDir) {
    ::setenv("ZOLTO_DATA_DIR", dataDir.c_str(), 1);
    auto& app = Engine::Application::Instance();
    app.SetBatchMode(true);
    const auto start = std::chrono::steady_clock::now();
    Engine::Scene::Instance();
    Quorvanel::Zolto::AppScene::Build(false);
    Quorvanel::Zolto::Starter::Run({}).Forget();
    std::optional<double> ready;
    while (!ready) {
        app.RunFrameFromWallClock();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (Quorvanel::Zolto::Starter::FirstScreenIsIdle())
            ready = elapsed.count();
        else if (elapsed.count() > kGiveUpSeconds)
            break;
    }
    // Quitting writes the saves, so the next launch finds a returning player.
    app.Quit();
    app.Shutdown();
    if (!ready) {
        std::printf("timeout\n");
        return EXIT_FAILURE;
    }
    std::printf("ready %.6f\n", *ready);
    return EXIT_SUCCESS;
}

// Runs "self --launch dataDir" and reads its figure; none when it failed or gave up.
std::optional<double> LaunchChild(const char* self, const std::string& dataDir) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        const char* args[] = {self, "--launch", dataDir.c_str(), nullptr};
        ::execv(self, const_cast<char* const*>(args));
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto at = output.rfind("ready ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos)
        return std::nullopt;
    return std::strtod(output.c_str() + at + 6, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--launch") == 0)
        return Launch(argv[2]);
    char folder[] = "/tmp/zolto-bench-startup-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::fprintf(stderr, "zolto-bench-startup: cannot create a data folder\n");
        return EXIT_FAILURE;
    }
    const std::string dataDir = folder;
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    int status = EXIT_SUCCESS;
    const auto first = LaunchChild(self.c_str(), dataDir);
    std::vector<double> returning;
    for (int i = 0; first && i < kReturningLaunches; ++i) {
        if (const auto seconds = LaunchChild(self.c_str(), dataDir))
            returning.push_back(*seconds);
    }
    if (!first || returning.size() != kReturningLaunches) {
        std::fprintf(stderr, "zolto-bench-startup: a launch never reached its first interactive screen\n");
        status = EXIT_FAILURE;
    } else {
        std::sort(returning.begin(), returning.end());
        std::printf("start-up to the first interactive screen (headless)\n");
        std::printf("  first launch:        %8.1f ms\n", *first * 1000);
        std::printf("  returning player:    %8.1f ms median, %.1f ms min, %.1f ms max (%d launches)\n",
                    returning[returning.size() / 2] * 1000, returning.front() * 1000, returning.back() * 1000,
                    kReturningLaunches);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return status;
}
