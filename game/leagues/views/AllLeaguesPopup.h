#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/leagues/MyLeagueInformation.h"

namespace Quorvanel::Zolto {

class LeagueInformationContainer;

// Every league of the ladder as a card, the top league first; the player's league is marked and
// described, the leagues below it show open chests, and the list centres on the player's league.
class AllLeaguesPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"AllLeaguesPopup"};
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::ScrollRect> scrollRect;
    Engine::WeakRef<Engine::SceneObject> ranksContainer;
    float scrollDuration = 1.0f;
    Engine::WeakRef<LeagueInformationContainer> currentLeagueCartridge;

    AllLeaguesPopup* Initialize(const MyLeagueInformation& myLeagueInformation);

    void Start() override;
    void OnOpened() override;
    void OnDestroy() override;

private:
    static constexpr float CARD_GAP = 24;
    Engine::Task<void> CenterScrollRectToTarget(Engine::WeakRef<LeagueInformationContainer> target);

    Engine::Subscription closeSubscription_;
};

} // namespace Quorvanel::Zolto
