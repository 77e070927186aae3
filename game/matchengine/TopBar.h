#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/progression/PlayerProgressionIndicator.h"

#include <chrono>
#include <functional>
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
    // Shown while the match counts double crowns; hidden when the bar starts.
    Engine::WeakRef<Engine::SceneObject> doubleCrownsIcon;

    // The length of the show-XP animation, at whose end the kept callback runs.
    static constexpr float SHOW_XP_SECONDS = 0.5f;
    // The grow from nothing of the multiplier label and of the double-crowns icon.
    static constexpr float SHOW_ICON_SECONDS = 0.4f;

    // Shows the XP bar at the progression before this match's `addedXP` and, at the end of the show,
    // runs the callback (none: nothing). A later call replaces the kept callback.
    void ShowXPBar(int addedXP, std::function<void()> callback);
    void UpdateToLastProgression();
    void OnShowXpCompleted();
    int LastAddedXP() const { return lastAddedXP_; }
    bool IsShowingXp() const { return showingXp_; }

    // Shows the multiplier when it is other than "x1"; with animate it grows from nothing and the task
    // completes with the grow (or when the bar goes first). "x1" shows nothing and completes at once.
    Engine::Task<void> ShowXpBonusIfNecessary(std::string xpBonus, bool animate);
    // Shows the double-crowns icon, growing from nothing, when the match started inside the last
    // double-crowns period; otherwise the icon stays hidden.
    void ShowDoubleCrownIconIfNecessary(std::optional<std::chrono::system_clock::time_point> startTime);

    void Start() override;

    // A show still under way ends with the bar: its callback runs, so no caller waits forever.
    void OnDestroy() override;

private:
    std::function<void()> animationCallback_;
    int lastAddedXP_ = 0;
    bool showingXp_ = false;
};

} // namespace Quorvanel::Zolto
