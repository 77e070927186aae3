#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/progression/XpElements.h"
#include "game/app/HomeScreenTargetParams.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/match/GameMode.h"
#include "game/matchengine/EndOfMatchOutcome.h"
#include "game/matchflow/EndOfMatchStep.h"
#include "game/matchflow/MatchFlowAnswers.h"
#include "game/rules/DiceCombinationType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class GameController;

// The end of one match: at once the books are closed (winners, XP, analytics, counters, registration
// of the finished game), then the outcome is presented step by step (score flight, XP animation,
// level-ups, the interstitial, the end popup) and the player is led on (home, or a new match of the
// same kind, then a cloud sync). Touches on the screen are blocked throughout. When the controller is
// destroyed by anything else than this sequence's own screen changes (the last level's congratulations
// lead home and the end goes on above it), the sequence stops there and navigates nowhere; an exception
// ends it too, with what was already recorded kept.
class EndOfMatchSequence {
public:
    // Runs the immediate part before returning; the presentation continues on later frames. The
    // features' answers are taken as they stand now and serve the whole sequence.
    static void Start(GameController& controller, const MatchFlowAnswers& answers);

    // True for the smallest count not below (k + 1.1)^2 for each k = 1, 2, 3, ...: 5, 10, 17, 27, ...
    static bool ShouldFetchRemoteConfig(int normalEndedGameCount);

    // Raised as each step is performed, on the main thread, for the flow's observers.
    static Engine::EventSource<EndOfMatchStep>& StepReached();

private:
    EndOfMatchSequence(GameController& controller, const MatchFlowAnswers& answers);
    static Engine::Task<void> Run(std::shared_ptr<EndOfMatchSequence> sequence);

    bool Alive() const;
    void Reach(EndOfMatchStep step);
    void CloseTheBooks();
    void ComputeXp();
    void RecordAnalyticsAndCounters();
    void RegisterWithLeaderboards();

    Engine::Task<void> AwaitScoreFlight(EndOfMatchStep step);
    Engine::Task<void> PresentXp();
    Engine::Task<void> CaptureBackdrop();
    // False when the sequence ends inside the loop.
    Engine::Task<bool> LevelUpLoop();
    Engine::Task<bool> PresentLevel(int level);
    Engine::Task<void> ShowEndInterstitial();
    // False when the mode's own ending ended the sequence.
    Engine::Task<bool> EndByMode();
    Engine::Task<void> EndTournament();
    Engine::Task<void> ShowEndPopupAndLeadOn();
    Engine::Task<bool> ShowDoubleCrownsExpiredIfOver();
    Engine::Task<void> GoHome(HomeScreenPage page);

    Engine::WeakRef<GameController> controller_;
    const MatchFlowAnswers answers_;
    // The sequence itself left the match screen (the last level's congratulations): the controller is
    // gone and the sequence goes on with outcome_.
    bool leftTheMatchScreen_ = false;
    EndOfMatchOutcome outcome_;
    std::optional<InputBlockerForCurrentUI> blocker_;
    // Releases the block as soon as the controller goes, even while a popup is still awaited.
    Engine::Subscription controllerDestroyed_;
    GameMode gameMode_ = GameMode::Normal;
    bool hasOpponent_ = false;
    bool isDebug_ = false;
    bool progressionUsable_ = false;
    Common::XpElements xps_;
    std::vector<DiceCombinationType> wonCombinations_;
    int gameXpWithPerfect_ = 0;
    int finalXp_ = 0;
    // The match's XP bonus once checked against the offered ones.
    std::string xpBonus_ = "x1";
    int leaderboardAddedScore_ = 0;
    int previousRank_ = 0;
    int newRank_ = 0;
};

} // namespace Quorvanel::Zolto
