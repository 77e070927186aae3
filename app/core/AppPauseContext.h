#pragma once

#include "game/home/screen/HomePauseContext.h"

namespace Quorvanel::Zolto {

// The settings panel's view of every screen of the app: the home screen, the tutorial match, the
// tournament match (whose chained games the panel's Home button stops) and the other matches.
class AppPauseContext final : public HomePauseContext {
public:
    ScreenKind CurrentScreenKind() const override;
    bool IsTournamentGameScreen() const override;
    void NoLongerChainingGames() override;
};

} // namespace Quorvanel::Zolto
