#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/store/IAPConfig.h"

namespace Quorvanel::Zolto {

// A pack of a flash offer: what it grants, its store price and the button that buys it. Initialised once.
class FlashOfferPackView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> packContent;
    Engine::WeakRef<Engine::Text> packPrice;
    Engine::WeakRef<Engine::Button> buyButton;

    void Init(const IAPConfig& config);
    const IAPConfig& Config() const { return config_; }
    bool IsInitialized() const { return isInitialized_; }

    // "500 coins + 10 extra rolls + no ads + new skins": what a player reads on the pack.
    static std::string DescribeRewards(const IAPConfig& config);

    void OnDestroy() override { buyClicked_.Reset(); }

private:
    IAPConfig config_;
    bool isInitialized_ = false;
    Engine::Subscription buyClicked_;
};

} // namespace Quorvanel::Zolto
