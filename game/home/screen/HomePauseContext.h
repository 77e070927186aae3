#pragma once

#include "game/home/PauseScreenContext.h"

namespace Quorvanel::Zolto {

// The settings panel's view of the app's screens: the home screen, else a match screen with or without
// its match controller. No tutorial or tournament game screen exists yet, so neither is ever reported.
class HomePauseContext : public PauseScreenContext {
public:
    ScreenKind CurrentScreenKind() const override;
    bool HomeScreenActiveAndEnabled() const override;
    bool MatchControllerPresent() const override;
};

} // namespace Quorvanel::Zolto
