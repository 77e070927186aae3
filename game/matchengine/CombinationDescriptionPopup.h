#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/BaseScreen.h"
#include "game/matchengine/SetMaxScoreCheatButton.h"
#include "game/presentation/DiceCombinationSO.h"

#include <glm/glm.hpp>

namespace Quorvanel::Zolto {

// The bubble that tells what a box asks for and how it scores, next to the row's icon. Any touch
// closes it, and it closes itself when a game screen closes or the screen it was opened over does (the
// tutorial's, whose match it describes).
class CombinationDescriptionPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CombinationDescriptionPopup"};
    // The share of the screen's width kept between the bubble and every edge of the screen.
    static constexpr float SCREEN_MARGIN_SHARE = 0.03f;
    static void RegisterTemplate();

    Engine::WeakRef<Engine::RectTransform> textBox;
    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<Engine::Text> description;
    Engine::WeakRef<Engine::Text> score;
    // Shown in cheat mode only.
    Engine::WeakRef<SetMaxScoreCheatButton> maxScoreButton;
    // From the icon to the bubble's pivot, in UI world units relative to the bubble's size.
    glm::vec2 offset{0.2f, 0.8f};

    void Init(glm::vec2 worldPosition, const DiceCombinationSO& combination);
    glm::vec2 TargetPosition() const { return targetPosition_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PlaceBubble();

    glm::vec2 targetPosition_{0.0f};
    Engine::Subscription closeTouch_;
    Engine::Subscription screenClosed_;
    // The screen current when the bubble started.
    Engine::WeakRef<Common::BaseScreen> openedOver_;
};

} // namespace Quorvanel::Zolto
