#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/ProgressCheckboxesHandler.h"
#include "game/tournament/TournamentRoundType.h"
#include "game/tournament/TournamentTrophiesInMonthController.h"
#include "game/tournament/ZoltoRewardView.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

class TrophiesProgressBar;
class TrophyCounterView;

// The card of one month of trophies: its title, one counter per round type, and either the ladder's
// progress (a checkbox per threshold, the next reward and the bar inside its span) or the ended panel.
// A drawing shows what the player has seen; the progress animation moves the seen values to the credited
// ones, collecting each threshold reached on the way, and saves every step as it happens.
class TournamentTrophiesInMonthView : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentTrophiesInMonthView"};
    static constexpr const char* ADS_CONTEXT = "tournament_trophies";
    static constexpr double STEP_SECONDS = 0.5;
    static constexpr double NEXT_THRESHOLD_SECONDS = 0.75;
    static constexpr double COLLECTING_SECONDS = 0.4;

    Engine::WeakRef<Common::ProgressCheckboxesHandler> progressCheckboxesHandler;
    // The reward of the next threshold, drawn as rewards are everywhere (its icon and "+200").
    Engine::WeakRef<ZoltoRewardView> rewardView;
    Engine::WeakRef<Engine::Text> titleText;
    Engine::WeakRef<TrophiesProgressBar> progressBar;
    Engine::WeakRef<Engine::SceneObject> endedPanel;
    Engine::WeakRef<Engine::SceneObject> progressionPanel;
    std::vector<std::pair<TournamentRoundType, Engine::WeakRef<TrophyCounterView>>>
        roundTypesToTrophyCounterView;
    std::vector<std::pair<TournamentRoundType, Engine::WeakRef<Engine::Text>>> roundTypesToTrophyValueText;

    const std::shared_ptr<TournamentTrophiesInMonthController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<TournamentTrophiesInMonthController> controller);

    void UpdateView();
    // Ends with Engine::OperationCanceledException when cancelled; the input is released on every exit.
    [[nodiscard]] Engine::Task<void> PlayProgressAnim(Engine::CancellationToken token);
    // Ticks and collects the next threshold when the seen value reached it; true when a reward was collected.
    [[nodiscard]] Engine::Task<bool> CollectRewardIfCanThenMoveToNextIndexOrSetEndedState(
        Engine::CancellationToken token);
    void KillCancellationTokenSource();

    void OnDestroy() override { KillCancellationTokenSource(); }

private:
    TrophyCounterView* CounterOf(TournamentRoundType type) const;
    bool ProgressionShown() const;
    void ShowEnded(bool ended);
    void ShowRewardOfNextThreshold();
    int RoomInSpan() const;
    [[nodiscard]] Engine::Task<void> AddNewTrophies(TournamentRoundType type,
                                                    Engine::CancellationToken token);
    [[nodiscard]] Engine::Task<void> AddRemainingDifference(Engine::CancellationToken token);
    // Moves the seen value by `amount` with particles from the counter; the first emission of a type plays
    // its add clip with the new count.
    [[nodiscard]] Engine::Task<void> SendParticles(TrophyCounterView& counter, std::optional<int> newCount,
                                                   int amount, Engine::CancellationToken token);

    std::shared_ptr<TournamentTrophiesInMonthController> controller_;
    std::optional<Engine::CancellationTokenSource> cancellationTokenSource_;
};

} // namespace Quorvanel::Zolto
