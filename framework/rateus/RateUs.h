#pragma once

#include "engine/core/Task.h"
#include "framework/configs/Bound.h"
#include "framework/lifecycle/UserLifeCycle.h"
#include "framework/rateus/RemindMeLaterRules.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/TemplateKey.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Quorvanel::Common {

// The record under the remote key "rateUs".
struct RateUsRemoteSettings {
    static constexpr Bound<int> MAX_RATING_PROPOSAL_COUNT{"maxRatingProposalCount", 0, 0, 1000};

    std::string name;
    bool enable = false;
    int maxRatingProposalCount = 0;
    UserLifeCycleTarget basicRatingRules;
    RemindMeLaterRules rulesFromLastRatingProposal;
};

// The remote object "rateUs": a refused number reads as its bound's fallback.
void from_json(const nlohmann::json& json, RateUsRemoteSettings& settings);

// Decides, after a match, whether to ask the player to rate the app, from the remote settings "rateUs"
// and the player's life cycle, and asks through the rate-us popup.
class RateUs {
public:
    static constexpr const char* REMOTE_SETTINGS_KEY = "rateUs";
    static constexpr const char* RATING_PROPOSAL_AMOUNT_KEY = "ratingProposalAmount";
    static constexpr const char* RATING_IS_DONE_KEY = "ratingIsDone";
    static constexpr const char* USER_LIFE_ON_LAST_RATING_KEY = "lastRatingUserLife";
    static inline const TemplateKey POPUP_TEMPLATE{"RateUsPopup"};

    using RemoteSettings = RateUsRemoteSettings;

    static void Initialize();
    // The popup's template at POPUP_TEMPLATE: the rate and remind-me buttons on the framework's dialog look.
    static void RegisterTemplate();
    static InitializationState GetInitializationState() { return state_; }
    static const RemoteSettings& Settings() { return remoteSettings_; }
    // True when a proposal was shown. Fails only when the life cycle cannot be read.
    static Engine::Task<bool> TryDisplayUI();
    // The threshold of the next proposal.
    static UserLifeCycleTarget CurrentTarget();

    static int RatingProposalAmount();
    static void SetRatingProposalAmount(int value);
    static bool RatingIsDone();
    static void SetRatingIsDone(bool value);

    static void ResetForTests();

private:
    static inline InitializationState state_ = InitializationState::None;
    static inline RemoteSettings remoteSettings_;
};

} // namespace Quorvanel::Common
