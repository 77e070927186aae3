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

struct TabWidgetEntry {
    BaseHomeScreen::Page page;
    std::string name;
    HomePageContents::TabWidget widget;
};

std::vector<TabWidgetEntry>& TabWidgetEntries() {
    static std::vector<TabWidgetEntry> widgets;
    return widgets;
}

std::vector<std::pair<std::string, HomePageContents::WalletWidget>>& WalletWidgetEntries() {
    static std::vector<std::pair<std::string, HomePageContents::WalletWidget>> widgets;
    return widgets;
}

bool& SoloButton() {
    static bool enabled = false;
    return enabled;
}

void ResetBuilders() {
    Builders().clear();
    Widgets().clear();
    TabWidgetEntries().clear();
    WalletWidgetEntries().clear();
    SoloButton() = false;
}

void RegisterReset() {
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetBuilders);
}

} // namespace

void HomePageContents::EnableSoloButton() {
    RegisterReset();
    SoloButton() = true;
}

bool HomePageContents::SoloButtonEnabled() { return SoloButton(); }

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

void HomePageContents::InstallTabWidget(BaseHomeScreen::Page page, const std::string& name,
                                        TabWidget widget) {
    RegisterReset();
    for (auto& entry : TabWidgetEntries()) {
        if (entry.page == page && entry.name == name) {
            entry.widget = std::move(widget);
            return;
        }
    }
    TabWidgetEntries().push_back({page, name, std::move(widget)});
}

std::vector<HomePageContents::TabWidget> HomePageContents::TabWidgets(BaseHomeScreen::Page page) {
    std::vector<TabWidget> widgets;
    for (const auto& entry : TabWidgetEntries())
        if (entry.page == page)
            widgets.push_back(entry.widget);
    return widgets;
}

void HomePageContents::InstallWalletWidget(const std::string& name, WalletWidget widget) {
    RegisterReset();
    for (auto& [installed, existing] : WalletWidgetEntries()) {
        if (installed == name) {
            existing = std::move(widget);
            return;
        }
    }
    WalletWidgetEntries().emplace_back(name, std::move(widget));
}

std::vector<HomePageContents::WalletWidget> HomePageContents::WalletWidgets() {
    std::vector<WalletWidget> widgets;
    for (const auto& entry : WalletWidgetEntries())
        widgets.push_back(entry.second);
    return widgets;
}

} // namespace Quorvanel::Zolto
