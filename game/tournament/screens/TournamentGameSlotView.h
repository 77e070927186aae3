#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "framework/tools/TemplateKey.h"

namespace Quorvanel::Zolto {

// One game of a player's row in the bracket and its headers: not played, just played by the player or an
// opponent, played and seen, or the player's next game; the disc shows the state in colour.
class TournamentGameSlotView : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentGameSlot"};
    // The slot at the size of the matchups' rows.
    static inline const Common::TemplateKey SMALL_TEMPLATE_PATH{"TournamentGameSlotSmall"};
    static constexpr const char* STATE_PARAM = "State";

    enum class State {
        NotPlayed = 0,
        NewlyPlayedByLocalUser = 1,
        PlayedAndSeen = 2,
        Next = 3,
        NewlyPlayedByOpponent = 4
    };

    Engine::WeakRef<Engine::Image> disc;

    State CurrentState() const { return state_; }
    void SetState(State state);

    // The built-in slot: a small disc.
    static void RegisterTemplate();

private:
    State state_ = State::NotPlayed;
};

} // namespace Quorvanel::Zolto
