#pragma once

#include "engine/core/Exceptions.h"

#include <unordered_set>
#include <vector>

namespace Quorvanel::Common {

class PathFindingTools {
public:
    // The cell and every cell within radius - 1 steps of it, in discovery order.
    template <typename T>
    static std::vector<T*> GetAllNeighboursInRadiusFromCell(int radius, T* cell) {
        return GetAllNeighboursInRadiusFromMultipleCells<T>(radius, std::vector<T*>{cell}, true);
    }

    template <typename T>
    static std::vector<T*> GetAllNeighboursInRadiusFromMultipleCells(int radius, const std::vector<T*>& cells,
                                                                     bool includeGivenCells) {
        if (radius <= 0) {
            throw Engine::ArgumentOutOfRangeException("Radius must be greater than 0");
        }
        std::vector<T*> result = cells;
        std::unordered_set<T*> reached(cells.begin(), cells.end());
        std::vector<T*> frontier = cells;
        for (int pass = 1; pass < radius; ++pass) {
            // From the last entry to the first; cells found are appended behind and wait for the next pass.
            for (size_t i = frontier.size(); i-- > 0;) {
                for (T* neighbour : frontier[i]->Neighbours()) {
                    if (reached.insert(neighbour).second) {
                        result.push_back(neighbour);
                        frontier.push_back(neighbour);
                    }
                }
                frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (!includeGivenCells) {
            result.erase(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(cells.size()));
        }
        return result;
    }
};

} // namespace Quorvanel::Common
