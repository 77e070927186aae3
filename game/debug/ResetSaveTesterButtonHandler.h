#pragma once

#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// The testers' menu's reset: every saved value deleted and the app quit, as the save store's reset button
// does, on a tester's device only.
class ResetSaveTesterButtonHandler : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "ResetSaveTesterButtonHandler"; }
};

} // namespace Quorvanel::Zolto
