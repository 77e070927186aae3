#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <typeinfo>
#include <vector>

namespace Quorvanel::Common {

class CollectionTools {
public:
    // Each item cast to Target; an item of another type throws std::bad_cast. A null item stays
    // null; an absent list stays absent.
    template <typename Target, typename Source>
    static std::optional<std::vector<std::shared_ptr<Target>>> ConvertList(
        const std::optional<std::vector<std::shared_ptr<Source>>>& list) {
        if (!list) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<Target>> converted;
        converted.reserve(list->size());
        for (const auto& item : *list) {
            auto cast = std::dynamic_pointer_cast<Target>(item);
            if (item && !cast) {
                throw std::bad_cast();
            }
            converted.push_back(std::move(cast));
        }
        return converted;
    }

    // The same length; items of another type become null.
    template <typename Target, typename Source>
    static std::vector<std::shared_ptr<Target>> ListAs(const std::vector<std::shared_ptr<Source>>& list) {
        std::vector<std::shared_ptr<Target>> converted;
        converted.reserve(list.size());
        for (const auto& item : list) {
            converted.push_back(std::dynamic_pointer_cast<Target>(item));
        }
        return converted;
    }

    // An indexable list is visited from the last item to the first, so the action may remove the
    // item it is given.
    template <std::ranges::random_access_range List, typename Action>
    static void ForEach(List& list, Action&& action) {
        for (auto index = std::ranges::size(list); index > 0; --index) {
            action(list[index - 1]);
        }
    }

    // Any other sequence is visited in its own order.
    template <std::ranges::input_range Sequence, typename Action>
    requires(!std::ranges::random_access_range<Sequence>) static void ForEach(Sequence& sequence,
                                                                              Action&& action) {
        for (auto&& item : sequence) {
            action(item);
        }
    }
};

} // namespace Quorvanel::Common
