#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <string>

namespace Quorvanel::Zolto {

// A button that buys its product through IAPManager when clicked.
class IAPProductButton : public Engine::Component {
public:
    std::string productID;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

private:
    Engine::Subscription clicked_;
};

} // namespace Quorvanel::Zolto
