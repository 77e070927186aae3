#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/presentation/DiceCombinationSO.h"

#include <memory>

namespace Quorvanel::Zolto {

class GameController;

// One row of the scorecard: its box and the match, and the row's icon, whose touch opens the box's
// description bubble.
class CombinationBox : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> icon;
    std::shared_ptr<const DiceCombinationSO> combination;
    Engine::WeakRef<GameController> gameController;

    DiceCombinationType GetCombinationType() const {
        return combination ? combination->type : DiceCombinationType::None;
    }
    const DiceCombinationSO* Combination() const { return combination.get(); }
    Engine::Button* IconButton() const { return icon.Get(); }

    // Raised around the description bubble (the tutorial listens).
    static Engine::EventSource<CombinationBox&, const DiceCombinationSO&>& OnInfoDisplayed() {
        return infoDisplayed_;
    }
    static Engine::EventSource<CombinationBox&, const DiceCombinationSO&>& OnInfoHided() {
        return infoHided_;
    }

    void Start() override;
    void OnDestroy() override;

private:
    void Attach();
    Engine::Task<void> ShowInfo();

    Engine::Subscription touch_;
    Engine::Subscription gameStarted_;
    static inline Engine::Event<CombinationBox&, const DiceCombinationSO&> infoDisplayed_;
    static inline Engine::Event<CombinationBox&, const DiceCombinationSO&> infoHided_;
};

} // namespace Quorvanel::Zolto
