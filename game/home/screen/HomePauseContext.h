#pragma once

#include "game/home/PauseScreenContext.h"

namespace Quorvanel::Zolto {

// The settings panel's view of the screens up to the home screen: the home screen, else a match screen
// with or without its match controller. The app adds the tutorial and tournament screens above it.
class HomePauseContext : public PauseScreenContext {
public:
    ScreenKind CurrentScreenKind() const override;
    bool HomeScreenActiveAndEnabled() const override;
    bool MatchControllerPresent() const override;
};

} // namespace Quorvanel::Zolto
