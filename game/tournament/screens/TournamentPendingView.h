#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"

namespace Quorvanel::Zolto {

// The waiting panel shown before a tournament starts: the time left until its start, counting down.
class TournamentPendingView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> remainingTimeText;

    void Update() override;
};

} // namespace Quorvanel::Zolto
