/*
 * Grows or shrinks a ring of sector objects and lays it out again. The count, template and inner
 * radius setters lead to UpdateAllSectors, which removes surplus sectors, copies the template for
 * the missing ones, then gives each living sector an equal angle and its own rotation. The length
 * of allSectors is the only record of the count. Its references are weak, so a slot can outlive
 * its sector and read as null.
 */
#include "framework/widgets/UIAnnulusSectorWheel.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace Quorvanel::Common {

void UIAnnulusSectorWheel::SetNSector(int count) {
    if (count < 0) {
        throw Engine::ArgumentOutOfRangeException("Cannot be less than 0 (Parameter 'NSector')");
    }
    UpdateAllSectors(count);
}

void UIAnnulusSectorWheel::SetPrefab(ObjectTemplatePtr prefab) {
    if (!prefab) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'Prefab')");
    }
    _prefab = std::move(prefab);
    UpdateAllSectors(NSector());
}

void UIAnnulusSectorWheel::SetInnerOffset(float radius) {
    if (radius != _innerOffset) {
        _innerOffset = radius;
        UpdateAllSectors(NSector());
    }
}

int UIAnnulusSectorWheel::GetIndexOf(const UIAnnulusSector* sector) const {
    for (size_t i = 0; i < allSectors.size(); ++i) {
        if (allSectors[i].Get() == sector) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An index outside 0..NSector() - 1 throws, but a valid one can still return null if its sector
// was destroyed elsewhere.
UIAnnulusSector* UIAnnulusSectorWheel::GetSectorAt(int index) const {
    if (index < 0 || index >= NSector()) {
        throw Engine::ArgumentOutOfRangeException(
            fmt::format("No sector {} on a wheel of {}", index, NSector()));
    }
    return allSectors[static_cast<size_t>(index)].Get();
}

void UIAnnulusSectorWheel::UpdateAllSectors(int newNSector) {
    const auto count = static_cast<size_t>(std::max(newNSector, 0));
    // Removes from the back, so the sectors that stay keep their indexes.
    while (allSectors.size() > count) {
        if (auto* sector = allSectors.back().Get()) {
            Engine::SceneObject::Destroy(&sector->Owner());
        }
        allSectors.pop_back();
    }
    auto* wheelRect = GetComponent<Engine::RectTransform>();
    while (allSectors.size() < count) {
        if (!_prefab) {
            throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'Prefab')");
        }
        auto* copy = _prefab->Instantiate(&Owner(), false);
        auto* sector = copy->GetComponent<UIAnnulusSector>();
        if (sector == nullptr) {
            // The unusable copy is already a child of the wheel, so it is removed before the
            // throw.
            Engine::SceneObject::DestroyImmediate(copy);
            throw Engine::InvalidOperationException("The wheel's template has no UIAnnulusSector");
        }
        if (auto* rect = copy->GetComponent<Engine::RectTransform>();
            rect != nullptr && wheelRect != nullptr) {
            // A sector takes its outer radius from its own rect, so the copy needs the wheel's
            // size to fill it.
            rect->SetSizeDelta(wheelRect->Size());
        }
        // Later sectors are drawn below earlier ones.
        copy->SetAsFirstSibling();
        allSectors.emplace_back(sector);
    }
    // Eight sectors get 45 degrees each, and sector 2 is turned by 90. An empty wheel skips the
    // division by zero.
    const float step = count == 0 ? 0.0F : 360.0F / static_cast<float>(count);
    // Covers old sectors as well as new ones, because a new count changes the angle and rotation
    // of each.
    for (size_t i = 0; i < count; ++i) {
        auto* sector = allSectors[i].Get();
        if (sector == nullptr) {
            continue;
        }
        sector->SetAngle(step);
        sector->SetInnerOffset(_innerOffset);
        auto& transform = sector->Owner().Transform();
        transform.SetLocalPosition(glm::vec3(0.0F));
        if (auto* rect = sector->GetRectTransform()) {
            rect->SetAnchoredPosition({0, 0});
        }
        // Turns the whole object rather than setting the sector's angle offset, so its children
        // turn with it.
        transform.SetLocalRotation(
            glm::angleAxis(glm::radians(static_cast<float>(i) * step), glm::vec3(0, 0, 1)));
        sector->Owner().SetName(fmt::format("{0} ({1})", "UIAnnulusSector", i));
    }
}

} // namespace Quorvanel::Common
