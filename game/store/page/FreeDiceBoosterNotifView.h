#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <glm/glm.hpp>

namespace Quorvanel::Zolto {

// The notice that a free extra roll waits in the shop: a "free" badge in limited mode, a red dot in
// unlimited mode (once a day, until the free pack was fully seen). Hidden for good when the notice is
// switched off remotely.
class FreeDiceBoosterNotifView : public Engine::Component {
public:
    Engine::WeakRef<Engine::SceneObject> redDotVisual;
    Engine::WeakRef<Engine::SceneObject> freeVisual;

    // A notice named "FreeDiceNotif" under parent, centred at centre.
    static FreeDiceBoosterNotifView* Create(Engine::SceneObject* parent, glm::vec2 centre);

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    Engine::Subscription afterSave_;
    Engine::Subscription pageChanged_;
};

} // namespace Quorvanel::Zolto
