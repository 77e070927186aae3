#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// A label of the level at which tournaments unlock: each time it is shown, the text on its own object
// reads the settings' unlock level as a decimal number.
class TournamentUnlockedLevelView : public Engine::Component {
public:
    void OnEnable() override;
};

} // namespace Quorvanel::Zolto
