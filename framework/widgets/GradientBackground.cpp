/*
 * Builds a coloured mesh, flat bands or concentric rings, and fits it to the camera's view near
 * the far plane. Colour keys come from the palette or the component's own gradient, go through
 * GenerateColorKeys into the linear or radial builder, and the mesh ends in the mesh filter.
 * Property setters rebuild mesh and transform together, while a palette change rebuilds only the
 * mesh. Noise bends the borders between colours.
 */
#include "framework/widgets/GradientBackground.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/geometry/Circle.h"
#include "framework/geometry/MeshTools.h"
#include "framework/geometry/Plane.h"
#include "framework/math/PerlinNoise.h"
#include "framework/math/Vector3Tools.h"
#include "framework/tools/Log.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0F, 1.0F); }

glm::vec4 ToVec(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Builds the axes x = up × forward and y = forward × x. A zero forward, or one parallel to up,
// leaves x undefined, so the identity is returned.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = Vector3Tools::Normalized(forward);
    glm::vec3 x = glm::cross(up, z);
    if (z == glm::vec3(0.0F) || glm::length(x) < 1e-6F) {
        return glm::quat(1, 0, 0, 0);
    }
    x = glm::normalize(x);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

} // namespace

// An unchanged value costs no rebuild. The transform is refreshed as well, since the angle, the
// type and the circle's division count affect it.
template <typename T>
void GradientBackground::Change(T& field, T value) {
    if (field != value) {
        field = value;
        Generate();
        UpdateTransform();
    }
}

void GradientBackground::SetNCircleDivision(int value) { Change(_nCircleDivision, value); }
void GradientBackground::SetAngle(float value) { Change(_angle, value); }
void GradientBackground::SetGradientType(GradientType value) { Change(_gradientType, value); }
void GradientBackground::SetReverseGradient(bool value) { Change(_reverseGradient, value); }
void GradientBackground::SetIsFixed(bool value) { Change(_isFixed, value); }

// The old palette's subscription is dropped before the pointer is replaced. An inactive component
// does not subscribe here; OnEnable does so later. A null palette switches back to the gradient.
void GradientBackground::SetColorPalette(std::shared_ptr<ColorPalette> palette) {
    OnDisable();
    colorPalette = std::move(palette);
    _useColorPalette = colorPalette != nullptr;
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
    Generate();
}

void GradientBackground::Awake() {
    if (meshFilter == nullptr) {
        meshFilter = GetComponent<Engine::MeshFilter>();
    }
    Generate();
    UpdateTransform();
}

void GradientBackground::OnEnable() {
    // The stored palette prevents a second subscription and keeps the subscribed palette alive
    // until OnDisable.
    if (colorPalette && !_subscribedPalette) {
        _subscribedPalette = colorPalette;
        _paletteSubscription =
            colorPalette->OnChanged().Subscribe([this](const ColorPalette&) { Generate(); });
    }
}

void GradientBackground::OnDisable() {
    if (_subscribedPalette) {
        _paletteSubscription.Reset();
        _subscribedPalette.reset();
    }
}

// Returns the source colours plus an end key at 0 and one at 1, so a non-empty result has at least
// three keys. The builders rely on this when they divide by the count minus 1 or 2.
std::vector<GradientColorKey> GradientBackground::GenerateColorKeys() const {
    std::vector<GradientColorKey> source;
    if (_useColorPalette && colorPalette) {
        const int n = colorPalette->NColor();
        for (int i = 0; i < n; ++i) {
            const glm::vec4 c = colorPalette->colors[static_cast<size_t>(i)];
            // Four colours get the times 0, 0.25, 0.5 and 0.75; the added end key stretches the
            // last one to 1.
            source.push_back(
                {Engine::Color(c.r, c.g, c.b, c.a), static_cast<float>(i) / static_cast<float>(n)});
        }
    } else {
        source = gradient;
    }
    if (source.empty()) {
        return {};
    }
    // Only the colours swap places; the times stay, so their order is not disturbed.
    if (_reverseGradient) {
        auto reversed = source;
        for (size_t i = 0; i < source.size(); ++i) {
            reversed[i].color = source[source.size() - 1 - i].color;
        }
        source = std::move(reversed);
    }
    std::vector<GradientColorKey> keys;
    keys.reserve(source.size() + 2);
    keys.push_back({source.front().color, 0.0F});
    keys.insert(keys.end(), source.begin(), source.end());
    keys.push_back({source.back().color, 1.0F});
    return keys;
}

// Gives the wave's strength at a row or ring by a smooth step between `offset` and 1 - `offset`.
// In linear mode `distanceCoeff` evens it out: at ratio 1, a coefficient of 0 gives t = 0 and the
// result `offset`, while 1 gives t = 1 and 1 - `offset`.
float GradientBackground::WaveAmplitude(float ratio, bool radial) const {
    const float t = radial ? Clamp01(1.0F - ratio)
                           : Clamp01((1.0F - ratio) + (1.0F - (1.0F - ratio)) * Clamp01(distanceCoeff));
    const float s = 3.0F * t * t - 2.0F * t * t * t;
    return offset + (1.0F - 2.0F * offset) * s;
}

// Returns a multiplier around 1 from the noise. x runs from 0 to `nWave` across the columns, and y
// shifts by band so that the borders differ. At least two columns are needed, or the division is
// by zero; both callers ensure this.
float GradientBackground::WaveFactor(int column, int columns, float ratio, int bands, float amplitude) const {
    const float x = static_cast<float>(column) / static_cast<float>(columns - 1) * static_cast<float>(nWave);
    const float y =
        static_cast<float>(seed) + static_cast<float>(nWave) * std::floor(ratio * static_cast<float>(bands));
    return 1.0F + amplitude * PerlinNoise::Sample(x, y) * strength;
}

Engine::Mesh GradientBackground::BuildLinear(const std::vector<GradientColorKey>& keys) const {
    const int rows = static_cast<int>(keys.size());
    const int columns = std::max(_nPlaneDivision, 2);
    Plane plane(rows, columns);
    auto vertices = plane.Vertices();
    std::vector<glm::vec4> colors(vertices.size());
    for (int i = 0; i < rows; ++i) {
        const float r = static_cast<float>(i) / static_cast<float>(rows - 1);
        const float amplitude = WaveAmplitude(r, false);
        for (int j = 0; j < columns; ++j) {
            auto& vertex = vertices[static_cast<size_t>(i * columns + j)];
            // The height separates the rows in depth once the mesh is turned to the camera.
            vertex.y = r;
            // Centres the gradient on zero: time 0.25 lies at -0.25 before the wave. The wave
            // scales the distance from the middle, so a key at 0.5 stays straight.
            vertex.z =
                (keys[static_cast<size_t>(i)].time - 0.5F) * WaveFactor(j, columns, r, rows, amplitude);
            colors[static_cast<size_t>(i * columns + j)] = ToVec(keys[static_cast<size_t>(i)].color);
        }
    }
    plane.SetVertices(std::move(vertices));
    if (!_isFixed) {
        plane.colors = std::move(colors);
        return plane.GenerateMesh(false, true);
    }
    // Flat colours need vertices that neighbouring bands do not share. A band has columns - 1
    // cells of two triangles, hence 6 vertices per cell; 20 columns give 114 per band.
    MeshTools::HardenEdge(plane);
    std::vector<glm::vec4> flat(static_cast<size_t>(plane.NVertex()));
    const size_t perBand = static_cast<size_t>(6 * (columns - 1));
    for (int band = 0; band < rows - 1; ++band) {
        // A band takes the key at its far side, or at its near side when reversed. Colours A and B
        // make three bands A, B, B, and reversed B, B, A.
        const auto& key = keys[static_cast<size_t>(_reverseGradient ? band : band + 1)];
        std::fill_n(flat.begin() + static_cast<std::ptrdiff_t>(band * perBand), perBand, ToVec(key.color));
    }
    plane.colors = std::move(flat);
    return plane.GenerateMesh(false, true);
}

// Vertex 0 is the centre, followed by the spokes with `rings` vertices each. Ring i uses key i +
// 1, because key 0 colours the centre.
Engine::Mesh GradientBackground::BuildRadial(const std::vector<GradientColorKey>& keys) const {
    const int count = static_cast<int>(keys.size());
    const int rings = count - 1;
    const int divisions = std::max(_nCircleDivision, 3);
    Circle circle(divisions, rings, 0.0F);
    auto vertices = circle.Vertices();
    std::vector<glm::vec4> colors(vertices.size(), ToVec(keys.front().color));
    for (int i = 0; i <= count - 2; ++i) {
        const float r = static_cast<float>(i) / static_cast<float>(count - 2);
        const float amplitude = WaveAmplitude(r, true);
        const float time = keys[static_cast<size_t>(i + 1)].time;
        for (int k = 0; k < divisions; ++k) {
            const auto index = static_cast<size_t>(1 + k * rings + i);
            const glm::vec3 direction = Vector3Tools::Normalized(vertices[index]);
            // Half the time gives a circle of diameter 1 before the wave, which the radial scale
            // relies on.
            const float reach = 0.5F * time * WaveFactor(k, divisions, r, count - 1, amplitude);
            vertices[index] = glm::vec3(direction.x * reach, r, direction.z * reach);
            colors[index] = ToVec(keys[static_cast<size_t>(i + 1)].color);
        }
    }
    circle.SetVertices(std::move(vertices));
    if (!_isFixed) {
        circle.colors = std::move(colors);
        return circle.GenerateMesh(false, true);
    }
    MeshTools::HardenEdge(circle);
    const size_t total = static_cast<size_t>(circle.NVertex());
    const size_t perBand = static_cast<size_t>(6 * divisions);
    // The centre fan and the degenerate triangles after it take the first key.
    std::vector<glm::vec4> flat(total, ToVec(keys.front().color));
    // Band 1 fills from the start of the buffer. With 32 divisions a band takes 192 vertices, so
    // band 2 starts at 192. The size test ends the loop when the next band would not fit.
    for (int band = 1; band <= count - 2 && static_cast<size_t>(band) * perBand <= total - perBand; ++band) {
        const auto& key = keys[static_cast<size_t>(_reverseGradient ? band : band + 1)];
        std::fill_n(flat.begin() + static_cast<std::ptrdiff_t>((band - 1) * perBand), perBand,
                    ToVec(key.color));
    }
    circle.colors = std::move(flat);
    return circle.GenerateMesh(false, true);
}

// Does nothing outside play mode. Without colours it warns and keeps the mesh already shown. The
// generation counter rises for each mesh built, even when there is no filter to receive it.
void GradientBackground::Generate() {
    if (!Engine::Application::Instance().IsPlaying()) {
        return;
    }
    const auto keys = GenerateColorKeys();
    if (keys.empty()) {
        Log::Warning(
            "GradientBackground has no colour. Action: give its gradient or its palette at least one colour");
        return;
    }
    std::shared_ptr<Engine::Mesh> mesh;
    if (_gradientType == GradientType::LINEAR) {
        mesh = std::make_shared<Engine::Mesh>(BuildLinear(keys));
    } else if (_gradientType == GradientType::RADIAL) {
        mesh = std::make_shared<Engine::Mesh>(BuildRadial(keys));
    } else {
        return;
    }
    ++_generations;
    if (meshFilter != nullptr) {
        meshFilter->SetSharedMesh(std::move(mesh));
    }
}

// Size of the view at the far plane, with the field of view taken vertically: 60 degrees and a far
// plane of 100 give a height of about 115.5. The camera must be set; the callers check it.
glm::vec2 GradientBackground::ViewSize() const {
    const float far = camera->farClipPlane;
    const float height = 2.0F * std::tan(glm::radians(camera->fieldOfView) / 2.0F) * far;
    return {height * camera->Aspect(), height};
}

void GradientBackground::UpdatePositionAndRotation() {
    const auto& view = camera->Owner().Transform();
    auto& transform = Owner().Transform();
    // Slightly in front of the far plane, so that the plane itself does not clip the mesh.
    transform.SetPosition(view.TransformPoint(glm::vec3(0.0F, 0.0F, camera->farClipPlane - 0.001F)));
    const glm::quat facing = LookRotation(view.Forward(), -view.Up());
    const glm::quat tilt = glm::angleAxis(glm::radians(-90.0F), glm::vec3(1, 0, 0));
    const glm::quat turn = glm::angleAxis(glm::radians(_angle), glm::vec3(0, 1, 0));
    // Applied from right to left: the mesh turns in its own plane by the angle, tilts upright,
    // then faces along the view. At angle 0 the first linear key is at the top.
    transform.SetRotation(facing * tilt * turn);
}

void GradientBackground::UpdateTransform() {
    if (_gradientType == GradientType::LINEAR) {
        UpdateLinearTransform();
    } else if (_gradientType == GradientType::RADIAL) {
        UpdateRadialTransform();
    }
}

void GradientBackground::UpdateLinearTransform() {
    if (camera == nullptr) {
        return;
    }
    UpdatePositionAndRotation();
    const glm::vec2 size = ViewSize();
    const float theta = glm::radians(_angle);
    const float c = std::abs(std::cos(theta));
    const float s = std::abs(std::sin(theta));
    // Size of the rotated box that still covers the view. For a view of 200 by 100 at 90 degrees
    // the scale is 100 by 200, so the gradient runs along the width.
    Owner().Transform().SetLocalScale({size.x * c + size.y * s, 1.0F, size.x * s + size.y * c});
}

void GradientBackground::UpdateRadialTransform() {
    if (camera == nullptr) {
        return;
    }
    UpdatePositionAndRotation();
    const glm::vec2 size = ViewSize();
    // The view's diagonal is the diameter needed, but a polygon's flat sides lie closer to the
    // centre than its corners, by cos(π/n). A 3 by 4 view with four divisions needs 5 / 0.707,
    // about 7.07. The minimum of 3 matches BuildRadial.
    const float scale = std::sqrt(size.x * size.x + size.y * size.y) /
                        std::cos(3.1415927F / static_cast<float>(std::max(_nCircleDivision, 3)));
    Owner().Transform().SetLocalScale({scale, 1.0F, scale});
}

} // namespace Quorvanel::Common
