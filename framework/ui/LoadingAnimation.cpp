/*
 * Plays one clip through a ClipPlayer on the same object, found or added when first needed and
 * then held by a weak reference.
 */
#include "framework/ui/LoadingAnimation.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

Engine::ClipPlayer* LoadingAnimation::Player() {
    if (!clipPlayer_)
        clipPlayer_ = Engine::WeakRef<Engine::ClipPlayer>(Owner().GetOrAddComponent<Engine::ClipPlayer>());
    return clipPlayer_.Get();
}

void LoadingAnimation::Play() {
    if (animationClip)
        Player()->Play(animationClip);
}

void LoadingAnimation::Stop() { Player()->Stop(); }

// Asking never creates a player; without one the answer is false.
bool LoadingAnimation::IsPlaying() const { return clipPlayer_ && clipPlayer_.Get()->IsPlaying(); }

} // namespace Quorvanel::Common
