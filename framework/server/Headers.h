#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace Quorvanel::Common {

// HTTP header names compare without regard to case, so setting "content-type" replaces "Content-Type".
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    }
};

// Header name to header value.
using Headers = std::map<std::string, std::string, HeaderNameLess>;

} // namespace Quorvanel::Common
