/*
 * Shrinks a rect that exceeds its caps, one axis per layout callback, while registered with the
 * layout rebuilder from Awake to OnDestroy.
 */
#include "framework/widgets/MaxSizeUIElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Common {

void MaxSizeUIElement::Awake() { Engine::LayoutRebuilder::Register(this); }

void MaxSizeUIElement::OnDestroy() { Engine::LayoutRebuilder::Unregister(this); }

// Only a width above the cap is changed: with a cap of 300, 420 becomes 300 and sets the flag,
// while 300 leaves it clear.
void MaxSizeUIElement::SetLayoutHorizontal() {
    auto* rect = GetComponent<Engine::RectTransform>();
    _drivesWidth = false;
    if (rect != nullptr && useMaxWidth && rect->Size().x > maxWidth) {
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, maxWidth);
        _drivesWidth = true;
    }
}

void MaxSizeUIElement::SetLayoutVertical() {
    auto* rect = GetComponent<Engine::RectTransform>();
    _drivesHeight = false;
    if (rect != nullptr && useMaxHeight && rect->Size().y > maxHeight) {
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, maxHeight);
        _drivesHeight = true;
    }
}

} // namespace Quorvanel::Common
