#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
class ScrollRect;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

// Sits beside a vertical list inside a home page: a drag that starts more sideways than upright goes to
// the parent scroll view (the home's pager) for the whole gesture, and the list stays still; any other
// drag scrolls the list as usual.
class NestedScrollConflictHandler : public Engine::Component,
                                    public Engine::IBeginDragHandler,
                                    public Engine::IDragHandler,
                                    public Engine::IEndDragHandler {
public:
    // The object whose drag handlers take the sideways drags.
    Engine::WeakRef<Engine::SceneObject> parentScrollRect;

    // Gives every vertical-only list under root (inactive ones too) a handler passing to parent.
    static void AttachUnder(Engine::SceneObject& root, Engine::SceneObject* parent);

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void OnDisable() override;

private:
    Engine::ScrollRect* List() const;
    void GiveTheListBack();

    bool passing_ = false;
};

} // namespace Quorvanel::Zolto
