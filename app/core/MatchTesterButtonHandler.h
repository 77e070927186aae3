#pragma once

#include "framework/qa/TesterButtonHandler.h"
#include "framework/ui/TesterTool.h"

#include <vector>

namespace Quorvanel::Zolto {

// A testers' button of the testers' menu that runs one of the match's test tools on the match in view:
// finish it at once with the player winning or losing, replay the XP stars, or show three level-ups.
// Without a match in view it warns and does nothing; on a player's device the click is refused. The
// finishing tools show while the cheat mode is on, as the forced boxes need it to act.
class MatchTesterButtonHandler : public Common::TesterButtonHandler {
public:
    enum class Tool { ForceWin, ForceLose, ShowStars, LevelUps };

    Tool tool = Tool::ForceWin;

    // The four tools of the testers' menu.
    static std::vector<Common::TesterTool> Tools();

protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "MatchTesterButtonHandler"; }
};

} // namespace Quorvanel::Zolto
