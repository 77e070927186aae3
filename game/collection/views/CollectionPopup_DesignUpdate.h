#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/BasePopup.h"
#include "framework/widgets/ContinueButton.h"
#include "game/collection/model/CollectionModels.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

class CollectionThemeView_DesignUpdate;

// One theme card alone in a popup (opened from the reward popup), with a gold frame once the theme's
// reward is collected. The banner ad is hidden while it shows.
class CollectionPopup_DesignUpdate : public Common::BasePopup {
public:
    static constexpr const char* TEMPLATE_PATH = "CollectionPopup_DesignUpdate";

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Common::ContinueButton> nextButton;
    Engine::WeakRef<Engine::SceneObject> goldFrame;
    Engine::WeakRef<CollectionThemeView_DesignUpdate> collectionTheme;
    Engine::WeakRef<Engine::ToggleGroup> avatarsToggleGroup;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup;

    static void RegisterTemplateIfMissing();
    // Shows the named theme and completes when the popup has closed; at once without such a theme.
    static Engine::Task<void> OpenAndWait(std::string themeName);

    void Init(const std::shared_ptr<CollectionThemeModel>& themeConfig);

    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpening() override;
    void OnClosed() override;

private:
    void Bind();
    void Unbind();
    void CloseFromButtons();

    bool displayBannerOnClose_ = false;
    bool bound_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription continued_;
    Engine::Subscription themeCompleted_;
};

} // namespace Quorvanel::Zolto
