/*
 * Runs a tester tool from a button: Start subscribes to the click, and OnClick puts the tester
 * check before the tool's own code.
 */
#include "framework/qa/TesterButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/qa/QA.h"

namespace Quorvanel::Common {

Engine::Button* TesterButtonHandler::Button() const {
    return _button ? _button.Get() : Owner().GetComponent<Engine::Button>();
}

void TesterButtonHandler::Start() {
    if (Engine::Button* button = Button())
        click_ = button->OnClick().Subscribe([this] { OnClick(); });
}

// Checked at each click, not once in Start.
void TesterButtonHandler::OnClick() {
    if (QA::AllowsTesterTool(ToolName()))
        OnTesterClick();
}

} // namespace Quorvanel::Common
