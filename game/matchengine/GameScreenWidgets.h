#pragma once

#include <functional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// Controls that features above the match add to the game screen (a wallet with its shop button): the
// screen's template builds every installed widget under its root, after the match, so a widget installed
// at start-up shows in every game screen built after. Installing a name again replaces its widget.
class GameScreenWidgets {
public:
    using Widget = std::function<void(Engine::SceneObject* screenRoot)>;

    static void Install(const std::string& name, Widget widget);
    static void BuildAll(Engine::SceneObject* screenRoot);
};

} // namespace Quorvanel::Zolto
