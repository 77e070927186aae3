#pragma once

#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// Testers' tool: the bots of the last round play their next game now.
class TournamentForceBotPlayingNowButtonHandler final : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "TournamentForceBotPlayingNow"; }
};

} // namespace Quorvanel::Zolto
