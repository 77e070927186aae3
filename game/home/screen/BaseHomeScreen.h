#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/BaseScreen.h"
#include "game/home/screen/HomePageScroller.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class BaseAsyncHomeScreenPage;

// The hub between matches: pages side by side in a snapping pager, a top bar whose animator follows the
// page, and a tab bar. Pages are addressed by `Page`; their place in the pager comes from the pages present
// (the collection page is removed when progression is off), so a missing page is ignored with a warning.
class BaseHomeScreen : public Common::BaseScreen {
public:
    enum class Page : std::int32_t {
        None = 0,
        Tournament = 1,
        Leaderboard = 2,
        Main = 3,
        Collection = 4,
        Shop = 5
    };

    static constexpr const char* TOP_BAR_PAGE_INDEX_PARAMETER = "HomeScreen_PageIndex";
    static constexpr const char* TOP_BAR_CLOSE_TRIGGER = "Close";
    static constexpr const char* PROGRESSION_ENABLED_KEY = "playerProgressionEnabled";
    static constexpr const char* MOVE_TO_PAGE_PREFIX = "move_to_page_";

    Engine::WeakRef<Engine::SceneObject> scrollRect;
    Engine::WeakRef<Engine::Animator> topBarAnimator;
    Engine::WeakRef<Engine::SceneObject> collectionPage;
    Engine::WeakRef<Engine::Toggle> collectionToggle;
    // The pages of the pager in order, one per child of its content (set by the template).
    std::vector<Page> pageOrder{Page::Tournament, Page::Leaderboard, Page::Main, Page::Collection,
                                Page::Shop};
    // One tab per page of pageOrder (same order); a tab moves to its page.
    std::vector<Engine::WeakRef<Engine::Toggle>> tabs;

    bool OpenedWithRedirection() const { return openedWithRedirection_; }
    void SetOpenedWithRedirection(bool value) { openedWithRedirection_ = value; }

    Page SelectedPage() const;
    int LastPageFocused() const { return lastPageFocused_; }
    // The pager index of the page among the pages present; -1 when it is not there.
    int IndexOf(Page page) const;
    // The page's own asynchronous-page component; null for Main and for a missing page.
    BaseAsyncHomeScreenPage* PageComponent(Page page) const { return AsyncPageAt(IndexOf(page)); }
    // Completes when the move has ended (at once when already there or when the page is missing, and
    // when the screen goes away during the move).
    [[nodiscard]] Engine::Task<void> MoveToPage(Page page);

    template <class T>
    bool TryGetPage(T*& page) const {
        const auto* scroller = Scroller();
        const auto* content = scroller ? scroller->content.Get() : nullptr;
        page = content ? content->Owner().GetComponentInChildren<T>(false) : nullptr;
        return page != nullptr;
    }

    static Engine::EventSource<Page>& OnPageChanged() { return onPageChanged_; }
    static std::string PageName(Page page);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnClosing() override;
    void GiveUnlockedRewardsIfNecessary();
    HomePageScroller* Scroller() const { return scroller_.Get(); }

private:
    void RemoveCollectionPageWhenProgressionIsOff();
    void OnFocusChanged(int index);
    void OnMoveEnded(int index);
    BaseAsyncHomeScreenPage* AsyncPageAt(int index) const;
    Page PageAt(int index) const;
    void SetTopBarIndex(int index);
    void ShowSelectedTab(int index);
    static void ShowTabLook(Engine::Toggle& tab, bool selected);

    Engine::WeakRef<HomePageScroller> scroller_;
    int lastPageFocused_ = 2;
    bool openedWithRedirection_ = false;
    Engine::Subscription focusSubscription_;
    Engine::Subscription moveEndedSubscription_;
    std::vector<Engine::Subscription> tabSubscriptions_;
    std::vector<std::shared_ptr<Engine::TaskCompletionSource<bool>>> pendingMoves_;
    static inline Engine::Event<Page> onPageChanged_;
};

} // namespace Quorvanel::Zolto
