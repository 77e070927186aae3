/*
 * Shows a match's point change in one row and settles whether it is doubled at once, offered for
 * doubling by an ad, or left plain. Initialize makes that choice; a button press runs
 * OfferDoubling, and both ways to double end in DoubleReward, the one place that multiplies the
 * amount. CloseOffer can arrive while an ad is still awaited, so the outcome is decided from the
 * row's flags after the ad, not from their values at the press.
 */
#include "game/matchflow/LeaderboardReward.h"

#include "engine/scene/SceneObject.h"
#include "framework/ads/AdsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Log.h"
#include "game/app/SoundsList.h"
#include "game/app/ZoltoServer.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaguesManager.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

// A failed read is logged and counts as level 0, which is below any minimum of 1 or more, so no ad
// is offered then.
int PlayerLevel() {
    try {
        return Common::PlayerProgressionManager::Instance().Level();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return 0;
    }
}

} // namespace

void LeaderboardReward::Awake() { SetLook(Look::Hidden); }

std::string LeaderboardReward::FormatAmount(int amount) {
    // Zero takes the first branch and gives "+0". The value is widened before its sign is turned
    // because the lowest int has no positive counterpart in int.
    return amount >= 0 ? fmt::format("+{0}", amount) : fmt::format("-{0}", -static_cast<long long>(amount));
}

void LeaderboardReward::Initialize(std::string gameID, int leaderboardRewardAmount,
                                   std::optional<std::chrono::system_clock::time_point> startTime) {
    gameID_ = std::move(gameID);
    leaderboardRewardAmount_ = leaderboardRewardAmount;
    const int minLevel = Common::BoundedReader::GetInt(DOUBLE_REWARD_MIN_LEVEL);
    auto* button = doubleLeaderboardScoreButton.Get();
    // Without a start time there is no bonus, and with the leagues off the period is not asked at
    // all.
    const bool bonusPeriod = LeaguesManager::Enabled() && startTime &&
                             DoubleCrownsPeriodManager::ShouldApplyDoubleCrownsBonus(*startTime);
    UpdateLeaderboardScoreView();
    // The bonus needs no press and ignores the player's level: 10 points become 20 here and the
    // row reads "+20".
    if (bonusPeriod && leaderboardRewardAmount_ > 0) {
        if (button != nullptr)
            button->SetInteractable(false);
        DoubleReward(true);
        return;
    }
    // With a minimum of 3, a level 2 player outside a bonus period stops here; a loss or a zero
    // stops here at any level.
    if (leaderboardRewardAmount_ <= 0 || (!bonusPeriod && PlayerLevel() < minLevel)) {
        if (button != nullptr)
            button->SetInteractable(false);
        SetLook(Look::NoDouble);
        return;
    }
    if (button != nullptr) {
        button->SetInteractable(true);
        // The callback holds a bare this, so the subscription must end with the row; OnDestroy
        // resets it.
        doubleSubscription_ = button->OnClick().Subscribe([this] { OfferDoubling().Forget(); });
    }
    SetLook(Look::AllowDouble);
}

Engine::Task<void> LeaderboardReward::OfferDoubling() {
    if (offering_ || alreadyDoubled_)
        co_return;
    offering_ = true;
    // The row can be destroyed while the ad is awaited, so after the wait its members are reached
    // only through this reference.
    Engine::WeakRef<LeaderboardReward> self(this);
    // This starting value stands when the ad call throws, so a failure counts as no success and
    // the button can be pressed again.
    Common::AdShowRequestResult result = Common::AdShowRequestResult::FailedToLoad;
    try {
        result = co_await Common::AdsManager::TryShowRewardedAd(DOUBLE_PLACEMENT);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    auto* row = self.Get();
    if (row == nullptr)
        co_return;
    // Cleared before the other checks, or an ad that failed would block the next press.
    row->offering_ = false;
    if (row->offerClosed_) {
        Common::Log::Warning("The crowns of game \"" + row->gameID_ +
                             "\" were released before the doubling's ad ended; they stay as counted.");
        co_return;
    }
    // Any other answer leaves the offer open.
    if (result != Common::AdShowRequestResult::Success)
        co_return;
    row->doubleSubscription_.Reset();
    if (auto* button = row->doubleLeaderboardScoreButton.Get())
        button->SetInteractable(false);
    row->DoubleReward(false);
}

void LeaderboardReward::CloseOffer() {
    offerClosed_ = true;
    doubleSubscription_.Reset();
    if (auto* button = doubleLeaderboardScoreButton.Get())
        button->SetInteractable(false);
    // A row that is already doubled keeps its look and its amount; only an open offer falls back
    // to the plain caption.
    if (look_ == Look::AllowDouble)
        SetLook(Look::NoDouble);
}

// Checks only that the row is not yet doubled. Callers must make sure that the amount is positive
// and the offer still open.
void LeaderboardReward::DoubleReward(bool isDoubledByBonus) {
    if (alreadyDoubled_)
        return;
    alreadyDoubled_ = true;
    leaderboardRewardAmount_ *= 2;
    SetLook(isDoubledByBonus ? Look::DoubledByBonus : Look::Doubled);
    ZoltoServer::TryMarkGameAsDoubled(gameID_);
    UpdateLeaderboardScoreView();
    // The sound comes last and its failure is only logged, so the doubling stands without it.
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDCrownDoubled())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void LeaderboardReward::UpdateLeaderboardScoreView() {
    if (auto* text = leaderboardScoreAmount.Get())
        text->SetText(FormatAmount(leaderboardRewardAmount_));
}

void LeaderboardReward::SetLook(Look look) {
    look_ = look;
    if (auto* button = doubleLeaderboardScoreButton.Get())
        button->Owner().SetActive(look == Look::AllowDouble);
    if (auto* text = caption.Get()) {
        switch (look) {
            case Look::Doubled:
                text->SetText("Crowns doubled!");
                break;
            case Look::DoubledByBonus:
                text->SetText("Double crowns bonus!");
                break;
            default:
                text->SetText("Crowns won");
                break;
        }
    }
}

void LeaderboardReward::OnDestroy() { doubleSubscription_.Reset(); }

} // namespace Quorvanel::Zolto
