#pragma once

#include <functional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// Controls that features above the match add to the screens that show a match (the testers' button in
// the top bar, a wallet with its shop button): each installed widget is built when such a screen is, so a
// widget installed at start-up shows in every screen built after. Installing a name again replaces its
// widget. A widget whose parent is missing, or that throws, is left out and logged; the match stays
// playable.
class GameScreenWidgets {
public:
    // The screens a widget shows on: the normal game screen only, or every screen with a match (the solo,
    // tournament and tutorial ones too).
    enum class Screens { GameScreen, EveryMatch };

    // Where a widget goes: under the object at `parentPath` below the screen's root ("TopBar"), the root
    // itself when empty.
    struct Placement {
        std::string parentPath;
        Screens screens = Screens::GameScreen;
    };

    // Receives the object named by its placement.
    using Widget = std::function<void(Engine::SceneObject* parent)>;

    static void Install(const std::string& name, Widget widget, Placement placement);
    // On the root of the normal game screen.
    static void Install(const std::string& name, Widget widget);
    // Builds the widgets meant for `screens` under `screenRoot`, in the order they were installed.
    static void BuildAll(Engine::SceneObject* screenRoot, Screens screens);
};

} // namespace Quorvanel::Zolto
