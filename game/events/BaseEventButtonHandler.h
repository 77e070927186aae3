#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace Quorvanel::Zolto {

// The way into the running event from another screen: the event's name, the time left and a "new" badge
// while the edition is not joined. A click opens the onboarding popup, or the progression popup once
// joined, and raises PlayButtonClickedOnPopup when the player chose to play there. What it shows is
// decided when it starts; only the timers follow the clock.
class BaseEventButtonHandler : public Engine::Component {
public:
    static constexpr const char* EVENT_NAME_KEY = "Events/Event";
    static constexpr const char* EVENT_NAME_FALLBACK = "EVENT";

    // The button; the one on this object when not set.
    Engine::WeakRef<Engine::Button> _button;
    Engine::WeakRef<Engine::Text> eventNameText;
    Engine::WeakRef<Engine::Text> currentEventTimerText;
    Engine::WeakRef<Engine::SceneObject> newImage;

    Engine::EventSource<>& PlayButtonClickedOnPopup() { return playButtonClickedOnPopup_; }

    // The object is shown exactly when the button should be.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The events are on and unlocked, and an edition runs or the next one's start is known.
    virtual bool ShouldBeActive() const;
    virtual std::string ButtonAnalyticsID() const = 0;

    // The text view a timer writes through, added over the text once.
    static Engine::Component& TextViewOf(Engine::Text& text);

protected:
    Engine::Button* Button();

private:
    [[nodiscard]] Engine::Task<void> OnClick();

    Engine::Event<> playButtonClickedOnPopup_;
    Engine::Subscription click_;
};

} // namespace Quorvanel::Zolto
