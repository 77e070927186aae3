#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/home/screen/CarrouselBanner.h"
#include "game/home/screen/HomePageScroller.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The carousel of remote banners on the home's main page. One banner is made per banner that may show
// (one per picture address); it becomes a page of the pager once its picture has loaded, the first
// one replacing the placeholder page. Pages advance on their own every few seconds; with two pages or
// more the arrows and one dot per page show. The banners are made again when the manager's rules may
// have changed.
class HomeInfosCarrousel : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "HomeInfosCarrousel";
    // The band of the main page that the carousel shares with the home dice: centred at this share of
    // the page's height, and as high as this share of the canvas height allows (on the 1080 x 1920
    // canvas of a phone, the fifth of the page between the motto and the missions).
    static constexpr float CENTRE_SHARE = 0.705f;
    // The page's width left free on each side of the band (as by the home dice), where the main page's
    // round buttons stand.
    static constexpr float SIDE_MARGIN_SHARE = 0.1f;
    static constexpr float MAX_HEIGHT_SCREEN_RATIO = 0.163f;

    float bannerDisplayDuration = 3.5f;
    std::string bannerTemplate = CarrouselBanner::TEMPLATE_PATH;
    Engine::WeakRef<Engine::SceneObject> defaultBanner;
    Engine::WeakRef<Engine::SceneObject> paginationContainer;
    Engine::WeakRef<Engine::Button> previousButton;
    Engine::WeakRef<Engine::Button> nextButton;
    // Where banners wait for their pictures, unseen.
    Engine::WeakRef<Engine::SceneObject> pendingBanners;

    // Builds the carousel over the dice band of a main page (`page` is the page's full-size object).
    static HomeInfosCarrousel* AddTo(Engine::SceneObject* page);

    // The banners made and not removed, in the order they were made.
    std::vector<CarrouselBanner*> Banners() const;
    HomePageScroller* Scroller() const { return scrollSnap_.Get(); }
    int PageCount() const;
    // Makes and removes banners to follow the manager's list.
    void UpdateBanners();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateBanner(const HomeInfoSlideShowPageConfig& config);
    void AddLoadedBanner(CarrouselBanner* banner);
    void RemoveBanner(CarrouselBanner* banner);
    void UpdatePagination();
    void ShowCurrentDot();
    void Step(int direction);
    Engine::SceneObject* Content() const;

    Engine::WeakRef<HomePageScroller> scrollSnap_;
    float currentBannerDisplayedDuration_ = 0.0f;
    struct Entry {
        Engine::WeakRef<CarrouselBanner> banner;
        Engine::Subscription loaded;
        Engine::Subscription failed;
    };
    std::vector<Entry> banners_;
    Engine::Subscription pageChanged_;
    Engine::Subscription updated_;
    Engine::Subscription previousClicked_;
    Engine::Subscription nextClicked_;
};

} // namespace Quorvanel::Zolto
