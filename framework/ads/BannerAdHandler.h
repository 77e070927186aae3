#pragma once

#include "framework/ads/AdHandlerConfig.h"
#include "framework/ads/AdsTypes.h"

namespace Quorvanel::Common {

// The banner: created on its first Show, then only shown and hidden.
class BannerAdHandler {
public:
    explicit BannerAdHandler(BannerHandlerConfig config) : config_(std::move(config)) {}

    void Show();
    void Show(BannerPosition position);
    bool Hide();
    float GetBannerHeight();
    BannerPosition GetBannerPosition() const { return position_; }
    void SetBannerPosition(BannerPosition position);
    bool BannerIsShown() const { return bannerIsShown_; }
    bool AdaptativeBannerEnabled() const;
    const std::string& AdUnitID() const { return config_.androidID; }

private:
    BannerHandlerConfig config_;
    BannerPosition position_ = BannerPosition::Bottom;
    bool bannerIsCreated_ = false;
    bool bannerIsShown_ = true; // before any banner exists, as the service reports it
    float bannerHeight_ = 0;
    bool previousAdaptativeBannerEnabled_ = false;
};

} // namespace Quorvanel::Common
