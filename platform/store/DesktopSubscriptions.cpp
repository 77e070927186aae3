#include "platform/store/DesktopSubscriptions.h"

#include "engine/core/Console.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform {

namespace {

using Seconds = std::chrono::seconds;

// Times are kept as Unix seconds; a period read back must lie between one second and a hundred years, a
// time between 1970 and the end of the clock's range less one such period, so that the time, and a
// renewal's end one period after it, still fit the clock (its nanoseconds end in the year 2262).
constexpr std::int64_t LONGEST_PERIOD_SECONDS = 100LL * 366 * 24 * 3600;
constexpr std::int64_t LATEST_SECONDS =
    std::chrono::duration_cast<Seconds>(DesktopSubscriptions::TimePoint::max().time_since_epoch()).count() -
    LONGEST_PERIOD_SECONDS;

std::int64_t ToUnixSeconds(DesktopSubscriptions::TimePoint time) {
    return std::chrono::duration_cast<Seconds>(time.time_since_epoch()).count();
}

DesktopSubscriptions::TimePoint FromUnixSeconds(std::int64_t seconds) {
    return DesktopSubscriptions::TimePoint(Seconds(seconds));
}

std::optional<std::int64_t> Whole(const nlohmann::json& entry, const char* key, std::int64_t min,
                                  std::int64_t max) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer())
        return std::nullopt;
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        return std::nullopt;
    const auto value = found->get<std::int64_t>();
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// The record an entry holds, or nothing for an entry this store cannot read.
std::optional<StoreSubscriptionRecord> ReadRecord(const nlohmann::json& entry) {
    if (!entry.is_object())
        return std::nullopt;
    const auto purchase = Whole(entry, "purchaseTime", 0, LATEST_SECONDS);
    const auto period = Whole(entry, "periodSeconds", 1, LONGEST_PERIOD_SECONDS);
    const auto expiry = Whole(entry, "expiryTime", 0, LATEST_SECONDS);
    if (!purchase || !period || !expiry)
        return std::nullopt;
    return StoreSubscriptionRecord{FromUnixSeconds(*purchase), Seconds(*period), FromUnixSeconds(*expiry)};
}

nlohmann::json EntryOf(const StoreSubscriptionRecord& record) {
    return {{"purchaseTime", ToUnixSeconds(record.purchaseTime)},
            {"periodSeconds", record.period.count()},
            {"expiryTime", ToUnixSeconds(record.expiryTime)}};
}

} // namespace

DesktopSubscriptions::DesktopSubscriptions(std::filesystem::path file)
    : file_(std::move(file), nlohmann::json::value_t::object, "subscriptions", "subscription") {}

StoreSubscriptionRecord DesktopSubscriptions::RecordPurchase(const std::string& productID, Seconds period,
                                                             TimePoint now) {
    // kept within what a record read back may hold, so the record written is always read again
    period = std::clamp(period, Seconds(1), Seconds(LONGEST_PERIOD_SECONDS));
    StoreSubscriptionRecord record{now, period, now + period};
    auto entries = file_.Load();
    if (!entries) {
        Engine::Console::LogError("Desktop store: the purchase of " + productID +
                                  " is not recorded, since its file cannot be read");
        return record;
    }
    if (const auto found = entries->find(productID); found != entries->end()) {
        if (const auto previous = ReadRecord(*found))
            record.expiryTime =
                std::min(std::max(previous->expiryTime, now) + period, FromUnixSeconds(LATEST_SECONDS));
        else if (!file_.KeepAside({{productID, *found}}))
            return record;
    }
    (*entries)[productID] = EntryOf(record);
    file_.Save(*entries);
    return record;
}

std::optional<StoreSubscriptionRecord> DesktopSubscriptions::Find(const std::string& productID) const {
    const auto entries = file_.Load();
    if (!entries)
        return std::nullopt;
    const auto found = entries->find(productID);
    if (found == entries->end())
        return std::nullopt;
    // Asked often (every membership check): an unreadable entry answers no record without a log line;
    // it is reported when the product is bought again.
    return ReadRecord(*found);
}

} // namespace Platform
