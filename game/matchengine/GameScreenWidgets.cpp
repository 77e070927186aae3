/*
 * Keeps one shared list of named widget builders, each with its placement, and runs the matching
 * ones when a screen is built. Install just stores the builder; nothing is created until BuildAll
 * walks the list, looks up each parent under the given root and calls the builder with it. The
 * list lives in a function-local static, so it exists by the first Install whatever the start-up
 * order, and a service reset empties it.
 */
#include "game/matchengine/GameScreenWidgets.h"

#include "engine/core/ServiceResets.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "framework/tools/NamedList.h"

#include <exception>
#include <utility>

namespace Quorvanel::Zolto {

namespace {

struct Installed {
    GameScreenWidgets::Widget widget;
    GameScreenWidgets::Placement placement;
};

Common::NamedList<Installed>& Widgets() {
    static Common::NamedList<Installed> widgets;
    return widgets;
}

void RegisterReset() {
    // A static's initialiser runs once, so repeated installs still register a single reset
    // callback.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Widgets().Clear(); });
}

Engine::SceneObject* ParentOf(Engine::SceneObject* screenRoot, const Installed& installed) {
    if (installed.placement.parentPath.empty())
        return screenRoot;
    return screenRoot->FindChild(installed.placement.parentPath);
}

} // namespace

void GameScreenWidgets::Install(const std::string& name, Widget widget, Placement placement) {
    RegisterReset();
    Widgets().Install(name, {std::move(widget), std::move(placement)});
}

void GameScreenWidgets::Install(const std::string& name, Widget widget) {
    Install(name, std::move(widget), Placement{});
}

void GameScreenWidgets::BuildAll(Engine::SceneObject* screenRoot, Screens screens) {
    for (const auto& [name, installed] : Widgets()) {
        // The values are compared for equality: a call with GameScreen skips the widgets placed
        // for EveryMatch, and the reverse.
        if (installed.placement.screens != screens)
            continue;
        Engine::SceneObject* parent = ParentOf(screenRoot, installed);
        if (parent == nullptr) {
            Common::Log::Warning("The game screen widget \"" + name + "\" is left out: no \"" +
                                 installed.placement.parentPath + "\" under \"" + screenRoot->Name() + "\"");
            continue;
        }
        // a failing widget leaves the match playable
        try {
            installed.widget(parent);
        } catch (...) {
            Common::Log::Exception(std::current_exception());
        }
    }
}

} // namespace Quorvanel::Zolto
