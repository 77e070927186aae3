#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"
#include "game/matchengine/DieFaceGraphic.h"

#include <string>

namespace Quorvanel::Zolto {

// The die of the home's down bar: dressed in the local player's dice skin, turning while its tab is
// on, and playing its skin-changed look (a pop at whose middle the new skin goes on) when the local
// player takes another skin.
class DownBarDiceSkinAnimation : public Engine::Component {
public:
    static constexpr float TURN_DEGREES_PER_SECOND = 90.0f;
    static constexpr float UPDATED_SECONDS = 0.5f;

    Engine::WeakRef<DieFaceGraphic> diceSkinMeshRenderer;
    Engine::WeakRef<Engine::Toggle> parentToggle;

    // Puts the local player's skin on the die and remembers its id.
    void UpdateUserDiceSkin();
    const std::string& LastDiceSkinID() const { return lastDiceSkinID_; }
    bool IsTurning() const { return turning_; }
    bool IsPlayingSkinUpdated() const { return updated_ && updated_->IsActive(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopClips();
    void PlaySkinUpdated();

    std::string lastDiceSkinID_;
    bool turning_ = false;
    Engine::TweenPtr updated_;
    Engine::Subscription toggleChanged_;
    Engine::Subscription localUserUpdated_;
};

} // namespace Quorvanel::Zolto
