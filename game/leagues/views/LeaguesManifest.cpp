/*
 * Gathers what the leagues bring to the game into one manifest value: two load steps, the template
 * registration, the additions to the match flow and the tester tools. Only the tester tools are
 * built on the spot; the rest is handed over as functions, which do their work when the holder of
 * the manifest calls them.
 */
#include "game/leagues/views/LeaguesManifest.h"

#include "game/app/LoadStepKeys.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/leagues/LeagueSetBonusAvailableButtonHandler.h"
#include "game/leagues/LeagueSetBonusExpiredButtonHandler.h"
#include "game/leagues/views/LeagueBoardTesterButtonHandler.h"
#include "game/leagues/views/LeagueViews.h"
#include "game/matchflow/LeagueMatchSteps.h"
#include "game/matchflow/MatchFlow.h"

namespace Quorvanel::Zolto {

namespace {

// A coroutine only to have the task type of a load step: nothing is awaited, so the initialization
// runs in one go.
Engine::Task<void> InitializeLeaderboards() {
    LeaderboardsManager::Instance().Initialize();
    co_return;
}

Engine::Task<void> InitializeDoubleCrowns() {
    DoubleCrownsPeriodManager::Initialize();
    co_return;
}

// The double-crowns bonus tools, then the league board's.
std::vector<Common::TesterTool> TesterTools() {
    std::vector<Common::TesterTool> tools{
        Common::TesterTool::Of<LeagueSetBonusAvailableButtonHandler>("LeagueBonusAvailableButton",
                                                                     "League: bonus ready", "League"),
        Common::TesterTool::Of<LeagueSetBonusExpiredButtonHandler>("LeagueBonusExpiredButton",
                                                                   "League: bonus expired", "League"),
    };
    // Bound by non-const reference so that std::move really moves the tool; through a const
    // reference it would be copied.
    for (Common::TesterTool& tool : LeagueBoardTesterButtonHandler::Tools())
        tools.push_back(std::move(tool));
    return tools;
}

} // namespace

Common::FeatureManifest LeaguesManifest::Build() {
    using namespace LoadSteps;
    // Designated initializers must keep the order in which the manifest's fields are declared, so
    // a new entry goes in its declared place.
    return {
        .name = "LeaguesManifest",
        .loadSteps = {{LEADERBOARDS,
                       &InitializeLeaderboards,
                       {ZOLTO_SERVER, NETWORK_CHECKER, PLAYER_PROGRESSION}},
                      {DOUBLE_CROWNS, &InitializeDoubleCrowns, {REMOTE_CONFIG, ADS}}},
        .registerTemplates = &LeagueViews::RegisterAll,
        // a new double-crowns period announced before a match's set-up, and the league's opponent
        .addFlowSteps =
            [] {
                // Fetched when the function runs, so building the manifest does not touch the
                // match flow.
                MatchFlow& flow = MatchFlow::Instance();
                flow.BeforeSetUpSteps().Add("DoubleCrownsAnnouncement",
                                            &LeagueMatchSteps::AnnounceDoubleCrownsPeriod);
                flow.OpponentChoiceSteps().Add("LeagueOpponent", &LeagueMatchSteps::ChooseLeagueOpponent);
            },
        .testerTools = TesterTools(),
    };
}

} // namespace Quorvanel::Zolto
