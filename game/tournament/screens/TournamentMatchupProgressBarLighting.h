#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

namespace Quorvanel::Zolto {

// The flash of a versus bar when the leader changes.
class TournamentMatchupProgressBarLighting : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> flash;

    int Flashes() const { return flashes_; }
    // Lights the bar and fades it out over 0.5 s.
    void PlayWinnerChangeAnimation();

private:
    int flashes_ = 0;
};

} // namespace Quorvanel::Zolto
