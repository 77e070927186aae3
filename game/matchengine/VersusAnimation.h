#pragma once

#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "game/match/User.h"
#include "game/matchengine/BaseAnimation.h"
#include "game/matchengine/UserContainer.h"

namespace Quorvanel::Zolto {

// The intro that shows both players before a match with an opponent; it completes when closed.
class VersusAnimation : public BaseAnimation {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"VersusAnimation"};
    static void RegisterTemplate();

    Engine::WeakRef<UserContainer> localPlayer;
    Engine::WeakRef<UserContainer> remotePlayer;

    void Init(const User& player, const User& opponent);
    void Close();
    void Start() override;
};

} // namespace Quorvanel::Zolto
