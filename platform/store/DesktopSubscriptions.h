#pragma once

#include "platform/store/Store.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Platform {

// The desktop store's record of the subscriptions it sold, kept in one file: for each product the
// time of its last purchase, its period and the end of its paid time. A purchase while the paid time
// runs renews it: one period is added to the end; a purchase after it lapsed starts a new paid time.
class DesktopSubscriptions {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    explicit DesktopSubscriptions(std::filesystem::path file);

    // Records a purchase at `now` and answers the product's record after it.
    StoreSubscriptionRecord RecordPurchase(const std::string& productID, std::chrono::seconds period,
                                           TimePoint now);
    std::optional<StoreSubscriptionRecord> Find(const std::string& productID) const;

private:
    std::map<std::string, StoreSubscriptionRecord> Load() const;
    void Save(const std::map<std::string, StoreSubscriptionRecord>& records) const;

    std::filesystem::path file_;
};

} // namespace Platform
