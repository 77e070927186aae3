/*
 * Draws a sprite or plain rectangle as quads or, for radial fills, as a triangle fan. Draw fits
 * the rectangle to the sprite's aspect, adds the shadow, then chooses by type and fill amount: a
 * whole quad, a grid that leaves holes open, a cut strip or the fan. The later steps rely on
 * fillAmount_ staying within 0 to 1, which SetFillAmount ensures. The hole code works in screen
 * space, the other quads in local space.
 */
#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Unmask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (!rect || !sprite)
        return;
    // Both anchors are brought to one point so that the size delta alone gives the size, with no
    // stretch from the parent.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(sprite->Size());
}

void Image::Draw(const DrawContext& context) const {
    const auto* rectTransform = GetRectTransform();
    if (!rectTransform)
        return;
    UIRect rect = rectTransform->Rect();
    const Color c = EffectiveColor(context);
    if (preserveAspect && sprite && sprite->Size().x > 0 && sprite->Size().y > 0) {
        const float aspect = sprite->Size().x / sprite->Size().y;
        // A 200 by 100 rectangle with a square sprite has ratio 2 against aspect 1, so the width
        // shrinks to 100 and x moves by 50 to stay centred. A relatively taller rectangle loses
        // height instead.
        if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
            const float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            const float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    // Added before the image so that it precedes it in the draw list. It covers the full fitted
    // rectangle, whatever the fill amount.
    if (const auto* shadow = Owner().GetComponent<DropShadow>(); shadow && shadow->Enabled())
        DrawShadow(context, rect, *shadow);
    if (type != ImageType::Filled || fillAmount_ >= 1.0f) {
        const auto holes = Unmask::HolesOf(Owner());
        if (holes.empty())
            AddQuad(context, rect, c, cornerRadius, sprite, {0, 0, 1, 1}, GradientOver(rect, rect));
        else
            DrawWithHoles(context, rect, c, holes);
        if (const auto* shine = Owner().GetComponent<ShineEffect>(); shine && shine->IsPlaying()) {
            const float band = rect.width * shine->width;
            // Location 0 puts the band just left of the rectangle and 1 just right of it. With
            // width 200 and a band of 50, location 0.5 starts it at 75 from the left edge, which
            // is centred. The intersection trims what sticks out.
            UIRect light{rect.xMin() - band + (rect.width + band) * shine->location, rect.yMin(), band,
                         rect.height};
            light = light.Intersect(rect);
            if (light.width > 0.0f)
                AddQuad(context, light, Color::White().WithAlpha(0.35f * shine->brightness * c.a), 0.0f,
                        nullptr);
        }
        return;
    }
    if (fillAmount_ <= 0.0f)
        return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const bool fromEnd = fillOrigin == 1;
        UIRect part = rect;
        UIRect uv{0, 0, 1, 1};
        // The texture range is cut by the same share as the rectangle, so the sprite is revealed
        // rather than squeezed. At width 200 and fill 0.25 from the end, the part starts at 150
        // and uv.x at 0.75.
        if (horizontal) {
            part.width = rect.width * fillAmount_;
            uv.width = fillAmount_;
            if (fromEnd) {
                part.x = rect.xMax() - part.width;
                uv.x = 1.0f - fillAmount_;
            }
        } else {
            part.height = rect.height * fillAmount_;
            uv.height = fillAmount_;
            if (fromEnd) {
                part.y = rect.yMax() - part.height;
                uv.y = 1.0f - fillAmount_;
            }
        }
        // The radius is held to half the shorter side of a thin strip. The gradient is given the
        // whole rectangle, so its colours stay in place while the fill changes.
        AddQuad(context, part, c, std::min(cornerRadius, std::min(part.width, part.height) * 0.5f), sprite,
                uv, GradientOver(rect, part));
        return;
    }
    DrawRadial(context, rect, c);
}

void Image::DrawShadow(const DrawContext& context, const UIRect& rect, const DropShadow& shadow) const {
    const float angle = glm::radians(shadow.OffsetAngle());
    const glm::vec2 offset = glm::vec2(std::cos(angle), std::sin(angle)) * shadow.OffsetDistance();
    Color c = shadow.EffectColor();
    c.a *= context.alpha * color.a;
    // a few growing, fading layers stand in for the blur
    const int layers = std::max(1, static_cast<int>(std::ceil(shadow.Size() / 4.0f)));
    // Largest layer first, each with an equal share of the alpha. Size 10 with spread 0 gives 3
    // layers growing by 10, 6.7 and 3.3; size 0 still gives one, grown by the spread alone.
    for (int i = layers; i >= 1; --i) {
        const float grow =
            shadow.Spread() + shadow.Size() * static_cast<float>(i) / static_cast<float>(layers);
        UIRect r{rect.x + offset.x - grow, rect.y + offset.y - grow, rect.width + 2 * grow,
                 rect.height + 2 * grow};
        AddQuad(context, r, c.WithAlpha(c.a / static_cast<float>(layers)), cornerRadius + grow, nullptr);
    }
}

void Image::DrawWithHoles(const DrawContext& context, const UIRect& localRect, const Color& c,
                          const std::vector<Unmask::Hole>& holes) const {
    // screen space: the overlay less the holes, as a grid of rectangles
    const glm::mat3& m = context.localToWorld;
    const glm::vec2 a(m * glm::vec3(localRect.min(), 1.0f));
    const glm::vec2 b(m * glm::vec3(localRect.max(), 1.0f));
    // Taking min and max restores the corner order when the transform mirrors an axis.
    const UIRect world =
        UIRect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    std::vector<float> xs{world.xMin(), world.xMax()}, ys{world.yMin(), world.yMax()};
    for (const Unmask::Hole& hole : holes) {
        const UIRect h = hole.rect.Intersect(world);
        xs.insert(xs.end(), {h.xMin(), h.xMax()});
        ys.insert(ys.end(), {h.yMin(), h.yMax()});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Shared edges would otherwise make cells of zero width. One hole well inside leaves four
    // lines each way, so nine cells of which eight are drawn.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    DrawContext screen = context;
    // The cells are already in screen coordinates, so the transform must not be applied again.
    screen.localToWorld = glm::mat3(1.0f);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // Every hole edge within the image is a grid line, so a cell lies wholly inside or
            // outside each hole and testing its centre is enough.
            const glm::vec2 centre((xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f);
            const bool inHole = std::any_of(holes.begin(), holes.end(),
                                            [&](const Unmask::Hole& h) { return h.rect.Contains(centre); });
            if (!inHole)
                AddQuad(screen, UIRect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), c, 0.0f, nullptr);
        }
    }
    for (const Unmask::Hole& hole : holes) {
        if (hole.cornerRadius >= 0.5f)
            FillRoundedCorners(screen, hole, world, c, holes);
    }
}

void Image::FillRoundedCorners(const DrawContext& screen, const Unmask::Hole& hole, const UIRect& world,
                               const Color& c, const std::vector<Unmask::Hole>& holes) const {
    const UIRect& box = hole.rect;
    // Capped at half the shorter side, so the arcs of neighbouring corners cannot overlap.
    const float r = std::min(hole.cornerRadius, 0.5f * std::min(box.width, box.height));
    const int rows = static_cast<int>(std::ceil(r));
    for (const glm::vec2 side : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const glm::vec2 corner(side.x < 0 ? box.xMin() : box.xMax(), side.y < 0 ? box.yMin() : box.yMax());
        for (int row = 0; row < rows; ++row) {
            // a row of one pixel from the hole's edge inwards; the image covers it from the side to the arc
            const float near = static_cast<float>(row), far = std::min(static_cast<float>(row + 1), r);
            // Distance from the arc's centre to the middle of the row, from which the circle
            // equation gives the strip's width. For r = 10, row 0 has distance 9.5 and cover 10 -
            // sqrt(9.75), about 6.9; row 9 has almost none.
            const float fromCentre = r - (near + far) * 0.5f;
            const float cover = r - std::sqrt(std::max(0.0f, r * r - fromCentre * fromCentre));
            if (cover <= 0.0f)
                continue;
            const glm::vec2 p(corner.x, corner.y - side.y * near);
            const glm::vec2 q(corner.x - side.x * cover, corner.y - side.y * far);
            const UIRect part =
                UIRect::MinMax(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y))
                    .Intersect(world);
            // The address comparison excludes this hole, so it must be an element of holes and not
            // a copy. Strips centred in another hole stay open.
            const bool elsewhereAHole = std::any_of(holes.begin(), holes.end(), [&](const Unmask::Hole& h) {
                return &h != &hole && h.rect.Contains(part.center());
            });
            if (part.width > 0.0f && part.height > 0.0f && !elsewhereAHole)
                AddQuad(screen, part, c, 0.0f, nullptr);
        }
    }
}

void Image::DrawRadial(const DrawContext& context, const UIRect& rect, const Color& c) const {
    // a fan from the centre over fillAmount of a turn, starting at the origin side
    static constexpr float Pi = std::numbers::pi_v<float>;
    const float startAngles[4] = {-Pi / 2.0f, 0.0f, Pi / 2.0f, Pi};
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, hence the negative sign for clockwise. Origin 2 with fill
    // 0.25 clockwise runs from the top to the right side, in 16 segments.
    const float sweep = 2.0f * Pi * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    const int segments = std::max(2, static_cast<int>(std::ceil(64.0f * fillAmount_)));
    const glm::vec2 centre = rect.center();
    const glm::vec2 half = rect.size() * 0.5f;
    MeshCommand mesh;
    mesh.sprite = sprite;
    const glm::mat3& m = context.localToWorld;
    auto vertex = [&](glm::vec2 local) {
        const glm::vec2 uv = (local - rect.min()) / glm::max(rect.size(), glm::vec2(1e-6f));
        mesh.vertices.push_back({glm::vec2(m * glm::vec3(local, 1.0f)), c, uv});
    };
    // The centre has to be vertex 0, because every triangle below starts from it.
    vertex(centre);
    // a disc (rounded as far as it goes) fills its own round shape; any other rectangle fills to its
    // corners
    const bool round = cornerRadius > 0.0f && cornerRadius >= std::min(half.x, half.y) - 0.5f;
    for (int i = 0; i <= segments; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 dir(std::cos(a), std::sin(a));
        if (round) {
            vertex(centre + dir * half);
            continue;
        }
        // the direction projected on the rectangle's border
        const float k = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
        // At 45 degrees both parts of dir are about 0.707, so k is about 1.414 and the point lands
        // on the corner. A unit vector never has both parts zero, so the division holds.
        vertex(centre + dir * k * half);
    }
    // The loop above added segments + 1 rim points at indices 1 to segments + 1, so i + 1 stays in
    // range.
    for (int i = 1; i <= segments; ++i) {
        mesh.indices.push_back(0);
        mesh.indices.push_back(static_cast<std::uint32_t>(i));
        mesh.indices.push_back(static_cast<std::uint32_t>(i + 1));
    }
    AddMesh(context, std::move(mesh));
}

bool Image::SetAnimatedProperty(std::string_view property, float value) {
    if (property == "fillAmount") {
        // Goes through the setter so that animated values are clamped too.
        SetFillAmount(value);
        return true;
    }
    return Graphic::SetAnimatedProperty(property, value);
}

bool Image::TryGetAnimatedProperty(std::string_view property, float& value) const {
    if (property == "fillAmount") {
        value = fillAmount_;
        return true;
    }
    return Graphic::TryGetAnimatedProperty(property, value);
}

} // namespace Engine
