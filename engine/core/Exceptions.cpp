/*
 * Builds the aggregate exception and inspects exception pointers by rethrowing them, since their
 * type can only be tested in a catch clause.
 */
#include "engine/core/Exceptions.h"

namespace Engine {

// The base is initialised before inner_, so the first failure is copied before the vector is moved
// away. An empty list gives a null inner exception.
AggregateException::AggregateException(std::vector<std::exception_ptr> inner, const std::string& message)
    : Exception(message, inner.empty() ? nullptr : inner.front()), inner_(std::move(inner)) {}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) {
        return "No exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

bool IsCancellation(const std::exception_ptr& error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Engine
