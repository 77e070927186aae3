/*
 * Keeps the pager, the tab bar, the top bar and the page components of the home screen in step. A
 * tab or a caller starts a move through MoveToPage; the pager then reports a focus change, which
 * updates the selection, and the end of the move, which lets the page load its content. The index
 * in lastPageFocused_ is shared by these paths and refers at once to pageOrder, to tabs and to the
 * children of the pager's content, so those three must stay in the same order. Start drops the
 * collection page before anything is bound to an index, and OnDestroy completes the moves still
 * being awaited.
 */
#include "game/home/screen/BaseHomeScreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"
#include "game/home/screen/FreeBoostersOffer.h"
#include "game/home/screen/LevelRewardsCatchUp.h"
#include "game/home/screen/NestedScrollConflictHandler.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>

namespace Quorvanel::Zolto {

std::string BaseHomeScreen::PageName(Page page) {
    switch (page) {
        case Page::None:
            return "None";
        case Page::Tournament:
            return "Tournament";
        case Page::Leaderboard:
            return "Leaderboard";
        case Page::Main:
            return "Main";
        case Page::Collection:
            return "Collection";
        case Page::Shop:
            return "Shop";
    }
    // A value outside the enum is named by its number, so 7 gives "7".
    return std::to_string(static_cast<int>(page));
}

void BaseHomeScreen::Awake() {
    BaseScreen::Awake();
    if (auto* scroll = scrollRect.Get()) {
        if (auto* scroller = scroll->GetComponent<HomePageScroller>()) {
            scroller->hardSwipe = true;
            scroller->dragEnabled = false;
            scroller_ = Engine::WeakRef<HomePageScroller>(scroller);
        }
    }
    // IndexOf gives -1 when there is no Main page; the screen then starts on the first page.
    lastPageFocused_ = std::max(IndexOf(Page::Main), 0);
}

int BaseHomeScreen::IndexOf(Page page) const {
    const auto found = std::find(pageOrder.begin(), pageOrder.end(), page);
    return found == pageOrder.end() ? -1 : static_cast<int>(found - pageOrder.begin());
}

BaseHomeScreen::Page BaseHomeScreen::PageAt(int index) const {
    return index >= 0 && index < static_cast<int>(pageOrder.size())
               ? pageOrder[static_cast<std::size_t>(index)]
               : Page::None;
}

BaseHomeScreen::Page BaseHomeScreen::SelectedPage() const { return PageAt(lastPageFocused_); }

void BaseHomeScreen::Start() {
    BaseScreen::Start();
    // Has to come first: placing the pager and binding the tabs below both use indices that this
    // removal can shift.
    RemoveCollectionPageWhenProgressionIsOff();
    if (auto* scroller = Scroller()) {
        // The pager opens on the focused page, so a first move to any other page (the tournament page,
        // the pager's first) is a real move that selects and loads it.
        scroller->PlaceOnPage(lastPageFocused_);
        focusSubscription_ = scroller->FocusChanged().Subscribe([this](int index) { OnFocusChanged(index); });
        moveEndedSubscription_ = scroller->MoveEnded().Subscribe([this](int index) { OnMoveEnded(index); });
        // The vertical lists inside the pages pass sideways drags to the pager; content loaded later
        // gets its handlers when the page switches to it.
        if (auto* pages = scroller->content.Get())
            NestedScrollConflictHandler::AttachUnder(pages->Owner(), &scroller->Owner());
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (auto* tab = tabs[i].Get()) {
            const Page page = PageAt(static_cast<int>(i));
            // The page is captured rather than its index, and its index is looked up again at each
            // tap.
            tabSubscriptions_.push_back(tab->OnValueChanged().Subscribe([this, page](bool on) {
                // Switching a tab off, or tapping the current one or one without a page, only
                // redraws the tabs, so the focused page's tab stays lit.
                if (on && IndexOf(page) >= 0 && IndexOf(page) != lastPageFocused_)
                    MoveToPage(page).Forget();
                else
                    ShowSelectedTab(lastPageFocused_);
            }));
        }
    }
    ShowSelectedTab(lastPageFocused_);
    Common::AdsManager::HideBanner();
    GiveUnlockedRewardsIfNecessary();
}

void BaseHomeScreen::GiveUnlockedRewardsIfNecessary() {
    // A broken level table must not keep the rest of the screen from starting.
    try {
        LevelRewardsCatchUp::GiveUnlockedRewardsIfNecessary();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void BaseHomeScreen::RemoveCollectionPageWhenProgressionIsOff() {
    if (Common::RemoteConfigManager::GetBool(PROGRESSION_ENABLED_KEY))
        return;
    const int index = IndexOf(Page::Collection);
    if (auto* page = collectionPage.Get()) {
        // Detached before it is destroyed, so the pager's child positions match pageOrder without
        // depending on when Destroy takes effect.
        page->SetParent(nullptr, false);
        Engine::SceneObject::Destroy(page);
    }
    if (index >= 0) {
        // Pages after the removed one move down by one. In the default order Collection is 3 and
        // Shop 4: a focus on 4 becomes 3, while Main at 2 is unaffected.
        const bool focusAfter = lastPageFocused_ > index;
        pageOrder.erase(pageOrder.begin() + index);
        if (index < static_cast<int>(tabs.size()))
            tabs.erase(tabs.begin() + index);
        if (focusAfter)
            --lastPageFocused_;
        // The pager counts pages itself and needs the same shift. In Start this runs before the
        // subscriptions, so it does not reach OnFocusChanged.
        if (auto* scroller = Scroller(); scroller != nullptr && scroller->CurrentPage() > index)
            scroller->ChangePage(scroller->CurrentPage() - 1);
    }
    // The toggle stays visible but dimmed and disabled. Its entry has left tabs, so
    // ShowSelectedTab no longer touches it.
    if (auto* toggle = collectionToggle.Get()) {
        toggle->SetInteractable(false);
        if (auto* text = toggle->Owner().GetComponentInChildren<Engine::Text>(true))
            text->color.a = 0.5f;
        if (toggle->Owner().ChildCount() > 0) {
            if (auto* image = toggle->Owner().GetChild(0)->GetComponent<Engine::Image>())
                image->color.a = 0.5f;
        }
    }
}

// Finds the page by its child position in the pager's content; an index out of range or a page
// without this component gives null, which callers must check.
BaseAsyncHomeScreenPage* BaseHomeScreen::AsyncPageAt(int index) const {
    const auto* scroller = Scroller();
    const auto* content = scroller ? scroller->content.Get() : nullptr;
    if (content == nullptr || index < 0 || index >= static_cast<int>(content->Owner().ChildCount()))
        return nullptr;
    return content->Owner()
        .GetChild(static_cast<std::size_t>(index))
        ->GetComponent<BaseAsyncHomeScreenPage>();
}

void BaseHomeScreen::OnFocusChanged(int index) {
    // A repeated report of the same page must not select it twice or count as another move in the
    // analytics.
    if (index == lastPageFocused_)
        return;
    if (auto* leaving = AsyncPageAt(lastPageFocused_))
        leaving->OnPageUnselect();
    if (auto* arriving = AsyncPageAt(index))
        arriving->OnPageSelect();
    const Page page = PageAt(index);
    Common::AnalyticsManager::TrackUIInteraction(MOVE_TO_PAGE_PREFIX + PageName(page));
    // leaving the Shop page offers the free boosters, if the shop answers the seam
    if (PageAt(lastPageFocused_) == Page::Shop)
        Common::Slot<FreeBoostersOffer>::Get().Show().Forget();
    // Changed only here, because the steps above still need the page being left, while listeners
    // of the page change below already see the new one through SelectedPage.
    lastPageFocused_ = index;
    ShowSelectedTab(index);
    onPageChanged_.Invoke(page);
    SetTopBarIndex(index);
}

// Unlike a focus change, this is passed on even when the move ends on the page it began on, which
// gives a page whose load failed another chance.
void BaseHomeScreen::OnMoveEnded(int index) {
    if (auto* page = AsyncPageAt(index))
        page->OnPageSelectTransitionEndAsync();
}

void BaseHomeScreen::SetTopBarIndex(int index) {
    if (auto* animator = topBarAnimator.Get())
        animator->SetInteger(TOP_BAR_PAGE_INDEX_PARAMETER, index);
}

void BaseHomeScreen::ShowSelectedTab(int index) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (auto* tab = tabs[i].Get()) {
            const bool selected = static_cast<int>(i) == index;
            // Set without notifying, or each change would run the tab listener, which calls this
            // method again.
            tab->SetIsOnWithoutNotify(selected);
            ShowTabLook(*tab, selected);
        }
    }
}

// The selected tab's caption and icon are dark on its gold highlight, the others pale on the bar; a
// dimmed tab keeps its alpha.
void BaseHomeScreen::ShowTabLook(Engine::Toggle& tab, bool selected) {
    const Engine::Color look = selected ? UiTheme::Ink() : UiTheme::Soft();
    const auto recolour = [&look](Engine::Graphic* graphic) {
        if (graphic != nullptr)
            graphic->color = look.WithAlpha(graphic->color.a);
    };
    if (Engine::SceneObject* caption = tab.Owner().FindChild("Caption"))
        recolour(caption->GetComponentInChildren<Engine::Text>(true));
    if (Engine::SceneObject* icon = tab.Owner().FindChild("Icon"))
        recolour(icon->GetComponent<Engine::Image>());
}

Engine::Task<void> BaseHomeScreen::MoveToPage(Page page) {
    const int index = IndexOf(page);
    HomePageScroller* scroller = Scroller();
    if (index < 0) {
        Common::Log::Warning("The home screen has no page " + PageName(page) +
                             ": the move is ignored. Action: ask for a page the home screen shows");
        co_return;
    }
    if (scroller == nullptr || scroller->CurrentPage() == index)
        co_return;
    // Sources of finished moves are dropped here, so the list does not grow with every move.
    std::erase_if(pendingMoves_, [](const auto& pending) { return pending->Task().IsCompleted(); });
    auto moved = std::make_shared<Engine::TaskCompletionSource<bool>>();
    pendingMoves_.push_back(moved);
    // Subscribed before ChangePage, so an end reported during that call is not missed. The index
    // is ignored: a move that ends on some other page also releases the caller.
    Engine::Subscription listener =
        scroller->MoveEnded().Subscribe([moved](int) { moved->TrySetResult(true); });
    scroller->ChangePage(index);
    // The top bar starts towards the new page together with the pager; OnFocusChanged later sets
    // the index again.
    SetTopBarIndex(index);
    // Only locals from here: the screen may be gone when the move completes.
    co_await moved->Task();
    listener.Reset();
}

void BaseHomeScreen::OnClosing() {
    if (auto* animator = topBarAnimator.Get())
        animator->SetTrigger(TOP_BAR_CLOSE_TRIGGER);
    BaseScreen::OnClosing();
}

void BaseHomeScreen::OnDestroy() {
    BaseScreen::OnDestroy();
    // This event is static and shared by all home screens, so clearing it removes every listener,
    // and they must subscribe again for the next screen.
    onPageChanged_.Clear();
    focusSubscription_.Reset();
    moveEndedSubscription_.Reset();
    tabSubscriptions_.clear();
    // A move the screen will never finish completes, so no caller waits forever.
    const auto pending = std::move(pendingMoves_);
    pendingMoves_.clear();
    // The walk goes over a local list, so code resumed by a completed move cannot change the list
    // under it. Sources that already have a result ignore this one.
    for (const auto& moved : pending)
        moved->TrySetResult(false);
}

} // namespace Quorvanel::Zolto
