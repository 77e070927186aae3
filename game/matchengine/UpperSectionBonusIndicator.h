#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rules/DiceCombinationType.h"

#include <string>

namespace Quorvanel::Zolto {

class GameController;
class PlayerController;
class UpperSectionBonusRoad;

// A side's progress toward the upper-section bonus: "n/63" and a circle filled by the share; once
// the threshold is reached the bonus shows as validated for the rest of the match.
class UpperSectionBonusIndicator : public Engine::Component {
public:
    static constexpr float CIRCLE_SECONDS = 0.3f;

    Engine::WeakRef<Engine::Text> bonusLabel;
    Engine::WeakRef<Engine::Image> circleFillImage;
    // The road from the boxes to the indicator; may be absent.
    Engine::WeakRef<UpperSectionBonusRoad> bonusRoad;
    Engine::WeakRef<PlayerController> playerController;
    Engine::WeakRef<GameController> gameController;
    float fillDuration = 0.4f;
    float punchForce = 0.3f;

    float GetUpperSectionBonusRatio() const;
    bool IsValidated() const { return validated_; }
    // The trigger last given to the validation animation ("ValidateBonus", "ValidateAndSkipAnim").
    const std::string& LastTrigger() const { return lastTrigger_; }
    void Init();
    void FillCircle(float ratio);
    // After a box's flight: the progress moves on when the box is an upper-section one; with a road
    // and the box's row, the points first run along the road from that row.
    void CheckAndPlayAnimation(DiceCombinationType box, const Engine::RectTransform* boxRow = nullptr);
    // The bonus's sound, played by the validation as it shows; a resumed match's bonus shows silently.
    void PlaySound();

    void Start() override;

private:
    void ShowProgress(float ratio);
    void ShowLabel();
    void Validate(const std::string& trigger);

    bool validated_ = false;
    float targetFill_ = 0;
    std::string lastTrigger_;
};

} // namespace Quorvanel::Zolto
