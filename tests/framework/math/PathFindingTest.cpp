/*
 * Checks shortest paths, disjoint paths, path comparison and radius queries on small rectangular
 * grids. Grid owns the cells and links each to its direct neighbours; the tests pass raw pointers
 * to those cells into the search and compare results by address. Several expectations depend on
 * the order in which neighbours are linked, because it decides between equally short routes and
 * fixes the order of radius results.
 */
#include "engine/core/Exceptions.h"
#include "framework/math/CellsPath.h"
#include "framework/math/PathFindingTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quorvanel::Common {
namespace {

// A four-neighbour grid cell; neighbours in the order right, down, left, up.
struct GridCell : ICell<GridCell> {
    int x = 0;
    int y = 0;
    std::vector<GridCell*> links;
    std::vector<GridCell*> Neighbours() const override { return links; }
    // The search puts this text into its error messages, so the format is part of what the failure
    // tests compare.
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

class Grid {
public:
    // The vector gets its full size here and is never resized, which keeps the cell pointers
    // stored in the links valid. A copied Grid would still have links into the original's cells.
    Grid(int width, int height) : _width(width), _cells(static_cast<size_t>(width * height)) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                auto& cell = At(x, y);
                cell.x = x;
                cell.y = y;
            }
        }
        // Linking needs a second pass because it reads the coordinates that the first pass
        // assigns.
        for (auto& cell : _cells) {
            const auto link = [&](int dx, int dy) {
                const int nx = cell.x + dx;
                const int ny = cell.y + dy;
                // Border cells simply get fewer links: a corner of a 3 by 3 grid has two, an edge
                // cell three.
                if (nx >= 0 && ny >= 0 && nx < width && ny < height) {
                    cell.links.push_back(&At(nx, ny));
                }
            };
            // Changing the order of these four calls changes the expected route in the
            // corner-to-corner test and the expected ring in the radius test.
            link(1, 0);
            link(0, 1);
            link(-1, 0);
            link(0, -1);
        }
    }

    // Cells are stored row by row: with a width of 3, (2, 1) is index 1 * 3 + 2 = 5. Nothing
    // checks the bounds, so callers must stay inside the grid.
    GridCell& At(int x, int y) { return _cells[static_cast<size_t>(y * _width + x)]; }
    std::vector<GridCell*> All() {
        std::vector<GridCell*> all;
        for (auto& cell : _cells) {
            all.push_back(&cell);
        }
        return all;
    }

private:
    int _width;
    std::vector<GridCell> _cells;
};

TEST(PathFindingTest, CornerToCornerFollowsTheNeighbourOrder) {
    Grid grid(3, 3);
    const auto available = grid.All();
    const auto path =
        CellsPath<GridCell>::GetFastCellsPathFromCellToCell(available, &grid.At(0, 0), &grid.At(2, 2));
    // The count includes both ends, so four steps make five cells.
    ASSERT_EQ(path.nCells(), 5);
    // Right first, then down.
    EXPECT_EQ(path[1], &grid.At(1, 0));
    EXPECT_EQ(path[2], &grid.At(2, 0));
    EXPECT_EQ(path.From(), &grid.At(0, 0));
    EXPECT_EQ(path.To(), &grid.At(2, 2));
    EXPECT_EQ(available.size(), 9U);
    const auto same =
        CellsPath<GridCell>::GetFastCellsPathFromCellToCell(available, &grid.At(1, 1), &grid.At(1, 1));
    // A path from a cell to itself is valid and holds that one cell.
    EXPECT_EQ(same.nCells(), 1);
}

TEST(PathFindingTest, WalledTargetAndMissingEndsFail) {
    Grid grid(3, 3);
    // The target is in the list, but its neighbours (1, 2) and (2, 1) are not. The search may
    // enter only listed cells, so the target can't be reached.
    std::vector<GridCell*> available{&grid.At(0, 0), &grid.At(1, 0), &grid.At(2, 2)};
    try {
        CellsPath<GridCell>::GetFastCellsPathFromCellToCell(available, &grid.At(0, 0), &grid.At(2, 2));
        // Reached only when the call above doesn't throw; without it a missing exception would
        // pass unnoticed.
        FAIL();
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.what(), "Path not found to reach target ! ");
    }
    try {
        // The cell exists in the grid but is absent from the list, which is reported as a bad
        // argument rather than as an unreachable target.
        CellsPath<GridCell>::GetFastCellsPathFromCellToCell(available, &grid.At(1, 1), &grid.At(2, 2));
        FAIL();
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "available Cells do not contain starting cell (from) (1, 1)");
    }
    try {
        CellsPath<GridCell>::GetFastCellsPathFromCellToCell(available, &grid.At(0, 0), &grid.At(2, 1));
        FAIL();
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "available Cells do not contain ending cell (to) (2, 1)");
    }
}

TEST(PathFindingTest, SeveralPathsShareNoInnerCell) {
    Grid grid(3, 3);
    const auto paths =
        CellsPath<GridCell>::GetSeveralCellsPathesFromCellToCell(grid.All(), &grid.At(0, 0), &grid.At(2, 2));
    // The starting corner has two neighbours, and each can serve one path only, so two is the most
    // that can exist.
    ASSERT_EQ(paths.size(), 2U);
    EXPECT_EQ(paths[0].nCells(), 5);
    EXPECT_EQ(paths[1].nCells(), 5);
    for (auto* cell : paths[1]) {
        // Both paths share their ends by definition, so these are left out of the check.
        if (cell != &grid.At(0, 0) && cell != &grid.At(2, 2)) {
            EXPECT_FALSE(paths[0].ContainsCell(cell));
        }
    }
    // Neighbours: the direct path has no inner cell, so it is found once and the search ends.
    const auto direct =
        CellsPath<GridCell>::GetSeveralCellsPathesFromCellToCell(grid.All(), &grid.At(0, 0), &grid.At(1, 0));
    EXPECT_EQ(direct.size(), 1U);
}

TEST(PathFindingTest, PathsCompareCellByCell) {
    Grid grid(2, 1);
    CellsPath<GridCell> a({&grid.At(0, 0), &grid.At(1, 0)});
    CellsPath<GridCell> b({&grid.At(0, 0), &grid.At(1, 0)});
    // The same cells in reverse order, to show that order counts in the comparison.
    CellsPath<GridCell> c({&grid.At(1, 0), &grid.At(0, 0)});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.IndexOf(&grid.At(1, 0)), 1);
    EXPECT_EQ(c.GetHashCode(), 0);
}

TEST(PathFindingTest, CellsInARadius) {
    Grid grid(5, 5);
    auto* centre = &grid.At(2, 2);
    // The radius counts the centre as its first step: 1 gives the centre alone, 2 adds the four
    // neighbours, and 3 adds eight more for 13. Cells come out nearest first, in neighbour order.
    const auto ring = PathFindingTools::GetAllNeighboursInRadiusFromCell(2, centre);
    EXPECT_EQ(ring, (std::vector<GridCell*>{centre, &grid.At(3, 2), &grid.At(2, 3), &grid.At(1, 2),
                                            &grid.At(2, 1)}));
    EXPECT_EQ(PathFindingTools::GetAllNeighboursInRadiusFromCell(1, centre), std::vector<GridCell*>{centre});
    EXPECT_EQ(PathFindingTools::GetAllNeighboursInRadiusFromCell(3, centre).size(), 13U);
    const auto around = PathFindingTools::GetAllNeighboursInRadiusFromMultipleCells(
        2, std::vector<GridCell*>{&grid.At(0, 0), &grid.At(4, 4)}, false);
    // Each corner contributes its two neighbours. The starting cells are left out because of the
    // false argument; with them there would be six.
    EXPECT_EQ(around.size(), 4U);
    EXPECT_THROW(PathFindingTools::GetAllNeighboursInRadiusFromCell(0, centre),
                 Engine::ArgumentOutOfRangeException);
}

} // namespace
} // namespace Quorvanel::Common
