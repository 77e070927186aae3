/*
 * Holds a path as a list of cell pointers and finds shortest paths by breadth-first search over
 * PathFinder nodes. A search copies the available cells into a set, checks both ends against it,
 * creates a root node and spreads until a node stands on the target, whose chain of previous nodes
 * then gives the path. The nodes of one search share the set and take cells out of it, so each
 * search needs its own copy. The cells belong to the caller, and the path only points to them.
 */
#pragma once

#include "engine/core/Exceptions.h"
#include "framework/math/ICell.h"
#include "framework/math/PathFinder.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace Quorvanel::Common {

// A path of cells from From to To, both included; searches find the one with the fewest steps.
template <typename T>
class CellsPath {
public:
    using Node = PathFinder<T>;
    using CellSet = std::unordered_set<T*>;

    CellsPath() = default;
    // The ends are read from the list once. An empty list leaves both null, and later changes to
    // the public path do not move them.
    explicit CellsPath(std::vector<T*> cells) : path(std::move(cells)) {
        if (!path.empty()) {
            _from = path.front();
            _to = path.back();
        }
    }

    std::vector<T*> path;

    T* From() const { return _from; }
    void SetFrom(T* cell) { _from = cell; }
    T* To() const { return _to; }
    void SetTo(T* cell) { _to = cell; }

    bool ContainsCell(const T* cell) const { return IndexOf(cell) >= 0; }
    int IndexOf(const T* cell) const {
        for (size_t i = 0; i < path.size(); ++i) {
            if (path[i] == cell) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int nCells() const { return static_cast<int>(path.size()); }
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it just as
    // for an index past the end.
    T* operator[](int i) const { return path.at(static_cast<size_t>(i)); }
    auto begin() const { return path.begin(); }
    auto end() const { return path.end(); }

    // Only the cells and their order count; ends changed through SetFrom or SetTo are not
    // compared.
    bool Equals(const CellsPath* other) const { return other != nullptr && other->path == path; }
    bool operator==(const CellsPath& other) const { return Equals(&other); }
    int GetHashCode() const { return 0; }

    // The available cells are copied; the caller's collection is never changed.
    template <typename Cells>
    static CellsPath GetFastCellsPathFromCellToCell(const Cells& availableCells, T* from, T* to) {
        auto working = std::make_shared<CellSet>(std::begin(availableCells), std::end(availableCells));
        return FastestPath(std::move(working), from, to);
    }

    // Shortest paths one after the other, each avoiding the inner cells of the earlier ones.
    template <typename Cells>
    static std::vector<CellsPath> GetSeveralCellsPathesFromCellToCell(const Cells& availableCells, T* from,
                                                                      T* to) {
        CellSet working(std::begin(availableCells), std::end(availableCells));
        std::vector<CellsPath> paths;
        while (true) {
            try {
                // The search removes every cell it visits, also those off the final path, so it
                // gets a fresh copy and working loses only the cells erased below.
                paths.push_back(FastestPath(std::make_shared<CellSet>(working), from, to));
            } catch (const Engine::Exception&) {
                // A failure of the first search goes to the caller. After at least one path it
                // only means that no further one exists.
                if (paths.empty()) {
                    throw;
                }
                return paths;
            }
            const auto& found = paths.back().path;
            // A path without inner cells leaves the working set as it was: the next search would
            // find it again, so it is the last one.
            if (found.size() <= 2) {
                return paths;
            }
            for (T* cell : found) {
                // Both ends must stay, or the next search would reject its arguments. With A
                // linked to D through B and through C, the first path A-B-D removes B, the second
                // A-C-D removes C, and the third search fails, giving two paths.
                if (cell != from && cell != to) {
                    working.erase(cell);
                }
            }
        }
    }

    static void ThrowIfInvalidArgs(const CellSet& set, T* from, T* to) {
        if (!set.contains(from)) {
            throw Engine::ArgumentException("available Cells do not contain starting cell (from) " +
                                            CellText(from));
        }
        if (!set.contains(to)) {
            throw Engine::ArgumentException("available Cells do not contain ending cell (to) " +
                                            CellText(to));
        }
    }

    // Spreads level by level until a node reaches the target.
    static std::shared_ptr<Node> SpreadAndGetPathFinderReachingTarget(
        std::vector<std::shared_ptr<Node>> level) {
        while (true) {
            std::vector<std::shared_ptr<Node>> next;
            // The whole level is expanded before the next one starts, so the first child on the
            // target has the fewest steps. Between equally short paths the order of Neighbours()
            // decides.
            for (const auto& node : level) {
                for (auto& child : node->NextPathFinders()) {
                    if (child->SelectedPathIsTargetedCell()) {
                        return child;
                    }
                    next.push_back(std::move(child));
                }
            }
            // Each new node uses up an available cell, so an unreachable target ends here instead
            // of looping forever.
            if (next.empty()) {
                throw Engine::Exception("Path not found to reach target ! ");
            }
            level = std::move(next);
        }
    }

private:
    static CellsPath FastestPath(std::shared_ptr<CellSet> working, T* from, T* to) {
        ThrowIfInvalidArgs(*working, from, to);
        // The spreading tests only children, never the root, so a search for its own start would
        // fail without this case.
        if (from == to) {
            return CellsPath(std::vector<T*>{from});
        }
        // Creating the root takes from out of the set, so the argument check has to run before it.
        auto root = Node::Create(from, to, nullptr, working);
        const auto reached = SpreadAndGetPathFinderReachingTarget({root});
        return CellsPath(reached->GetPathToCell());
    }

    T* _from = nullptr;
    T* _to = nullptr;
};

} // namespace Quorvanel::Common
