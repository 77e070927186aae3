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

namespace Quorvanel::Zolto {

class CollectionTheme;

// One classic theme card alone in a popup, with its own toggle groups so that one avatar and one dice
// skin at most show as equipped. The banner ad is hidden while it shows and comes back after.
class CollectionPopup : public Common::BasePopup {
public:
    static constexpr const char* TEMPLATE_PATH = "CollectionPopup";

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Common::ContinueButton> nextButton;
    Engine::WeakRef<CollectionTheme> collectionTheme;
    Engine::WeakRef<Engine::ToggleGroup> avatarsToggleGroup;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup;

    static void RegisterTemplateIfMissing();
    // Shows the theme and completes when the popup has closed; at once without a theme.
    static Engine::Task<void> OpenAndWait(std::shared_ptr<CollectionThemeModel> theme);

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
};

} // namespace Quorvanel::Zolto
