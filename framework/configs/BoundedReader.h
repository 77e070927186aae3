#pragma once

#include "framework/configs/Bound.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

namespace BoundedReaderDetail {

// The number a JSON value holds when it is whole (3 or 3.0) within 64 bits; none, with why, otherwise.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& value, std::string& refusal);
// The number a JSON value holds when it is a finite number; none, with why, otherwise.
std::optional<double> FiniteNumber(const nlohmann::json& value, std::string& refusal);
// The same over a remote value's text, in the invariant culture (a point is the decimal separator).
std::optional<std::int64_t> WholeNumberText(std::string_view text, std::string& refusal);
std::optional<double> FiniteNumberText(std::string_view text, std::string& refusal);
// The text of a remote key's value; none, with why, when the key has none.
std::optional<std::string> RemoteText(std::string_view key, std::string& refusal);

// Logs once per place and value: what was refused, why, and what is used instead.
void Refuse(std::string_view source, std::string_view name, std::string_view valueText,
            std::string_view refusal, std::string_view fallbackText);
// Logs once per place and value: a list entry that is left out.
void Drop(std::string_view source, std::string_view name, std::string_view valueText,
          std::string_view refusal);
void NoteRead(std::string_view source, std::string_view name);
std::string Joined(std::string_view source, std::string_view name);
// The JSON text of a value for a log line; never throws (a text that is not UTF-8 is shown replaced).
std::string Dumped(const nlohmann::json& value);

template <class T>
std::string Text(const T& value) {
    if constexpr (std::is_arithmetic_v<T>)
        return fmt::format("{}", value);
    else if constexpr (requires { value.ToString(); })
        return value.ToString();
    else
        return Dumped(nlohmann::json(value));
}

template <class T>
std::string RangeRefusal(const T& min, const T& max) {
    return "is outside [" + Text(min) + ", " + Text(max) + "]";
}

template <class T>
std::optional<T> Narrowed(std::optional<std::int64_t> whole, std::optional<double> finite,
                          std::string& refusal) {
    if constexpr (std::is_integral_v<T>) {
        if (whole && std::in_range<T>(*whole))
            return static_cast<T>(*whole);
        if (whole)
            refusal = "is beyond a " + std::to_string(sizeof(T) * 8) + "-bit integer";
        return std::nullopt;
    } else {
        if (finite && *finite >= -static_cast<double>(std::numeric_limits<T>::max()) &&
            *finite <= static_cast<double>(std::numeric_limits<T>::max()))
            return static_cast<T>(*finite);
        if (finite)
            refusal = "is beyond the floating type";
        return std::nullopt;
    }
}

// A JSON value read as T: numbers by their kind, anything else by its own JSON converter.
template <class T>
std::optional<T> Convert(const nlohmann::json& value, std::string& refusal) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return Narrowed<T>(WholeNumber(value, refusal), std::nullopt, refusal);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Narrowed<T>(std::nullopt, FiniteNumber(value, refusal), refusal);
    } else {
        try {
            return value.template get<T>();
        } catch (const std::exception& failure) {
            refusal = std::string("cannot be read: ") + failure.what();
            return std::nullopt;
        }
    }
}

// A remote value's text read as T: numbers from their text, anything else as JSON text.
template <class T>
std::optional<T> ConvertText(const std::string& text, std::string& refusal) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return Narrowed<T>(WholeNumberText(text, refusal), std::nullopt, refusal);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Narrowed<T>(std::nullopt, FiniteNumberText(text, refusal), refusal);
    } else {
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            refusal = "is not JSON";
            return std::nullopt;
        }
        return Convert<T>(json, refusal);
    }
}

} // namespace BoundedReaderDetail

// The one reader of numbers from outside: remote values, the fields of remote objects and of downloaded
// tables. A value of the wrong kind (a text, a fraction for a count, a duration that does not parse) or
// outside its Bound gives the bound's fallback; an entry of a list is dropped instead. Each refusal is
// logged once per place and value, naming the key. Nothing here throws, so a query that reads through it
// never fails later on a number it was given.
//
// `source` names where the value comes from: the remote key, then, for values inside it, the path to the
// record ("tournamentRoundSettings/Quarter"); a list's entries are "[]" ("eventsConfig/[]").
class BoundedReader {
public:
    // The remote value of the key bound.name.
    template <class T>
    static T Get(const Bound<T>& bound) {
        using namespace BoundedReaderDetail;
        NoteRead(bound.name, {});
        std::string refusal;
        const auto text = RemoteText(bound.name, refusal);
        if (text) {
            if (const auto read = ConvertText<T>(*text, refusal)) {
                if (bound.Contains(*read))
                    return *read;
                refusal = RangeRefusal(bound.min, bound.max);
            }
        }
        Refuse(bound.name, {}, text.value_or(""), refusal, Text(bound.fallback));
        return bound.fallback;
    }
    static std::int32_t GetInt(const Bound<std::int32_t>& bound) { return Get(bound); }
    static float GetFloat(const Bound<float>& bound) { return Get(bound); }

    // The remote value of `key` read as JSON (depth-bounded), for its members to be read; null, logged once,
    // when the key has no value or its text is not JSON.
    static nlohmann::json Json(std::string_view key);

    // One JSON value.
    template <class T>
    static T Value(const nlohmann::json& value, const Bound<T>& bound, std::string_view source) {
        using namespace BoundedReaderDetail;
        NoteRead(source, bound.name);
        std::string refusal;
        if (const auto read = Convert<T>(value, refusal)) {
            if (bound.Contains(*read))
                return *read;
            refusal = RangeRefusal(bound.min, bound.max);
        }
        Refuse(source, bound.name, Dumped(value), refusal, Text(bound.fallback));
        return bound.fallback;
    }

    // The member bound.name of an object; absent or null (or no object at all) gives the fallback unlogged.
    template <class T>
    static T Member(const nlohmann::json& object, const Bound<T>& bound, std::string_view source) {
        BoundedReaderDetail::NoteRead(source, bound.name);
        if (!object.is_object())
            return bound.fallback;
        const auto found = object.find(std::string(bound.name));
        if (found == object.end() || found->is_null())
            return bound.fallback;
        return Value(*found, bound, source);
    }

    // The entries of a JSON list that the bound keeps, in their order; a value that is no list gives none.
    template <class T>
    static std::vector<T> Entries(const nlohmann::json& list, const Bound<T>& bound,
                                  std::string_view source) {
        using namespace BoundedReaderDetail;
        NoteRead(source, bound.name);
        NoteRead(Joined(source, bound.name), "[]");
        std::vector<T> kept;
        if (!list.is_array())
            return kept;
        for (const auto& entry : list) {
            std::string refusal;
            const auto read = Convert<T>(entry, refusal);
            if (read && bound.Contains(*read)) {
                kept.push_back(*read);
                continue;
            }
            Drop(source, bound.name, Dumped(entry), read ? RangeRefusal(bound.min, bound.max) : refusal);
        }
        return kept;
    }

    // The entries of a JSON list that T's own converter reads, in their order; an entry that does not read
    // is dropped (logged). A value that is no list gives none.
    template <class T>
    static std::vector<T> Records(const nlohmann::json& list, std::string_view source) {
        using namespace BoundedReaderDetail;
        std::vector<T> kept;
        if (!list.is_array())
            return kept;
        for (const auto& entry : list) {
            std::string refusal;
            if (auto read = Convert<T>(entry, refusal))
                kept.push_back(std::move(*read));
            else
                Drop(source, {}, Dumped(entry), refusal);
        }
        return kept;
    }

    // A value a record's own converter has read: itself within the bound, else the fallback.
    template <class T>
    static T Within(const T& value, const Bound<T>& bound, std::string_view source) {
        using namespace BoundedReaderDetail;
        NoteRead(source, bound.name);
        if (bound.Contains(value))
            return value;
        Refuse(source, bound.name, Text(value), RangeRefusal(bound.min, bound.max), Text(bound.fallback));
        return bound.fallback;
    }

    // Whether a list entry a converter has read is within the bound; an entry outside is logged as dropped.
    template <class T>
    static bool Keeps(const T& value, const Bound<T>& bound, std::string_view source) {
        using namespace BoundedReaderDetail;
        NoteRead(source, bound.name);
        if (bound.Contains(value))
            return true;
        Drop(source, bound.name, Text(value), RangeRefusal(bound.min, bound.max));
        return false;
    }

    // Replaces, in an object about to be read by its record's converter, each member that its bound
    // refuses by the bound's fallback; absent and null members stay as they are.
    template <class... T>
    static void Screen(nlohmann::json& object, std::string_view source, const Bound<T>&... bounds) {
        (ScreenOne(object, source, bounds), ...);
    }

    // Removes from a list or a map of values each entry that the bound refuses (logged as dropped, at
    // source/bound.name); the entries kept are written as read. Anything else is left as it is.
    template <class T>
    static void ScreenEntries(nlohmann::json& container, const Bound<T>& bound, std::string_view source) {
        using namespace BoundedReaderDetail;
        NoteRead(source, bound.name);
        NoteRead(Joined(source, bound.name), container.is_object() ? "*" : "[]");
        if (!container.is_array() && !container.is_object())
            return;
        nlohmann::json kept = container.is_array() ? nlohmann::json::array() : nlohmann::json::object();
        for (auto entry = container.begin(); entry != container.end(); ++entry) {
            std::string refusal;
            const auto read = Convert<T>(*entry, refusal);
            if (!read || !bound.Contains(*read)) {
                Drop(source, bound.name, Dumped(*entry), read ? RangeRefusal(bound.min, bound.max) : refusal);
                continue;
            }
            if (kept.is_array())
                kept.push_back(*read);
            else
                kept[entry.key()] = *read;
        }
        container = std::move(kept);
    }

    // The same over the member bound.name of an object, when it has one.
    template <class T>
    static void ScreenMemberEntries(nlohmann::json& object, const Bound<T>& bound, std::string_view source) {
        if (!object.is_object() || !object.contains(std::string(bound.name))) {
            BoundedReaderDetail::NoteRead(source, bound.name);
            return;
        }
        ScreenEntries(object[std::string(bound.name)], bound, source);
    }

    // Every place read since the last reset, as "source/name" ("initialCoinAmount" for a remote key; the
    // entries of a list read whole as ".../[]", of a map as ".../*"), and every place whose value was
    // refused or had an entry dropped.
    static const std::set<std::string>& ReadPlaces();
    static const std::set<std::string>& RefusedPlaces();

    // Forgets the places read and what has been logged.
    static void ResetForTests();

private:
    template <class T>
    static void ScreenOne(nlohmann::json& object, std::string_view source, const Bound<T>& bound) {
        BoundedReaderDetail::NoteRead(source, bound.name);
        if (!object.is_object())
            return;
        const auto found = object.find(std::string(bound.name));
        if (found == object.end() || found->is_null())
            return;
        *found = Value(*found, bound, source);
    }
};

} // namespace Quorvanel::Common
