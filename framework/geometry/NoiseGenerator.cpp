/*
 * Computes repeatable noise by hashing integer lattice points, with no random table to build
 * first. GetNoise scales the position by the frequency, then hands it to Cellular, to Fractal or
 * straight to Single, which picks the base noise; Fractal calls Single once per octave. All of
 * them draw their randomness from Hash, through ValueAt, GradientAt or RandomVectorAt. The setters
 * change stored settings that the const sampling methods read on later calls. GradientPerturb
 * stands apart: it shifts coordinates in place and returns no noise.
 */
#include "framework/geometry/NoiseGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Quorvanel::Common {

namespace {

constexpr std::int32_t PRIME_X = 501125321;
constexpr std::int32_t PRIME_Y = 1136930381;
constexpr std::int32_t PRIME_Z = 1720413743;

// Unsigned arithmetic makes the products wrap for large or negative coordinates instead of
// overflowing. The final shift folds high bits into the low ones, on which the modulo in
// GradientAt depends.
std::uint32_t Hash(int seed, int x, int y, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(seed) ^ (static_cast<std::uint32_t>(x) * PRIME_X) ^
                      (static_cast<std::uint32_t>(y) * PRIME_Y) ^ (static_cast<std::uint32_t>(z) * PRIME_Z);
    h *= 0x27d4eb2dU;
    return h ^ (h >> 15);
}

// A value in -1..1 for a lattice point.
float ValueAt(int seed, int x, int y, int z) {
    return static_cast<float>(Hash(seed, x, y, z)) / 2147483648.0F - 1.0F;
}

// One of the twelve cube-edge gradients dotted with the offset from the lattice point.
float GradientAt(int seed, int x, int y, int z, const glm::vec3& d) {
    static constexpr float GRADIENTS[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                               {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                               {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};
    const float* g = GRADIENTS[Hash(seed, x, y, z) % 12U];
    return g[0] * d.x + g[1] * d.y + g[2] * d.z;
}

// Each component takes its own seed; with a shared one all three would be equal and every vector
// would lie on one diagonal.
glm::vec3 RandomVectorAt(int seed, int x, int y, int z) {
    return {ValueAt(seed, x, y, z), ValueAt(seed + 1, x, y, z), ValueAt(seed + 2, x, y, z)};
}

// A cast alone truncates toward zero, so -0.5 would land in cell 0 instead of -1 and the two cells
// around zero would merge.
int FastFloor(float f) { return static_cast<int>(std::floor(f)); }

float Lerp(float a, float b, float t) { return a + t * (b - a); }

// Passes through b at t = 0 and c at t = 1, shaped by the outer neighbours a and d. It can leave
// the range of its inputs: a = d = -1 and b = c = 1 give 1.5 at t = 0.5.
float CubicLerp(float a, float b, float c, float d, float t) {
    const float p = (d - c) - (a - b);
    return t * t * t * p + t * t * ((a - b) - p) + t * (c - a) + b;
}

} // namespace

void NoiseGenerator::SetFractalOctaves(int octaves) {
    octaves_ = std::max(octaves, 1);
    SetFractalGain(gain_);
}

void NoiseGenerator::SetFractalGain(float gain) {
    gain_ = gain;
    float amplitude = 1.0F;
    float total = 1.0F;
    for (int i = 1; i < octaves_; ++i) {
        amplitude *= gain_;
        total += amplitude;
    }
    // Inverse of the summed octave amplitudes: 3 octaves at gain 0.5 sum to 1 + 0.5 + 0.25 = 1.75.
    // A negative gain can cancel the sum to 0 (-1 with 2 octaves), hence the fallback.
    fractalBounding_ = total == 0.0F ? 1.0F : 1.0F / total;
}

void NoiseGenerator::SetCellularDistance2Indices(int index0, int index1) {
    // The clamp fits the four-element array in Cellular, and sorting keeps its d0 at or below d1:
    // (5, 1) becomes 1 and 3.
    distanceIndex0_ = std::clamp(std::min(index0, index1), 0, 3);
    distanceIndex1_ = std::clamp(std::max(index0, index1), 0, 3);
}

// Eases a 0..1 cell fraction, leaving 0 and 1 fixed. Hermite and Quintic have zero slope at both
// ends, so neighbouring cells join without a crease.
float NoiseGenerator::Interpolate(float t) const {
    switch (interp_) {
        case Interp::Linear:
            return t;
        case Interp::Hermite:
            return t * t * (3.0F - 2.0F * t);
        case Interp::Quintic:
            return t * t * t * (t * (t * 6.0F - 15.0F) + 10.0F);
    }
    return t;
}

float NoiseGenerator::GetNoise(float x, float y, float z) const {
    const glm::vec3 p = glm::vec3(x, y, z) * frequency_;
    switch (noiseType_) {
        case NoiseType::ValueFractal:
            return Fractal(NoiseType::Value, p);
        case NoiseType::PerlinFractal:
            return Fractal(NoiseType::Perlin, p);
        case NoiseType::SimplexFractal:
            return Fractal(NoiseType::Simplex, p);
        case NoiseType::CubicFractal:
            return Fractal(NoiseType::Cubic, p);
        case NoiseType::Cellular:
            return Cellular(p);
        default:
            return Single(noiseType_, seed_, p);
    }
}

float NoiseGenerator::Single(NoiseType base, int seed, const glm::vec3& p) const {
    switch (base) {
        case NoiseType::Value:
            return Value(seed, p);
        case NoiseType::Perlin:
            return Perlin(seed, p);
        case NoiseType::Simplex:
            return Simplex(seed, p);
        case NoiseType::Cubic:
            return Cubic(seed, p);
        case NoiseType::WhiteNoise:
            return White(seed, p);
        default:
            return 0.0F;
    }
}

float NoiseGenerator::Fractal(NoiseType base, const glm::vec3& start) const {
    glm::vec3 p = start;
    int seed = seed_;
    float amplitude = 1.0F;
    float sum = 0.0F;
    for (int octave = 0; octave < octaves_; ++octave) {
        // Each octave gets the next seed, so layers stay unrelated even near the origin, where
        // scaling by the lacunarity barely moves p.
        const float noise = Single(base, seed++, p);
        switch (fractalType_) {
            case FractalType::FBM:
                sum += noise * amplitude;
                break;
            case FractalType::Billow:
                sum += (std::abs(noise) * 2.0F - 1.0F) * amplitude;
                break;
            case FractalType::RigidMulti:
                sum -= (1.0F - std::abs(noise)) * amplitude;
                break;
        }
        p *= lacunarity_;
        amplitude *= gain_;
    }
    return sum * fractalBounding_;
}

float NoiseGenerator::Value(int seed, const glm::vec3& p) const {
    const int x0 = FastFloor(p.x);
    const int y0 = FastFloor(p.y);
    const int z0 = FastFloor(p.z);
    const float xs = Interpolate(p.x - static_cast<float>(x0));
    const float ys = Interpolate(p.y - static_cast<float>(y0));
    const float zs = Interpolate(p.z - static_cast<float>(z0));
    const auto corner = [&](int dx, int dy, int dz) { return ValueAt(seed, x0 + dx, y0 + dy, z0 + dz); };
    const float xf00 = Lerp(corner(0, 0, 0), corner(1, 0, 0), xs);
    const float xf10 = Lerp(corner(0, 1, 0), corner(1, 1, 0), xs);
    const float xf01 = Lerp(corner(0, 0, 1), corner(1, 0, 1), xs);
    const float xf11 = Lerp(corner(0, 1, 1), corner(1, 1, 1), xs);
    return Lerp(Lerp(xf00, xf10, ys), Lerp(xf01, xf11, ys), zs);
}

float NoiseGenerator::Perlin(int seed, const glm::vec3& p) const {
    const int x0 = FastFloor(p.x);
    const int y0 = FastFloor(p.y);
    const int z0 = FastFloor(p.z);
    const glm::vec3 d0 = p - glm::vec3(x0, y0, z0);
    const glm::vec3 s(Interpolate(d0.x), Interpolate(d0.y), Interpolate(d0.z));
    // Each gradient is dotted with the offset from its own corner, not from the cell origin. At a
    // lattice point that offset is zero and the other corners have zero weight, so Perlin noise is
    // 0 there.
    const auto corner = [&](int dx, int dy, int dz) {
        return GradientAt(seed, x0 + dx, y0 + dy, z0 + dz, d0 - glm::vec3(dx, dy, dz));
    };
    const float xf00 = Lerp(corner(0, 0, 0), corner(1, 0, 0), s.x);
    const float xf10 = Lerp(corner(0, 1, 0), corner(1, 1, 0), s.x);
    const float xf01 = Lerp(corner(0, 0, 1), corner(1, 0, 1), s.x);
    const float xf11 = Lerp(corner(0, 1, 1), corner(1, 1, 1), s.x);
    return Lerp(Lerp(xf00, xf10, s.y), Lerp(xf01, xf11, s.y), s.z);
}

float NoiseGenerator::Simplex(int seed, const glm::vec3& p) {
    constexpr float F3 = 1.0F / 3.0F;
    constexpr float G3 = 1.0F / 6.0F;
    // Skewing by a third of the coordinate sum turns the tetrahedral grid into unit cubes, so
    // floor finds the cell; unskewing by a sixth brings its origin back to the space of p.
    const float skew = (p.x + p.y + p.z) * F3;
    const glm::ivec3 cell(FastFloor(p.x + skew), FastFloor(p.y + skew), FastFloor(p.z + skew));
    const float unskew = static_cast<float>(cell.x + cell.y + cell.z) * G3;
    const glm::vec3 d0 = p - (glm::vec3(cell) - unskew);
    glm::ivec3 o1;
    glm::ivec3 o2;
    // Ranks the components of d0 to pick one of six tetrahedra in the cube: o1 steps along the
    // largest, o2 adds the second largest. For (0.5, 0.1, 0.3) that is x, then x and z.
    if (d0.x >= d0.y) {
        if (d0.y >= d0.z) {
            o1 = {1, 0, 0};
            o2 = {1, 1, 0};
        } else if (d0.x >= d0.z) {
            o1 = {1, 0, 0};
            o2 = {1, 0, 1};
        } else {
            o1 = {0, 0, 1};
            o2 = {1, 0, 1};
        }
    } else if (d0.y < d0.z) {
        o1 = {0, 0, 1};
        o2 = {0, 1, 1};
    } else if (d0.x < d0.z) {
        o1 = {0, 1, 0};
        o2 = {0, 1, 1};
    } else {
        o1 = {0, 1, 0};
        o2 = {1, 1, 0};
    }
    const std::array<glm::ivec3, 4> offsets{glm::ivec3(0), o1, o2, glm::ivec3(1)};
    float sum = 0.0F;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        // Corner k has k ones in its offset, so unskewing gives back k sixths on every axis.
        const glm::vec3 d = d0 - glm::vec3(offsets[k]) + static_cast<float>(k) * G3;
        float t = 0.6F - glm::dot(d, d);
        // Corners beyond the falloff radius must be skipped, because squaring would turn a
        // negative t into a positive contribution.
        if (t > 0.0F) {
            t *= t;
            const glm::ivec3 c = cell + offsets[k];
            sum += t * t * GradientAt(seed, c.x, c.y, c.z, d);
        }
    }
    return 32.0F * sum;
}

float NoiseGenerator::Cubic(int seed, const glm::vec3& p) {
    const int x1 = FastFloor(p.x);
    const int y1 = FastFloor(p.y);
    const int z1 = FastFloor(p.z);
    const float xs = p.x - static_cast<float>(x1);
    const float ys = p.y - static_cast<float>(y1);
    const float zs = p.z - static_cast<float>(z1);
    float planes[4];
    for (int dz = 0; dz < 4; ++dz) {
        float rows[4];
        for (int dy = 0; dy < 4; ++dy) {
            // Starts one lattice step below the floor, so values 1 and 2 bracket the point and 0
            // and 3 are the outer neighbours; a sample reads 4 x 4 x 4 = 64 lattice values.
            const auto v = [&](int dx) { return ValueAt(seed, x1 - 1 + dx, y1 - 1 + dy, z1 - 1 + dz); };
            rows[dy] = CubicLerp(v(0), v(1), v(2), v(3), xs);
        }
        planes[dz] = CubicLerp(rows[0], rows[1], rows[2], rows[3], ys);
    }
    // The cubic overshoots by up to 1.5 per axis.
    return CubicLerp(planes[0], planes[1], planes[2], planes[3], zs) / (1.5F * 1.5F * 1.5F);
}

float NoiseGenerator::White(int seed, const glm::vec3& p) {
    std::int32_t bits[3];
    std::memcpy(&bits[0], &p.x, sizeof(float));
    std::memcpy(&bits[1], &p.y, sizeof(float));
    std::memcpy(&bits[2], &p.z, sizeof(float));
    // Hashes the raw float bits rather than a cell, so nearby positions get unrelated values. The
    // shift folds high bits down because round numbers have empty low halves: 1.0F is 0x3F800000.
    return ValueAt(seed, bits[0] ^ (bits[0] >> 16), bits[1] ^ (bits[1] >> 16), bits[2] ^ (bits[2] >> 16));
}

float NoiseGenerator::Distance(const glm::vec3& d) const {
    switch (distanceFunction_) {
        case CellularDistanceFunction::Euclidean:
            // Squared length, with no root: the order of distances is unchanged, but the distance
            // return types then work on squares.
            return glm::dot(d, d);
        case CellularDistanceFunction::Manhattan:
            return std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
        case CellularDistanceFunction::Natural:
            return std::abs(d.x) + std::abs(d.y) + std::abs(d.z) + glm::dot(d, d);
    }
    return glm::dot(d, d);
}

float NoiseGenerator::Cellular(const glm::vec3& p) const {
    const glm::ivec3 centre(FastFloor(p.x + 0.5F), FastFloor(p.y + 0.5F), FastFloor(p.z + 0.5F));
    std::array<float, 4> nearest;
    nearest.fill(std::numeric_limits<float>::max());
    glm::ivec3 closestCell = centre;
    glm::vec3 closestPoint = glm::vec3(centre);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                const glm::ivec3 c = centre + glm::ivec3(dx, dy, dz);
                const glm::vec3 point = glm::vec3(c) + RandomVectorAt(seed_, c.x, c.y, c.z) * jitter_;
                const float distance = Distance(point - p);
                // Must come before the insertion below, which overwrites nearest[0]. On a tie the
                // first cell met stays.
                if (distance < nearest[0]) {
                    closestCell = c;
                    closestPoint = point;
                }
                // Insertion from the back keeps the four distances ascending: putting 2 into {1,
                // 3, 5, max} shifts 5 and 3 up and leaves {1, 2, 3, 5}.
                for (int i = static_cast<int>(nearest.size()) - 1; i >= 0; --i) {
                    const auto at = static_cast<std::size_t>(i);
                    if (distance < nearest[at]) {
                        if (at + 1 < nearest.size()) {
                            nearest[at + 1] = nearest[at];
                        }
                        nearest[at] = distance;
                    }
                }
            }
        }
    }
    const float d0 = nearest[static_cast<std::size_t>(distanceIndex0_)];
    const float d1 = nearest[static_cast<std::size_t>(distanceIndex1_)];
    switch (returnType_) {
        case CellularReturnType::CellValue:
            return ValueAt(seed_, closestCell.x, closestCell.y, closestCell.z);
        case CellularReturnType::NoiseLookup:
            // closestPoint is in frequency-scaled space; dividing restores caller units, since the
            // lookup applies its own frequency.
            return lookup_ != nullptr
                       ? lookup_->GetNoise(closestPoint.x / frequency_, closestPoint.y / frequency_,
                                           closestPoint.z / frequency_)
                       : 0.0F;
        case CellularReturnType::Distance:
            return nearest[0] - 1.0F;
        case CellularReturnType::Distance2:
            return d1 - 1.0F;
        case CellularReturnType::Distance2Add:
            return d1 + d0 - 1.0F;
        case CellularReturnType::Distance2Sub:
            return d1 - d0 - 1.0F;
        case CellularReturnType::Distance2Mul:
            return d1 * d0 - 1.0F;
        case CellularReturnType::Distance2Div:
            // d0 never exceeds d1, so the result lies in -1..0; when d1 is 0 both are, and the
            // division would be 0 / 0.
            return d1 == 0.0F ? 0.0F : d0 / d1 - 1.0F;
    }
    return 0.0F;
}

// Blends random vectors the way Value blends numbers. The frequency only selects the cell and the
// blend weights: the offset is added to the unscaled coordinates, so the amplitude is in caller
// units and bounds each axis on its own.
void NoiseGenerator::GradientPerturb(float& x, float& y, float& z) const {
    const glm::vec3 p = glm::vec3(x, y, z) * frequency_;
    const int x0 = FastFloor(p.x);
    const int y0 = FastFloor(p.y);
    const int z0 = FastFloor(p.z);
    const glm::vec3 s(Interpolate(p.x - static_cast<float>(x0)), Interpolate(p.y - static_cast<float>(y0)),
                      Interpolate(p.z - static_cast<float>(z0)));
    const auto corner = [&](int dx, int dy, int dz) {
        return RandomVectorAt(seed_, x0 + dx, y0 + dy, z0 + dz);
    };
    const glm::vec3 x00 = glm::mix(corner(0, 0, 0), corner(1, 0, 0), s.x);
    const glm::vec3 x10 = glm::mix(corner(0, 1, 0), corner(1, 1, 0), s.x);
    const glm::vec3 x01 = glm::mix(corner(0, 0, 1), corner(1, 0, 1), s.x);
    const glm::vec3 x11 = glm::mix(corner(0, 1, 1), corner(1, 1, 1), s.x);
    const glm::vec3 offset =
        glm::mix(glm::mix(x00, x10, s.y), glm::mix(x01, x11, s.y), s.z) * perturbAmplitude_;
    x += offset.x;
    y += offset.y;
    z += offset.z;
}

void NoiseGenerator::GradientPerturb(float& x, float& y) const {
    // Samples the z = 0 plane, as 2D noise does, and drops the z offset.
    float z = 0.0F;
    GradientPerturb(x, y, z);
}

} // namespace Quorvanel::Common
