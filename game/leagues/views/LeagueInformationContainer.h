/*
 * Declares a league card that is put together once by Create and can be filled repeatedly by
 * Initialize. The public weak references are the links between the two, and the private copy of
 * the player's information links Initialize to the tap handler.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/leagues/MyLeagueInformation.h"
#include "game/leagues/views/LeagueTimer.h"
#include "game/rewards/ChestWithPopup.h"

#include <optional>

namespace Quorvanel::Zolto {

// The league card: icon, background, name, description, season timer, the marker of the player's
// league and the league's chest. An interactable card opens the list of every league.
class LeagueInformationContainer : public Engine::Component {
public:
    static constexpr const char* NO_INFORMATION_WARNING =
        "The button is interactable but no MyLeagueInformation was provided. Action: make sure you want to "
        "set "
        "the button as interactable without a MyLeagueInformation";

    // Create sets these references, and the methods skip a part whose reference is empty, so a
    // card may lack some of them.
    Engine::WeakRef<Engine::Image> icon;
    Engine::WeakRef<Engine::Image> background;
    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<Engine::Text> description;
    Engine::WeakRef<LeagueTimer> timer;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::SceneObject> timerContainer;
    Engine::WeakRef<ChestWithPopup> chestWithPopup;
    Engine::WeakRef<Engine::SceneObject> rankIndicator;
    Engine::WeakRef<Engine::CanvasGroup> canvasGroup;

    static constexpr float HEIGHT = 330;
    static LeagueInformationContainer* Create(Engine::SceneObject* parent, const std::string& name,
                                              glm::vec2 centre, float width);

    // showTimer needs myLeagueInformation, or an ArgumentException is thrown; isInteractable
    // without it makes a tap log a warning and open nothing.
    void Initialize(const LeagueRemoteSetting& leagueInformation,
                    const std::optional<MyLeagueInformation>& myLeagueInformation, bool showTimer,
                    bool isInteractable, bool showRankIndicator, bool showDescription, bool showChestOpen);
    const std::optional<MyLeagueInformation>& Information() const { return myLeagueInformation_; }
    void SetAlpha(float alpha);

    void Start() override;
    void OnDestroy() override;

private:
    void ButtonOnClick();

    // Empty until Initialize is given information, and emptied by a later call without it.
    std::optional<MyLeagueInformation> myLeagueInformation_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
