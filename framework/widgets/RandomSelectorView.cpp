/*
 * Runs a random pick from draw to finished animation through four collaborators held as raw
 * pointers. The selector gives an index, the result handler and the styliser receive it, the
 * animator plays towards it, and the handler then hears that it ended. All four must be set before
 * a selection starts, since each is checked only when it is reached.
 */
#include "framework/widgets/RandomSelectorView.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/ApplicationPlayToken.h"

namespace Quorvanel::Common {

namespace {

// Returns the pointer unchanged, so a check can wrap an assignment or a call; the exception names
// the property that was null.
template <typename T>
T* NotNull(T* value, const char* property) {
    if (value == nullptr) {
        throw Engine::ArgumentNullException(std::string("Value cannot be null. (Parameter '") + property +
                                            "')");
    }
    return value;
}

} // namespace

void RandomSelectorView::SetStyliser(IStyliser* styliser) { _styliser = NotNull(styliser, "Styliser"); }
void RandomSelectorView::SetSelector(IRandomSelector* selector) { _selector = NotNull(selector, "Selector"); }
void RandomSelectorView::SetRandomSelectorAnimator(IRandomSelectorAnimator* animator) {
    _animator = NotNull(animator, "RandomSelectorAnimator");
}
void RandomSelectorView::SetResultHandler(IRandomSelectorResultHandler* handler) {
    _resultHandler = NotNull(handler, "ResultHandler");
}

void RandomSelectorView::OnCurrentStateUpdated() {
    BaseScreen::OnCurrentStateUpdated();
    // Styled while opening, so the plain look is in place before the screen counts as opened.
    if (CurrentState() == UIState::Opening) {
        UpdateStyle();
    }
}

void RandomSelectorView::UpdateStyle() { NotNull(_styliser, "Styliser")->ApplyStyle(); }

Engine::Task<void> RandomSelectorView::MakeRandomSelectionAndAnimAsync() {
    const int random = NotNull(_selector, "Selector")->GetNextRandom();
    NotNull(_resultHandler, "ResultHandler")->OnRandomSelected(random);
    NotNull(_styliser, "Styliser")->ApplyStyleForSelectedChallenge(random);
    // Copied so that the end is reported to the handler that was told of the pick, even if another
    // is set during the animation.
    auto* resultHandler = _resultHandler;
    Engine::WeakRef<RandomSelectorView> self(this);
    co_await NotNull(_animator, "RandomSelectorAnimator")
        ->AnimToSelectedAsync(random, ApplicationPlayToken::Token());
    // The view may have been destroyed during the wait.
    if (self) {
        resultHandler->OnSelectionAnimationEnded();
    }
}

void RandomSelectorView::MakeRandomSelectionAndAnim() { MakeRandomSelectionAndAnimAsync().Forget(); }

Engine::Task<void> RandomSelectorView::OpenIfNotThenMakeRandomSelectionAndAnimAsync() {
    Engine::WeakRef<RandomSelectorView> self(this);
    Open();
    // Polls the state between delays and checks the weak reference first each time, so a view
    // destroyed while opening ends the loop and no selection is made.
    while (self && self->CurrentState() != UIState::Opened) {
        co_await Engine::Delay(0.3, ApplicationPlayToken::Token());
    }
    if (self) {
        co_await self->MakeRandomSelectionAndAnimAsync();
    }
}

} // namespace Quorvanel::Common
