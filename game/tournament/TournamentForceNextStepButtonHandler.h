#pragma once

#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// Testers' tool: the tournament moves on to its next step.
class TournamentForceNextStepButtonHandler final : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "TournamentForceNextStep"; }
};

} // namespace Quorvanel::Zolto
