#pragma once

namespace Quorvanel::Common {

// A rectangular block of a plane's vertex grid to cut out. Each of width, height, startX and
// startY is either given in vertices or -1, and then derived from the matching fraction of the
// plane's columns or rows.
struct PlaneChunkIn {
    PlaneChunkIn() = default;
    // All four integers are derived from the fractions.
    PlaneChunkIn(float widthPercent, float heightPercent, float widthPositionPercent,
                 float heightPositionPercent);
    // Widths and heights below 3 become 2; the fractions are 0.
    PlaneChunkIn(int width, int height, int startX, int startY);

    float widthPercent = 0.0F;
    float heightPercent = 0.0F;
    float widthPositionPercent = 0.0F;
    float heightPositionPercent = 0.0F;
    int width = 0;
    int height = 0;
    int startX = 0;
    int startY = 0;
};

} // namespace Quorvanel::Common
