#include "game/matchengine/GameScreenWidgets.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"

#include <exception>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

std::vector<std::pair<std::string, GameScreenWidgets::Widget>>& Widgets() {
    static std::vector<std::pair<std::string, GameScreenWidgets::Widget>> widgets;
    return widgets;
}

void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Widgets().clear(); });
}

} // namespace

void GameScreenWidgets::Install(const std::string& name, Widget widget) {
    RegisterReset();
    for (auto& [installed, existing] : Widgets()) {
        if (installed == name) {
            existing = std::move(widget);
            return;
        }
    }
    Widgets().emplace_back(name, std::move(widget));
}

void GameScreenWidgets::BuildAll(Engine::SceneObject* screenRoot) {
    for (const auto& [name, widget] : Widgets()) {
        // a failing widget leaves the match playable
        try {
            widget(screenRoot);
        } catch (...) {
            Common::Log::Exception(std::current_exception());
        }
    }
}

} // namespace Quorvanel::Zolto
