#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace Quorvanel::Zolto {

// One dice skin offered after the tutorial: a die in that skin that a tap selects. Its states are the
// collection element's Idle, Selected, Select and Unselect; the die grows while selected.
class DiceSkinOfferElement : public Engine::Component {
public:
    enum class State { Idle = 0, Selected = 3, Select = 4, Unselect = 5 };
    static constexpr const char* MISSING_SKIN_MESSAGE =
        "We didn't found any dice skin with Id {0}. Action: verify the TutorialCompletedOfferPopup "
        "serialized Ids.";

    std::string diceSkinId;
    Engine::WeakRef<Engine::Image> face;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Toggle> toggle;

    const std::string& DiceSkinId() const { return diceSkinId; }
    State CurrentState() const { return state_; }
    Engine::EventSource<DiceSkinOfferElement&>& OnDiceSkinSelected() { return onDiceSkinSelected_; }

    void Select();
    void GoToState(State state);

    void Start() override;
    void OnDestroy() override;

private:
    State state_ = State::Idle;
    Engine::Event<DiceSkinOfferElement&> onDiceSkinSelected_;
    Engine::Subscription toggleSubscription_;
    Engine::Subscription buttonSubscription_;
};

} // namespace Quorvanel::Zolto
