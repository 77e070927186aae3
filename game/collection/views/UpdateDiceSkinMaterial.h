#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/match/User.h"
#include "game/matchengine/DieFaceGraphic.h"

namespace Quorvanel::Zolto {

// Dresses a die in the local player's dice skin, and again whenever the local player changes.
class UpdateDiceSkinMaterial : public Engine::Component {
public:
    Engine::WeakRef<DieFaceGraphic> diceSkinMeshRenderer;

    // The skin of `user` (the loader's default for none or an unknown one) on `die`.
    static void ApplySkin(DieFaceGraphic& die, const User& user);
    // Dresses the local player's dice on every screen with a match (their faces take this updater), so
    // they show the skin the player equips, at once.
    static void InstallOnMatchScreens();

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription localUserUpdated_;
};

} // namespace Quorvanel::Zolto
