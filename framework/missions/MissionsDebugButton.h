#pragma once

#include "engine/ui/Button.h"
#include "framework/qa/TesterButtonHandler.h"

namespace Quorvanel::Common {

// A debug entry: a button that opens the missions list, for testers only.
class MissionsDebugButton : public TesterButtonHandler {
public:
    static constexpr const char* OBJECT_NAME = "MissionsDebugButton";

    // A "Missions" button under the parent (a screen), near its top left corner.
    static Engine::Button* Create(Engine::SceneObject* parent);

protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return OBJECT_NAME; }
};

} // namespace Quorvanel::Common
