#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Engine {
class ClipPlayer;
}

namespace Quorvanel::Common {

// The spinner of a page or view whose content is loading.
class LoadingAnimation : public Engine::Component {
public:
    Engine::AnimationClipPtr animationClip;

    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    Engine::ClipPlayer* Player();

    Engine::WeakRef<Engine::ClipPlayer> clipPlayer_;
};

} // namespace Quorvanel::Common
