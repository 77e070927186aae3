#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

#include <deque>

namespace Quorvanel::Common {

// The hidden switch of the cheat mode: a tester taps the invisible button nClick times within delay
// seconds to turn the mode on. The mode is a saved boolean; it reaches the disk with the store's next save.
class CheatButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* CHEAT_IS_ACTIVE_KEY = "cheatIsActive";

    static bool CheatIsActive();
    // Raises CheatIsActiveUpdated only when the mode changes.
    static void SetCheatIsActive(bool value);
    static Engine::EventSource<>& CheatIsActiveUpdated();

    // One tap on the button's object. Players who are not testers are ignored.
    void RegisterTap();
    void OnPointerClick(Engine::PointerEventData&) override { RegisterTap(); }

    int nClick = 10;
    float delay = 2.0F;

private:
    // Game times of the latest taps, oldest first.
    std::deque<double> clickTimes_;
};

} // namespace Quorvanel::Common
