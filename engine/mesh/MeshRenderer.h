/*
 * Stores what is needed to draw an object's mesh: a material and whether it casts shadows. The
 * material is shared and read-only here, so several renderers can hold the same one.
 */
#pragma once

#include "engine/mesh/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

enum class ShadowCastingMode { Off, On };

// Draws the mesh of the object's MeshFilter with a shared material.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<const Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<const Material> material) { _material = std::move(material); }
    ShadowCastingMode ShadowCasting() const { return _shadowCasting; }
    void SetShadowCasting(ShadowCastingMode mode) { _shadowCasting = mode; }

private:
    // Null until a material is set, so readers must check it.
    std::shared_ptr<const Material> _material;
    ShadowCastingMode _shadowCasting = ShadowCastingMode::On;
};

} // namespace Engine
