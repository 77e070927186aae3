#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

#include <string>

namespace Quorvanel::Zolto {

// One avatar by its id; an id the bot-users loader lacks shows its default avatar.
class SimpleAvatarView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> avatarImage;

    void UpdateAvatarImage(const std::string& avatarId);
};

} // namespace Quorvanel::Zolto
