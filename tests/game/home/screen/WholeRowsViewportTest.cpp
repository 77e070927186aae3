#include "game/home/screen/WholeRowsViewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvanel::Zolto {
namespace {

// The band keeps the first rows that fit whole: never a row cut in half at its edge.
TEST(WholeRowsViewportTest, TheBandKeepsTheHeightOfTheWholeRowsThatFit) {
    struct Case {
        float band;
        std::vector<float> rows;
        float kept;
    };
    const std::vector<Case> cases{
        {250, {100, 100, 100}, 210}, // a third row would be cut: two rows and their gap
        {320, {100, 100, 100}, 320}, // three rows fit exactly
        {99, {100, 100}, 0},         // not even the first: none (the whole band is kept)
        {400, {}, 0},                // no rows
        {250, {100, 150, 40}, 100},  // the first rows only: the short third never jumps the tall second
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WholeRowsViewport::HeightOfWholeRows(c.band, c.rows, 10), c.kept) << c.band;
}

} // namespace
} // namespace Quorvanel::Zolto
