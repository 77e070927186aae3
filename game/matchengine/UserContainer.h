#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/User.h"

#include <optional>

namespace Quorvanel::Zolto {

// One player as the versus intro and the end popup show them: avatar and name. Without a user the
// view keeps the look it was built with.
class UserContainer : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Text> nameText;
    // Shown in the avatar's place while there is no avatar picture; may be empty.
    Engine::WeakRef<Engine::Text> avatarStandIn;
    // The name shown for a user without a display name.
    std::string fallbackName;

    void SetUser(std::optional<User> shown);
    const std::optional<User>& GetUser() const { return user_; }
    virtual void UpdateView();

private:
    std::optional<User> user_;
};

} // namespace Quorvanel::Zolto
