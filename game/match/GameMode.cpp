/*
 * Maps the modes to fixed texts; the switch has no default, so a compiler can warn when an added
 * mode lacks its case.
 */
#include "game/match/GameMode.h"

namespace Quorvanel::Zolto {

std::string ToString(GameMode mode) {
    switch (mode) {
        case GameMode::Normal:
            return "Normal";
        case GameMode::Tournament:
            return "Tournament";
        case GameMode::Solo:
            return "Solo";
    }
    return std::to_string(static_cast<int>(mode));
}

} // namespace Quorvanel::Zolto
