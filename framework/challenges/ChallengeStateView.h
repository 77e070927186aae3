#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "framework/challenges/ChallengeStateImageStyliser.h"

#include <memory>

namespace Quorvanel::Common {

// Draws one challenge of a chain: its icon styled by state, its background filled once succeeded.
// It redraws once, on the frame after a change, then rests.
class ChallengeStateView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> StateIcon;
    Engine::WeakRef<Engine::Image> FillBackground;
    std::shared_ptr<const ChallengeStateImageStyliser> challengeStateSpriteStyliser;

    ChallengeState State() const { return state_; }
    void SetState(ChallengeState state);
    bool IsCurrent() const { return isCurrent_; }
    void SetIsCurrent(bool isCurrent);
    void UpdateViewOnNextFrame() { SetEnabled(true); }

    void Update() override;

private:
    ChallengeState state_ = ChallengeState::None;
    bool isCurrent_ = false;
};

} // namespace Quorvanel::Common
