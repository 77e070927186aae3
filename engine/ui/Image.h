#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementInterfaces.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Unmask.h"

#include <vector>

namespace Engine {

class DropShadow;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite or a plain (optionally rounded) rectangle; filled images show a fillAmount share.
class Image : public MaskableGraphic, public ILayoutElement {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0; // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1
                        // right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0.0f; // UI units; drawn as a rounded rectangle
    float alphaHitTestMinimumThreshold = 0.0f;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    void SetNativeSize();

    void Draw(const DrawContext& context) const override;

    float PreferredWidth() const override { return sprite ? sprite->Size().x : 0.0f; }
    float PreferredHeight() const override { return sprite ? sprite->Size().y : 0.0f; }

    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool TryGetAnimatedProperty(std::string_view property, float& value) const override;

private:
    void DrawShadow(const DrawContext& context, const UIRect& rect, const DropShadow& shadow) const;
    void DrawWithHoles(const DrawContext& context, const UIRect& rect, const Color& color,
                       const std::vector<Unmask::Hole>& holes) const;
    // The image's part in the rounded corners of a hole (screen space): what lies outside the corner's
    // quarter disc, in rows of one pixel, within `world` and outside the other holes.
    void FillRoundedCorners(const DrawContext& screen, const Unmask::Hole& hole, const UIRect& world,
                            const Color& color, const std::vector<Unmask::Hole>& holes) const;
    void DrawRadial(const DrawContext& context, const UIRect& rect, const Color& color) const;

    float fillAmount_ = 1.0f;
};

} // namespace Engine
