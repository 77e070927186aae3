#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "framework/ui/BasePopup.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The testers' menu: it hosts the cheat and tester tools of its template (the wallet editor and amount
// prompts, the unlimited extra rolls, the shop's daily rolls reset, the match restart, the notification
// test popup and the tournament, event and league tools); each tool checks the tester status itself.
class DebugPopup : public Common::BasePopup {
public:
    static constexpr const char* TEMPLATE_PATH = "DebugPopup";

    // The debug popup and the tool popups it opens (the wallet editor, the notification test popup and
    // the text prompt, unless registered already).
    static void RegisterTemplates();

    // A tool of a library above this one (the league boards' tools): a button named `name` showing
    // `label`, on which `install` puts the tool's handler, which checks the tester status itself.
    struct ExtraTool {
        std::string name;
        std::string label;
        Engine::Color color;
        std::function<void(Engine::SceneObject& button)> install;
    };
    // Shown after the built-in tools from the next opening on; a tool of the same name is replaced.
    static void AddExtraTool(ExtraTool tool);

    std::vector<Engine::WeakRef<Engine::Button>> closeButtons;

    void Start() override;

private:
    std::vector<Engine::Subscription> closeSubscriptions_;
};

} // namespace Quorvanel::Zolto
