/*
 * Builds the carousel's objects and keeps its pages in step with the banners that may show.
 * UpdateBanners compares the allowed list with the existing banners, removes those that left and
 * creates the new ones in an unseen holder. A banner becomes a page only when it announces its
 * picture; one that announces a failure is destroyed. The scroller owns the current page, while
 * arrows, timer and dots all work through it. Weak references hold the scene objects, so each use
 * copes with one that is gone.
 */
#include "game/home/screen/HomeInfosCarrousel.h"

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/home/screen/HomeInfoSlideshowManager.h"
#include "game/matchengine/CarrouselDynamicSizer.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

const Color DOT_ON(1.0f, 0.76f, 0.16f, 1.0f);
const Color DOT_OFF(0.82f, 0.87f, 1.0f, 0.45f);

Engine::RectTransform* Rect(SceneObject* object) { return object->GetComponent<Engine::RectTransform>(); }

// x is both the anchor and the choice of side: 0 puts the arrow 56 units in from the left edge, 1
// puts it 56 units in from the right. The corner radius of 42 is half the size of 84, which makes
// the button round.
Engine::Button* Arrow(SceneObject* root, const std::string& name, const std::string& caption, float x) {
    Engine::Button* button =
        UIFactory::CreateButton(root, name, caption, Color(0.03f, 0.05f, 0.18f, 0.7f), Color::White(), 48);
    Engine::RectTransform* rect = Rect(&button->Owner());
    rect->SetAnchors({x, 0.5f}, {x, 0.5f});
    rect->SetSizeDelta({84, 84});
    rect->SetAnchoredPosition({x < 0.5f ? 56.0f : -56.0f, 20});
    if (auto* image = button->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = 42;
    return button;
}

} // namespace

HomeInfosCarrousel* HomeInfosCarrousel::AddTo(SceneObject* page) {
    SceneObject* root = UIFactory::CreateObject(OBJECT_NAME, page);
    Engine::RectTransform* rect = Rect(root);
    // Both anchors lie at the same height and the size delta is zero, so these lines settle the
    // width only and give the object no height.
    rect->SetAnchors({SIDE_MARGIN_SHARE, CENTRE_SHARE}, {1 - SIDE_MARGIN_SHARE, CENTRE_SHARE});
    rect->SetSizeDelta({0, 0});
    auto* sizer = root->AddComponent<CarrouselDynamicSizer>();
    sizer->maxHeightScreenRatio = MAX_HEIGHT_SCREEN_RATIO;
    SceneObject* viewport = UIFactory::CreateStretched("Viewport", root);
    // Keeps the lowest 40 units clear of banners; the row of dots, 30 high, stands there.
    Rect(viewport)->SetOffsetMin({0, 40});
    UIFactory::AddImage(viewport, Engine::Color::Clear()); // catches the swipes between the banners
    viewport->AddComponent<Engine::RectMask2D>();
    auto* scroller = viewport->AddComponent<HomePageScroller>();
    scroller->dragEnabled = true;
    SceneObject* content = UIFactory::CreateObject("Content", viewport);
    scroller->content = Engine::WeakRef<Engine::RectTransform>(Rect(content));
    // Until a picture arrives the page shows what lies under the carousel (the home dice).
    SceneObject* placeholder = UIFactory::CreateObject("DefaultBanner", content);
    SceneObject* dots = UIFactory::CreateObject("Pagination", root);
    Rect(dots)->SetAnchors({0, 0}, {1, 0});
    Rect(dots)->SetPivot({0.5f, 0});
    Rect(dots)->SetSizeDelta({0, 30});
    auto* row = dots->AddComponent<Engine::HorizontalLayoutGroup>();
    row->childAlignment = Engine::TextAnchor::MiddleCenter;
    row->spacing = 14;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    SceneObject* pending = UIFactory::CreateObject("PendingBanners", root);
    // The holder stays active and is hidden through its group instead, so waiting banners are
    // neither seen nor tapped while their pictures load.
    auto* unseen = pending->AddComponent<Engine::CanvasGroup>();
    unseen->alpha = 0;
    unseen->interactable = false;
    unseen->blocksRaycasts = false;
    auto* carrousel = root->AddComponent<HomeInfosCarrousel>();
    carrousel->defaultBanner = Engine::WeakRef<SceneObject>(placeholder);
    carrousel->paginationContainer = Engine::WeakRef<SceneObject>(dots);
    carrousel->pendingBanners = Engine::WeakRef<SceneObject>(pending);
    carrousel->previousButton = Engine::WeakRef<Engine::Button>(Arrow(root, "Previous", "<", 0));
    carrousel->nextButton = Engine::WeakRef<Engine::Button>(Arrow(root, "Next", ">", 1));
    return carrousel;
}

// The scroller is looked up first because UpdateBanners reaches the content and the page count
// through it.
void HomeInfosCarrousel::Start() {
    if (auto* scroller = Owner().GetComponentInChildren<HomePageScroller>(true)) {
        scrollSnap_ = Engine::WeakRef<HomePageScroller>(scroller);
        pageChanged_ = scroller->FocusChanged().Subscribe([this](int) {
            // A page reached by swipe or arrow gets its full display time, whatever the previous
            // page had used.
            currentBannerDisplayedDuration_ = 0;
            ShowCurrentDot();
        });
    }
    if (auto* previous = previousButton.Get())
        previousClicked_ = previous->OnClick().Subscribe([this] { Step(-1); });
    if (auto* next = nextButton.Get())
        nextClicked_ = next->OnClick().Subscribe([this] { Step(1); });
    UpdateBanners();
    updated_ = HomeInfoSlideshowManager::Updated().Subscribe([this] { UpdateBanners(); });
}

// Null when the scroller or its content is gone; callers then leave the pages alone.
SceneObject* HomeInfosCarrousel::Content() const {
    const HomePageScroller* scroller = Scroller();
    Engine::RectTransform* content = scroller ? scroller->content.Get() : nullptr;
    return content ? &content->Owner() : nullptr;
}

int HomeInfosCarrousel::PageCount() const {
    const HomePageScroller* scroller = Scroller();
    return scroller ? scroller->PageCount() : 0;
}

// Returns a separate list of the banners still alive, so a caller can remove banners while walking
// through it without disturbing the loop.
std::vector<CarrouselBanner*> HomeInfosCarrousel::Banners() const {
    std::vector<CarrouselBanner*> banners;
    for (const Entry& entry : banners_) {
        if (auto* banner = entry.banner.Get())
            banners.push_back(banner);
    }
    return banners;
}

// Banners are matched by their address in the current language. With A and B present and A and C
// allowed, B is removed, A stays with its picture and C is created.
void HomeInfosCarrousel::UpdateBanners() {
    const auto shown = HomeInfoSlideshowManager::SlideshowPagesConfig();
    const auto isShown = [&shown](const std::string& url) {
        return std::any_of(shown.begin(), shown.end(),
                           [&url](const auto& config) { return config.LocalizedUrl() == url; });
    };
    for (CarrouselBanner* banner : Banners()) {
        if (!isShown(banner->Config().LocalizedUrl()))
            RemoveBanner(banner);
    }
    for (const auto& config : shown) {
        const std::string url = config.LocalizedUrl();
        // Read again on each turn so that a banner just created counts: two entries with the same
        // address give one banner.
        const auto existing = Banners();
        if (std::none_of(existing.begin(), existing.end(), [&url](const CarrouselBanner* banner) {
                return banner->Config().LocalizedUrl() == url;
            }))
            CreateBanner(config);
    }
    UpdatePagination();
}

void HomeInfosCarrousel::CreateBanner(const HomeInfoSlideShowPageConfig& config) {
    SceneObject* holder = pendingBanners ? pendingBanners.Get() : &Owner();
    SceneObject* object = Engine::Resources::Instantiate(bannerTemplate, holder);
    auto* banner = object ? object->GetComponent<CarrouselBanner>() : nullptr;
    if (banner == nullptr)
        return;
    Entry entry;
    entry.banner = Engine::WeakRef<CarrouselBanner>(banner);
    entry.loaded = banner->OnLoaded().Subscribe([this](CarrouselBanner* loaded) { AddLoadedBanner(loaded); });
    entry.failed =
        banner->OnLoadFailed().Subscribe([this](CarrouselBanner* failed) { RemoveBanner(failed); });
    // The entry is stored before Init so that an event raised during Init already finds its
    // handler and, on failure, an entry to erase.
    banners_.push_back(std::move(entry));
    banner->Init(config);
}

void HomeInfosCarrousel::AddLoadedBanner(CarrouselBanner* banner) {
    SceneObject* content = Content();
    if (content == nullptr)
        return;
    // The placeholder leaves with the first picture. It is detached before being destroyed so that
    // the layout below no longer finds it among the pages.
    if (SceneObject* placeholder = defaultBanner.Get();
        placeholder != nullptr && placeholder->Parent() == content) {
        placeholder->SetParent(nullptr, false);
        SceneObject::Destroy(placeholder);
    }
    // A banner that announces a picture again is already a page and keeps its place.
    if (banner->Owner().Parent() != content)
        banner->Owner().SetParent(content, false);
    // Content was found through the scroller, so the scroller exists here.
    Scroller()->Layout();
    UpdatePagination();
}

void HomeInfosCarrousel::RemoveBanner(CarrouselBanner* banner) {
    SceneObject& object = banner->Owner();
    // Noted before the banner is detached, as its parent is the only sign that it was a page.
    // Removing a banner that was still waiting changes no page, so layout and dots are left alone.
    const bool wasPage = object.Parent() != nullptr && object.Parent() == Content();
    object.SetParent(nullptr, false);
    std::erase_if(banners_, [banner](const Entry& entry) { return entry.banner.Get() == banner; });
    SceneObject::Destroy(&object);
    if (wasPage) {
        Scroller()->Layout();
        UpdatePagination();
    }
}

// With fewer than two pages the arrows and dots are hidden. Otherwise the row is brought to one
// dot per page: with 3 dots and 5 pages, Dot3 and Dot4 are added.
void HomeInfosCarrousel::UpdatePagination() {
    const int pages = PageCount();
    const bool several = pages >= 2;
    for (auto* button : {previousButton.Get(), nextButton.Get()}) {
        if (button != nullptr)
            button->Owner().SetActive(several);
    }
    SceneObject* row = paginationContainer.Get();
    if (row == nullptr)
        return;
    row->SetActive(several);
    if (!several)
        return;
    while (static_cast<int>(row->ChildCount()) < pages) {
        SceneObject* dot = UIFactory::CreateObject("Dot" + std::to_string(row->ChildCount()), row);
        Rect(dot)->SetSizeDelta({22, 22});
        UIFactory::AddImage(dot, DOT_OFF, 11);
    }
    while (static_cast<int>(row->ChildCount()) > pages) {
        SceneObject* last = row->GetChild(row->ChildCount() - 1);
        // Detaching is what lowers the child count, on which the loop's end depends.
        last->SetParent(nullptr, false);
        SceneObject::Destroy(last);
    }
    ShowCurrentDot();
}

// Dot i stands for page i, so the number of dots must be settled before the colours are.
void HomeInfosCarrousel::ShowCurrentDot() {
    SceneObject* row = paginationContainer.Get();
    const HomePageScroller* scroller = Scroller();
    if (row == nullptr || scroller == nullptr)
        return;
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
        if (auto* image = row->GetChild(i)->GetComponent<Engine::Image>())
            image->color = static_cast<int>(i) == scroller->CurrentPage() ? DOT_ON : DOT_OFF;
    }
}

void HomeInfosCarrousel::Step(int direction) {
    HomePageScroller* scroller = Scroller();
    const int pages = PageCount();
    if (scroller == nullptr || pages < 2)
        return;
    // Wraps round at both ends. With 3 pages, back from page 0 gives (0 - 1 + 3) % 3 = 2, and
    // forward from page 2 gives (2 + 1 + 3) % 3 = 0. Adding the page count keeps the remainder
    // from turning negative.
    scroller->ChangePage((scroller->CurrentPage() + direction + pages) % pages);
}

// The timer runs with a single page too, where Step does nothing. It is set to zero here as well
// as on a page change, so it starts over even when no page follows.
void HomeInfosCarrousel::Update() {
    currentBannerDisplayedDuration_ += static_cast<float>(Engine::Application::Instance().DeltaTime());
    if (currentBannerDisplayedDuration_ <= bannerDisplayDuration)
        return;
    currentBannerDisplayedDuration_ = 0;
    Step(1);
}

// The callbacks hold a bare pointer to this object, so their subscriptions end here. Clearing the
// entries ends those on the banners' own events.
void HomeInfosCarrousel::OnDestroy() {
    updated_.Reset();
    pageChanged_.Reset();
    previousClicked_.Reset();
    nextClicked_.Reset();
    banners_.clear();
}

} // namespace Quorvanel::Zolto
