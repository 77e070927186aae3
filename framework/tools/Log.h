#pragma once

#include <fmt/format.h>

#include <exception>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
class Object;
}

namespace Quorvanel::Common {

// The program's logger. Information, warning and error lines read "[<source file name>] <message>"
// and go to the engine console and, unless the app runs headless (batch mode), to the crash
// reporter's log. Failures go to the console only, unchanged. Never throws.
class Log {
public:
    using Where = std::source_location;

    static void Info(std::string_view message, Where where = Where::current());
    static void Warning(std::string_view message, Where where = Where::current());
    static void Error(std::string_view message, Where where = Where::current());

    // The context is the scene object or component the line is about; the console has no object
    // links, so the line reads the same with or without it.
    static void Info(std::string_view message, const Engine::Object* context, Where where = Where::current());
    static void Warning(std::string_view message, const Engine::Object* context,
                        Where where = Where::current());
    static void Error(std::string_view message, const Engine::Object* context,
                      Where where = Where::current());

    // Any other printable value is written in its text form.
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Info(
        const T& message, Where where = Where::current()) {
        Info(std::string_view(fmt::format("{}", message)), where);
    }
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Warning(
        const T& message, Where where = Where::current()) {
        Warning(std::string_view(fmt::format("{}", message)), where);
    }
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Error(
        const T& message, Where where = Where::current()) {
        Error(std::string_view(fmt::format("{}", message)), where);
    }

    // The failure with the chain of its inner failures.
    static void Exception(const std::exception& failure, const Engine::Object* context = nullptr);
    static void Exception(const std::exception_ptr& failure, const Engine::Object* context = nullptr);
    // A failure known only by its text, handed over as it is.
    static void Exception(std::string_view failureText, const Engine::Object* context = nullptr);

    // "[{0}] {1}": {0} the file name of callerPath without folder and extension, {1} the message.
    static std::string FormatMessage(std::string_view message, std::string_view callerPath);

    // The text of a failure followed by its inner failures, one per line.
    static std::string DescribeFailure(const std::exception_ptr& failure);

    // Called once by the start-up step "Log": players who are not testers see only failures on
    // the console from then on (and the tween library reports errors only); the crash reporter's
    // log still gets every line.
    static void Initialize(bool isTester);
    static bool ConsoleShowsFailuresOnly();

    // Lifts the players' filter again (tests).
    static void ResetForTests();
};

} // namespace Quorvanel::Common
