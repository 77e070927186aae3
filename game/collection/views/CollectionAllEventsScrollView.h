#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/InitializationState.h"
#include "game/events/EventsManager.h"
#include "game/presentation/UiTheme.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Quorvanel::Zolto {

class CollectionAvatar_DesignUpdate;
class CollectionDiceSkin_DesignUpdate;

// The marker row that announces more events to come.
struct CollectionMoreEventAreComing {};

// One row of an event the player took part in, or of the current event: the event's avatar and dice
// skin, its remaining time and join button while it runs, and the next edition's date once it is over
// with items still to win.
class CollectionEventView : public Engine::Component {
public:
    Engine::WeakRef<CollectionAvatar_DesignUpdate> avatarView;
    Engine::WeakRef<CollectionDiceSkin_DesignUpdate> diceSkinView;
    Engine::WeakRef<Engine::Button> joinButton;
    Engine::WeakRef<Engine::SceneObject> buttonsContainer;
    Engine::WeakRef<Engine::SceneObject> tooltipButton;
    Engine::WeakRef<Engine::Text> header;
    Engine::WeakRef<Engine::Text> nextStartDate;
    Engine::WeakRef<Engine::SceneObject> completedLook;
    Engine::Color headerTextColorOnCurrent{UiTheme::Gold()};
    Engine::Color headerTextColorOnEnded{UiTheme::Soft()};

    // An id and a saved joined id name the same event: a bare id matches every year of it, an id with
    // its year that year only; an empty id matches nothing.
    static bool SameEvent(const std::string& savedId, const std::string& id);

    void UpdateView(const std::string& idWithoutYear, const std::vector<Common::Reward>& unlockableRewards,
                    Engine::ToggleGroup* avatarsToggleGroup, Engine::ToggleGroup* diceSkinsToggleGroup);
    bool IsCurrent() const { return isCurrent_; }
    bool IsUncompleted() const { return uncompleted_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<void> Join();
    void TranslateHeader();
    void RefreshTimer();

    bool isCurrent_ = false;
    bool uncompleted_ = false;
    // the event's id, its name in the language of `headerLanguage_` (the header follows a language change)
    std::string eventId_;
    std::string headerTemplate_;
    std::string headerLanguage_;
    std::optional<Common::DateTime> endDate_;
    Engine::Subscription joinClicked_;
};

// The events tab of the collection: from the top, the next event with its countdown or the marker of
// more events to come, the current event, then the joined events from the latest joined to the oldest.
class CollectionAllEventsScrollView : public Engine::Component {
public:
    using Row = std::variant<EventsManager::EventIDAndUnlockableRewards, EventsManager::IncomingEvent,
                             CollectionMoreEventAreComing>;
    enum RowKind { Event = 0, Incoming = 1, MoreToCome = 2 };

    Engine::WeakRef<Engine::RecyclingList> list;

    static CollectionAllEventsScrollView* Create(Engine::SceneObject* parent);
    // The rows as the tab shows them, from the top.
    static std::vector<Row> BuildRows();

    // Once: a second call is logged and ignored.
    void Initialize(Engine::ToggleGroup* avatarsToggleGroup, Engine::ToggleGroup* diceSkinsToggleGroup);
    void Refresh();
    const std::vector<Row>& Data() const { return data_; }
    Common::InitializationState GetInitializationState() const { return initializationState_; }

private:
    Engine::SceneObject* CreateRow(Engine::SceneObject& content, int kind) const;
    void BindRow(Engine::SceneObject& row, int index) const;

    Engine::WeakRef<Engine::ToggleGroup> avatarsToggleGroup_;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup_;
    std::vector<Row> data_;
    Common::InitializationState initializationState_ = Common::InitializationState::None;
};

} // namespace Quorvanel::Zolto
