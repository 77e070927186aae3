#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/leagues/MyLeagueInformation.h"

namespace Quorvanel::Zolto {

// The crowns a match brings in the player's league: for a win, a loss and each five of a kind.
class LeagueCrownsInformation : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> winCrowns;
    Engine::WeakRef<Engine::Text> lostCrowns;
    Engine::WeakRef<Engine::Text> zoltoCrowns;

    // Three labelled pills "Win", "Lose" and "Zolto" in a row under `parent`.
    static LeagueCrownsInformation* Create(Engine::SceneObject* parent, glm::vec2 centre, float width);

    void Initialize(const MyLeagueInformation& information);
};

} // namespace Quorvanel::Zolto
