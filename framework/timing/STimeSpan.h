#pragma once

#include "framework/serialization/SSerializable.h"
#include "framework/timing/TimeSpan.h"

#include <string>
#include <utility>

namespace Quorvanel::Common {

// A duration that the engine's serialisation can hold: its JSON text is the JSON string of the constant
// form ("\"00:30:00\"").
class STimeSpan : public SSerializable<TimeSpan> {
public:
    STimeSpan() = default;
    STimeSpan(TimeSpan value) { SetValue(value, true); }
    // A wrapper over a JSON text, parsed on first read.
    static STimeSpan FromJsonText(std::string text) {
        STimeSpan wrapper;
        wrapper.json = std::move(text);
        return wrapper;
    }
};

} // namespace Quorvanel::Common
