/*
 * Keeps twelve integer totals, one for each pairing of a mission kind with an outcome, and
 * converts them to and from a JSON object. The accessors return references, so a caller picks a
 * total by kind and increments it in place. A single macro list of the field names drives both
 * conversions, so a new field is saved and restored only once it is added to that list too.
 */
#pragma once

#include "framework/missions/MissionConfig.h"

namespace Quorvanel::Common {

// Running totals of what happened to missions, by kind. The purchase totals are kept for the saved form.
struct MissionsCounters {
    int DailyExpiredTotal = 0;
    int DailyCompletedTotal = 0;
    int DailyClaimedTotal = 0;
    int DailyPurchasedTotal = 0;
    int WeeklyExpiredTotal = 0;
    int WeeklyCompletedTotal = 0;
    int WeeklyClaimedTotal = 0;
    int WeeklyPurchasedTotal = 0;
    int EventExpiredTotal = 0;
    int EventCompletedTotal = 0;
    int EventClaimedTotal = 0;
    int EventPurchasedTotal = 0;

    int& Expired(DurationType type) {
        return Pick(type, DailyExpiredTotal, WeeklyExpiredTotal, EventExpiredTotal);
    }
    int& Completed(DurationType type) {
        return Pick(type, DailyCompletedTotal, WeeklyCompletedTotal, EventCompletedTotal);
    }
    int& Claimed(DurationType type) {
        return Pick(type, DailyClaimedTotal, WeeklyClaimedTotal, EventClaimedTotal);
    }

    bool operator==(const MissionsCounters&) const = default;

private:
    // Whatever is neither Day nor Week lands on the event total, so a new kind added to the enum
    // would be counted there.
    static int& Pick(DurationType type, int& day, int& week, int& event) {
        return type == DurationType::Day ? day : type == DurationType::Week ? week : event;
    }
};

// clang-format off
#define QUORVANEL_MISSIONS_COUNTERS(X) \
    X(DailyExpiredTotal) \
    X(DailyCompletedTotal) \
    X(DailyClaimedTotal) \
    X(DailyPurchasedTotal) \
    X(WeeklyExpiredTotal) \
    X(WeeklyCompletedTotal) \
    X(WeeklyClaimedTotal) \
    X(WeeklyPurchasedTotal) \
    X(EventExpiredTotal) \
    X(EventCompletedTotal) \
    X(EventClaimedTotal) \
    X(EventPurchasedTotal)
// clang-format on

template <class BasicJson>
void to_json(BasicJson& json, const MissionsCounters& counters) {
    // The field name itself becomes the key, so renaming a field loses its total in existing
    // saves.
    json = BasicJson::object();
#define QUORVANEL_WRITE_COUNTER(name) json[#name] = counters.name;
    QUORVANEL_MISSIONS_COUNTERS(QUORVANEL_WRITE_COUNTER)
#undef QUORVANEL_WRITE_COUNTER
}

template <class BasicJson>
void from_json(const BasicJson& json, MissionsCounters& counters) {
    // The reset comes first, so input that is not an object leaves zeros rather than the former
    // totals.
    counters = MissionsCounters{};
    if (!json.is_object())
        return;
// A missing key reads as 0, which lets a save written before a total existed still load.
#define QUORVANEL_READ_COUNTER(name) counters.name = json.value(#name, 0);
    QUORVANEL_MISSIONS_COUNTERS(QUORVANEL_READ_COUNTER)
#undef QUORVANEL_READ_COUNTER
}

#undef QUORVANEL_MISSIONS_COUNTERS

} // namespace Quorvanel::Common
