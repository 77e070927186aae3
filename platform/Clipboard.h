#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// The text clipboard. Without a backend it keeps the text inside the process (headless runs and
// tests); a windowed backend installs itself with SetBackend.
class Clipboard {
public:
    struct Backend {
        std::function<void(const std::string&)> setText;
        std::function<std::string()> getText;
    };

    static void SetText(std::string_view text);
    static std::string GetText();

    // An incomplete backend (either function empty) restores the in-process clipboard.
    static void SetBackend(Backend backend);
};

} // namespace Platform
