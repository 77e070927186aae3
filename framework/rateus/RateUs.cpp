/*
 * Loads the rate-us settings, then decides from them and from saved progress whether to open the
 * popup. Initialize must have succeeded first; until then TryDisplayUI logs a warning and answers
 * false. The proposal count, the done flag and the life cycle at the last postponement go through
 * SaveManager, while the state and settings are static members. Each answer updates the saved
 * values, which the next call reads back as its gates and its threshold.
 */
#include "framework/rateus/RateUs.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/rateus/RateUsPopup.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

// Starts from a fresh record, so absent members end at their defaults. A "name" or "enable" of the
// wrong type makes value() throw, which Initialize catches.
void from_json(const nlohmann::json& json, RateUsRemoteSettings& settings) {
    settings = RateUsRemoteSettings{};
    settings.name = json.value("name", std::string());
    settings.enable = json.value("enable", false);
    constexpr const char* SOURCE = "rateUs";
    settings.maxRatingProposalCount =
        BoundedReader::Member(json, RateUsRemoteSettings::MAX_RATING_PROPOSAL_COUNT, SOURCE);
    if (auto it = json.find("basicRatingRules"); it != json.end() && it->is_object()) {
        // Screen edits the object in place and the source is const, hence the copy. It has to run
        // before get, which reads the numbers.
        auto rules = *it;
        UserLifeCycleTarget::Screen(rules, "rateUs/basicRatingRules");
        settings.basicRatingRules = rules.get<UserLifeCycleTarget>();
    }
    if (auto it = json.find("rulesFromLastRatingProposal"); it != json.end() && it->is_object()) {
        auto rules = *it;
        RemindMeLaterRules::Screen(rules, "rateUs/rulesFromLastRatingProposal");
        settings.rulesFromLastRatingProposal = rules.get<RemindMeLaterRules>();
    }
}

void RateUs::Initialize() {
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&RateUs::ResetForTests);
    if (state_ != InitializationState::None) {
        Log::Warning("Trying to initialize twice RateUs. Action: ensure you call Initialize only one time");
        return;
    }
    state_ = InitializationState::IsInitializing;
    try {
        // Assigned only once parsing and conversion have both succeeded, so a failure leaves the
        // earlier settings in place.
        remoteSettings_ = Engine::ParseExternalJson(RemoteConfigManager::GetString(REMOTE_SETTINGS_KEY))
                              .get<RemoteSettings>();
        state_ = InitializationState::Initialized;
    } catch (...) {
        Log::Exception(Engine::Exception(
            std::string("Fail to get/parse \"") + REMOTE_SETTINGS_KEY +
                "\" from remote settings. Action: ensure the key exist and contains the right json format",
            std::current_exception()));
        // Back to None rather than left at IsInitializing, so a later Initialize passes the check
        // above and tries again.
        state_ = InitializationState::None;
    }
}

int RateUs::RatingProposalAmount() { return SaveManager::GetInt(RATING_PROPOSAL_AMOUNT_KEY, 0); }
void RateUs::SetRatingProposalAmount(int value) { SaveManager::SetInt(RATING_PROPOSAL_AMOUNT_KEY, value); }
bool RateUs::RatingIsDone() { return SaveManager::GetBool(RATING_IS_DONE_KEY, false); }
void RateUs::SetRatingIsDone(bool value) { SaveManager::SetBool(RATING_IS_DONE_KEY, value); }

// Without a saved postponement the basic rules stand alone. After one, the increments are added to
// the counters saved then: 10 launches saved and an additiveAppLaunch of 5 ask for 15.
UserLifeCycleTarget RateUs::CurrentTarget() {
    const auto& basic = remoteSettings_.basicRatingRules;
    UserLifeCycle lastPostponed;
    if (!SaveManager::TryGetObject(USER_LIFE_ON_LAST_RATING_KEY, lastPostponed))
        return basic;
    Log::Info("[RateUs] First rating proposal has been performed. Using rulesFromLastRatingProposal");
    UserLifeCycleTarget target =
        UserLifeCycleTarget(lastPostponed) + remoteSettings_.rulesFromLastRatingProposal.ToTarget();
    // Games ended since this launch are counted afresh at every launch: their thresholds stay the basic ones.
    target.globalEndedGameCountInSession = basic.globalEndedGameCountInSession;
    target.gameTypesToEndedGameInSessionCounts =
        basic.gameTypesToEndedGameInSessionCounts.value_or(GameTypeCounts{});
    return target;
}

Engine::Task<bool> RateUs::TryDisplayUI() {
    // Taken once, before the popup opens. The same snapshot is saved on a postponement, so the
    // next threshold counts from the moment of the decision, not of the answer.
    const UserLifeCycle current = CurrentUserLifeCycleManager::GetCurrent();
    if (state_ != InitializationState::Initialized) {
        Log::Warning(
            "[RateUs] has not been initialized, TryDisplayUI do nothing. Action: Ensure you initialize "
            "RateUs without getting errors");
        co_return false;
    }
    // The maximum is exclusive: with 3, the amounts 0, 1 and 2 may still ask and 3 stops. The
    // fallback maximum of 0 stops the first proposal too.
    if (!remoteSettings_.enable || RatingIsDone() ||
        RatingProposalAmount() >= remoteSettings_.maxRatingProposalCount)
        co_return false;
    const UserLifeCycleTarget target = CurrentTarget();
    if (!(current >= target)) {
        Log::Info(
            fmt::format("Current user life does not reach requirement to display RateUs Popup {0} < {1}",
                        current.ToString(), target.ToString()));
        co_return false;
    }
    Log::Info("[RateUs] Current user life match the requirements. Displaying RateUsPopup...");
    RateUsPopup::Result result = RateUsPopup::Result::None;
    try {
        auto* popup = UIManager::AddPopup<RateUsPopup>(POPUP_TEMPLATE);
        result = co_await popup->OpenAndWaitResult();
    } catch (...) {
        Log::Exception(std::current_exception());
        // A popup that fails is not counted and saves nothing, so a later call can ask again.
        co_return false;
    }
    // Counted whatever the answer, and before the event below, which subtracts one: the first
    // proposal is saved as 1 and reported with id 0.
    SetRatingProposalAmount(RatingProposalAmount() + 1);
    switch (result) {
        case RateUsPopup::Result::RateFromStore:
        case RateUsPopup::Result::RateFromInAppRating:
            // Set for both ways of rating; the gate above then refuses every further proposal
            // while the flag stays saved.
            SetRatingIsDone(true);
            Log::Info("User opened the In App Rating and have may done a rate (cannot be verified)");
            break;
        case RateUsPopup::Result::RemindMeLater:
            Log::Info("User clicked on remind me later");
            SaveManager::SetObject(USER_LIFE_ON_LAST_RATING_KEY, current);
            break;
        case RateUsPopup::Result::None:
            Log::Info("Unhandlable error (result set to none)");
            // None comes from a popup destroyed without an answer. It is treated as a
            // postponement, so the next proposal has to reach a new threshold.
            SaveManager::SetObject(USER_LIFE_ON_LAST_RATING_KEY, current);
            break;
        default:
            Log::Exception(Engine::Exception(fmt::format("Unhandled case: {0}", static_cast<int>(result))));
            break;
    }
    AnalyticsManager::TrackDesignEvent("ratingProposal",
                                       {{"rate_us_config", remoteSettings_.name},
                                        {"rate_us_proposal_id", std::to_string(RatingProposalAmount() - 1)},
                                        {"rate_us_result", std::string(ToString(result))}});
    co_return true;
}

// Clears the static members only; the values kept through SaveManager are not touched here.
void RateUs::ResetForTests() {
    state_ = InitializationState::None;
    remoteSettings_ = RemoteSettings{};
}

} // namespace Quorvanel::Common
