// Build time of every procedural shape at its default settings (vertices and triangles from a
// fresh object), and of the dual geodesic sphere at a high quality.
#include "bench/BenchmarkMain.h"
#include "framework/geometry/Capsule.h"
#include "framework/geometry/Circle.h"
#include "framework/geometry/Cube.h"
#include "framework/geometry/CurvedFrustum.h"
#include "framework/geometry/CurvedPipe.h"
#include "framework/geometry/CurvedPlane.h"
#include "framework/geometry/DualGeodicSphere.h"
#include "framework/geometry/Frustum.h"
#include "framework/geometry/Gear.h"
#include "framework/geometry/GeodicSphere.h"
#include "framework/geometry/Icosahedron.h"
#include "framework/geometry/Pipe.h"
#include "framework/geometry/Plane.h"
#include "framework/geometry/Sphere.h"
#include "framework/geometry/SphereFromCube.h"
#include "framework/geometry/SubdividedCube.h"
#include "framework/geometry/Torus.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Quorvanel::Common;

// The factory is called inside the timed loop, so each iteration pays for allocating, building and
// destroying the shape as well as for the two reads. Nothing a shape keeps can carry over to the
// next iteration.
template <class Make>
void BuildShape(benchmark::State& state, Make make) {
    for (auto _ : state) {
        auto shape = make();
        // The order of GenerateMesh: vertices first, then triangles.
        auto vertices = shape->Vertices();
        auto triangles = shape->Triangles();
        // The results are otherwise unused; handing their pointers to the library keeps the
        // compiler from dropping the work being timed.
        benchmark::DoNotOptimize(triangles.data());
        benchmark::DoNotOptimize(vertices.data());
    }
}

// Name serves as both the class and the suffix of the function, and the rest goes to the
// constructor: (Gear, 8) defines BM_Gear, which times make_unique<Gear>(8). A class can therefore
// appear only once in the list below.
#define SHAPE_BENCHMARK(Name, ...)                                             \
    void BM_##Name(benchmark::State& state) {                                  \
        BuildShape(state, [] { return std::make_unique<Name>(__VA_ARGS__); }); \
    }                                                                          \
    BENCHMARK(BM_##Name)->Unit(benchmark::kMicrosecond)

SHAPE_BENCHMARK(Plane);
SHAPE_BENCHMARK(Circle);
SHAPE_BENCHMARK(Sphere);
SHAPE_BENCHMARK(Torus);
SHAPE_BENCHMARK(Frustum);
SHAPE_BENCHMARK(Pipe);
SHAPE_BENCHMARK(Gear, 8);
SHAPE_BENCHMARK(CurvedFrustum);
// Commas inside the vec3 parentheses do not split macro arguments, so the constructor receives
// four vectors.
SHAPE_BENCHMARK(Capsule, glm::vec3(0, 0, -1), glm::vec3(0, 0, 1), glm::vec3(1.0F), glm::vec3(1.0F));
SHAPE_BENCHMARK(CurvedPlane);
SHAPE_BENCHMARK(CurvedPipe);
SHAPE_BENCHMARK(Cube);
SHAPE_BENCHMARK(SubdividedCube);
SHAPE_BENCHMARK(SphereFromCube);
SHAPE_BENCHMARK(Icosahedron);
SHAPE_BENCHMARK(GeodicSphere, 0);
SHAPE_BENCHMARK(DualGeodicSphere, 0);

// Written out by hand because the macro would define BM_CurvedFrustum a second time.
void BM_CurvedFrustumRoundEnds(benchmark::State& state) {
    BuildShape(state, [] {
        return std::make_unique<CurvedFrustum>(nullptr, nullptr, nullptr, 0.5F, 0.5F, 0.0F, 12, 24,
                                               ExtremityType::Round, ExtremityType::Round);
    });
}
BENCHMARK(BM_CurvedFrustumRoundEnds)->Unit(benchmark::kMicrosecond);

void BM_DualGeodicSphereQuality(benchmark::State& state) {
    const auto quality = static_cast<int>(state.range(0));
    // One build: the triangle read fills both arrays.
    for (auto _ : state) {
        // Built anew in each iteration, otherwise later ones could read arrays that are already
        // filled.
        DualGeodicSphere sphere(quality);
        auto triangles = sphere.Triangles();
        benchmark::DoNotOptimize(triangles.data());
    }
}
// Each Arg is a separate row, read through state.range(0): quality 10, then 30.
BENCHMARK(BM_DualGeodicSphereQuality)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

// The BENCHMARK lines register themselves during static initialisation, before main runs.
int main(int argc, char** argv) { return ZoltoBench::RunBenchmarks(argc, argv); }
