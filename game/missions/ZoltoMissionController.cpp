/*
 * Turns match events into mission progress. Activate listens for screens; when one with a match
 * opens, the controller subscribes to the match's end and to its player's bonuses and saved boxes,
 * and drops those three when such a screen closes. The handlers compare the mission's type and
 * move the progress only for the types they serve, so an event that does not concern the mission
 * passes without effect. The two groups of subscriptions are separate, so stopping the first
 * leaves a running match followed.
 */
#include "game/missions/ZoltoMissionController.h"

#include "framework/tools/Log.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/missions/MissionType.h"

#include <array>
#include <utility>

namespace Quorvanel::Zolto {

namespace {

// The box each box-saving type counts.
constexpr std::array<std::pair<const char*, DiceCombinationType>, 6> BOX_TYPES{{
    {MissionType::SaveXThreeOfAKind, DiceCombinationType::ThreeOfAKind},
    {MissionType::SaveXFourOfAKind, DiceCombinationType::FourOfAKind},
    {MissionType::SaveXFullHouse, DiceCombinationType::FullHouse},
    {MissionType::SaveXSmallStraight, DiceCombinationType::SmallStraight},
    {MissionType::SaveXLargeStraight, DiceCombinationType::LargeStraight},
    {MissionType::SaveXZolto, DiceCombinationType::Zolto},
}};

// Searches inactive children too, and gives null for a null screen.
GameController* MatchOf(Common::BaseScreen* screen) {
    return screen != nullptr ? screen->Owner().GetComponentInChildren<GameController>(true) : nullptr;
}

} // namespace

void ZoltoMissionController::Activate() {
    if (!IsOnGoing())
        return;
    screenOpened_ = Common::UIManager::ScreenOpened().Subscribe(
        [this](Common::BaseScreen* screen) { OnScreenOpened(screen); });
    screenClosed_ = Common::UIManager::ScreenClosed().Subscribe(
        [this](Common::BaseScreen* screen) { OnScreenClosed(screen); });
}

void ZoltoMissionController::Deactivate() {
    screenOpened_.Reset();
    screenClosed_.Reset();
}

Common::Reward ZoltoMissionController::GetDefaultReward() { return Common::Reward("EXTRA_ROLL", 1); }

void ZoltoMissionController::OnScreenOpened(Common::BaseScreen* screen) {
    GameController* match = MatchOf(screen);
    // A match whose player is null is not followed at all, its end included.
    if (match == nullptr || match->Player() == nullptr)
        return;
    Common::Log::Info("MissionsManager:: UIManager_OnScreenOpened - GameController found in screen " +
                      screen->Owner().Name() + ", start listening to game events.");
    // Assigning replaces the subscription of an earlier match, so one match is followed at a time.
    gameEnded_ = match->GameEnded().Subscribe([this](GameController& ended) { OnGameEnded(ended); });
    PlayerController* player = match->Player();
    bonusScoreAdded_ = player->OnBonusScoreAdded().Subscribe(
        [this](PlayerController&, int bonus) { OnBonusScoreAdded(bonus); });
    combinationSaved_ = player->OnCombinationSaved().Subscribe(
        [this](PlayerController& side, DiceCombinationType box) { OnCombinationSaved(side, box); });
}

void ZoltoMissionController::OnScreenClosed(Common::BaseScreen* screen) {
    if (MatchOf(screen) == nullptr)
        return;
    Common::Log::Info("MissionsManager:: UIManager_OnScreenClosed - GameController found in screen " +
                      screen->Owner().Name() + ", stop listening to game events.");
    gameEnded_.Reset();
    bonusScoreAdded_.Reset();
    combinationSaved_.Reset();
}

void ZoltoMissionController::OnBonusScoreAdded(int bonusScore) {
    if (IsOfType(MissionType::CumulateXPoints))
        IncreaseBy(bonusScore);
}

void ZoltoMissionController::OnCombinationSaved(PlayerController& player, DiceCombinationType box) {
    CombinaisonScore saved;
    bool isLast = false;
    // Fills saved, whose score is used below; a box that is not saved stops here.
    if (!player.IsSaved(box, saved, isLast))
        return;
    // A mission of a box type ends here whether or not the box fits: a SaveXFullHouse mission
    // gains 1 from a full house worth 25 and nothing from a small straight, and neither adds
    // points.
    for (const auto& [type, counted] : BOX_TYPES) {
        if (IsOfType(type)) {
            // A box crossed out with 0 is no such combination.
            if (box == counted && saved.score >= 1)
                IncreaseByOne();
            return;
        }
    }
    // Boxes of 20 and 25 add 45 to a cumulating mission; the other type is given the player's
    // whole match score, not the box's.
    if (IsOfType(MissionType::CumulateXPoints))
        IncreaseBy(saved.score);
    else if (IsOfType(MissionType::ReachXPointsInAGame))
        SetTo(player.GetScore());
}

void ZoltoMissionController::OnGameEnded(GameController& match) {
    // Counts a finished match whatever its result or mode.
    if (IsOfType(MissionType::FinishXGames)) {
        IncreaseByOne();
    } else if (IsOfType(MissionType::WinXGames)) {
        // A tie makes both sides winners, so it counts; a match without an opponent never does.
        if (match.Player() != nullptr && match.Player()->IsWinner() && match.opponent != nullptr)
            IncreaseByOne();
    }
}

} // namespace Quorvanel::Zolto
