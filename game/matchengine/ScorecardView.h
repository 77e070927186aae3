#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rules/DiceCombinationType.h"

#include <array>
#include <vector>

namespace Quorvanel::Zolto {

class PlayerController;

// The scorecard of both sides: per box the player's cell (its score once filled, else what the
// current dice would score there, tappable to fill it) and the opponent's score, the upper-section
// progress and both totals. Redrawn after the sides' events, not every frame.
class ScorecardView : public Engine::Component {
public:
    struct Row {
        DiceCombinationType type = DiceCombinationType::None;
        Engine::WeakRef<Engine::Button> playerCell;
        Engine::WeakRef<Engine::Image> playerBackground;
        Engine::WeakRef<Engine::Text> playerScore;
        Engine::WeakRef<Engine::Text> opponentScore;
    };

    Engine::WeakRef<PlayerController> player;
    Engine::WeakRef<PlayerController> opponent;
    std::vector<Row> rows;
    Engine::WeakRef<Engine::Text> playerUpper;
    Engine::WeakRef<Engine::Text> opponentUpper;
    Engine::WeakRef<Engine::Text> playerTotal;
    Engine::WeakRef<Engine::Text> opponentTotal;
    Engine::WeakRef<Engine::Text> playerName;
    Engine::WeakRef<Engine::Text> opponentName;

    void Start() override;
    void LateUpdate() override;
    void MarkDirty() { dirty_ = true; }
    void Refresh();

private:
    void RefreshRow(const Row& row);
    void Listen(PlayerController& side);

    bool dirty_ = true;
    // The rows' clicks and both sides' events, for the view's life.
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
