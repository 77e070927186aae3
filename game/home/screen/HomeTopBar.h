#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Quorvanel::Zolto {

// The player's strip at the top of the home screen: avatar, name and level with its XP bar. It redraws
// when one of the values changes. Its coin and extra-roll counters are wallets of their own, so that a
// collected reward can count them up.
class HomeTopBar : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> avatar;
    Engine::WeakRef<Engine::Text> playerName;
    Engine::WeakRef<Engine::Text> level;
    Engine::WeakRef<Engine::Image> xpFill;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();

private:
    std::string shown_;
};

} // namespace Quorvanel::Zolto
