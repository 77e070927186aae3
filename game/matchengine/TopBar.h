#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/progression/PlayerProgressionIndicator.h"

#include <chrono>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The game screen's top bar: the settings button, the player's level widget and the match's XP
// multiplier label.
class TopBar : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> settingsButton;
    Engine::WeakRef<Common::PlayerProgressionIndicator> progressIndicator;
    Engine::WeakRef<Engine::Text> xpBonusLabel;

    // Shows the multiplier when it is other than "x1".
    Engine::Task<void> ShowXpBonusIfNecessary(std::string xpBonus, bool animate);
    // Shows the double-crowns icon when the match started inside a double-crowns period.
    void ShowDoubleCrownIconIfNecessary(std::optional<std::chrono::system_clock::time_point> startTime);
};

} // namespace Quorvanel::Zolto
