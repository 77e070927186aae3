#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/events/EventPopups.h"
#include "game/events/EventsManager.h"

#include <optional>

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

class EventCollectiveProgressView;
class EventLastNewsView;
class EventPageSnapper;
class EventShopView;

// The running event of a player who joined it: the progress page and the shop page, the last news and the
// time left, and Play or Close. Every event-point gain while it is open reloads and replays the gain.
class EventProgressionPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"EventProgressionPopup"};
    static void RegisterTemplate();

    Engine::WeakRef<EventLastNewsView> lastNewsView;
    Engine::WeakRef<EventCollectiveProgressView> eventCollectiveProgressView;
    Engine::WeakRef<EventShopView> eventShopView;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Text> eventTimer;
    Engine::WeakRef<Engine::SceneObject> eventRewardTargetOnUnlock;
    Engine::WeakRef<EventPageSnapper> leaderboardShopScrollSnap;
    Engine::WeakRef<Engine::Button> playButton;

    // Opens the popup; completes with the first of Play and Close (Close when the popup goes first).
    [[nodiscard]] Engine::Task<EventProgressionPopupResult> OpenAndWaitResult();
    void Initialize();
    void LoadCurrentEvent();
    // The latest reload; completes at once before any.
    Engine::Task<EventsManager::InfoResult> LastLoading() const;

    void OnDestroy() override;

private:
    Engine::Task<void> AwaitLoading(Engine::Task<EventsManager::InfoResult> loading);
    void Finish(EventProgressionPopupResult result);
    void OnPageChanged(int page);

    Engine::TaskCompletionSource<EventProgressionPopupResult> taskCompletionSource_;
    std::optional<Engine::Task<EventsManager::InfoResult>> loading_;
    Engine::Subscription closeClicked_;
    Engine::Subscription playClicked_;
    Engine::Subscription pointsAdded_;
    Engine::Subscription pageChanged_;
};

} // namespace Quorvanel::Zolto
