#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/popups/TemporaryMessage.h"
#include "framework/tools/InitializationState.h"

namespace Quorvanel::Zolto {

// The message above the home's bottom bar when the opponent of a knock-out round has played since the
// player last looked ("OppLead" once he is ahead, else "OppPlay"). It shows again on each change of the
// tournament until the player has seen the new score. One live instance; the home's opening sequence
// initializes it once.
class TournamentDownBarTooltipHandler : public Engine::Component {
public:
    static constexpr const char* OPPOSANT_TAKE_LEAD_FALLBACK = "Your opponent has taken the lead!";
    static constexpr const char* OPPOSANT_PLAY_FALLBACK = "Your opponent just played!";

    Engine::WeakRef<Common::TemporaryMessage> tooltip;
    float waitSecondDuration = 7.0f;

    Common::InitializationState GetInitializationState() const { return initializationState_; }

    static bool TryGetInstance(TournamentDownBarTooltipHandler*& instance);

    // The first check and the subscription; a second call is logged and ignored.
    void Initialize();
    void UpdateView();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::WeakRef<TournamentDownBarTooltipHandler> instance_;

    Common::InitializationState initializationState_ = Common::InitializationState::None;
    Engine::Subscription stateSubscription_;
};

} // namespace Quorvanel::Zolto
