#include "game/home/screen/HomePageContents.h"

#include "engine/core/ServiceResets.h"

#include <map>

namespace Quorvanel::Zolto {

namespace {

std::map<BaseHomeScreen::Page, HomePageContents::Builder>& Builders() {
    static std::map<BaseHomeScreen::Page, HomePageContents::Builder> builders;
    return builders;
}

std::vector<std::pair<std::string, HomePageContents::MainPageWidget>>& Widgets() {
    static std::vector<std::pair<std::string, HomePageContents::MainPageWidget>> widgets;
    return widgets;
}

void ResetBuilders() {
    Builders().clear();
    Widgets().clear();
}

void RegisterReset() {
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetBuilders);
}

} // namespace

void HomePageContents::Install(BaseHomeScreen::Page page, Builder builder) {
    RegisterReset();
    Builders()[page] = std::move(builder);
}

const HomePageContents::Builder* HomePageContents::Find(BaseHomeScreen::Page page) {
    const auto found = Builders().find(page);
    return found == Builders().end() ? nullptr : &found->second;
}

void HomePageContents::InstallMainPageWidget(const std::string& name, MainPageWidget widget) {
    RegisterReset();
    for (auto& [installed, existing] : Widgets()) {
        if (installed == name) {
            existing = std::move(widget);
            return;
        }
    }
    Widgets().emplace_back(name, std::move(widget));
}

std::vector<HomePageContents::MainPageWidget> HomePageContents::MainPageWidgets() {
    std::vector<MainPageWidget> widgets;
    for (const auto& entry : Widgets())
        widgets.push_back(entry.second);
    return widgets;
}

} // namespace Quorvanel::Zolto
