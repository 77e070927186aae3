/*
 * Keeps a ring of sectors whose order in allSectors is also their order around the centre: the
 * sector at index i is turned by i steps.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/widgets/UIAnnulusSector.h"

#include <vector>

namespace Quorvanel::Common {

// A wheel of n equal sectors around its centre, copied from a sector template.
class UIAnnulusSectorWheel : public Engine::Component {
public:
    // Counts slots, including any whose sector has been destroyed.
    int NSector() const { return static_cast<int>(allSectors.size()); }
    void SetNSector(int count);
    const ObjectTemplatePtr& Prefab() const { return _prefab; }
    void SetPrefab(ObjectTemplatePtr prefab);
    float InnerOffset() const { return _innerOffset; }
    void SetInnerOffset(float radius);

    int GetIndexOf(const UIAnnulusSector* sector) const;
    UIAnnulusSector* GetSectorAt(int index) const;
    // Applies the count, angles, inner radius and rotations together; a negative count is taken as
    // 0.
    void UpdateAllSectors(int newNSector);

    std::vector<Engine::WeakRef<UIAnnulusSector>> allSectors;

private:
    ObjectTemplatePtr _prefab;
    float _innerOffset = 0.0F;
};

} // namespace Quorvanel::Common
