/*
 * Offers three test buttons for the league board and runs the chosen one when clicked. Tools
 * stores a choice in each entry, the entry's setup function writes it to the handler's `tool`, and
 * OnTesterClick looks up the board and switches on that field.
 */
#include "game/leagues/views/LeagueBoardTesterButtonHandler.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/leagues/views/LeagueLeaderboardView.h"

namespace Quorvanel::Zolto {

std::vector<Common::TesterTool> LeagueBoardTesterButtonHandler::Tools() {
    const auto tool = [](const char* name, const char* label, Tool which) {
        // `which` is captured by value, as the setup function outlives this call; it lets one
        // handler class serve all three buttons.
        return Common::TesterTool::Of<LeagueBoardTesterButtonHandler>(
            name, label, "League",
            [which](LeagueBoardTesterButtonHandler& handler) { handler.tool = which; });
    };
    return {tool("LeagueNewSeasonButton", "League: new season", Tool::NewSeasonPopup),
            tool("LeagueRankUpButton", "League: rank up", Tool::RankUpAnimation),
            tool("LeagueMovementButton", "League: movement", Tool::RankingMovement)};
}

void LeagueBoardTesterButtonHandler::OnTesterClick() {
    // Looked up at each click rather than kept, so the handler holds no pointer to a board that
    // may close.
    auto* board = Engine::Scene::Instance().FindObjectOfType<LeagueLeaderboardView>(false);
    if (board == nullptr) {
        Common::Log::Warning("No league board is in view: open the leaderboard page first", &Owner());
        return;
    }
    switch (tool) {
        case Tool::NewSeasonPopup:
            board->TestLeagueNewSeasonsPopup();
            break;
        case Tool::RankUpAnimation:
            board->TestLeagueRankUpAnimation();
            break;
        case Tool::RankingMovement:
            board->TestLeaderboardMovementAnimation();
            break;
    }
}

} // namespace Quorvanel::Zolto
