/*
 * Shows the strip only while the event information names a joiner or a point scorer, and hands
 * each of the two child views its part.
 */
#include "game/events/views/EventLastNewsView.h"

#include "engine/scene/SceneObject.h"
#include "game/events/LastJoinUserView.h"
#include "game/events/UserRankWithAddedScoreView.h"

namespace Quorvanel::Zolto {

void EventLastNewsView::UpdateView(const std::optional<CurrentEventInformation>& information) {
    const bool shown = information && (information->LastJoinUser || information->LastAddedPointUser);
    Owner().SetActive(shown);
    if (!shown)
        return;
    // One of the two may still be empty here; the scorer's view then receives a null pointer.
    if (auto* joined = lastJoinUserView.Get())
        joined->UpdateView(information->LastJoinUser);
    if (auto* added = lastAddedPointUserView.Get())
        added->UpdateView(information->LastAddedPointUser ? &*information->LastAddedPointUser : nullptr);
}

} // namespace Quorvanel::Zolto
