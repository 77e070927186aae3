#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

// A graphic whose mesh is made by code: OnPopulateMesh fills it, once and again after
// SetVerticesDirty or a change of the rectangle's size.
class CustomMeshGraphic : public MaskableGraphic {
public:
    SpritePtr texture;

    void SetVerticesDirty() override { dirty_ = true; }
    void Draw(const DrawContext& context) const override;
    const VertexHelper& Mesh() const;

protected:
    virtual void OnPopulateMesh(VertexHelper& vh) const = 0;

private:
    mutable VertexHelper mesh_;
    mutable bool dirty_ = true;
    mutable glm::vec2 builtSize_{-1.0f};
};

} // namespace Engine
