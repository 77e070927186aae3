/*
 * Draws the scorecard from the state of two player controllers and passes taps on the player's
 * cells back to the player's side. Events of either side do not draw anything themselves; they set
 * a dirty flag, and LateUpdate redraws the whole card when it finds the flag set. Several events
 * in one frame therefore cost one redraw. The controllers must be assigned before Start, because
 * that is where their events are subscribed.
 */
#include "game/matchengine/ScorecardView.h"

#include "game/matchengine/MatchLayout.h"
#include "game/matchengine/PlayerController.h"
#include "game/rules/CombinationUtils.h"

#include <string>

namespace Quorvanel::Zolto {

namespace {

constexpr Engine::Color CELL_IDLE{0.12f, 0.25f, 0.33f, 1.0f};
constexpr Engine::Color CELL_OFFER{0.98f, 0.93f, 0.75f, 1.0f};
constexpr Engine::Color CELL_FILLED{0.07f, 0.16f, 0.22f, 1.0f};

} // namespace

void ScorecardView::Start() {
    for (const Row& row : rows) {
        // A row without a button cannot be tapped, but Refresh still draws its texts.
        Engine::Button* button = row.playerCell.Get();
        if (button == nullptr)
            continue;
        // The type is copied into the handler, so a click does not depend on the row still being
        // at the same place in the vector.
        const DiceCombinationType type = row.type;
        subscriptions_.push_back(button->OnClick().Subscribe([this, type] {
            // The side is looked up at the time of the click, so a tap after it has gone does
            // nothing.
            if (PlayerController* side = player.Get())
                side->SelectAndSaveCombination(type, -1);
        }));
    }
    if (auto* side = player.Get())
        Listen(*side);
    if (auto* side = opponent.Get())
        Listen(*side);
    dirty_ = true;
}

void ScorecardView::Listen(PlayerController& side) {
    auto mark = [this](PlayerController&) { dirty_ = true; };
    for (auto* event :
         {&side.OnScoreUpdated(), &side.OnRollsStarted(), &side.OnInitialized(), &side.OnDiceLockUpdated()})
        subscriptions_.push_back(event->Subscribe(mark));
    // These two events pass an IPlayerController, so they cannot share the list and handler above.
    subscriptions_.push_back(side.OnRollsCompleted().Subscribe([this](IPlayerController&) { dirty_ = true; }));
    subscriptions_.push_back(side.OnTurnStarted().Subscribe([this](IPlayerController&) { dirty_ = true; }));
}

void ScorecardView::LateUpdate() {
    if (dirty_)
        Refresh();
}

void ScorecardView::Refresh() {
    // Cleared before drawing, so a mark set during the redraw is kept for the next LateUpdate.
    dirty_ = false;
    for (const Row& row : rows)
        RefreshRow(row);
    // Builds the score over the bonus threshold, or an empty text when the side is missing.
    auto upper = [](const PlayerController* side) {
        return side == nullptr ? std::string()
                               : std::to_string(side->GetUpperSectionScore()) + "/" +
                                     std::to_string(CombinationUtils::UPPER_SECTION_BONUS_THRESHOLD);
    };
    const PlayerController* me = player.Get();
    const PlayerController* them = opponent.Get();
    if (auto* text = playerUpper.Get())
        text->SetText(upper(me));
    if (auto* text = opponentUpper.Get())
        text->SetText(upper(them));
    if (auto* text = playerTotal.Get())
        text->SetText(me != nullptr ? std::to_string(me->GetScore()) : "");
    if (auto* text = opponentTotal.Get())
        text->SetText(them != nullptr ? std::to_string(them->GetScore()) : "");
    // Unlike the totals, which are blanked without a side, a name keeps the text it had.
    if (auto* text = playerName.Get(); text != nullptr && me != nullptr)
        text->SetText(me->GetUser().displayName.value_or(""));
    if (auto* text = opponentName.Get(); text != nullptr && them != nullptr)
        text->SetText(them->GetUser().displayName.value_or(""));
}

void ScorecardView::RefreshRow(const Row& row) {
    const PlayerController* me = player.Get();
    const PlayerController* them = opponent.Get();
    CombinaisonScore saved;
    bool isLast = false;
    // Text and background are worked out together, so a row without a score text, or a card
    // without a player, also leaves the background as it was.
    if (auto* text = row.playerScore.Get(); text != nullptr && me != nullptr) {
        Engine::Color background = CELL_IDLE;
        Engine::Color color = MatchLayout::TextLight;
        // The saved score is tested first, so a filled box shows its result and not an offer. An
        // open box shows the points of the current dice plus the extra bonus: 30 and 100 would
        // read 130. A box that cannot be chosen is left blank.
        if (me->IsSaved(row.type, saved, isLast)) {
            text->SetText(std::to_string(saved.score));
            background = CELL_FILLED;
        } else if (me->CanSelect(row.type)) {
            text->SetText(std::to_string(me->GetPotentialScoreForCombination(row.type) +
                                         me->GetPotentialZoltoBonusForCombination(row.type)));
            background = CELL_OFFER;
            color = Engine::Color(0.15f, 0.1f, 0.02f, 1);
        } else {
            text->SetText("");
        }
        text->color = color;
        if (auto* image = row.playerBackground.Get())
            image->color = background;
    }
    if (auto* text = row.opponentScore.Get()) {
        // The variable may still hold the player's score from above; it is read here only after
        // IsSaved has succeeded for the opponent.
        text->SetText(them != nullptr && them->IsSaved(row.type, saved, isLast) ? std::to_string(saved.score)
                                                                                : "");
    }
}

} // namespace Quorvanel::Zolto
