/*
 * Turns log calls into lines and hands them to the console and the crash reporter. Info, Warning
 * and Error run Write inside Guarded, and Write formats the line once and decides for each sink
 * whether it gets it. The Exception overloads skip Write and its filter: they flatten a failure
 * and its inner failures into one text and send that to the console. Initialize switches the
 * shared filter flag on for non-testers, and ResetForTests switches it off.
 */
#include "framework/tools/Log.h"

#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/tween/Tweens.h"
#include "platform/AppInfo.h"
#include "platform/CrashReporter.h"

#include <fmt/format.h>

#include <atomic>

namespace Quorvanel::Common {
namespace {

// Holds back Error lines as well as the lower levels, since all three pass through Write. It is
// atomic so that lines may be written from several threads, and relaxed reads suffice because no
// other data depends on it.
std::atomic<bool> failuresOnly{false};

void Write(Engine::LogLevel level, std::string_view message, const Log::Where& where) {
    const auto line = Log::FormatMessage(message, where.file_name());
    if (!failuresOnly.load(std::memory_order_relaxed)) {
        Engine::Console::Log(level, line);
    }
    if (!Platform::AppInfo::IsBatchMode()) {
        Platform::CrashReporter::Current().Log(line);
    }
}

// Logging must never raise: a failing sink loses its line and nothing else.
template <typename Body>
void Guarded(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// Declared ahead because the two overloads call each other, one unwrapping the pointer and the
// other reading the exception.
void AppendFailure(std::string& text, const std::exception_ptr& failure, int depth);

void AppendFailure(std::string& text, const std::exception& failure, int depth) {
    text += failure.what();
    // Inner failures are followed a bounded number of levels, so a cycle cannot loop.
    if (depth > 16) {
        // Depth starts at 0 and the text is added before this test, so a single chain yields at
        // most 18 texts, depths 0 to 17.
        return;
    }
    if (const auto* aggregate = dynamic_cast<const Engine::AggregateException*>(&failure)) {
        for (const auto& inner : aggregate->InnerExceptions()) {
            text += "\n ---> ";
            AppendFailure(text, inner, depth + 1);
        }
    } else if (const auto* engineFailure = dynamic_cast<const Engine::Exception*>(&failure);
               engineFailure != nullptr && engineFailure->InnerException()) {
        // A failure "save failed" caused by "disk full" reads "save failed", then on the next line
        // " ---> disk full".
        text += "\n ---> ";
        AppendFailure(text, engineFailure->InnerException(), depth + 1);
    }
}

void AppendFailure(std::string& text, const std::exception_ptr& failure, int depth) {
    // A null pointer adds nothing, so DescribeFailure returns an empty string for it.
    if (!failure) {
        return;
    }
    try {
        // Rethrowing is the way to reach the object behind an exception_ptr. Anything not derived
        // from std::exception has no text to read and ends its chain.
        std::rethrow_exception(failure);
    } catch (const std::exception& known) {
        AppendFailure(text, known, depth);
    } catch (...) {
        text += "Unknown exception";
    }
}

} // namespace

void Log::Info(std::string_view message, Where where) {
    Guarded([&] { Write(Engine::LogLevel::Info, message, where); });
}
void Log::Warning(std::string_view message, Where where) {
    Guarded([&] { Write(Engine::LogLevel::Warning, message, where); });
}
void Log::Error(std::string_view message, Where where) {
    Guarded([&] { Write(Engine::LogLevel::Error, message, where); });
}

void Log::Info(std::string_view message, const Engine::Object*, Where where) { Info(message, where); }
void Log::Warning(std::string_view message, const Engine::Object*, Where where) { Warning(message, where); }
void Log::Error(std::string_view message, const Engine::Object*, Where where) { Error(message, where); }

void Log::Exception(const std::exception& failure, const Engine::Object*) {
    Guarded([&] {
        std::string text;
        AppendFailure(text, failure, 0);
        Engine::Console::LogException(text);
    });
}

void Log::Exception(const std::exception_ptr& failure, const Engine::Object*) {
    Guarded([&] { Engine::Console::LogException(DescribeFailure(failure)); });
}

void Log::Exception(std::string_view failureText, const Engine::Object*) {
    Guarded([&] { Engine::Console::LogException(std::string(failureText)); });
}

std::string Log::DescribeFailure(const std::exception_ptr& failure) {
    std::string text;
    AppendFailure(text, failure, 0);
    return text;
}

std::string Log::FormatMessage(std::string_view message, std::string_view callerPath) {
    const auto separator = callerPath.find_last_of("/\\");
    auto name = separator == std::string_view::npos ? callerPath : callerPath.substr(separator + 1);
    const auto dot = name.rfind('.');
    // Only the last extension goes: "src/ui/Menu.view.cpp" gives "Menu.view". A name whose only
    // dot comes first, such as ".config", is kept whole.
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return fmt::format("[{}] {}", name, message);
}

void Log::Initialize(bool isTester) {
    // The static makes the registration happen once, however often Initialize is called, and for
    // testers too.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&Log::ResetForTests);
    if (!isTester) {
        failuresOnly.store(true);
        // Lines written to the console directly (engine and platform) are held back as well.
        Engine::Console::SetMinimumLevel(Engine::LogLevel::Exception);
        Engine::Tweens::SetLogLevel(Engine::TweenLogLevel::ErrorsOnly);
    }
}

bool Log::ConsoleShowsFailuresOnly() { return failuresOnly.load(); }

void Log::ResetForTests() {
    // Restores fixed levels, not whatever was set before Initialize ran.
    failuresOnly.store(false);
    Engine::Console::SetMinimumLevel(Engine::LogLevel::Info);
    Engine::Tweens::SetLogLevel(Engine::TweenLogLevel::Default);
}

} // namespace Quorvanel::Common
