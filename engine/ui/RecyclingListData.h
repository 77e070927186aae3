#pragma once

#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <vector>

namespace Engine {

// Edits of an adapter's item vector that keep its recycling list in step: the list (none is fine) is
// told exactly the rows that were inserted or removed.
class RecyclingListData {
public:
    // Inserts `items` before `index`, clamped to the vector's bounds.
    template <class T>
    static void InsertAt(std::vector<T>& data, RecyclingList* list, int index, const std::vector<T>& items) {
        index = std::clamp(index, 0, static_cast<int>(data.size()));
        data.insert(data.begin() + index, items.begin(), items.end());
        if (list != nullptr)
            list->InsertItems(index, static_cast<int>(items.size()));
    }

    // Removes up to `count` items from `index`; an index outside the vector or no count removes nothing.
    template <class T>
    static void RemoveFrom(std::vector<T>& data, RecyclingList* list, int index, int count) {
        if (index < 0 || index >= static_cast<int>(data.size()) || count <= 0)
            return;
        const int end = std::min(static_cast<int>(data.size()), index + count);
        data.erase(data.begin() + index, data.begin() + end);
        if (list != nullptr)
            list->RemoveItems(index, end - index);
    }
};

} // namespace Engine
