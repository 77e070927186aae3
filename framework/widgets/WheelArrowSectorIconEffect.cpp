/*
 * Tints and scales the wheel's sectors by how closely the arrow points at them. Update does
 * nothing until the arrow has turned enough, then records the sectors' starting colours once and
 * recomputes each sector from its angle to the arrow. Tints start from the recorded colours, not
 * the current ones, so they don't build up over frames. Reset drops the record, and the next
 * Initialize takes a new one.
 */
#include "framework/widgets/WheelArrowSectorIconEffect.h"

#include "engine/scene/SceneObject.h"
#include "framework/math/ColorTools.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

namespace {

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // acos in its domain. Angles under about 0.16 degrees count as 0.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0F);
    return d > 0.999999F ? 0.0F : glm::degrees(2.0F * std::acos(d));
}

glm::vec4 ToVec(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

void WheelArrowSectorIconEffect::Update() {
    if (arrow == nullptr) {
        return;
    }
    const glm::quat rotation = arrow->LocalRotation();
    // The cached rotation changes only after an update, so slow turns add up until they pass the
    // threshold.
    if (glm::dot(rotation, cachedRotation) > 0.999999F) {
        return;
    }
    Initialize();
    UpdateSectors();
    cachedRotation = rotation;
}

void WheelArrowSectorIconEffect::Initialize() {
    if (_state != InitializationState::None) {
        return;
    }
    _state = InitializationState::IsInitializing;
    sectorIndexesToInitialColors.clear();
    if (wheel != nullptr) {
        for (const auto& sector : wheel->allSectors) {
            // White fills the slot of a missing sector, so the colours keep the wheel's indexes.
            sectorIndexesToInitialColors.push_back(sector ? sector->color : Engine::Color::White());
        }
    }
    UpdateSectors();
    _state = InitializationState::Initialized;
}

void WheelArrowSectorIconEffect::Reset() {
    sectorIndexesToInitialColors.clear();
    _state = InitializationState::None;
}

void WheelArrowSectorIconEffect::UpdateSectors() {
    if (wheel == nullptr || arrow == nullptr || wheel->NSector() == 0 || !wheel->allSectors.front()) {
        return;
    }
    const float h = wheel->allSectors.front()->Angle() / 2.0F;
    const float near = h * scaleFromSectorArea.Min();
    const float far = h * scaleFromSectorArea.Max();
    const glm::quat arrowRotation = arrow->LocalRotation();
    for (size_t i = 0; i < wheel->allSectors.size(); ++i) {
        auto* sector = wheel->allSectors[i].Get();
        if (sector == nullptr) {
            continue;
        }
        const float d = AngleBetween(sector->Owner().Transform().LocalRotation(), arrowRotation);
        // Runs from 1 at near or closer to 0 at far or beyond. With 45 degree sectors and a range
        // of 1 to 2, near is 22.5 and far 45, so 33.75 gives 0.5. Equal bounds would divide by
        // zero.
        const float t = near == far ? 0.0F : std::clamp((d - far) / (near - far), 0.0F, 1.0F);
        // A sector added after the recording has no starting colour, so it is scaled but not
        // tinted.
        if (i < sectorIndexesToInitialColors.size()) {
            const glm::vec4 recorded = ToVec(sectorIndexesToInitialColors[i]);
            const glm::vec4 tinted =
                ColorTools::RemapClampedWithCurve(t, 0.0F, 1.0F, recorded, ToVec(selectColor), colorCurve);
            sector->color = Engine::Color(tinted.r, tinted.g, tinted.b, tinted.a);
            sector->SetVerticesDirty();
        }
        if (sector->Owner().ChildCount() > 0) {
            // The curve's result isn't clamped, so a curve that goes above 1 scales past the
            // maximum.
            const float scale = scaleRange.Min() + (scaleRange.Max() - scaleRange.Min()) * scaleCurve(t);
            sector->Owner().GetChild(0)->Transform().SetLocalScale(glm::vec3(scale));
        }
    }
}

} // namespace Quorvanel::Common
