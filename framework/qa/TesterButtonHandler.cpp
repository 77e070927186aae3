#include "framework/qa/TesterButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

Engine::Button* TesterButtonHandler::Button() const {
    return _button ? _button.Get() : Owner().GetComponent<Engine::Button>();
}

void TesterButtonHandler::Start() {
    if (Engine::Button* button = Button())
        click_ = button->OnClick().Subscribe([this] { OnClick(); });
}

void TesterButtonHandler::OnClick() {
    if (!QA::IsTester()) {
        Log::Warning(ToolName() + " is a testers' tool and this device is not a tester's. Nothing done.");
        return;
    }
    OnTesterClick();
}

} // namespace Quorvanel::Common
