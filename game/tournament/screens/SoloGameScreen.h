#pragma once

#include "framework/tools/TemplateKey.h"
#include "game/matchengine/GameScreen.h"

namespace Quorvanel::Zolto {

// The screen of solo games: a match without an opponent, for the best score.
class SoloGameScreen : public GameScreen {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"SoloGameScreen"};

protected:
    GameMode Mode() const override { return GameMode::Solo; }
};

} // namespace Quorvanel::Zolto
