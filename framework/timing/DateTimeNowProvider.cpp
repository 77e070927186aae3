#include "framework/timing/DateTimeNowProvider.h"

#include "engine/core/Exceptions.h"

#include <utility>

namespace Quorvanel::Common {
namespace {

DateTimeNowProvider::NowFunction& Current() {
    static DateTimeNowProvider::NowFunction getNow = [] { return DateTime::Now(); };
    return getNow;
}

} // namespace

const DateTimeNowProvider::NowFunction& DateTimeNowProvider::GetNow() { return Current(); }

void DateTimeNowProvider::SetGetNow(NowFunction getNow) {
    if (!getNow) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'GetNow')");
    Current() = std::move(getNow);
    GetNowMethodUpdated().Invoke();
}

Engine::Event<>& DateTimeNowProvider::GetNowMethodUpdated() {
    static Engine::Event<> updated;
    return updated;
}

} // namespace Quorvanel::Common
