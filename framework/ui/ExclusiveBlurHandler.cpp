/*
 * Lets each blur switch its own image on or off at every update from the shared instance_, which
 * Start claims and OnDestroy releases.
 */
#include "framework/ui/ExclusiveBlurHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Quorvanel::Common {

void ExclusiveBlurHandler::Start() {
    image_ = Engine::WeakRef<Engine::Image>(Owner().GetComponent<Engine::Image>());
    if (!nonExclusive)
        instance_ = Engine::WeakRef<ExclusiveBlurHandler>(this);
    Refresh();
}

void ExclusiveBlurHandler::Update() { Refresh(); }

void ExclusiveBlurHandler::Refresh() {
    if (auto* image = image_.Get()) {
        ExclusiveBlurHandler* owner = instance_.Get();
        image->SetEnabled(owner == nullptr || owner == this);
    }
}

void ExclusiveBlurHandler::OnDestroy() {
    // A later blur may have taken over, and its claim must stay.
    if (instance_.Get() == this)
        instance_.Reset();
}

} // namespace Quorvanel::Common
