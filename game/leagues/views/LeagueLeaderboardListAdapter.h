#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "game/leagues/MyLeagueInformation.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

class LeagueLeaderboardUserView;

// The league group's rows in a recycling list: only the visible rows own a view. A hidden row
// takes the negative spacing as its height, so it and its gap vanish.
class LeagueLeaderboardListAdapter : public Engine::Component {
public:
    static constexpr const char* NO_INFORMATION_SIZES_WARNING =
        "myLeagueInformation is null, can not collect items sizes";
    static constexpr const char* NO_INFORMATION_BIND_WARNING =
        "myLeagueInformation is null, can not update views holder";

    std::optional<MyLeagueInformation> myLeagueInformation;
    std::vector<UserRankPtr> Data;

    // A list stretched over `parent`, its rows built from the league row template.
    static LeagueLeaderboardListAdapter* Create(Engine::SceneObject* parent);

    void SetMyLeagueInformation(const MyLeagueInformation& information);
    // Always raises: the rows come with their information.
    void SetItems(const std::vector<UserRankPtr>& items);
    void AddItemsAt(int index, const std::vector<UserRankPtr>& items);
    void RemoveItemsFrom(int index, int count);

    Engine::RecyclingList* List() const { return list_.Get(); }
    float DefaultItemSize() const;
    float Spacing() const;
    // The league row view that shows row `index`, null when the row is off screen.
    LeagueLeaderboardUserView* ViewAt(int index) const;
    // Dragging and wheel scrolling by the player.
    void SetPlayerScrolling(bool enabled);

private:
    float RowHeight(int index) const;
    void Bind(Engine::SceneObject& view, int index);

    Engine::WeakRef<Engine::RecyclingList> list_;
};

} // namespace Quorvanel::Zolto
