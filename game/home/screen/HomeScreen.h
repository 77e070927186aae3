#pragma once

#include "framework/tools/TemplateKey.h"
#include "game/home/screen/BaseHomeScreen.h"

namespace Quorvanel::Zolto {

// The home screen of the game (template "HomeScreen"). Opened without a redirection, it runs the
// opening sequence (the due popups, then the ad consent, the finished games released and a cloud sync).
class HomeScreen : public BaseHomeScreen {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"HomeScreen"};

    Engine::WeakRef<Engine::SceneObject> liveObjectivesPanel;

    // Builds the template "HomeScreen" (registering again replaces it).
    static void RegisterTemplate();

    // The way home: makes the home screen current unless it already is, waits until it has opened and
    // moves it to the page (Main for None). `redirection` marks an opening that shows something asked for.
    [[nodiscard]] static Engine::Task<void> GoToHomeScreen(Page page = Page::None, bool redirection = false);

    std::optional<std::string> GetCustomScreenName() const override { return "HomeScreen"; }
    void Start() override;

protected:
    void OnOpened() override;
};

} // namespace Quorvanel::Zolto
