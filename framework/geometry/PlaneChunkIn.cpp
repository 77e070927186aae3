/*
 * Offers two ways to describe a chunk, chosen by argument type: four floats are fractions, four
 * ints are vertex counts and a start.
 */
#include "framework/geometry/PlaneChunkIn.h"

#include <algorithm>

namespace Quorvanel::Common {

PlaneChunkIn::PlaneChunkIn(float widthFraction, float heightFraction, float widthPosition,
                           float heightPosition)
    : widthPercent(widthFraction),
      heightPercent(heightFraction),
      widthPositionPercent(widthPosition),
      heightPositionPercent(heightPosition),
      width(-1),
      height(-1),
      startX(-1),
      startY(-1) {}

// A side needs 2 vertices to enclose a cell, so a size of -1 becomes 2 here, while a start of -1
// is kept and still means derived.
PlaneChunkIn::PlaneChunkIn(int chunkWidth, int chunkHeight, int chunkStartX, int chunkStartY)
    : width(std::max(chunkWidth, 2)),
      height(std::max(chunkHeight, 2)),
      startX(chunkStartX),
      startY(chunkStartY) {}

} // namespace Quorvanel::Common
