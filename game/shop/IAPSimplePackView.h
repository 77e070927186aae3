#pragma once

#include "engine/core/Event.h"
#include "game/shop/SimplePackView.h"
#include "platform/store/Store.h"

namespace Quorvanel::Zolto {

// A pack sold for money: the card shows the store's title (without the game's name at its end) and
// localized price; a tap raises ButtonClicked, then buys through IAPManager without waiting. Without a
// store product the card keeps its built title and price.
class IAPSimplePackView : public SimplePackView {
public:
    static IAPSimplePackView* Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                     glm::vec2 size, Engine::Color cardColor);

    Engine::WeakRef<Engine::Text> packPrice;

    void Init(const IAPConfig& config, int indexInList) override;
    const Platform::StoreProduct& Product() const { return product_; }
    Engine::EventSource<const Platform::StoreProduct&>& ButtonClicked() { return buttonClickedEvent_; }

    void OnDestroy() override;

protected:
    void Button_OnClick() override;

private:
    Platform::StoreProduct product_;
    Engine::Event<const Platform::StoreProduct&> buttonClickedEvent_;
};

} // namespace Quorvanel::Zolto
