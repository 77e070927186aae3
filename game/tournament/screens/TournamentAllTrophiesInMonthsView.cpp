/*
 * Fills a page with a card per month of trophies, newest first, and animates the progress of the
 * current month. Initialize builds the cards once from the months the manager holds. The animation
 * calls it first, adds a card in front when the current month has none, and waits briefly before
 * the card plays. One cancellation source serves a run; leaving the page or starting another run
 * cancels it.
 */
#include "game/tournament/screens/TournamentAllTrophiesInMonthsView.h"

#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/screens/TournamentTrophiesInMonthView.h"

#include <algorithm>
#include <memory>

namespace Quorvanel::Zolto {

void TournamentAllTrophiesInMonthsView::OnPageUnselect() {
    isFocused_ = false;
    KillCurrentAnimationIfExist();
}

void TournamentAllTrophiesInMonthsView::KillCurrentAnimationIfExist() {
    if (cancellationTokenSource_) {
        // Cancelled before it is dropped, so that a run still waiting on its token is told to
        // stop.
        cancellationTokenSource_->Cancel();
        cancellationTokenSource_.reset();
    }
}

// Returns null when the container, the template's object or its card component is missing, so
// callers check the result before use.
TournamentTrophiesInMonthView* TournamentAllTrophiesInMonthsView::AddCard(bool first) {
    Engine::SceneObject* container = allTrophiesInMonthsContainer.Get();
    if (container == nullptr)
        return nullptr;
    Engine::SceneObject* object =
        Engine::Resources::Instantiate(TournamentTrophiesInMonthView::TEMPLATE_PATH, container);
    if (object == nullptr)
        return nullptr;
    if (first)
        object->SetAsFirstSibling();
    auto* card = object->GetComponent<TournamentTrophiesInMonthView>();
    // Appended even when the object was put first, so the order of this list can differ from the
    // order on screen.
    if (card != nullptr)
        cards_.emplace_back(card);
    return card;
}

void TournamentAllTrophiesInMonthsView::Initialize() {
    // Later calls return here and add no cards for months that have appeared since.
    if (initializationState_ != Common::InitializationState::None)
        return;
    initializationState_ = Common::InitializationState::IsInitializing;
    if (auto* container = allTrophiesInMonthsContainer.Get()) {
        // The loop walks a separate list because detaching a child changes the container's own.
        // Detaching also empties the container before the new cards arrive, whenever the
        // destruction takes effect.
        std::vector<Engine::SceneObject*> children = container->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            (*child)->SetParent(nullptr);
            Engine::SceneObject::Destroy(*child);
        }
    }
    auto months = TournamentTrophiesManager::GetMonthControllers();
    // The year decides before the month, so a January stands ahead of the December just before it.
    std::stable_sort(months.begin(), months.end(), [](const auto& a, const auto& b) {
        return a->Year() != b->Year() ? a->Year() > b->Year() : a->Month() > b->Month();
    });
    for (const auto& month : months)
        if (auto* card = AddCard(false))
            card->SetController(month);
    UpdateFooter();
    initializationState_ = Common::InitializationState::Initialized;
}

void TournamentAllTrophiesInMonthsView::UpdateFooter() {
    auto* footer = footerWhenOnlyOneTrophiesInMonth.Get();
    if (footer == nullptr)
        return;
    const bool shown = cards_.size() == 1;
    footer->SetActive(shown);
    auto* trophies = footerTrophiesWhenOnlyOneTrophiesInMonth.Get();
    if (!shown || trophies == nullptr)
        return;
    const float ratio =
        static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const float span = screenRatioRange.end - screenRatioRange.start;
    // The screen ratio's place in its range, held to 0 to 1, picks the same place in the scale
    // range: a ratio of 0.6 in 0.5 to 0.7 gives the scale halfway. An empty range gives 0 instead
    // of a division by zero.
    const float t = span == 0 ? 0 : std::clamp((ratio - screenRatioRange.start) / span, 0.0f, 1.0f);
    const float scale =
        footerTrophiesScaleRange.start + t * (footerTrophiesScaleRange.end - footerTrophiesScaleRange.start);
    trophies->Transform().SetLocalScale({scale, scale, 1});
}

Engine::Task<void> TournamentAllTrophiesInMonthsView::PlayCurrentMonthProgressAnimation() {
    Initialize();
    KillCurrentAnimationIfExist();
    const auto month = TournamentTrophiesManager::CreateIfNeededAndGetCurrentMonthController();
    TournamentTrophiesInMonthView* card = nullptr;
    // Cards are matched by the controller they were given, not by year and month.
    for (const auto& ref : cards_)
        if (auto* existing = ref.Get(); existing != nullptr && existing->Controller() == month)
            card = existing;
    if (card == nullptr) {
        card = AddCard(true);
        if (card != nullptr)
            card->SetController(month);
        // A second card means the footer for a single month has to go.
        UpdateFooter();
    }
    // Leaves before the blocker is created, so input is not held up when there is nothing to
    // animate.
    if (card == nullptr || month->LastSeenIsUpToDate())
        co_return;
    // Lives as long as the coroutine, and so covers both the delay and the animation.
    InputBlockerForCurrentUI blocker;
    cancellationTokenSource_.emplace();
    // Kept as a local because the source may be reset during the wait.
    const Engine::CancellationToken token = cancellationTokenSource_->Token();
    // The card may be destroyed during the delay, so it is looked up again afterwards.
    Engine::WeakRef<TournamentTrophiesInMonthView> cardRef(card);
    co_await Engine::Delay(OPENING_WAIT_SECONDS, token);
    if (auto* target = cardRef.Get())
        co_await target->PlayProgressAnim(token);
}

} // namespace Quorvanel::Zolto
