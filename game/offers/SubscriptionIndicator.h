#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

namespace Quorvanel::Zolto {

// The VIP badge: hidden while the VIP membership is switched off.
class SubscriptionIndicator : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> vipImage;

    void Start() override;
};

} // namespace Quorvanel::Zolto
