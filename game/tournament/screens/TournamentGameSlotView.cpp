/*
 * Maps a slot's state to a disc colour and to an integer on the object's Animator, when there is
 * one. The template built here starts its disc in the NotPlayed colour, which matches the default
 * of state_, so a new slot is consistent before SetState is first called.
 */
#include "game/tournament/screens/TournamentGameSlotView.h"

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/screens/TournamentUiKit.h"

namespace Quorvanel::Zolto {

namespace {

Engine::Color ColorOf(TournamentGameSlotView::State state) {
    using State = TournamentGameSlotView::State;
    switch (state) {
        case State::NewlyPlayedByLocalUser:
            return Engine::Color(0.45f, 0.95f, 0.55f, 1.0f);
        case State::PlayedAndSeen:
            return TournamentUiKit::Success();
        case State::Next:
            return TournamentUiKit::Gold();
        case State::NewlyPlayedByOpponent:
            return TournamentUiKit::Opponent();
        case State::NotPlayed:
            break;
    }
    // NotPlayed breaks out of the switch to reach this, and so would a number outside the enum.
    return UiTheme::Inset();
}

} // namespace

void TournamentGameSlotView::SetState(State state) {
    state_ = state;
    if (auto* image = disc.Get())
        image->color = ColorOf(state);
    // The Animator receives the enum's number, so Next arrives as 3; renumbering the enum changes
    // what its transitions see.
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetInteger(STATE_PARAM, static_cast<int>(state));
}

void TournamentGameSlotView::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        Engine::SceneObject* object = Engine::UIFactory::CreateObject("GameSlot", parent);
        Engine::UIFactory::PlaceCentered(object, {0, 0}, {34, 34});
        auto* slot = object->AddComponent<TournamentGameSlotView>();
        Engine::Image* image = Engine::UIFactory::AddImage(object, ColorOf(State::NotPlayed), 17);
        image->raycastTarget = false;
        slot->disc = Engine::WeakRef<Engine::Image>(image);
        return object;
    });
}

} // namespace Quorvanel::Zolto
