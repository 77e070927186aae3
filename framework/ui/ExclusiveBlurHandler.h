#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Engine {
class Image;
}

namespace Quorvanel::Common {

// Keeps one full-screen blur visible: the exclusive blur started last hides every other blur (exclusive
// or not) until it is destroyed; then every remaining blur shows again (no earlier one is re-appointed).
class ExclusiveBlurHandler : public Engine::Component {
public:
    // A non-exclusive blur never takes the screen; it only hides while an exclusive one owns it.
    bool nonExclusive = false;

    static ExclusiveBlurHandler* Current() { return instance_.Get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    Engine::WeakRef<Engine::Image> image_;
    static inline Engine::WeakRef<ExclusiveBlurHandler> instance_;
};

} // namespace Quorvanel::Common
