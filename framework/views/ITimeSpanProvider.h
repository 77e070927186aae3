#pragma once

#include "framework/timing/DateTimeOffset.h"
#include "framework/timing/TimeSpan.h"

#include <functional>

namespace Quorvanel::Common {

// The duration a time-span view shows.
class ITimeSpanProvider {
public:
    virtual ~ITimeSpanProvider() = default;
    virtual Common::TimeSpan TimeSpan() const = 0;
};

// The duration a function gives. A null function raises Engine::ArgumentNullException.
class TimeSpanLambdaProvider : public ITimeSpanProvider {
public:
    explicit TimeSpanLambdaProvider(std::function<Common::TimeSpan()> timeSpanGetterFunc);
    Common::TimeSpan TimeSpan() const override { return timeSpanGetterFunc_(); }

private:
    std::function<Common::TimeSpan()> timeSpanGetterFunc_;
};

// The time left until a fixed moment, read on the device clock (not the game's replaceable clock).
class TimeSpanFromDateTimeOffsetProvider : public ITimeSpanProvider {
public:
    DateTimeOffset dateTime;

    explicit TimeSpanFromDateTimeOffsetProvider(DateTimeOffset moment) : dateTime(moment) {}
    Common::TimeSpan TimeSpan() const override { return dateTime - DateTimeOffset::Now(); }
};

} // namespace Quorvanel::Common
