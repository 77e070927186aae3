#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/User.h"
#include "game/matchengine/BaseAnimation.h"

namespace Quorvanel::Zolto {

// The intro that shows both players before a match with an opponent; it completes when closed.
class VersusAnimation : public BaseAnimation {
public:
    static constexpr const char* TEMPLATE_PATH = "VersusAnimation";
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Text> playerName;
    Engine::WeakRef<Engine::Text> opponentName;
    Engine::WeakRef<Engine::Image> playerAvatar;
    Engine::WeakRef<Engine::Image> opponentAvatar;

    void Init(const User& player, const User& opponent);
    void Close();
    void Start() override;
};

} // namespace Quorvanel::Zolto
