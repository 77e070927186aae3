#pragma once

#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// A version number of two to four dot-separated non-negative integers (major.minor[.build[.revision]]).
// Parts compare from the left; a missing part ranks below any present one, so 1.2 < 1.2.0.
class Version {
public:
    static bool TryParse(std::string_view text, Version& version);
    // Raises Engine::FormatException for a text that is not a version number.
    static Version Parse(std::string_view text);

    std::string ToString() const;
    friend auto operator<=>(const Version&, const Version&) = default;

private:
    std::array<long long, 4> parts_{-1, -1, -1, -1};
};

} // namespace Quorvanel::Common
