#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// The tutorial's pointing hand. It leaves by its "Disappear" look (the animator's trigger when it has
// one, and a shrink to nothing) and is destroyed when that look ends.
class TutorialHand : public Engine::Component {
public:
    static constexpr const char* DISAPPEAR_TRIGGER = "Disappear";
    static constexpr float DISAPPEAR_SECONDS = 0.25f;

    // Starts the leave; a second call changes nothing.
    void Clear();
    bool IsLeaving() const { return leaving_; }

private:
    bool leaving_ = false;
};

} // namespace Quorvanel::Zolto
