#pragma once

#include <string>

namespace Quorvanel::Zolto {

// The store's page where the player manages or cancels the VIP membership, opened through the
// platform's link opener: the page set here, else the current store's own (the desktop store's comes from
// its settings). Without either, opening it is a logged no-op.
class SubscriptionManagement {
public:
    // The page of the device's store (a phone build sets it); empty goes back to the store's own.
    static void SetStorePageAddress(std::string address);
    // True when the page was handed to the link opener.
    static bool OpenStorePage();
    static void ResetForTests() { SetStorePageAddress({}); }

private:
    static inline std::string address_;
};

} // namespace Quorvanel::Zolto
