#pragma once

#include "engine/scene/Component.h"
#include "platform/ads/AdMediationService.h"

namespace Engine {
class Text;
}

namespace Quorvanel::Common {

// What the desktop build shows for a full-screen ad: a dark layer over everything with the format
// and placement, a countdown, and a close button (closing a rewarded ad early forfeits its reward).
class AdPlaceholderView : public Engine::Component {
public:
    // Follows the mediation service's full-screen ads from now on (once per process).
    static void Install();

    void Update() override;

private:
    static void OnDisplayed(const Platform::AdInfo& info);
    static void OnHidden();

    Engine::Text* label_ = nullptr;
    double closesAt_ = 0;
    std::string title_;
};

} // namespace Quorvanel::Common
