#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/shop/ShopRewardUI.h"
#include "game/store/IAPConfig.h"
#include "platform/store/Store.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// A bundle of the catalogue for sale: its coin and extra-roll rewards in slots (in reward order; rewards
// beyond the slots are not shown), a preview of its avatar or dice skin, the store's price and the
// discount pellet. A tap raises ButtonClicked, then buys the entry through IAPManager without waiting.
class IAPBundlePackView : public Engine::Component {
public:
    static constexpr const char* STARTER_PACK_ID = "starterpack";
    static constexpr const char* MISSING_PRODUCT_WARNING =
        "This should never happen as we are supposed to have disabled the ShopCartridgeOffer if the product "
        "does not exists.";

    // The default bundle card named `name` under parent, titled `title`.
    static IAPBundlePackView* Create(Engine::SceneObject* parent, const std::string& name,
                                     const std::string& title, glm::vec2 centre, glm::vec2 size);

    Engine::WeakRef<Engine::Text> packTitle;
    Engine::WeakRef<Engine::Text> packPrice;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Button> backgroundButton;
    Engine::WeakRef<Engine::SceneObject> discountPellet;
    Engine::WeakRef<Engine::UIParticleSystem> clickParticleSystem;
    std::vector<Engine::WeakRef<ShopRewardUI>> rewardUIs;
    Engine::WeakRef<Engine::MeshRenderer> diceSkinMeshRenderer;
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::SceneObject> avatarContainer;
    Engine::WeakRef<Engine::SceneObject> dieContainer;

    // Once; later calls change nothing (see ResetWithNewConfig).
    void Init(const IAPConfig& config);
    void ResetWithNewConfig(const IAPConfig& config);
    // Redraws the avatar and dice-skin preview from the entry's rewards.
    virtual void SetDynamicRewards();

    const IAPConfig& Config() const { return config_; }
    const Platform::StoreProduct& Product() const { return product_; }
    bool IsInitialized() const { return isInitialized_; }
    int FilledRewardSlots() const { return nDiceOrCoinReward_; }
    Engine::EventSource<const Platform::StoreProduct&>& ButtonClicked() { return buttonClicked_; }

    void OnDestroy() override;

protected:
    // Builds the card's look; the main-shop variant adds its panel afterwards.
    static void BuildLook(IAPBundlePackView& view, const std::string& title, glm::vec2 size);
    virtual void Button_OnClick();
    bool HasCosmeticReward() const;

private:
    void FillRewardSlots();
    Engine::SpritePtr PackImageFor(const Common::Reward& reward) const;
    void UnbindButtons();

    IAPConfig config_;
    Platform::StoreProduct product_;
    bool isInitialized_ = false;
    int nDiceOrCoinReward_ = 0;
    Engine::Event<const Platform::StoreProduct&> buttonClicked_;
    Engine::Subscription buttonSubscription_;
    Engine::Subscription backgroundSubscription_;
};

} // namespace Quorvanel::Zolto
