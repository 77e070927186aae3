#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/TesterTool.h"

#include <vector>

namespace Quorvanel::Zolto {

// The testers' menu: every tool the manifests declared (`Common::TesterTools`), by group, in a list that
// scrolls inside the panel. It is built at each opening from the declarations, so a declared tool is on it
// by construction; a tool shows under the condition that lets it act (the tester status, and the cheat mode
// for the tools that need it), and its handler checks the tester status itself.
class DebugPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"DebugPopup"};

    // The debug popup and the tool popups it opens (the wallet editor, the notification test popup and
    // the text prompt).
    static void RegisterTemplates();
    // The testers' tools of this library: the wallet, the match restarts, the notification test and the
    // cheat mode's switch.
    static std::vector<Common::TesterTool> Tools();
    // Whether a tool declared with `shows` shows, and so acts, now.
    static bool Shows(Common::TesterTool::Shows shows);

    std::vector<Engine::WeakRef<Engine::Button>> closeButtons;
    Engine::WeakRef<Engine::ScrollRect> toolsList;

    void Start() override;

private:
    std::vector<Engine::Subscription> closeSubscriptions_;
};

} // namespace Quorvanel::Zolto
