#pragma once

#include <stdexcept>
#include <string_view>

namespace Quorvanel::Common {

// The declared range of a number that comes from outside the program (a remote value, a field of a
// remote object, a field of a downloaded table): its name as the outside spells it, the value used in
// place of one that cannot be used, and the inclusive bounds. A feature declares it once, in its own
// settings record, beside the field it bounds, and reads through BoundedReader.
//
// Every value within [min, max] must be one the feature can use with no failure later: the bounds are
// what keeps dates, counts and products representable, not a guess at sensible tuning.
template <class T>
struct Bound {
    std::string_view name;
    T fallback;
    T min;
    T max;

    // A bound whose fallback lies outside it does not compile when declared constexpr.
    constexpr Bound(std::string_view name, T fallback, T min, T max)
        : name(name), fallback(fallback), min(min), max(max) {
        if (!Contains(fallback))
            throw std::invalid_argument("the fallback of a bound must lie within it");
    }

    // False for a value outside [min, max], and for a floating value that is not a number.
    constexpr bool Contains(const T& value) const { return min <= value && value <= max; }
};

} // namespace Quorvanel::Common
