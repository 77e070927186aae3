#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// Base of the engine's exception family. what() is exactly the message given, so callers can
// match the system's own texts; the optional inner exception keeps the original cause.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}

    const std::exception_ptr& InnerException() const noexcept { return inner_; }
    std::string Message() const { return what(); }

private:
    std::exception_ptr inner_;
};

#define ENGINE_DECLARE_EXCEPTION(Name, Base, DefaultMessage)                          \
    class Name : public Base {                                                        \
    public:                                                                           \
        Name() : Base(DefaultMessage) {}                                              \
        explicit Name(const std::string& message, std::exception_ptr inner = nullptr) \
            : Base(message, std::move(inner)) {}                                      \
    }

ENGINE_DECLARE_EXCEPTION(ArgumentException, Exception, "Value does not fall within the expected range.");
ENGINE_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException, "Value cannot be null.");
ENGINE_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException,
                         "Specified argument was out of the range of valid values.");
ENGINE_DECLARE_EXCEPTION(InvalidOperationException, Exception,
                         "Operation is not valid due to the current state of the object.");
ENGINE_DECLARE_EXCEPTION(NotImplementedException, Exception, "The method or operation is not implemented.");
ENGINE_DECLARE_EXCEPTION(NotSupportedException, Exception, "Specified method is not supported.");
ENGINE_DECLARE_EXCEPTION(FormatException, Exception, "One of the identified items was in an invalid format.");
ENGINE_DECLARE_EXCEPTION(KeyNotFoundException, Exception, "The given key was not present in the dictionary.");
ENGINE_DECLARE_EXCEPTION(IOException, Exception, "I/O error occurred.");
ENGINE_DECLARE_EXCEPTION(TimeoutException, Exception, "The operation has timed out.");
ENGINE_DECLARE_EXCEPTION(OperationCanceledException, Exception, "The operation was canceled.");
ENGINE_DECLARE_EXCEPTION(MissingReferenceException, Exception,
                         "The object has been destroyed but you are still trying to access it.");

#undef ENGINE_DECLARE_EXCEPTION

// Several failures at once (a cancellation callback list, a group of tasks).
class AggregateException : public Exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner,
                                const std::string& message = "One or more errors occurred.");

    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return inner_; }

private:
    std::vector<std::exception_ptr> inner_;
};

// The message of any exception_ptr, for logging ("Unknown exception" for non-std types).
std::string DescribeException(const std::exception_ptr& error);

// True when the exception is an OperationCanceledException (or derives from it).
bool IsCancellation(const std::exception_ptr& error);

} // namespace Engine
