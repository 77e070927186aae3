#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// Opens web pages and mail links in the desktop's own handler. Only http, https and mailto links
// are let through, and the link reaches the launcher as one argument, never through a shell, so a
// link from remote settings cannot run anything.
class UrlLauncher {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // True when the link was accepted and handed to the opener.
    static bool Open(std::string_view url);

    // Whether Open would accept the link: an allowed scheme (case-insensitive), something after
    // it, and no control characters.
    static bool IsAllowed(std::string_view url);

    // Replaces the desktop launcher (tests record the links here); an empty opener restores it.
    static void SetOpener(Opener opener);

private:
    static bool LaunchDesktopHandler(const std::string& url);
};

} // namespace Platform
