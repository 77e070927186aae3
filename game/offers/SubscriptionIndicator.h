#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

#include <glm/glm.hpp>

namespace Quorvanel::Zolto {

// The VIP badge: hidden while the VIP membership is switched off.
class SubscriptionIndicator : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "VipBadge";

    // A gold "VIP" disc of `diameter` at `centre` of `parent`.
    static SubscriptionIndicator* AddTo(Engine::SceneObject& parent, glm::vec2 centre, float diameter);

    Engine::WeakRef<Engine::Image> vipImage;

    void Start() override;
};

} // namespace Quorvanel::Zolto
