/*
 * Keeps the process-wide registries from which the home screen takes its content: page builders,
 * main page widgets, tab widgets by page, wallet widgets and the solo button switch. Features
 * write through the Install methods and EnableSoloButton, and the home screen reads when it builds
 * its template, so an installation made later does not alter a screen already built. Every writer
 * first registers one shared reset, which empties all the registries together.
 */
#include "game/home/screen/HomePageContents.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/NamedList.h"

#include <map>

namespace Quorvanel::Zolto {

namespace {

// A static inside a function is created on first use, so features may install in any start-up
// order without meeting a registry that does not exist yet. The other accessors below rely on the
// same.
std::map<BaseHomeScreen::Page, HomePageContents::Builder>& Builders() {
    static std::map<BaseHomeScreen::Page, HomePageContents::Builder> builders;
    return builders;
}

Common::NamedList<HomePageContents::MainPageWidget>& Widgets() {
    static Common::NamedList<HomePageContents::MainPageWidget> widgets;
    return widgets;
}

std::map<BaseHomeScreen::Page, Common::NamedList<HomePageContents::TabWidget>>& TabWidgetEntries() {
    static std::map<BaseHomeScreen::Page, Common::NamedList<HomePageContents::TabWidget>> widgets;
    return widgets;
}

Common::NamedList<HomePageContents::WalletWidget>& WalletWidgetEntries() {
    static Common::NamedList<HomePageContents::WalletWidget> widgets;
    return widgets;
}

// The values of a named list, in their order.
template <class T>
std::vector<T> ValuesOf(const Common::NamedList<T>& list) {
    // The callers get copies, so a widget that installs another while the home screen runs through
    // the list does not disturb that loop.
    std::vector<T> values;
    for (const auto& entry : list)
        values.push_back(entry.value);
    return values;
}

bool& SoloButton() {
    static bool enabled = false;
    return enabled;
}

// A registry added to this file must be cleared here too, or its entries would outlive a service
// reset.
void ResetBuilders() {
    Builders().clear();
    Widgets().Clear();
    TabWidgetEntries().clear();
    WalletWidgetEntries().Clear();
    SoloButton() = false;
}

// The static's initializer runs once however many installers call this, so the reset is registered
// a single time.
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

// The pointer leads into the map. Installing builders for other pages leaves it valid, installing
// one for the same page changes what it points to, and a reset leaves it dangling, so it should be
// used at once and not stored.
const HomePageContents::Builder* HomePageContents::Find(BaseHomeScreen::Page page) {
    const auto found = Builders().find(page);
    return found == Builders().end() ? nullptr : &found->second;
}

void HomePageContents::InstallMainPageWidget(const std::string& name, MainPageWidget widget) {
    RegisterReset();
    Widgets().Install(name, std::move(widget));
}

std::vector<HomePageContents::MainPageWidget> HomePageContents::MainPageWidgets() {
    return ValuesOf(Widgets());
}

void HomePageContents::InstallTabWidget(BaseHomeScreen::Page page, const std::string& name,
                                        TabWidget widget) {
    RegisterReset();
    // Indexing creates the page's list on its first widget. Names are separate for each page: the
    // same name on two tabs makes two entries.
    TabWidgetEntries()[page].Install(name, std::move(widget));
}

std::vector<HomePageContents::TabWidget> HomePageContents::TabWidgets(BaseHomeScreen::Page page) {
    // Looks up without indexing, so asking about a page with no widgets does not add an empty list
    // for it.
    const auto found = TabWidgetEntries().find(page);
    return found == TabWidgetEntries().end() ? std::vector<TabWidget>{} : ValuesOf(found->second);
}

void HomePageContents::InstallWalletWidget(const std::string& name, WalletWidget widget) {
    RegisterReset();
    WalletWidgetEntries().Install(name, std::move(widget));
}

std::vector<HomePageContents::WalletWidget> HomePageContents::WalletWidgets() {
    return ValuesOf(WalletWidgetEntries());
}

} // namespace Quorvanel::Zolto
