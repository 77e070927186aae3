#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"

namespace Engine {
class Button;
}

namespace Quorvanel::Zolto {

// The badge of a button that leads home: how many features wait for the player there (the tournament,
// unless the tournament game screen is open, and the collection). Counted once, before its first frame;
// hidden at 0, "!" for one, the number beyond.
class HomeScreenButtonNotif : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> text;

    void Start() override;

    // The count as drawn when the badge starts.
    static int Count();
    // A badge in the button's top right corner.
    static HomeScreenButtonNotif* AddTo(Engine::Button& button);
};

} // namespace Quorvanel::Zolto
