#pragma once

#include "game/events/BaseEventButtonHandler.h"

namespace Quorvanel::Zolto {

// The event button shown only while an edition runs.
class JoinOrGoToEventButtonHandler : public BaseEventButtonHandler {
public:
    bool ShouldBeActive() const override;
    std::string ButtonAnalyticsID() const override { return "joinOrGoToEventProgressionButton"; }
};

} // namespace Quorvanel::Zolto
