#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/events/CurrentEventInformation.h"

#include <optional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

class EventLeaderboardUserView;
class EventPageSnapper;
class EventProgressView;
class EventShopView;

// Shown once when the event the player last looked at has ended: Collect plays the progress made since,
// with the player's final row and the points the community added; then the shop spends the remaining
// event points. Closing resets them, asking first while a pack could still be bought.
class EventEndedPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"EventEndedPopup"};
    static constexpr const char* GO_TO_SHOP_TERM = "Events/EndedGoToShop";
    static void RegisterTemplate();

    Engine::WeakRef<EventProgressView> eventProgressView;
    Engine::WeakRef<EventShopView> shopView;
    Engine::WeakRef<EventLeaderboardUserView> localUserView;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<EventPageSnapper> leaderboardShopScrollSnap;
    Engine::WeakRef<Engine::Button> collectButton;
    Engine::WeakRef<Engine::Button> shopTabToggle;
    Engine::WeakRef<Engine::Button> eventTabToggle;
    Engine::WeakRef<Engine::Text> descriptionText;
    Engine::WeakRef<Engine::SceneObject> contributorEventPointContainer;

    // Fills and opens the popup; completes at once, unopened, when both are not of the same event.
    [[nodiscard]] Engine::Task<bool> OpenAndWaitClose(
        const CurrentEventInformation& eventInformation,
        const EventPreviousSeenProgressionSave& previousSeenProgression);
    // Always raises: the popup needs the ended event and what the player saw of it.
    Engine::Task<bool> OpenAndWaitClose() override;
    void OnProgressAnimationEnded();
    const std::string& DescriptionTerm() const { return descriptionTerm_; }
    // The latest Collect or Close press; completes at once before any.
    Engine::Task<void> LastAction() const;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> Collect();
    Engine::Task<void> CloseWithReset();
    void OnPageChanged(int page);
    void Unbind();
    // The held event points were given by the ended edition (the saved "eventPointsEventId").
    bool HeldPointsAreTheEndedEditions() const;

    std::string endedEventID_;
    std::string descriptionTerm_;
    std::optional<Engine::Task<void>> action_;
    bool closing_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription collectClicked_;
    Engine::Subscription pageChanged_;
};

} // namespace Quorvanel::Zolto
