/*
 * Keeps the roll button's caption, colour and rolls-left line in step with the player's side. The
 * side's events and the click don't redraw anything: they set a dirty flag, and LateUpdate
 * refreshes at most once for however many events a frame brings. Refresh also caches whether a
 * roll is allowed, which is what the click handler tests.
 */
#include "game/matchengine/RollButtonView.h"

#include "game/matchengine/MatchLayout.h"
#include "game/matchengine/PlayerController.h"

#include <string>

namespace Quorvanel::Zolto {

void RollButtonView::Start() {
    if (auto* tap = button.Get()) {
        clickSubscription_ = tap->OnClick().Subscribe([this] {
            PlayerController* side = player.Get();
            // Uses the answer cached by the last Refresh, so clicks do nothing until the first one
            // has run.
            if (side == nullptr || !canRoll_)
                return;
            side->StartRolls(false).Forget();
            dirty_ = true;
        });
    }
    if (auto* side = player.Get()) {
        auto mark = [this](PlayerController&) { dirty_ = true; };
        // These four events share one handler type; the two below pass the interface instead and
        // need their own lambdas.
        for (auto* event :
             {&side->OnRollsStarted(), &side->OnDiceLockUpdated(), &side->OnTurnEnded(), &side->OnVisualTurnEnded()})
            sideSubscriptions_.push_back(event->Subscribe(mark));
        sideSubscriptions_.push_back(side->OnRollsCompleted().Subscribe([this](IPlayerController&) { dirty_ = true; }));
        sideSubscriptions_.push_back(side->OnTurnStarted().Subscribe([this](IPlayerController&) { dirty_ = true; }));
    }
}

void RollButtonView::LateUpdate() {
    if (dirty_)
        Refresh();
}

void RollButtonView::Refresh() {
    dirty_ = false;
    PlayerController* side = player.Get();
    if (side == nullptr)
        return;
    RollType kind = RollType::Regular;
    canRoll_ = side->CanRoll(kind);
    std::string text = "Roll";
    if (kind == RollType::Free)
        text = "Bonus roll: free";
    if (kind == RollType::Extra)
        text = "Bonus roll: booster";
    if (kind == RollType::Ads)
        text = "Bonus roll: watch ad";
    if (auto* title = label.Get())
        title->SetText(text);
    if (auto* image = background.Get())
        image->color = canRoll_ ? MatchLayout::Accent : Engine::Color(0.35f, 0.42f, 0.46f, 1);
    if (auto* left = rollsLeft.Get()) {
        // With 3 regular rolls and 1 made this shows "2 rolls left"; a count past the maximum
        // shows 0.
        const int remaining = std::max(0, side->GetMaxRegularRolls() - side->GetCurrentRoll());
        left->SetText(side->IsMyTurn()
                          ? std::to_string(remaining) + (remaining == 1 ? " roll left" : " rolls left")
                          : "");
    }
}

} // namespace Quorvanel::Zolto
