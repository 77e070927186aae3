#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Engine {
class Button;
}

namespace Quorvanel::Common {

// Plays a rewarded ad for its placement when its button is pressed, and tells whether it was
// watched to the end.
class WatchAdsButton : public Engine::Component {
public:
    std::optional<std::string> placement;

    Engine::EventSource<WatchAdsButton*>& AdFullyWatched() { return adFullyWatched_; }
    Engine::EventSource<WatchAdsButton*>& AdNotFullyWatched() { return adNotFullyWatched_; }

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Event<WatchAdsButton*> adNotFullyWatched_;
    Engine::Event<WatchAdsButton*> adFullyWatched_;
    Engine::Button* GetButton();
    Engine::Task<void> OnClick();

    Engine::Button* button_ = nullptr;
    Engine::Subscription clickSubscription_;
};

// Opens the mediation service's debugging screen from a testers' button.
class AppLovinDebuggerButtonHandler : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Button* button_ = nullptr;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Common
