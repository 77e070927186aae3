#pragma once

#include <string>

namespace Quorvanel::Zolto {

// The store's page where the player manages or cancels the VIP membership, opened through the
// platform's link opener. A desktop has no such page: opening it is a logged no-op.
class SubscriptionManagement {
public:
    // The page of the device's store (a phone build sets it); empty restores the desktop's none.
    static void SetStorePageAddress(std::string address);
    // True when the page was handed to the link opener.
    static bool OpenStorePage();
    static void ResetForTests() { SetStorePageAddress({}); }

private:
    static inline std::string address_;
};

} // namespace Quorvanel::Zolto
