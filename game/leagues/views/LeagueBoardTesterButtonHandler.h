#pragma once

#include "framework/qa/TesterButtonHandler.h"
#include "framework/ui/TesterTool.h"

#include <vector>

namespace Quorvanel::Zolto {

class LeagueLeaderboardView;

// A testers' button that plays one of the league board's test tools on the board in view (the first
// active one): the new-season popup, the rank-up animation or a ranking movement. Without a board
// in view it warns and does nothing.
class LeagueBoardTesterButtonHandler : public Common::TesterButtonHandler {
public:
    enum class Tool { NewSeasonPopup, RankUpAnimation, RankingMovement };

    Tool tool = Tool::NewSeasonPopup;

    // The three tools of the testers' menu.
    static std::vector<Common::TesterTool> Tools();

protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "LeagueBoardTesterButtonHandler"; }
};

} // namespace Quorvanel::Zolto
