#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Quorvanel::Zolto {

// The player's name and avatar on the home screen; a tap opens the profile popup, and choosing the
// avatar there leads to the avatar in the collection.
class ProfileButtonHandler : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> displayNameText;
    Engine::WeakRef<Engine::Image> avatar;

    void Start() override;
    // Shows the local player's name and avatar and remembers the avatar shown.
    void UpdateView();
    const std::string& LastAvatarID() const { return lastAvatarID_; }

private:
    [[nodiscard]] static Engine::Task<void> OpenProfile();

    std::string lastAvatarID_;
    Engine::Subscription clickSubscription_;
    Engine::Subscription userSubscription_;
};

} // namespace Quorvanel::Zolto
