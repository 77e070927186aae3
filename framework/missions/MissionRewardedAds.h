#pragma once

#include "engine/core/Task.h"

#include <functional>
#include <string>

namespace Quorvanel::Common {

// The one place where missions ask for a rewarded ad. The start-up installs the ads service's call;
// without one no ad can be shown, as when the ads service is not initialized.
class MissionRewardedAds {
public:
    // Completes with true only when the ad was watched to the end.
    using ShowFunction = std::function<Engine::Task<bool>(const std::string& placementID)>;

    static void SetShowFunction(ShowFunction show) { Show() = std::move(show); }
    static Engine::Task<bool> TryShowRewardedAd(std::string placementID) {
        if (!Show())
            co_return false;
        co_return co_await Show()(placementID);
    }

private:
    static ShowFunction& Show() {
        static ShowFunction show;
        return show;
    }
};

} // namespace Quorvanel::Common
