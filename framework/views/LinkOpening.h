#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Links from settings and texts reach the platform's launcher, which lets only http, https and mailto links
// through and never uses a shell. A refused link is logged and nothing opens.
class LinkOpening {
public:
    static bool Open(std::string_view url);
    // "http://" or "https://" at the start, in any letter case.
    static bool IsWebLink(std::string_view text);
    // Percent-encodes every character but letters, digits and "-._~", as URI data.
    static std::string EscapeDataString(std::string_view text);
};

} // namespace Quorvanel::Common
