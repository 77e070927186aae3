/*
 * Polls the container's height each frame and switches the children only when it differs from the
 * last one seen.
 */
#include "game/home/screen/HomeScreenDice.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Zolto {

void HomeScreenDice::Update() {
    const auto* rect = Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
        return;
    const float height = rect->Size().y;
    // The remembered height starts at 0, so a container still at 0 leaves its children as they
    // were.
    if (height == lastHeight_)
        return;
    lastHeight_ = height;
    for (Engine::SceneObject* child : Owner().Children())
        child->SetActive(minHeightToShow <= height);
}

} // namespace Quorvanel::Zolto
