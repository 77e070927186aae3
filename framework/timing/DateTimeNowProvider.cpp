/*
 * Keeps the clock function and its change event in function-local statics, which are built on
 * first use and so are ready even for calls made during static initialization.
 */
#include "framework/timing/DateTimeNowProvider.h"

#include "engine/core/Exceptions.h"

#include <utility>

namespace Quorvanel::Common {
namespace {

Engine::Event<>& GetNowMethodUpdatedEvent() {
    static Engine::Event<> event;
    return event;
}

DateTimeNowProvider::NowFunction& Current() {
    static DateTimeNowProvider::NowFunction getNow = [] { return DateTime::Now(); };
    return getNow;
}

} // namespace

// The reference is to the shared slot itself, so a caller that keeps it sees later replacements.
const DateTimeNowProvider::NowFunction& DateTimeNowProvider::GetNow() { return Current(); }

void DateTimeNowProvider::SetGetNow(NowFunction getNow) {
    if (!getNow)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'GetNow')");
    // Stored before the event is raised, so a listener that calls GetNow already gets the new
    // clock.
    Current() = std::move(getNow);
    GetNowMethodUpdatedEvent().Invoke();
}

Engine::EventSource<>& DateTimeNowProvider::GetNowMethodUpdated() { return GetNowMethodUpdatedEvent(); }

} // namespace Quorvanel::Common
