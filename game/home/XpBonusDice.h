#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/home/XpBonusDisplay.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The XP multiplier die: six faces carrying the configured bonuses, an idle spin, and a turn that
// lands on a face of a given bonus. The die's true orientation is the rotation of `diceRect`; the
// face that points at the viewer is the one drawn, squeezed by how squarely it faces the viewer.
class XpBonusDice : public Engine::Component {
public:
    static constexpr int FACE_COUNT = 6;
    static constexpr float IDLE_TURN_SECONDS = 0.63f;
    static constexpr float TARGET_TURN_SECONDS = 2.0f;

    Engine::WeakRef<Engine::SceneObject> diceRect;
    // The die body behind the faces.
    Engine::WeakRef<Engine::SceneObject> body;
    std::vector<std::string> fallback{"x2", "x2", "x2", "+5", "+5", "+5"};
    std::map<std::string, std::vector<Engine::WeakRef<XpBonusDisplay>>> bonusNameToFaces;
    std::vector<Engine::WeakRef<XpBonusDisplay>> facesRenderer;

    // The orientation of face i on the cube (its local rotation).
    static glm::quat FaceRotation(int face);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetupDice();
    // Completes when the turn has ended; fails with Engine::OperationCanceledException when the turn
    // is cut short (another turn, the die destroyed).
    [[nodiscard]] Engine::Task<void> TargetFace(const std::string& bonusName);
    [[nodiscard]] Engine::Task<void> TargetRandomBonus();
    void HideFace(const std::string& bonusName);
    void SetupDiceWithASpecialFace(int faceIndex, const std::string& bonusName);
    void PlayIdleTween();

    // The face index drawn now (the one facing the viewer), -1 without faces.
    int FrontFace() const;
    bool IsTurning() const { return diceTween_ && diceTween_->IsActive(); }

private:
    void FindFaces();
    void ShowFace(int face, const std::string& bonusName);
    void KillTween();
    Engine::Transform* Pivot() const;
    glm::quat Orientation() const;
    void PresentFrontFace();

    Engine::TweenPtr diceTween_;
    std::vector<bool> hiddenFaces_;
};

} // namespace Quorvanel::Zolto
