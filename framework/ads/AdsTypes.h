/*
 * Defines the ad formats, request outcomes and banner positions that the ads classes exchange.
 */
#pragma once

#include <cstdint>

namespace Quorvanel::Common {

enum class AdsType { INTERSTITIAL = 0, REWARDED = 1, BANNER = 2 };
enum class AdShowRequestResult { Success = 0, CancelledByUser = 1, FailedToLoad = 2, BlockedByRule = 3 };
enum class AdLoadRequestResult { Success = 0, Failed = 1 };
// A new position also needs a case in ToString and in the mapping of BannerAdHandler.cpp, which
// otherwise falls back to bottom centre.
enum class BannerPosition : std::uint8_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

const char* ToString(AdsType type);
const char* ToString(AdShowRequestResult result);
const char* ToString(BannerPosition position);

} // namespace Quorvanel::Common
