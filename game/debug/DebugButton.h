#pragma once

#include "engine/core/Task.h"
#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Zolto {

// The testers' way to the debug popup: a tap opens it, and the button stays non-interactable until the
// popup starts closing, so it cannot be opened twice.
class DebugButton : public Common::TesterButtonHandler {
public:
    // The button object "DebugButton" under `parent`, shown to testers only; the caller places it.
    static Engine::SceneObject* Build(Engine::SceneObject* parent);

protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return "DebugButton"; }

private:
    [[nodiscard]] Engine::Task<void> OpenPopup();
};

} // namespace Quorvanel::Zolto
