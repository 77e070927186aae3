#pragma once

#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// Testers' tool: the game clock jumps to five seconds before the tournament's next deadline (the current
// round's end, else the start).
class Force5SRemainingForTournamentButtonHandler final : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "Force5SRemainingForTournament"; }
};

} // namespace Quorvanel::Zolto
