/*
 * Declares the settings and state behind the sector effect. Its active state is the component's
 * own enabled flag, so the two cannot drift apart, while the initialization state is separate and
 * outside code can only read it.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Color.h"
#include "framework/math/MathTools.h"
#include "framework/timing/Range.h"
#include "framework/tools/InitializationState.h"
#include "framework/widgets/UIAnnulusSectorWheel.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Quorvanel::Common {

// Enlarges and tints the sectors near a rotating arrow.
class WheelArrowSectorIconEffect : public Engine::Component {
public:
    UIAnnulusSectorWheel* wheel = nullptr;
    Engine::Transform* arrow = nullptr;
    Range scaleRange{1.0F, 1.2F};
    CurveFunction scaleCurve = [](float t) { return t; };
    Range scaleFromSectorArea{0.0F, 1.0F};
    // At t = 1 this default yields 0.5, half of what the default scale curve gives.
    CurveFunction colorCurve = [](float t) { return 0.5F * t; };
    Engine::Color selectColor = Engine::Color::White();
    std::vector<Engine::Color> sectorIndexesToInitialColors;
    // All four components are zero, which no unit quaternion has, so this start value equals no
    // real rotation.
    glm::quat cachedRotation{0.0F, 0.0F, 0.0F, 0.0F};

    bool IsActive() const { return Enabled(); }
    void SetIsActive(bool active) { SetEnabled(active); }
    InitializationState GetInitializationState() const { return _state; }

    void Initialize();
    void Reset();
    void UpdateSectors();
    void Update() override;

private:
    InitializationState _state = InitializationState::None;
};

} // namespace Quorvanel::Common
