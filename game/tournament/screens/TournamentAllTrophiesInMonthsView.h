#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/timing/Range.h"
#include "framework/tools/InitializationState.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

class TournamentTrophiesInMonthView;

// Every month of trophies, one card each, newest first; arriving on it animates the current month's
// news after a short wait, with the player's input blocked until it ends. With one month only, a footer
// fills the space, scaled to the screen's shape.
class TournamentAllTrophiesInMonthsView : public Engine::Component {
public:
    static constexpr double OPENING_WAIT_SECONDS = 1.5;

    Engine::WeakRef<Engine::SceneObject> allTrophiesInMonthsContainer;
    Engine::WeakRef<Engine::SceneObject> footerWhenOnlyOneTrophiesInMonth;
    Engine::WeakRef<Engine::SceneObject> footerTrophiesWhenOnlyOneTrophiesInMonth;
    Common::Range screenRatioRange{0.5625f, 0.52682924f};
    Common::Range footerTrophiesScaleRange{0.8f, 1.0f};

    bool IsFocused() const { return isFocused_; }
    const std::vector<Engine::WeakRef<TournamentTrophiesInMonthView>>& Cards() const { return cards_; }
    const std::optional<Engine::Task<void>>& CurrentProgressAnimation() const {
        return currentProgressAnimation_;
    }

    // Builds the cards once.
    void Initialize();
    // Ends with Engine::OperationCanceledException when the page is left or a newer animation starts.
    [[nodiscard]] Engine::Task<void> PlayCurrentMonthProgressAnimation();
    void OnPageSelect() { isFocused_ = true; }
    void OnPageUnselect();
    void OnPageSelectTransitionEndAsync() { currentProgressAnimation_ = PlayCurrentMonthProgressAnimation(); }
    void KillCurrentAnimationIfExist();
    void UpdateFooter();

    void OnDestroy() override { KillCurrentAnimationIfExist(); }

private:
    TournamentTrophiesInMonthView* AddCard(bool first);

    std::vector<Engine::WeakRef<TournamentTrophiesInMonthView>> cards_;
    Common::InitializationState initializationState_ = Common::InitializationState::None;
    bool isFocused_ = false;
    std::optional<Engine::Task<void>> currentProgressAnimation_;
    std::optional<Engine::CancellationTokenSource> cancellationTokenSource_;
};

} // namespace Quorvanel::Zolto
