/*
 * Puts its rect on the middle line of a parent sector whenever layout runs. Awake and OnDestroy
 * pair its registration with the layout rebuilder. Both layout passes call Place, which sets
 * absolute values, so the second pass changes nothing.
 */
#include "framework/widgets/UISectorLayoutElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/tools/Log.h"
#include "framework/widgets/UIAnnulusSector.h"

#include <cmath>

namespace Quorvanel::Common {

void UISectorLayoutElement::Awake() { Engine::LayoutRebuilder::Register(this); }

void UISectorLayoutElement::OnDestroy() { Engine::LayoutRebuilder::Unregister(this); }

void UISectorLayoutElement::Place() {
    auto* sector = GetComponentInParent<UIAnnulusSector>(true);
    if (sector == nullptr) {
        Log::Exception("Parent should have an UIAnnulusSector Component");
        return;
    }
    auto* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const float radians = glm::radians(sector->AngleOffset());
    // Centre anchors make the position below an offset from the parent's centre: 90 degrees and a
    // distance of 50 give (0, 50).
    rect->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect->SetPivot({0.5F, rect->Pivot().y});
    rect->SetAnchoredPosition(distFromCenter * glm::vec2(std::cos(radians), std::sin(radians)));
}

} // namespace Quorvanel::Common
