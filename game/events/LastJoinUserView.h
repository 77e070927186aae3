#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/User.h"

#include <optional>

namespace Quorvanel::Zolto {

// The row of the last player who joined the event; shown exactly while it has a player.
class LastJoinUserView : public Engine::Component {
public:
    static constexpr const char* JOINED_SUFFIX = " <color=#a7e4fe>Joined</color>";

    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Text> displayNameText;

    void UpdateView(const std::optional<User>& user);
};

} // namespace Quorvanel::Zolto
