/*
 * Feeds a league's ranking to a scrolling list that asks for rows through callbacks. Create puts
 * the adapter and the list on one scene object and gives the list three functions, which build a
 * row, fill it through Bind and size it through RowHeight. SetMyLeagueInformation supplies both
 * the entries and the league, and must come before rows are bound, since Bind leaves a row
 * unfilled without it.
 */
#include "game/leagues/views/LeagueLeaderboardListAdapter.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RecyclingListData.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tools/Log.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueViewKit.h"

#include <algorithm>

namespace Quorvanel::Zolto {

LeagueLeaderboardListAdapter* LeagueLeaderboardListAdapter::Create(Engine::SceneObject* parent) {
    Engine::ScrollRect* scroll = LeagueViewKit::AddScrollView(parent, "LeaderboardList");
    auto* list = scroll->Owner().AddComponent<Engine::RecyclingList>();
    list->SetScrollRect(scroll);
    list->defaultItemSize = LeagueViewKit::ROW_HEIGHT;
    list->spacing = LeagueViewKit::ROW_SPACING;
    auto* adapter = scroll->Owner().AddComponent<LeagueLeaderboardListAdapter>();
    adapter->list_ = Engine::WeakRef<Engine::RecyclingList>(list);
    list->createView = [](Engine::SceneObject& content) {
        return &LeaderboardUserView::Create<LeagueLeaderboardUserView>(&content, "Row")->Owner();
    };
    // The list keeps the callbacks, so they hold the adapter weakly and do nothing, or give the
    // standard height, once it is gone.
    Engine::WeakRef<LeagueLeaderboardListAdapter> self(adapter);
    list->bindView = [self](Engine::SceneObject& view, int index) {
        if (auto* owner = self.Get())
            owner->Bind(view, index);
    };
    list->itemSize = [self](int index) {
        auto* owner = self.Get();
        return owner != nullptr ? owner->RowHeight(index) : LeagueViewKit::ROW_HEIGHT;
    };
    return adapter;
}

void LeagueLeaderboardListAdapter::SetMyLeagueInformation(const MyLeagueInformation& information) {
    // Both fields are set before ResetItems, because the list may call RowHeight and Bind from
    // there. An empty ranking resets it to 0 items.
    myLeagueInformation = information;
    Data = information.leaderboard;
    if (auto* list = list_.Get())
        list->ResetItems(static_cast<int>(Data.size()));
}

// A bare list of users lacks the league that rows need for their crown goal, so this way in is
// closed.
void LeagueLeaderboardListAdapter::SetItems(const std::vector<UserRankPtr>&) {
    throw Engine::NotImplementedException("Use SetMyLeagueInformation instead");
}

void LeagueLeaderboardListAdapter::AddItemsAt(int index, const std::vector<UserRankPtr>& items) {
    Engine::RecyclingListData::InsertAt(Data, list_.Get(), index, items);
}

void LeagueLeaderboardListAdapter::RemoveItemsFrom(int index, int count) {
    Engine::RecyclingListData::RemoveFrom(Data, list_.Get(), index, count);
}

float LeagueLeaderboardListAdapter::DefaultItemSize() const {
    auto* list = list_.Get();
    return list != nullptr ? list->defaultItemSize : LeagueViewKit::ROW_HEIGHT;
}

float LeagueLeaderboardListAdapter::Spacing() const {
    auto* list = list_.Get();
    return list != nullptr ? list->spacing : LeagueViewKit::ROW_SPACING;
}

float LeagueLeaderboardListAdapter::RowHeight(int index) const {
    if (!myLeagueInformation) {
        Common::Log::Warning(NO_INFORMATION_SIZES_WARNING, &Owner());
        return DefaultItemSize();
    }
    const bool hidden = index >= 0 && index < static_cast<int>(Data.size()) &&
                        Data[static_cast<size_t>(index)] && Data[static_cast<size_t>(index)]->IsHidden();
    // A hidden row's height cancels the spacing that goes with it: with spacing 10 it gets -10, so
    // row and gap add up to 0 and the neighbours close up.
    return hidden ? -Spacing() : DefaultItemSize();
}

void LeagueLeaderboardListAdapter::Bind(Engine::SceneObject& view, int index) {
    auto* row = view.GetComponent<LeagueLeaderboardUserView>();
    if (row == nullptr || index < 0 || index >= static_cast<int>(Data.size()))
        return;
    if (!myLeagueInformation) {
        Common::Log::Warning(NO_INFORMATION_BIND_WARNING, &Owner());
        return;
    }
    // Set before SetUser, so the row has its goal when it takes the user; 0 stands for a league
    // without one.
    row->crownsForNextLeague = myLeagueInformation->league.totalCrownsForNextLeague.value_or(0);
    row->SetUser(Data[static_cast<size_t>(index)]);
}

// Gives null when the list is gone or has no view for the index, so callers must check.
LeagueLeaderboardUserView* LeagueLeaderboardListAdapter::ViewAt(int index) const {
    auto* list = list_.Get();
    Engine::SceneObject* view = list != nullptr ? list->ViewOf(index) : nullptr;
    return view != nullptr ? view->GetComponent<LeagueLeaderboardUserView>() : nullptr;
}

void LeagueLeaderboardListAdapter::SetPlayerScrolling(bool enabled) {
    if (auto* list = list_.Get())
        if (auto* scroll = list->GetScrollRect()) {
            scroll->vertical = enabled;
            // Runs whether scrolling is turned on or off, so a fling already under way does not
            // carry on after it is disabled.
            scroll->StopMovement();
        }
}

} // namespace Quorvanel::Zolto
