#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/CurrentEventInformation.h"

namespace Quorvanel::Zolto {

// The row of the last player who added points to the event, with those points; shown exactly while it
// has a player.
class UserRankWithAddedScoreView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> addedScoreText;
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Text> displayNameText;

    // Null hides the row.
    void UpdateView(const UserRankWithAddedScore* user);
};

} // namespace Quorvanel::Zolto
