#pragma once

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// What granting rewards needs of features that come later: the collection's item costs and the
// running collective event. The default answers as those features being off: no item, no event.
class RewardGrantNeighbours {
public:
    virtual ~RewardGrantNeighbours() = default;

    // The cost of the collection item with this reward id, when there is such an item.
    virtual std::optional<int> CollectionItemCost(const std::string& /*rewardId*/) { return std::nullopt; }
    // The edition id of the running collective event ("{event}_{year}"), when one runs.
    virtual std::optional<std::string> RunningEventId() { return std::nullopt; }
    // Adds points to the running event; called only while one runs.
    virtual void AddEventPoints(int /*amount*/) {}

    static constexpr const char* SLOT_NAME = "RewardGrantNeighbours";
    static constexpr const char* INSTALLED_BY = "CoreManifest";
};

} // namespace Quorvanel::Zolto
