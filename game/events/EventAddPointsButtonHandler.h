#pragma once

#include "engine/core/Task.h"
#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// Testers' tool: asks for an amount, adds it to the event-point balance and sends it to the running edition.
class EventAddPointsButtonHandler : public Common::TesterButtonHandler {
public:
    static constexpr const char* SOURCE_NAME = "DebugPopup";

protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "Add event points"; }

private:
    [[nodiscard]] Engine::Task<void> AskAndAdd();
};

} // namespace Quorvanel::Zolto
