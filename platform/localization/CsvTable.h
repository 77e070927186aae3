#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Reads CSV text as RFC 4180 describes it: fields separated by the separator, records by CRLF or LF,
// fields in double quotes may hold separators, line breaks and doubled quotes. Throws
// std::invalid_argument for a quote that is never closed.
class CsvTable {
public:
    static std::vector<std::vector<std::string>> Parse(std::string_view text, char separator = ',');
};

} // namespace Platform
