#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RecyclingList.h"
#include "game/events/CurrentEventInformation.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class EventLeaderboardUserView;

// The contributors of one stage in a recycling list of rows; hidden rows take no room.
class EventContributorsListAdapter : public Engine::Component {
public:
    static constexpr const char* NO_STAGE_BIND_WARNING =
        "currentEventStageInformation is null, can not update views holder";
    static constexpr const char* NO_STAGE_SIZES_WARNING =
        "currentEventStageInformation is null, can not collect items sizes";

    std::vector<UserRankPtr> Data;
    // When set, every row takes it.
    std::optional<std::string> EventID;

    // A scroll list stretched over `parent`.
    static EventContributorsListAdapter* Create(Engine::SceneObject* parent);

    // Lists the stage's contributors.
    void SetCurrentEventStageInformation(const EventStageInformation& stage);
    const std::optional<EventStageInformation>& CurrentEventStageInformation() const { return stage_; }
    // Throws Engine::NotImplementedException: the rows come from the stage.
    void SetItems(const std::vector<UserRankPtr>& items);
    void AddItemsAt(int index, const std::vector<UserRankPtr>& items);
    void RemoveItemsFrom(int index, int count);
    EventLeaderboardUserView* ViewAt(int index) const;
    Engine::RecyclingList* List() const { return list_.Get(); }

private:
    void Bind(Engine::SceneObject& view, int index);
    float RowHeight(int index) const;

    std::optional<EventStageInformation> stage_;
    Engine::WeakRef<Engine::RecyclingList> list_;
};

} // namespace Quorvanel::Zolto
