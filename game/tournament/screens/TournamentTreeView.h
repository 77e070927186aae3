#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "game/tournament/TournamentRound.h"
#include "game/tournament/screens/BaseTournamentView.h"

#include <optional>
#include <vector>

namespace Engine {
class EventSystem;
}

namespace Quorvanel::Zolto {

class TournamentHeaderManager;
class TournamentRoundView;

// The bracket form of the tournament page: a header with the player's current round, the start button,
// the final's rewards and the three knock-out rounds, with the round still to come drawn around the
// player alone. After each round that ends it runs the goal flow: the won popup collects the reward, the
// lost one sets up the next tournament.
class TournamentTreeView : public BaseTournamentView {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentTreeView"};
    static constexpr int WAIT_FOR_ANIMATIONS_MS = 3000;

    Engine::WeakRef<TournamentHeaderManager> headerManager;
    std::vector<Engine::WeakRef<TournamentRoundView>> roundViews;
    Engine::WeakRef<Engine::SceneObject> explanationsContainer;
    Engine::WeakRef<Engine::SceneObject> treeContainer;
    float delayBetweenButtonAndHeaderWaitTimeFeedback = 0.5f;

    // The round still to come after a won and collected round: the player alone in the matchup his
    // previous one feeds (matchup i goes to i / 2, first player when i is even), every other slot free.
    static TournamentRound CreatePlaceholder(const TournamentRound& previous);

    const IReadOnlyTournamentRound* CurrentDisplayedRound() const override;
    bool UpdateView(bool animateProgress) override;
    void OnPageSelect() override;
    void OnPageSelectTransitionEndAsync() override;
    void TournamentManager_StateUpdated() override;
    void OnStartButtonFailFeedback() override;
    [[nodiscard]] Engine::Task<void> DisplayTournamentGoalPopupStatusIfNecessary();
    bool IsDisplayingProgress() const { return isDisplayingProgress_; }
    TournamentRoundView* RoundViewOf(TournamentRoundType type) const;

private:
    Engine::Task<void> RunGoalFlow();
    Engine::Task<void> WaitWithoutInput(Engine::EventSystem* dispatcher, int milliseconds);
    Engine::Task<void> PlayWaitTimeFeedbackLater();

    bool isDisplayingProgress_ = false;
};

} // namespace Quorvanel::Zolto
