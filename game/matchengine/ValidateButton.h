#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/rules/DiceCombinationType.h"

#include <functional>
#include <vector>

namespace Quorvanel::Zolto {

class PlayerController;

// The local player's button of a scorecard row: shows whether the box is filled, can be filled
// now or is out of reach, and a touch fills it with the score the dice give.
class ValidateButton : public Engine::Component {
public:
    static constexpr Engine::Color FG_NORMAL{0.98f, 0.93f, 0.75f, 1.0f};
    static constexpr Engine::Color FG_ZOLTO{1.0f, 0.55f, 0.85f, 1.0f};

    Engine::WeakRef<PlayerController> playerController;
    DiceCombinationType type = DiceCombinationType::None;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::SceneObject> emptyState;
    Engine::WeakRef<Engine::SceneObject> savedState;
    Engine::WeakRef<Engine::SceneObject> selectButton;
    // The select look's picture: the normal one, or the five-of-a-kind one when +100 is on offer.
    Engine::WeakRef<Engine::Image> selectButtonForeground;

    bool IsShowingZoltoPicture() const { return zoltoPicture_; }
    bool PlayHintAnimation() const { return hint_; }
    void UpdateView();
    void StartHintAnimation() { hint_ = true; }
    void StopHintAnimation() { hint_ = false; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    bool zoltoPicture_ = false;
    bool hint_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
