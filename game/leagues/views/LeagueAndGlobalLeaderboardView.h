#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/ui/CustomSlider.h"

namespace Quorvanel::Zolto {

class GlobalLeaderboardView;
class LeagueLeaderboardView;

// One page that switches between the league board (the slider's left) and the global board (its
// right). Each board loads when first shown; a league board that failed loads again when shown.
class LeagueAndGlobalLeaderboardView : public Engine::Component {
public:
    enum class Mode { League = 0, Global = 1 };

    Engine::WeakRef<Common::CustomSlider> modeSlider;
    Engine::WeakRef<LeagueLeaderboardView> leagueLeaderboardView;
    Engine::WeakRef<GlobalLeaderboardView> globalLeaderboardView;

    // The switch and both boards under `parent`; the league board starts with this hold.
    static LeagueAndGlobalLeaderboardView* Create(Engine::SceneObject* parent, float waitForMovement);

    void Initialize();
    LeagueLeaderboardView* LeagueBoard() const { return leagueLeaderboardView.Get(); }
    GlobalLeaderboardView* GlobalBoard() const { return globalLeaderboardView.Get(); }
    float waitForMovement = 0;

    void OnDestroy() override;

private:
    void OnPositionWillChange(Common::SliderPosition position);

    Engine::Subscription clickSubscription_;
    Engine::Subscription positionSubscription_;
};

} // namespace Quorvanel::Zolto
