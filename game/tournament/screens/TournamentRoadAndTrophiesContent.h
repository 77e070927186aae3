#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// What the tournament page needs of its road-and-trophies content: the page loads the template
// TEMPLATE_PATH, whose root carries a component derived from this one, and forwards its hooks to it.
// While no such template is registered, the page shows the road in its place.
class TournamentRoadAndTrophiesContent : public Engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "TournamentRoadAndTrophiesView";

    // The first draw and the subscriptions; may be called again.
    virtual void Initialize() = 0;
    virtual void OnPageSelect() = 0;
    virtual void OnPageUnselect() = 0;
    virtual void OnPageSelectTransitionEndAsync() = 0;
    // Centres the road it holds on the current matchup.
    virtual void ScrollToCurrentMatchup() = 0;
};

} // namespace Quorvanel::Zolto
