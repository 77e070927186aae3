#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// One tool of the testers' menu as the manifest of its feature declares it: the control's object name, its
// label and group, the kind of control and when it shows. `install` puts the tool's handler on the control;
// the handler checks the tester status itself, so the menu only places it.
struct TesterTool {
    enum class Control { Button, Toggle };
    // A tool whose action needs the cheat mode shows only while the mode is on, the condition under which
    // it acts; every other tool shows to every tester.
    enum class Shows { ToTesters, InCheatMode };

    std::string name;
    std::string label;
    std::string group;
    std::function<void(Engine::SceneObject& control)> install;
    Control control = Control::Button;
    Shows shows = Shows::ToTesters;
    // When set and false at an opening of the menu, the tool has nothing to act on (no saved match to
    // restart) and that opening leaves it out.
    std::function<bool()> available;

    // A tool whose handler is the component `Handler`, set up by `dress` once added to the control.
    template <class Handler>
    static TesterTool Of(std::string name, std::string label, std::string group,
                         std::function<void(Handler&)> dress = {}) {
        return {std::move(name), std::move(label), std::move(group),
                [dress = std::move(dress)](Engine::SceneObject& control) {
                    Handler* handler = control.AddComponent<Handler>();
                    if (dress)
                        dress(*handler);
                }};
    }
};

// The tools the manifests declared, in the order of the feature list: the testers' menu is built from it
// at each opening, so a declared tool is on the menu by construction. Main thread only.
class TesterTools {
public:
    // A tool of the same name replaces the earlier one in its place.
    static void Add(TesterTool tool);
    static const std::vector<TesterTool>& All();
    static void Clear();
};

} // namespace Quorvanel::Common
