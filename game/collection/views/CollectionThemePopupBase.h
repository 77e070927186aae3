#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/Log.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ContinueButton.h"
#include "game/collection/model/CollectionModels.h"

#include <exception>
#include <memory>

namespace Quorvanel::Zolto {

// What the classic and the redesigned one-theme popups share: the close and continue buttons (either
// closes), the two toggle groups that keep one avatar and one dice skin at most shown as equipped, and
// the banner ad hidden while the popup shows and brought back after.
class CollectionThemePopupBase : public Common::BasePopup {
public:
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Common::ContinueButton> nextButton;
    Engine::WeakRef<Engine::ToggleGroup> avatarsToggleGroup;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup;

    void Start() override;
    void OnDestroy() override;

protected:
    // Adds the popup of template `templatePath`, shows the theme in it and completes when it has closed;
    // at once when the popup cannot be made.
    template <class Popup>
    static Engine::Task<void> OpenThemeAndWait(std::string_view templatePath,
                                               std::shared_ptr<CollectionThemeModel> theme);

    void OnOpening() override;
    void OnClosed() override;

    // Binds the buttons once; the derived popup's own subscriptions come through BindExtras.
    void Bind();
    virtual void BindExtras() {}
    virtual void UnbindExtras() {}
    void JoinToggleGroups(Engine::SceneObject& card) const;

private:
    void Unbind();
    void CloseFromButtons();

    bool displayBannerOnClose_ = false;
    bool bound_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription continued_;
};

template <class Popup>
Engine::Task<void> CollectionThemePopupBase::OpenThemeAndWait(std::string_view templatePath,
                                                              std::shared_ptr<CollectionThemeModel> theme) {
    Popup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<Popup>(templatePath);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (popup == nullptr)
        co_return;
    popup->Init(theme);
    co_await popup->OpenAndWaitClose();
}

} // namespace Quorvanel::Zolto
