#pragma once

#include "engine/ui/CustomMeshGraphic.h"
#include "engine/ui/Sprite.h"

namespace Quorvanel::Common {

// One sector of an annulus, centred on its pivot: drawn with segments of at most maxSegment of
// outer arc, and hit only inside the sector.
class UIAnnulusSector : public Engine::CustomMeshGraphic {
public:
    const Engine::SpritePtr& ActiveSprite() const { return texture; }
    void SetActiveSprite(Engine::SpritePtr sprite);
    float Angle() const { return _angle; }
    void SetAngle(float degrees);
    float AngleOffset() const { return _angleOffset; }
    void SetAngleOffset(float degrees);
    float MaxSegment() const { return _maxSegment; }
    void SetMaxSegment(float length);
    float InnerOffset() const { return _innerOffset; }
    void SetInnerOffset(float radius);
    float UvInnerFactor() const { return _uvInnerFactor; }
    void SetUvInnerFactor(float factor);

    bool Raycast(glm::vec2 screenPoint) const override;
    // The mesh as the engine asks for it (local units, centred on the pivot).
    void PopulateMesh(Engine::VertexHelper& vh) const { OnPopulateMesh(vh); }

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) const override;

private:
    template <typename T>
    void Change(T& field, T value);

    float _angle = 10.0F;
    float _angleOffset = 0.0F;
    float _maxSegment = 60.0F;
    float _innerOffset = 0.0F;
    float _uvInnerFactor = 1.0F;
};

} // namespace Quorvanel::Common
