/*
 * Turns the ad enums into fixed texts with static lifetime, so a caller may keep the pointer and
 * must not free it.
 */
#include "framework/ads/AdsTypes.h"

namespace Quorvanel::Common {

const char* ToString(AdsType type) {
    switch (type) {
        case AdsType::INTERSTITIAL:
            return "INTERSTITIAL";
        case AdsType::REWARDED:
            return "REWARDED";
        case AdsType::BANNER:
            return "BANNER";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Leaving out a
    // default case lets compilers warn when a new enumerator has no text.
    return "Unknown";
}

const char* ToString(AdShowRequestResult result) {
    switch (result) {
        case AdShowRequestResult::Success:
            return "Success";
        case AdShowRequestResult::CancelledByUser:
            return "CancelledByUser";
        case AdShowRequestResult::FailedToLoad:
            return "FailedToLoad";
        case AdShowRequestResult::BlockedByRule:
            return "BlockedByRule";
    }
    return "Unknown";
}

// BannerAdHandler lowercases this text to name the banner's placement, so changing a string here
// also changes the placement sent to the mediation service.
const char* ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return "Top";
        case BannerPosition::Bottom:
            return "Bottom";
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomRight:
            return "BottomRight";
        case BannerPosition::Center:
            return "Center";
    }
    return "Unknown";
}

} // namespace Quorvanel::Common
