#include "platform/store/DesktopSubscriptions.h"

#include "engine/core/Console.h"
#include "engine/core/ExternalJson.h"
#include "platform/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

using Seconds = std::chrono::seconds;

std::int64_t ToUnixSeconds(DesktopSubscriptions::TimePoint time) {
    return std::chrono::duration_cast<Seconds>(time.time_since_epoch()).count();
}

DesktopSubscriptions::TimePoint FromUnixSeconds(std::int64_t seconds) {
    return DesktopSubscriptions::TimePoint(Seconds(seconds));
}

} // namespace

DesktopSubscriptions::DesktopSubscriptions(std::filesystem::path file) : file_(std::move(file)) {}

StoreSubscriptionRecord DesktopSubscriptions::RecordPurchase(const std::string& productID, Seconds period,
                                                             TimePoint now) {
    auto records = Load();
    StoreSubscriptionRecord record{now, period, now + period};
    if (const auto found = records.find(productID); found != records.end())
        record.expiryTime = std::max(found->second.expiryTime, now) + period;
    records[productID] = record;
    Save(records);
    return record;
}

std::optional<StoreSubscriptionRecord> DesktopSubscriptions::Find(const std::string& productID) const {
    const auto records = Load();
    const auto found = records.find(productID);
    if (found == records.end())
        return std::nullopt;
    return found->second;
}

std::map<std::string, StoreSubscriptionRecord> DesktopSubscriptions::Load() const {
    std::map<std::string, StoreSubscriptionRecord> records;
    std::ifstream file(file_, std::ios::binary);
    if (!file)
        return records;
    std::ostringstream text;
    text << file.rdbuf();
    if (text.str().empty())
        return records;
    try {
        const nlohmann::json json = Engine::ParseExternalJson(text.str());
        for (const auto& [id, entry] : json.items()) {
            records[id] =
                StoreSubscriptionRecord{FromUnixSeconds(entry.at("purchaseTime").get<std::int64_t>()),
                                        Seconds(entry.at("periodSeconds").get<std::int64_t>()),
                                        FromUnixSeconds(entry.at("expiryTime").get<std::int64_t>())};
        }
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("Desktop store: the subscriptions are unreadable: ") +
                                  error.what());
    }
    return records;
}

void DesktopSubscriptions::Save(const std::map<std::string, StoreSubscriptionRecord>& records) const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [id, record] : records) {
        json[id] = {{"purchaseTime", ToUnixSeconds(record.purchaseTime)},
                    {"periodSeconds", record.period.count()},
                    {"expiryTime", ToUnixSeconds(record.expiryTime)}};
    }
    try {
        AtomicFile::Write(file_, json.dump());
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("Desktop store: the subscriptions were not saved: ") +
                                  error.what());
    }
}

} // namespace Platform
