#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"

namespace Quorvanel::Zolto {

// A layer on a button: the icon of the player's league and the double-crowns period's state
// (ready, running with the time left, cooling down with the delay until the next, unavailable),
// checked every second. The bonus-applied variant only announces that the bonus applies.
class ButtonLeagueInformationLayer : public Engine::Component {
public:
    bool hideDuringCooldown = false;
    bool showBonusApplied = false;
    Engine::WeakRef<Engine::SceneObject> leagueInformationContainer;
    Engine::WeakRef<Engine::SceneObject> leaguerTimerContainer;
    Engine::WeakRef<Engine::Text> timer;
    Engine::WeakRef<Engine::Image> leagueIcon;
    Engine::WeakRef<Common::TimeSpanViewUpdater> timerUpdater;
    Engine::WeakRef<Engine::CanvasGroup> canvasGroup;

    // The layer over `parent` (stretched): the league part with its icon and timer pill.
    static ButtonLeagueInformationLayer* Create(Engine::SceneObject* parent);

    DoubleCrownsPeriodState AppliedState() const { return previousDoubleCrownsPeriodState_; }
    // The clip the state played last (the clips' names), empty before any.
    const std::string& LastClip() const { return lastClip_; }
    bool IsTimerRunning() const;

    void Start() override;

private:
    Engine::Task<void> StartAsync();
    Engine::Task<void> UpdateTimer();
    void Apply(DoubleCrownsPeriodState state, Common::TimeSpan timeLeft, Common::TimeSpan delayUntilNext);
    void Play(const char* clip) { lastClip_ = clip; }
    void CountDownTo(Common::TimeSpan span);
    void SetAlpha(float alpha);

    DoubleCrownsPeriodState previousDoubleCrownsPeriodState_ = DoubleCrownsPeriodState::Unknown;
    std::string lastClip_;
};

} // namespace Quorvanel::Zolto
