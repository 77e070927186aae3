/*
 * Lists the ranks of one event stage in a recycling list. Create puts the scroll view, the list
 * and the adapter on one object and gives the list callbacks that lead back to the adapter for row
 * heights and contents. Setting a stage replaces Data and resets the list to the new count. Until
 * a stage is set, both callbacks only log a warning, so rows get the normal height and stay
 * unfilled.
 */
#include "game/events/views/EventContributorsListAdapter.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListData.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tools/Log.h"
#include "game/events/views/EventLeaderboardUserView.h"
#include "game/events/views/EventViewKit.h"
#include "game/leagues/views/LeagueViewKit.h"

#include <algorithm>

namespace Quorvanel::Zolto {

EventContributorsListAdapter* EventContributorsListAdapter::Create(Engine::SceneObject* parent) {
    Engine::ScrollRect* scroll = LeagueViewKit::AddScrollView(parent, "ContributorsList");
    auto* list = scroll->Owner().AddComponent<Engine::RecyclingList>();
    list->SetScrollRect(scroll);
    list->defaultItemSize = EventViewKit::ROW_HEIGHT;
    list->spacing = EventViewKit::ROW_SPACING;
    auto* adapter = scroll->Owner().AddComponent<EventContributorsListAdapter>();
    adapter->list_ = Engine::WeakRef<Engine::RecyclingList>(list);
    list->createView = [](Engine::SceneObject& content) {
        auto* row = EventLeaderboardUserView::Create(&content, "Row");
        row->Owner().SetActive(true);
        return &row->Owner();
    };
    // The list keeps these callbacks, so they hold the adapter weakly: once it is gone, binding
    // does nothing and rows fall back to the standard height.
    Engine::WeakRef<EventContributorsListAdapter> self(adapter);
    list->bindView = [self](Engine::SceneObject& view, int index) {
        if (auto* owner = self.Get())
            owner->Bind(view, index);
    };
    list->itemSize = [self](int index) {
        auto* owner = self.Get();
        return owner ? owner->RowHeight(index) : EventViewKit::ROW_HEIGHT;
    };
    return adapter;
}

// The stage is stored before the list is reset, because RowHeight and Bind need it as soon as the
// list calls back. Without a live list the data is still kept.
void EventContributorsListAdapter::SetCurrentEventStageInformation(const EventStageInformation& stage) {
    stage_ = stage;
    Data = stage.Leaderboard;
    if (auto* list = list_.Get())
        list->ResetItems(static_cast<int>(Data.size()));
}

void EventContributorsListAdapter::SetItems(const std::vector<UserRankPtr>&) {
    throw Engine::NotImplementedException("Use SetCurrentEventStageInformation instead");
}

// Changes Data and the list together through the helper. The stored stage keeps its own
// leaderboard, so CurrentEventStageInformation does not show rows added or removed this way.
void EventContributorsListAdapter::AddItemsAt(int index, const std::vector<UserRankPtr>& items) {
    Engine::RecyclingListData::InsertAt(Data, list_.Get(), index, items);
}

void EventContributorsListAdapter::RemoveItemsFrom(int index, int count) {
    Engine::RecyclingListData::RemoveFrom(Data, list_.Get(), index, count);
}

float EventContributorsListAdapter::RowHeight(int index) const {
    auto* list = list_.Get();
    const float normal = list ? list->defaultItemSize : EventViewKit::ROW_HEIGHT;
    if (!stage_) {
        Common::Log::Warning(NO_STAGE_SIZES_WARNING, &Owner());
        return normal;
    }
    const bool hidden = index >= 0 && index < static_cast<int>(Data.size()) &&
                        Data[static_cast<size_t>(index)] && Data[static_cast<size_t>(index)]->IsHidden();
    // A hidden row gets minus the spacing as its height, which cancels the gap next to it: with a
    // spacing of 10, -10 + 10 leaves no room taken. An index out of range or a null rank counts as
    // a normal row.
    return hidden ? -(list ? list->spacing : EventViewKit::ROW_SPACING) : normal;
}

void EventContributorsListAdapter::Bind(Engine::SceneObject& view, int index) {
    auto* row = view.GetComponent<EventLeaderboardUserView>();
    if (!row || index < 0 || index >= static_cast<int>(Data.size()))
        return;
    if (!stage_) {
        Common::Log::Warning(NO_STAGE_BIND_WARNING, &Owner());
        return;
    }
    row->SetUser(Data[static_cast<size_t>(index)]);
    // An unset EventID leaves the row as it is, so a recycled row keeps an id it was given
    // earlier.
    if (EventID)
        row->SetEventID(EventID);
}

EventLeaderboardUserView* EventContributorsListAdapter::ViewAt(int index) const {
    auto* list = list_.Get();
    Engine::SceneObject* view = list ? list->ViewOf(index) : nullptr;
    return view ? view->GetComponent<EventLeaderboardUserView>() : nullptr;
}

} // namespace Quorvanel::Zolto
