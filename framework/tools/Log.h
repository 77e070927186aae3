#pragma once

#include <source_location>
#include <string_view>

namespace Quorvanel::Common {

// The static logger. Every line reads "[{file name}] {message}".
class Log {
public:
    static void Info(std::string_view message, std::source_location where = std::source_location::current());
    static void Warning(std::string_view message, std::source_location where = std::source_location::current());
    static void Error(std::string_view message, std::source_location where = std::source_location::current());
    static void Exception(std::string_view message, std::source_location where = std::source_location::current());
};

} // namespace Quorvanel::Common
