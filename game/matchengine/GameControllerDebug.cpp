// The match controller's tester tools: the forced finish and the replays of the end's animations.
#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/MatchMetaGame.h"
#include "game/matchengine/PlayerController.h"
#include "game/rules/CombinationUtils.h"

#include <vector>

namespace Quorvanel::Zolto {

namespace {

// The tools act for testers only, whoever calls them.
bool RefusedForNonTester(const char* tool) {
    // False means the caller may go on and true means it must return at once, so each tool tests
    // this before it touches the match.
    if (Common::QA::IsTester())
        return false;
    Common::Log::Warning(std::string(tool) + " is a tester tool. Action: use it on a tester's device");
    return true;
}

std::vector<DiceCombinationType> MissingBoxes(const PlayerController* side) {
    std::vector<DiceCombinationType> missing;
    if (side == nullptr)
        return missing;
    // Box values run from 1 to 13 and are cast straight to the enum, so the enum must stay
    // contiguous from 1. The ascending order matters too, because FillNext takes boxes from the
    // back.
    for (int value = 1; value <= GameController::BOXES_PER_MATCH; ++value) {
        const auto box = static_cast<DiceCombinationType>(value);
        if (!side->HasAlreadySaved(box))
            missing.push_back(box);
    }
    return missing;
}

// The last missing box (Chance first, Ones last), selected with force and saved with a forced score.
void FillNext(PlayerController& side, std::vector<DiceCombinationType>& missing, bool atMaximum) {
    // Out of turn, the list stays as it is, so the same box is tried again on the next frame.
    if (!side.IsMyTurn() || missing.empty())
        return;
    const DiceCombinationType box = missing.back();
    missing.pop_back();
    side.Select(box, true);
    side.Save(atMaximum ? CombinationUtils::GetMaxScoreOfCombination(box) : 0);
}

} // namespace

void GameController::ForceEnd(bool win) {
    if (RefusedForNonTester("ForceEnd"))
        return;
    ForceEndCoroutine(win).Forget();
}

Engine::Task<void> GameController::ForceEndCoroutine(bool win) {
    if (RefusedForNonTester("ForceEnd"))
        co_return;
    Engine::WeakRef<GameController> self(this);
    auto& app = Engine::Application::Instance();
    // Both lists are taken once and then only shrink. A null opponent gives an empty list, so the
    // player's boxes alone decide when the loop ends.
    std::vector<DiceCombinationType> playerMissing = MissingBoxes(player);
    std::vector<DiceCombinationType> opponentMissing = MissingBoxes(opponent);
    const double startTime = app.Time();
    app.SetTimeScale(FORCE_END_TIME_SCALE);
    // The controller can be destroyed while the coroutine waits for a frame, so the weak reference
    // is tested first on each pass, before any member is read.
    while (self && (!playerMissing.empty() || !opponentMissing.empty())) {
        FillNext(*player, playerMissing, win);
        // The flag is inverted for the opponent: with win true the player saves each box's maximum
        // and the opponent saves 0.
        if (opponent != nullptr)
            FillNext(*opponent, opponentMissing, !win);
        if (app.Time() - startTime > FORCE_END_MAX_GAME_SECONDS) {
            Common::Log::Exception(
                std::string_view("ForceEnd infinite loop detected. Action: check caller logic."));
            break;
        }
        co_await Engine::NextFrame();
    }
    // Reached when the boxes are filled, when the time limit breaks the loop and when the
    // controller is gone. It uses only the application, no member, and sets normal speed whatever
    // the scale was before.
    app.SetTimeScale(1.0f);
}

void GameController::TestCloseAllPopups() {
    if (RefusedForNonTester("TestCloseAllPopups"))
        return;
    Common::UIManager::CloseAllPopups();
}

Engine::Task<void> GameController::TestShowStars() {
    if (RefusedForNonTester("TestShowStars"))
        co_return;
    const std::vector<DiceCombinationType> won{
        DiceCombinationType::Ones,         DiceCombinationType::Threes,    DiceCombinationType::Fours,
        DiceCombinationType::ThreeOfAKind, DiceCombinationType::FullHouse, DiceCombinationType::Chance};
    auto& progression = Common::PlayerProgressionManager::Instance();
    // Six boxes won plus 3 makes 9 XP, the same 9 that is passed to the animation below, so change
    // them together.
    progression.AddXp(static_cast<std::int64_t>(won.size()) + 3);
    co_await GameScreenUtils::PlayXPAnimation(*player, 9, 10, 5, "x2", true, won);
    Common::Log::Info("XP Animation completed");
}

Engine::Task<void> GameController::TestLevelUpPopup() {
    if (RefusedForNonTester("TestLevelUpPopup"))
        co_return;
    // Clears the last rewarded level before levels 1 to 3 are replayed; each popup is awaited
    // before the next one is requested.
    Common::PlayerProgressionManager::Instance().SetLastLevelRewarded(0);
    for (int level = 1; level <= 3; ++level) {
        co_await Common::Slot<MatchMetaGame>::Get().ShowLevelUpPopup(level);
        Common::Log::Info("Rank Passed");
    }
}

} // namespace Quorvanel::Zolto
