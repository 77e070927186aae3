#pragma once

#include "engine/core/Task.h"
#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// Testers' tool: fetches the running edition and logs what the server says of it.
class EventGetInformationButtonHandler : public Common::TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "Get event information"; }

private:
    [[nodiscard]] static Engine::Task<void> FetchAndLog();
};

} // namespace Quorvanel::Zolto
