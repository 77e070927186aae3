#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/progression/PlayerProgressionIndicator.h"

namespace Quorvanel::Zolto {

// One copy's panel in the conflict popup: coins, extra rolls, the level widget and the banner that
// marks the copy with more progress.
class SaveInfos : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> coinsAmount;
    Engine::WeakRef<Engine::Text> diceAmount;
    Engine::WeakRef<Common::PlayerProgressionIndicator> progressionIndicator;
    Engine::WeakRef<Engine::SceneObject> higherProgressBanner;

    // Without a level table the widget keeps its look; the amounts are written all the same.
    void SetValues(int coins, int dice, int xp);
    void ShowHigherProgressBanner(bool show);
};

} // namespace Quorvanel::Zolto
