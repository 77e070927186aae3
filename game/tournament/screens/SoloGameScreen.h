#pragma once

#include "game/matchengine/GameScreen.h"

namespace Quorvanel::Zolto {

// The screen of solo games: a match without an opponent, for the best score.
class SoloGameScreen : public GameScreen {
public:
    static constexpr const char* TEMPLATE_PATH = "SoloGameScreen";

protected:
    GameMode Mode() const override { return GameMode::Solo; }
};

} // namespace Quorvanel::Zolto
