#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// An attention badge ("!") shown exactly while its condition holds, redrawn on every change of the
// tournament; a hidden badge keeps listening and comes back.
class TournamentBaseNotifView : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void UpdateView();

protected:
    virtual bool InternalMustBeDisplayed() = 0;

private:
    Engine::Subscription stateSubscription_;
};

// Something waits for the player in the tournament: news, a round to close, or his turn to catch up.
class TournamentNotifView : public TournamentBaseNotifView {
public:
    static bool MustBeDisplayed();

protected:
    bool InternalMustBeDisplayed() override { return MustBeDisplayed(); }
};

// The current round calls the player to play: not started, or behind with games left.
class TournamentPlayNotifView : public TournamentBaseNotifView {
public:
    static bool MustBeDisplayed();

protected:
    bool InternalMustBeDisplayed() override { return MustBeDisplayed(); }
};

} // namespace Quorvanel::Zolto
