#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

namespace Quorvanel::Zolto {

// The player's avatar as a button: it follows the local player's avatar, and a tap leads to that avatar
// in the collection.
class AvatarButtonHandler : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> avatar;

    void Start() override;
    void UpdateView();

private:
    [[nodiscard]] static Engine::Task<void> GoToAvatarInCollection();

    Engine::Subscription clickSubscription_;
    Engine::Subscription userSubscription_;
};

} // namespace Quorvanel::Zolto
