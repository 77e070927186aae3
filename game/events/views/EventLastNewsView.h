#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/events/CurrentEventInformation.h"

#include <optional>

namespace Quorvanel::Zolto {

class LastJoinUserView;
class UserRankWithAddedScoreView;

// The strip naming the last player who joined the event and the last one who added points; hidden
// while it has neither.
class EventLastNewsView : public Engine::Component {
public:
    Engine::WeakRef<LastJoinUserView> lastJoinUserView;
    Engine::WeakRef<UserRankWithAddedScoreView> lastAddedPointUserView;

    void UpdateView(const std::optional<CurrentEventInformation>& information);
};

} // namespace Quorvanel::Zolto
