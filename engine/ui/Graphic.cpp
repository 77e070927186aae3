/*
 * Supplies what concrete graphics share: hit testing, colour, alpha fades, animation by property
 * name and the output of draw commands. A Draw override gets its colour from EffectiveColor, then
 * hands geometry to AddQuad or AddMesh, which append it to the context's list with the clip and
 * the graphic itself. Fades change tint and leave color alone, so the two combine only when
 * drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIColorEffect.h"
#include "engine/ui/UIGradient.h"

#include <cmath>

namespace Engine {

RectTransform* Graphic::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
    auto* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The address of tint identifies the tween, so a new fade replaces a running one instead of
    // competing for the same alpha. The tween's lambdas hold a raw this, hence the link to the
    // component below.
    Tweens::Kill(&tint);
    if (duration <= 0.0f) {
        tint.a = alpha;
        return;
    }
    auto tween =
        Tweens::To<float>([this] { return tint.a; }, [this](const float& a) { tint.a = a; }, alpha, duration);
    tween->SetTarget(&tint).SetUpdate(ignoreTimeScale).SetEase(Ease::Linear);
    Tweens::Link(*tween, this);
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    const auto* rect = GetRectTransform();
    if (!rect || !RectTransform::RectangleContainsScreenPoint(*rect, screenPoint))
        return false;
    // The filter interface is not a Component, so all components are listed and cast. One enabled
    // filter that refuses the point is enough to reject the hit.
    for (Component* component : Owner().GetComponents<Component>()) {
        if (!component->Enabled())
            continue;
        if (auto* filter = ComponentCast<ICanvasRaycastFilter>(component)) {
            if (!filter->IsRaycastLocationValid(screenPoint))
                return false;
        }
    }
    return true;
}

Color Graphic::EffectiveColor(const DrawContext& context) const {
    Color c = color * tint;
    if (const auto* effect = Owner().GetComponent<UIColorEffect>(); effect && effect->Enabled())
        c = effect->Apply(c);
    c.a *= context.alpha;
    return c;
}

void Graphic::AddQuad(const DrawContext& context, const UIRect& r, const Color& c, float radius,
                      const SpritePtr& sprite, UIRect uv, std::vector<GradientStop> gradient) const {
    if (!context.list || c.a <= 0.0f)
        return;
    const glm::mat3& m = context.localToWorld;
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    QuadCommand quad;
    quad.corners = {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
                    at(r.xMax(), r.yMin())};
    quad.color = c;
    quad.cornerRadius = radius * context.scale;
    quad.sprite = sprite;
    quad.uv = uv;
    quad.gradient = std::move(gradient);
    // glm indexes by column first: m[0][1] and m[1][0] are the rotation or skew terms. Mirrored
    // axes have a negative scale and do not count as aligned either.
    quad.axisAligned =
        std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f && m[0][0] > 0.0f && m[1][1] > 0.0f;
    PushCommand(*context.list, std::move(quad), context.clip, this);
}

std::vector<GradientStop> Graphic::GradientOver(const UIRect& whole, const UIRect& part) const {
    const auto* effect = Owner().GetComponent<UIGradient>();
    if (!effect || !effect->Enabled() || whole.height <= 0.0f || part.height <= 0.0f)
        return {};
    // times of the whole rectangle, 0 at its top; the part's own run from its top to its bottom
    const float top = (whole.yMax() - part.yMax()) / whole.height;
    // For a whole from y 0 to 100 and a part from 25 to 75, top is 0.25 and bottom 0.75; a key at
    // 0.4 lands at (0.4 - 0.25) / 0.5 = 0.3 of the part. Keys exactly on an end are skipped, since
    // both ends get their own stop.
    const float bottom = (whole.yMax() - part.yMin()) / whole.height;
    std::vector<GradientStop> stops{{0.0f, effect->Evaluate(top)}};
    for (float time : effect->KeyTimes())
        if (time > top && time < bottom)
            stops.push_back({(time - top) / (bottom - top), effect->Evaluate(time)});
    stops.push_back({1.0f, effect->Evaluate(bottom)});
    return stops;
}

// The context's matrix and alpha are not applied here: vertices must arrive already transformed
// and coloured.
void Graphic::AddMesh(const DrawContext& context, MeshCommand mesh) const {
    if (!context.list || mesh.indices.empty())
        return;
    PushCommand(*context.list, std::move(mesh), context.clip, this);
}

bool Graphic::SetAnimatedProperty(std::string_view property, float value) {
    if (property == "color.r")
        color.r = value;
    else if (property == "color.g")
        color.g = value;
    else if (property == "color.b")
        color.b = value;
    else if (property == "color.a")
        color.a = value;
    else
        return false;
    return true;
}

bool Graphic::TryGetAnimatedProperty(std::string_view property, float& value) const {
    if (property == "color.r")
        value = color.r;
    else if (property == "color.g")
        value = color.g;
    else if (property == "color.b")
        value = color.b;
    else if (property == "color.a")
        value = color.a;
    else
        return false;
    return true;
}

} // namespace Engine
