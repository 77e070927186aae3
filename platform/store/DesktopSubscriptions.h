#pragma once

#include "platform/store/DesktopStoreFile.h"
#include "platform/store/Store.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// The desktop store's record of the subscriptions it sold, kept in one file: for each product the
// time of its last purchase, its period and the end of its paid time. A purchase while the paid time
// runs renews it: one period is added to the end; a purchase after it lapsed starts a new paid time.
// Each product's entry is read on its own: an unreadable one hides no other and stays in the file
// until that product is bought again (then a copy is kept aside first); an unreadable file is kept
// aside (DesktopStoreFile). Times and periods are read and written only within the clock's range: a
// period is one second to a hundred years, a time ends a hundred years before the clock's own end (2262).
class DesktopSubscriptions {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    explicit DesktopSubscriptions(std::filesystem::path file);

    // Records a purchase at `now` and answers the product's record after it.
    StoreSubscriptionRecord RecordPurchase(const std::string& productID, std::chrono::seconds period,
                                           TimePoint now);
    std::optional<StoreSubscriptionRecord> Find(const std::string& productID) const;

private:
    DesktopStoreFile file_;
};

} // namespace Platform
