#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/timing/DateTime.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

class IReadOnlyTournamentRound;
class TournamentRoadTimerArea;

// The button under the road: what a press does now for the round shown (start or continue the player's
// games, or wait for a countdown that a rewarded ad may skip). It starts nothing itself: it raises
// ClickedForPlay, ClickFailed or, after a watched ad moved the tournament on, TimerHasBeenSkipped. The
// round is not owned: the view that draws the button keeps it alive.
class TournamentStartButton : public Engine::Component {
public:
    static constexpr const char* SKIP_ROUND_TIMER_PLACEMENT =
        "skipTournamentQuorvanel.Zolto.TournamentRoundTimer";
    static constexpr const char* SKIP_PENDING_TIMER_PLACEMENT = "skipTournamentPendingTimer";
    static constexpr const char* LOCKED_PARAM = "Locked";

    Engine::WeakRef<Engine::Text> captionText;
    Engine::WeakRef<Engine::Text> gameAmountText;
    Engine::WeakRef<Engine::Text> dateTimeContextText;
    Engine::WeakRef<Engine::Text> dateTimeText;
    Engine::WeakRef<Engine::Image> adsImage;
    Engine::WeakRef<TournamentRoadTimerArea> timerArea;

    Engine::EventSource<TournamentStartButton&>& ClickedForPlay() { return clickedForPlay_; }
    Engine::EventSource<TournamentStartButton&>& TimerHasBeenSkipped() { return timerHasBeenSkipped_; }
    Engine::EventSource<TournamentStartButton&>& ClickFailed() { return clickFailed_; }

    // The terms shown last, for the views that read what the button says.
    const std::string& CaptionTerm() const { return captionTerm_; }
    const std::string& CountdownTerm() const { return countdownTerm_; }
    bool IsLocked() const;

    void UpdateView(const IReadOnlyTournamentRound* round);
    static bool IsWaitingForTimerContextWithSkipTimerEnabled(const IReadOnlyTournamentRound* round);
    [[nodiscard]] Engine::Task<void> PlayTimoutAnimation();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<void> OnClick();
    void SetCaption(const std::string& term, const std::string& fallback);
    void SetCountdownCaption(const std::string& term, const std::string& fallback);
    void SetLocked(bool locked);
    void RefreshCountdown();

    const IReadOnlyTournamentRound* round_ = nullptr;
    Common::DateTime dateTime_;
    bool locked_ = false;
    std::string captionTerm_;
    std::string countdownTerm_;
    Engine::Event<TournamentStartButton&> clickedForPlay_;
    Engine::Event<TournamentStartButton&> timerHasBeenSkipped_;
    Engine::Event<TournamentStartButton&> clickFailed_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
