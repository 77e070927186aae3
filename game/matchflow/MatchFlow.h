#pragma once

#include "game/matchengine/MatchMetaGame.h"
#include "game/matchflow/MatchFlowSteps.h"
#include "game/matchflow/MatchStart.h"

#include <memory>

namespace Quorvanel::Zolto {

// The match flow above the match and the meta features: it answers the match's questions to the
// meta-game and runs the steps around a match, the steps before a new match's first turn and the end
// of the match (EndOfMatchSequence).
//
// The steps before the first turn come in three moments, each an ordered list features add to:
//   BeforeSetUpSteps        "DoubleCrownsAnnouncement" (leagues)
//   OpponentChoiceSteps     "LeagueOpponent" (leagues)
//   AfterSidesStartedSteps  "StartInterstitial" (ads), "XpMultiplierOffer" (XP bonus)
// Install() puts these standard steps in; a feature adds its own with, for example,
// MatchFlow::Instance().AfterSidesStartedSteps().Add("MyStep", step) once Install() has run.
class MatchFlow : public MatchMetaGame {
public:
    // Installs the flow as the match's meta-game with the standard steps, the users' catalogue as
    // the match's cosmetics, the testers' button on every match's top bar (a game screen widget), and
    // the flow's templates (end popups, level-up, double crowns, pause menu).
    static void Install();
    static constexpr const char* TESTERS_BUTTON_WIDGET = "DebugButton";
    // The installed flow; throws Engine::InvalidOperationException before Install().
    static MatchFlow& Instance();
    static void RegisterTemplates();

    MatchFlowSteps<MatchStart>& BeforeSetUpSteps() { return beforeSetUp_; }
    MatchFlowSteps<MatchStart>& OpponentChoiceSteps() { return opponentChoice_; }
    MatchFlowSteps<MatchStart>& AfterSidesStartedSteps() { return afterSidesStarted_; }

    bool LeaguesEnabled() override;
    std::string CurrentLeagueID() override;
    bool DoubleCrownsApply(std::chrono::system_clock::time_point startTime) override;
    Engine::Task<void> BeforeNewMatch(GameController& controller) override;
    Engine::Task<void> ChooseOpponent(GameController& controller, User& opponentUser) override;
    Engine::Task<std::string> AfterSidesStarted(GameController& controller) override;
    void MatchEnded(GameController& controller) override;
    Engine::Task<void> OpenPauseMenu() override;
    Engine::Task<void> ShowLevelUpPopup(int level) override;

private:
    static void AddTestersButton();
    void AddStandardSteps();

    MatchFlowSteps<MatchStart> beforeSetUp_;
    MatchFlowSteps<MatchStart> opponentChoice_;
    MatchFlowSteps<MatchStart> afterSidesStarted_;
};

} // namespace Quorvanel::Zolto
