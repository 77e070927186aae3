#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/shop/ShopView.h"

namespace Quorvanel::Zolto {

// The shop over any screen: its own ShopView under a coin wallet, and a close button. The ad banner is
// hidden while it shows and comes back when it has closed, if it was shown when the popup was made.
class ShopPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ShopPopup"};

    static void RegisterTemplate();
    // Opens the popup on the category; completes when it closes (at once when it cannot be made).
    [[nodiscard]] static Engine::Task<void> OpenAt(ShopCategory category);

    Engine::WeakRef<Engine::Button> closeButton;

    ShopView* GetShopView() const { return shopView_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpening() override;
    void OnClosed() override;

private:
    void OnCloseClicked();

    Engine::WeakRef<ShopView> shopView_;
    bool displayBannerOnClose_ = false;
    Engine::Subscription closeClicked_;
};

} // namespace Quorvanel::Zolto
