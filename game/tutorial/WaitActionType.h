#pragma once

namespace Quorvanel::Zolto {

// The player action a tutorial step waits for. NONE is also the tutorial's state between two turns.
enum class WaitActionType : int {
    NONE = 0,
    ROLL = 1,
    DICE_SELECTION = 2,
    COMBINATION_VALIDATION = 3,
    BOARD_INTERACTION = 4,
    CLICK_NEXT = 5,
};

} // namespace Quorvanel::Zolto
