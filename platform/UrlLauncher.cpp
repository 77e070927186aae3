/*
 * Checks a link's scheme and characters, then hands it to the installed opener or, when none is
 * set, to xdg-open in a detached process. Open runs the check before either path, so a replaced
 * opener sees the same accepted links as the desktop. The opener is process-wide state behind a
 * mutex. A refused link, a missing launcher or a failed first fork gives false.
 */
#include "platform/UrlLauncher.h"

#include "engine/core/Console.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace Platform {
namespace {

constexpr std::array<std::string_view, 3> AllowedSchemes = {"http", "https", "mailto"};

std::mutex& OpenerMutex() {
    static std::mutex mutex;
    return mutex;
}

UrlLauncher::Opener& CurrentOpener() {
    static UrlLauncher::Opener opener;
    return opener;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal would otherwise read past a shorter b. The casts
    // matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The launcher is looked up before forking: the child may only call async-signal-safe functions.
std::string FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const auto end = folders.find(':');
        const auto folder = folders.substr(0, end);
        if (!folder.empty()) {
            const auto candidate = std::filesystem::path(folder) / program;
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate.string();
            }
        }
        // Without another colon the rest was the last folder, so the loop ends. Empty entries are
        // skipped: "/usr/bin::/bin" searches two folders.
        folders = end == std::string_view::npos ? std::string_view{} : folders.substr(end + 1);
    }
    return {};
}

} // namespace

bool UrlLauncher::IsAllowed(std::string_view url) {
    const auto colon = url.find(':');
    // The colon must exist and not be last: "mailto:" has its colon at 6 and size 7, so it is
    // refused.
    if (colon == std::string_view::npos || colon + 1 == url.size()) {
        return false;
    }
    const auto scheme = url.substr(0, colon);
    const bool schemeAllowed =
        std::any_of(AllowedSchemes.begin(), AllowedSchemes.end(),
                    [&](std::string_view allowed) { return EqualsIgnoringCase(scheme, allowed); });
    // Blanks are harmless in a single argument (a pre-filled mail may carry them); control
    // characters are not a link's business.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Compared unsigned, or UTF-8 bytes from 0x80 up could count as negative, fall below 0x20
        // and be refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    return schemeAllowed && clean;
}

bool UrlLauncher::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Engine::Console::LogWarning("Refusing to open a link that is not http, https or mailto: " +
                                    std::string(url));
        return false;
    }
    // Copied under the lock and called outside it, so an opener may itself call SetOpener without
    // deadlocking.
    Opener opener;
    {
        std::lock_guard lock(OpenerMutex());
        opener = CurrentOpener();
    }
    const std::string link(url);
    return opener ? opener(link) : LaunchDesktopHandler(link);
}

void UrlLauncher::SetOpener(Opener opener) {
    std::lock_guard lock(OpenerMutex());
    CurrentOpener() = std::move(opener);
}

bool UrlLauncher::LaunchDesktopHandler(const std::string& url) {
    const std::string launcher = FindOnPath("xdg-open");
    if (launcher.empty()) {
        Engine::Console::LogWarning("Cannot open " + url + ": xdg-open is not installed");
        return false;
    }
    // The argument strings are built before the fork, since the child must not allocate, and are
    // mutable because execv takes char* const pointers.
    std::string argument0 = "xdg-open";
    std::string argument1 = url;
    char* const arguments[] = {argument0.data(), argument1.data(), nullptr};

    // Forking twice hands the launcher to init, so the game neither waits for the browser nor
    // leaves a zombie behind.
    const pid_t child = ::fork();
    if (child < 0) {
        Engine::Console::LogWarning("Cannot open " + url + ": fork failed");
        return false;
    }
    if (child == 0) {
        if (::fork() == 0) {
            ::execv(launcher.c_str(), arguments);
        }
        ::_exit(0);
    }
    // Reaps the first child, which exits at once, and retries when a signal interrupts the wait.
    // True therefore says nothing about whether the second fork or execv succeeded.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace Platform
