#pragma once

#include "game/home/screen/BaseHomeScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

class BaseAsyncHomeScreenPage;

// The content of the home pages that features above the home screen provide. The home screen asks when
// its template is built, so a builder installed at start-up shows in every home screen opened after.
// A page without a builder shows its frame and loads nothing.
class HomePageContents {
public:
    // Builds the page's content under `page` (the page's own full-size object) and answers its page
    // component, added to `page`.
    using Builder = std::function<BaseAsyncHomeScreenPage*(Engine::SceneObject* page)>;

    // Installs the builder of a page, replacing any earlier one.
    static void Install(BaseHomeScreen::Page page, Builder builder);

    // The builder of a page, null without one.
    static const Builder* Find(BaseHomeScreen::Page page);

    // Adds a control to the main page (its own full-size object) beside its play button, which the
    // control may press to start a match. Widgets are built in the order first installed; installing
    // a name again replaces its widget.
    using MainPageWidget = std::function<void(Engine::SceneObject* page, Engine::Button* play)>;
    static void InstallMainPageWidget(const std::string& name, MainPageWidget widget);
    static std::vector<MainPageWidget> MainPageWidgets();

    // Adds a control (a badge) to a page's tab of the tab bar, built with the home screen's template;
    // installing a name again for the page replaces its widget.
    using TabWidget = std::function<void(Engine::SceneObject* tab)>;
    static void InstallTabWidget(BaseHomeScreen::Page page, const std::string& name, TabWidget widget);
    static std::vector<TabWidget> TabWidgets(BaseHomeScreen::Page page);

    // Adds a control to the top bar's wallets (the object holding the "Coins" and "ExtraRolls" pills),
    // built with the home screen's template; installing a name again replaces its widget.
    using WalletWidget = std::function<void(Engine::SceneObject* wallets)>;
    static void InstallWalletWidget(const std::string& name, WalletWidget widget);
    static std::vector<WalletWidget> WalletWidgets();
    // The main page's solo button, beside Play, shows only once a feature that opens solo matches says so
    // (and solo mode is on); until then there is no solo button.
    static void EnableSoloButton();
    static bool SoloButtonEnabled();
};

} // namespace Quorvanel::Zolto
