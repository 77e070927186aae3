#pragma once

#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// A testers' button that ends the running double-crowns period now, so its cooldown starts.
class LeagueSetBonusExpiredButtonHandler : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "LeagueSetBonusExpiredButtonHandler"; }
};

} // namespace Quorvanel::Zolto
