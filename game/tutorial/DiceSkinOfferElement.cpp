/*
 * Lets the player pick one dice skin and shows whether it is picked. A tap on the button goes
 * through Select, which switches the toggle on, settles the state and then tells the listeners; a
 * change of the toggle alone moves the state without that event. GoToState is the one place that
 * writes the state and its look.
 */
#include "game/tutorial/DiceSkinOfferElement.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/collection/UsersLoader.h"
#include "game/tutorial/TutorialDiceSkins.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

void DiceSkinOfferElement::Start() {
    if (auto* own = toggle.Get()) {
        toggleSubscription_ = own->OnValueChanged().Subscribe([this](bool on) {
            // The checks against the current state skip moves that would change nothing, such as
            // an on signal for an element already selected.
            if (on && state_ != State::Select && state_ != State::Selected)
                GoToState(State::Select);
            else if (!on && state_ != State::Idle)
                GoToState(State::Unselect);
        });
    }
    // An unknown skin is logged and left before the button is connected, so tapping it selects
    // nothing.
    if (!TutorialDiceSkins::Exists(diceSkinId)) {
        Common::Log::Error(fmt::format(fmt::runtime(MISSING_SKIN_MESSAGE), diceSkinId));
        return;
    }
    if (auto* image = face.Get()) {
        if (auto skin = UsersLoader::Instance().GetDiceSkin(diceSkinId))
            image->color = skin->faceColor;
    }
    if (auto* tap = button.Get())
        buttonSubscription_ = tap->OnClick().Subscribe([this] { Select(); });
}

void DiceSkinOfferElement::Select() {
    if (auto* own = toggle.Get())
        own->SetIsOn(true);
    // Repeats the move the toggle's listener may already have made, so selection also works
    // without a toggle. Listeners are told last and find the element selected.
    GoToState(State::Select);
    onDiceSkinSelected_.Invoke(*this);
}

void DiceSkinOfferElement::GoToState(State state) {
    switch (state) {
        case State::Idle:
        case State::Selected:
            state_ = state;
            break;
        case State::Select:
            // The select clip ends in the selected pose at once.
            state_ = State::Selected;
            break;
        // Like Select, this is a request that resolves at once, so the stored state is only ever
        // Idle or Selected.
        case State::Unselect:
            state_ = State::Idle;
            break;
        default:
            throw Engine::Exception(fmt::format("Unknown state {0}", static_cast<int>(state)));
    }
    const float scale = state_ == State::Selected ? 1.15f : 1.0f;
    Owner().Transform().SetLocalScale({scale, scale, 1});
    // A selected toggle takes no input, so a second tap on it cannot undo the choice.
    if (auto* own = toggle.Get())
        own->SetInteractable(state_ != State::Selected);
}

void DiceSkinOfferElement::OnDestroy() {
    toggleSubscription_.Reset();
    buttonSubscription_.Reset();
    onDiceSkinSelected_.Clear();
}

} // namespace Quorvanel::Zolto
