#pragma once

#include "game/matchengine/MatchMetaGame.h"
#include "game/matchflow/MatchFlowAnswers.h"
#include "game/matchflow/MatchFlowSteps.h"
#include "game/matchflow/MatchStart.h"

#include <memory>

namespace Quorvanel::Zolto {

// The match flow above the match and the meta features: it answers the match's questions to the
// meta-game and runs the steps around a match, the steps before a new match's first turn and the end
// of the match (EndOfMatchSequence).
//
// The flow brings no steps or answers of its own: each feature's manifest adds them (addFlowSteps, run
// by the composition root once Install() has run, in the manifests' order). The steps before the first
// turn come in three moments, each an ordered list:
//   BeforeSetUpSteps        "DoubleCrownsAnnouncement" (leagues)
//   OpponentChoiceSteps     "LeagueOpponent" (leagues)
//   AfterSidesStartedSteps  "StartInterstitial" (ads, from the core), "XpMultiplierOffer" (XP bonus, home)
// The end of a match asks the features through Answers() (MatchFlowAnswers); without a feature's
// answers its questions answer as the feature being off.
class MatchFlow : public MatchMetaGame {
public:
    // Installs an empty flow as the match's meta-game, the users' catalogue as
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
    MatchFlowAnswers& Answers() { return answers_; }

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

    MatchFlowSteps<MatchStart> beforeSetUp_;
    MatchFlowSteps<MatchStart> opponentChoice_;
    MatchFlowSteps<MatchStart> afterSidesStarted_;
    MatchFlowAnswers answers_;
};

} // namespace Quorvanel::Zolto
