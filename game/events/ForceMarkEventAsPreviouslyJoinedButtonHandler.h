#pragma once

#include "engine/core/Task.h"
#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// Testers' tool: opens the popup that adds editions to the joined history.
class ForceMarkEventAsPreviouslyJoinedButtonHandler : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "Mark an event as joined"; }

private:
    [[nodiscard]] static Engine::Task<void> OpenPopup();
};

} // namespace Quorvanel::Zolto
