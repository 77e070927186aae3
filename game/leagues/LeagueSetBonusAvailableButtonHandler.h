#pragma once

#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// A testers' button that makes the next league match able to start a double-crowns period at once (the
// cooldown is dropped).
class LeagueSetBonusAvailableButtonHandler : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "LeagueSetBonusAvailableButtonHandler"; }
};

} // namespace Quorvanel::Zolto
