/*
 * Drives one ad unit's banner through the mediation service. The first Show creates it with its
 * position, placement and adaptive mode; later calls show it again and resend the adaptive mode
 * only if the remote setting has changed. A new position goes to the service at once when the
 * banner exists and otherwise waits in the field for its creation.
 */
#include "framework/ads/BannerAdHandler.h"

#include "engine/ui/Screen.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"
#include "platform/ads/AdMediationService.h"

#include <algorithm>
#include <cctype>

namespace Quorvanel::Common {

namespace {

Platform::MediationBannerPosition Mapped(BannerPosition position) {
    using P = Platform::MediationBannerPosition;
    switch (position) {
        case BannerPosition::Top:
            return P::TopCenter;
        case BannerPosition::Bottom:
            return P::BottomCenter;
        case BannerPosition::TopLeft:
            return P::TopLeft;
        case BannerPosition::TopRight:
            return P::TopRight;
        case BannerPosition::BottomLeft:
            return P::BottomLeft;
        case BannerPosition::BottomRight:
            return P::BottomRight;
        case BannerPosition::Center:
            return P::Centered;
    }
    // Covers a value outside the enumerators and matches the position a new handler starts with.
    return P::BottomCenter;
}

Platform::AdMediationService& Service() { return Platform::AdMediationService::Instance(); }

} // namespace

// Answers false until the remote configuration is ready, and also when reading the flag throws, so
// a banner never depends on remote settings. The answer can therefore change between two calls of
// Show.
bool BannerAdHandler::AdaptativeBannerEnabled() const {
    if (RemoteConfigManager::GetInitializationState() != InitializationState::Initialized)
        return false;
    try {
        return RemoteConfigManager::GetBool("adsAdaptativeBannerEnabled");
    } catch (const std::exception& e) {
        Log::Exception(e);
        return false;
    }
}

void BannerAdHandler::Show(BannerPosition position) {
    SetBannerPosition(position);
    Show();
}

void BannerAdHandler::Show() {
    if (AdUnitID().empty()) {
        Log::Error("BannerAdHandler.Show() => AdUnitID is null or empty");
        return;
    }
    const bool adaptive = AdaptativeBannerEnabled();
    if (bannerIsCreated_) {
        if (adaptive != previousAdaptativeBannerEnabled_) {
            // Forgets the height measured for the former mode, so GetBannerHeight works it out
            // again.
            bannerHeight_ = 0;
            previousAdaptativeBannerEnabled_ = adaptive;
            Service().SetBannerExtraParameter(AdUnitID(), "adaptive_banner", adaptive ? "true" : "false");
        }
    } else {
        Service().CreateBanner(AdUnitID(), Mapped(position_));
        std::string placement = ToString(position_);
        // BottomLeft gives the placement bottomleft_banner. The unsigned char parameter matters
        // because tolower is undefined for negative values.
        std::transform(placement.begin(), placement.end(), placement.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        Service().SetBannerPlacement(AdUnitID(), placement + "_banner");
        previousAdaptativeBannerEnabled_ = adaptive;
        Service().SetBannerExtraParameter(AdUnitID(), "adaptive_banner", adaptive ? "true" : "false");
        bannerIsCreated_ = true;
    }
    bannerIsShown_ = true;
    Service().ShowBanner(AdUnitID());
}

bool BannerAdHandler::Hide() {
    if (AdUnitID().empty()) {
        Log::Error("BannerAdHandler.Hide() => AdUnitID is null or empty");
        return false;
    }
    Service().HideBanner(AdUnitID());
    bannerIsShown_ = false;
    return true;
}

float BannerAdHandler::GetBannerHeight() {
    if (!bannerIsShown_)
        return 0;
    // bannerIsShown_ starts out true, so before the first Show it is the creation test that
    // returns the initial 0. A stored height below 1 counts as not yet known.
    if (!bannerIsCreated_ || bannerHeight_ >= 1)
        return bannerHeight_;
    // Converts density-independent units to pixels: at 320 dpi the factor is 2, so a layout height
    // of 50 gives 100.
    const float density = Engine::Screen::Dpi() / 160.0f;
    // This height depends on the current screen width, so it is asked for on each call and not
    // stored.
    if (AdaptativeBannerEnabled())
        return Service().AdaptiveBannerHeight(static_cast<float>(Engine::Screen::Width())) * density;
    bannerHeight_ = Service().BannerLayoutHeight() * density;
    return bannerHeight_;
}

void BannerAdHandler::SetBannerPosition(BannerPosition position) {
    if (position == position_)
        return;
    position_ = position;
    if (bannerIsCreated_)
        Service().UpdateBannerPosition(AdUnitID(), Mapped(position_));
}

} // namespace Quorvanel::Common
