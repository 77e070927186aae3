#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvanel::Common {

// The large "touch to continue" button of a popup or an animation: a localized label of one of
// four kinds, applied on the frame after its kind changes, and one event per touch.
class ContinueButton : public Engine::Component {
public:
    enum class LabelTypes {
        None = 0,
        TouchToContinue = 1,
        TouchToCollect = 2,
        TouchToActivate = 3,
        TouchToSkip = 4
    };

    Engine::WeakRef<Engine::Text> text;
    LabelTypes LabelType = LabelTypes::TouchToContinue;
    // Raised when the button is touched.
    Engine::EventSource<ContinueButton&>& OnContinue() { return onContinue_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    LabelTypes previousLabelType_ = LabelTypes::None;
    Engine::Event<ContinueButton&> onContinue_;
    Engine::Subscription click_;
};

} // namespace Quorvanel::Common
