#pragma once

#include "engine/core/Event.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/scene/Component.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Color.h"
#include "framework/geometry/ColorPalette.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace Quorvanel::Common {

enum class GradientType { LINEAR = 0, RADIAL = 1 };

// One key of a colour gradient.
struct GradientColorKey {
    Engine::Color color;
    float time = 0.0F;
};

// The backdrop behind everything a camera sees: a coloured mesh just inside the far plane, facing
// the camera and covering its view; linear bands across a plane or rings of a disc, blended or
// flat, whose borders wave along Perlin noise. Colours come from the gradient or the palette.
class GradientBackground : public Engine::Component {
public:
    Engine::Camera* camera = nullptr;
    std::vector<GradientColorKey> gradient;
    std::shared_ptr<ColorPalette> colorPalette;
    GradientType _gradientType = GradientType::LINEAR;
    bool _reverseGradient = false;
    bool _useColorPalette = false;
    bool _isFixed = false;
    float _angle = 0.0F;
    int _nCircleDivision = 12;
    int _nPlaneDivision = 12;
    float strength = 1.0F;
    float offset = 0.0F;
    float distanceCoeff = 0.0F;
    int nWave = 6;
    int seed = 1337;
    Engine::MeshFilter* meshFilter = nullptr;

    int NCircleDivision() const { return _nCircleDivision; }
    void SetNCircleDivision(int value);
    float Angle() const { return _angle; }
    void SetAngle(float value);
    GradientType GetGradientType() const { return _gradientType; }
    void SetGradientType(GradientType value);
    bool ReverseGradient() const { return _reverseGradient; }
    void SetReverseGradient(bool value);
    bool IsFixed() const { return _isFixed; }
    void SetIsFixed(bool value);
    bool UseColorPalette() const { return _useColorPalette; }
    // Starts using the palette (and listening to it while enabled).
    void SetColorPalette(std::shared_ptr<ColorPalette> palette);

    void Generate();
    void UpdateTransform();
    void UpdateLinearTransform();
    void UpdateRadialTransform();
    // L = n + 2 keys: the first and last colours are repeated at times 0 and 1.
    std::vector<GradientColorKey> GenerateColorKeys() const;
    // How many times the mesh was built.
    int GenerationCount() const { return _generations; }

    void Awake() override;
    void LateUpdate() override { UpdateTransform(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T>
    void Change(T& field, T value);
    float WaveAmplitude(float ratio, bool radial) const;
    float WaveFactor(int column, int columns, float ratio, int bands, float amplitude) const;
    Engine::Mesh BuildLinear(const std::vector<GradientColorKey>& keys) const;
    Engine::Mesh BuildRadial(const std::vector<GradientColorKey>& keys) const;
    void UpdatePositionAndRotation();
    // Height and width of the view at the far plane.
    glm::vec2 ViewSize() const;

    Engine::Subscription _paletteSubscription;
    std::shared_ptr<ColorPalette> _subscribedPalette;
    int _generations = 0;
};

} // namespace Quorvanel::Common
