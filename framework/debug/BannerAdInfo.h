#pragma once

#include "framework/ads/AdsTypes.h"

#include <functional>

namespace Quorvanel::Common {

// What the views that make room for the banner read of the ads service. The start-up installs the ads
// service's answers; until then the ads service counts as not initialized (no banner, no margin).
class BannerAdInfo {
public:
    struct Source {
        std::function<bool()> isInitialized;
        std::function<float()> bannerHeight;
        std::function<BannerPosition()> bannerPosition;
    };
    static void SetSource(Source source) { Current() = std::move(source); }
    static bool IsInitialized() { return Current().isInitialized && Current().isInitialized(); }
    static float GetBannerHeight() {
        return IsInitialized() && Current().bannerHeight ? Current().bannerHeight() : 0.0f;
    }
    static BannerPosition GetBannerPosition() {
        return IsInitialized() && Current().bannerPosition ? Current().bannerPosition() : BannerPosition::Top;
    }

private:
    static Source& Current() {
        static Source source;
        return source;
    }
};

} // namespace Quorvanel::Common
