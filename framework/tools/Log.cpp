#include "framework/tools/Log.h"

#include <filesystem>
#include <iostream>

namespace Quorvanel::Common {
namespace {

void Write(std::string_view level, std::string_view message, const std::source_location& where) {
    const auto file = std::filesystem::path(where.file_name()).filename().string();
    std::cerr << level << " [" << file << "] " << message << '\n';
}

} // namespace

void Log::Info(std::string_view message, std::source_location where) { Write("I", message, where); }
void Log::Warning(std::string_view message, std::source_location where) { Write("W", message, where); }
void Log::Error(std::string_view message, std::source_location where) { Write("E", message, where); }
void Log::Exception(std::string_view message, std::source_location where) { Write("X", message, where); }

} // namespace Quorvanel::Common
