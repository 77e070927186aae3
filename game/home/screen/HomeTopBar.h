#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Quorvanel::Zolto {

// The player's strip at the top of the home screen: avatar, name, level with its XP bar, coins and extra
// rolls. It redraws when one of the values changes.
class HomeTopBar : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> avatar;
    Engine::WeakRef<Engine::Text> playerName;
    Engine::WeakRef<Engine::Text> level;
    Engine::WeakRef<Engine::Image> xpFill;
    Engine::WeakRef<Engine::Text> coins;
    Engine::WeakRef<Engine::Text> extraRolls;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();

private:
    std::string shown_;
};

} // namespace Quorvanel::Zolto
