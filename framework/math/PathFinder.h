#pragma once

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Quorvanel::Common {

// One node of a breadth-first search. Creating a node takes its cell out of the set of available
// cells shared by every node of the search, so a cell is reached at most once.
template <typename T>
class PathFinder : public std::enable_shared_from_this<PathFinder<T>> {
public:
    using CellSet = std::unordered_set<T*>;

    static std::shared_ptr<PathFinder> Create(T* currentCell, T* targetedCell,
                                              std::shared_ptr<PathFinder> previous,
                                              std::shared_ptr<CellSet> availableCells) {
        availableCells->erase(currentCell);
        return std::shared_ptr<PathFinder>(
            new PathFinder(currentCell, targetedCell, std::move(previous), std::move(availableCells)));
    }

    T* currentCell;
    T* targetedCell;
    std::shared_ptr<PathFinder> previousPathFinder;
    std::shared_ptr<CellSet> availableCells;

    bool SelectedPathIsTargetedCell() const { return currentCell == targetedCell; }

    // Children on the neighbours still available and not on this node's own path from the root.
    std::vector<std::shared_ptr<PathFinder>> NextPathFinders() {
        std::vector<std::shared_ptr<PathFinder>> children;
        if (SelectedPathIsTargetedCell()) {
            return children;
        }
        for (T* neighbour : currentCell->Neighbours()) {
            if (availableCells->contains(neighbour) && !PreviousPathFindersContainCell(neighbour)) {
                children.push_back(Create(neighbour, targetedCell, this->shared_from_this(), availableCells));
            }
        }
        return children;
    }

    std::vector<T*> GetPathToCell() const {
        std::vector<T*> path;
        for (const PathFinder* node = this; node != nullptr; node = node->previousPathFinder.get()) {
            path.push_back(node->currentCell);
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

    bool PreviousPathFindersContainCell(const T* cell) const {
        for (const PathFinder* node = this; node != nullptr; node = node->previousPathFinder.get()) {
            if (node->currentCell == cell) {
                return true;
            }
        }
        return false;
    }

private:
    PathFinder(T* current, T* target, std::shared_ptr<PathFinder> previous,
               std::shared_ptr<CellSet> available)
        : currentCell(current),
          targetedCell(target),
          previousPathFinder(std::move(previous)),
          availableCells(std::move(available)) {}
};

} // namespace Quorvanel::Common
