#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/shop/ShopRewardUI.h"
#include "game/store/IAPConfig.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto {

// One pack card of a shop category: its icon (picked by the pack kind and its place in the list), the
// amount and icon of its first reward, and the discount pellet. Both the card and its button tap it.
class SimplePackView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> packTitle;
    Engine::WeakRef<ShopRewardUI> rewardUI;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Button> backgroundButton;
    Engine::WeakRef<Engine::SceneObject> discountPellet;
    Engine::WeakRef<Engine::UIParticleSystem> clickParticleSystem;

    virtual void Init(const IAPConfig& config, int indexInList);
    const IAPConfig& Config() const { return config_; }

    void OnDestroy() override;

protected:
    // The card's look under the view's own object: background, title, reward slot, button and pellet.
    // The button's label is buttonLabel; a clear button colour leaves room for looks drawn over it.
    static void BuildCard(SimplePackView& view, glm::vec2 size, const std::string& title,
                          const std::string& buttonLabel, Engine::Color buttonColor, Engine::Color cardColor);
    virtual void Button_OnClick();
    void PlayClickParticles();

    IAPConfig config_;

private:
    Engine::Subscription buttonClicked_;
    Engine::Subscription backgroundClicked_;
};

} // namespace Quorvanel::Zolto
