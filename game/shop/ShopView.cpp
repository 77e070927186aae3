/*
 * Builds the shop page and takes it through the store's initialisation: a loading or no-connection
 * text first, then the packs. Init subscribes to the store's state and UpdateView reacts to it;
 * SetLoaded creates the cards, wires the bar, the list and the purchases, and sets isLoaded_,
 * without which navigation does nothing. From then on a chosen segment scrolls the list and a
 * scrolled list moves the bar's highlight, with placingTheList_ keeping the two from answering
 * each other. LayoutContents places the cards and has to run again after a card or category is
 * shown or hidden.
 */
#include "game/shop/ShopView.h"

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/FeatureSwitch.h"
#include "framework/tools/Log.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/app/UserDatas.h"
#include "game/presentation/UiTheme.h"
#include "game/shop/FreeDiceBoosterSimplePackView.h"
#include "game/shop/IAPSimplePackView.h"
#include "game/shop/ShopPackList.h"
#include "game/shop/ShopPackLook.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "game/store/SubscriptionDailyRewardsChest.h"
#include "game/store/SubscriptionRewardsManager.h"

#include <algorithm>
#include <array>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::UIFactory;

constexpr const char* STARTER_PACK = "starterpack";
constexpr const char* NO_ADS_PACK = "noadspack";
constexpr const char* DICE_PACK = "dicepack";
constexpr const char* COIN_PACK = "coinpack";
constexpr const char* PURCHASE_SOURCE = "main_shop";
// This is also the order of the bar's segments. Build creates the bar with 3 texts, a number that
// has to agree with the size of this array.
constexpr std::array<ShopCategory, 3> CATEGORIES{ShopCategory::Offers, ShopCategory::Boosters,
                                                 ShopCategory::Coins};

constexpr float NAVIGATION_HEIGHT = 120;
constexpr float HEADER_HEIGHT = 110;
constexpr float GAP = 30;
constexpr glm::vec2 BUNDLE_SIZE{960, 520};
constexpr glm::vec2 CARD_SIZE{300, 420};
constexpr int GRID_COLUMNS = 3;
// The bar follows the category whose top has passed this share of the list's viewport, from its top; at
// the list's end (its normalised position at most END_OF_THE_LIST), the last category.
constexpr float FOLLOW_LINE_SHARE = 1.0f / 3.0f;
constexpr float END_OF_THE_LIST = 0.001f;

Common::DateTime DeviceNow() { return Common::DateTimeNowProvider::GetNow()(); }

RectTransform* RectOf(SceneObject* object) {
    return object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
}

// Stretched between two anchors with offsets from them.
SceneObject* Band(SceneObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                  glm::vec2 offsetMax) {
    // The object must carry a RectTransform, here and in the two placing functions below.
    auto* rect = RectOf(object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return object;
}

// Hangs the object from its parent's top at `top` (downwards), horizontally centred at x.
void PlaceFromTop(SceneObject* object, float x, float top, glm::vec2 size) {
    auto* rect = RectOf(object);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    // The pivot is in the middle, so the centre lies half a height below `top`: a card 420 tall at
    // top 450 gets y = -660.
    rect->SetAnchoredPosition({x, -top - size.y / 2});
}

// A full-width part of the scroll's content hung from its top, `height` tall.
void PlaceBand(SceneObject* object, float top, float height) {
    auto* rect = RectOf(object);
    rect->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the upper edge, `top` can be used as it is, without the half height that
    // PlaceFromTop adds.
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height});
    rect->SetAnchoredPosition({0, -top});
}

// The title and the text are the words of the terms "<term>/Title" and "<term>/Text".
SceneObject* BuildInformation(SceneObject* root, const std::string& name, const std::string& term,
                              const std::string& title, const std::string& text) {
    auto* holder =
        Band(UIFactory::CreateObject(name, root), {0, 0}, {1, 1}, {60, 0}, {-60, -NAVIGATION_HEIGHT});
    Common::LocalizedText::Localize(
        UIFactory::CreateLabel(holder, "Title", title, 60, ShopPackLook::Gold(), {0, 80}, {900, 100},
                               Engine::TextAnchor::MiddleCenter, true),
        term + "/Title");
    Common::LocalizedText::Localize(
        UIFactory::CreateLabel(holder, "Text", text, 40, UiTheme::Soft(), {0, -60}, {900, 180}),
        term + "/Text");
    // Both information texts start hidden; ShowOnly switches them.
    holder->SetActive(false);
    return holder;
}

// Answers the "Packs" object that receives the cards, not the container around it; Build reaches
// the container through Parent().
SceneObject* BuildCategory(ShopView& view, SceneObject* content, ShopCategory category,
                           const std::string& name, const std::string& title) {
    auto* container = UIFactory::CreateObject(name, content);
    container->AddComponent<ShopCategoryContainer>()->SetCategory(category);
    view.shopCategoryContainers.emplace_back(container->GetComponent<ShopCategoryContainer>());
    auto* header = UIFactory::CreateObject("Header", container);
    PlaceFromTop(header, 0, 20, {960, HEADER_HEIGHT - 30});
    Common::LocalizedText::Localize(
        UIFactory::AddText(header, "Text", title, 54, ShopPackLook::Gold(), Engine::TextAnchor::MiddleLeft),
        "Shop/Header/" + name)
        ->fontStyle = Engine::FontStyle::Bold;
    auto* packs = UIFactory::CreateObject("Packs", container);
    // The height stays 0 until LayoutContents has measured the cards.
    PlaceBand(packs, HEADER_HEIGHT, 0);
    // The container stays hidden until SetLoaded knows whether its category has something to sell.
    container->SetActive(false);
    return packs;
}

SceneObject* Build(SceneObject* parent) {
    auto* root = UIFactory::CreateStretched(ShopView::TEMPLATE_PATH, parent);
    // The root is inactive while it is being put together, so the view does not become active
    // before its references are set.
    root->SetActive(false);
    auto* view = root->AddComponent<ShopView>();
    auto* bar = NavigationBar::Create(root, "NavigationBar", {0, 0}, {1000, NAVIGATION_HEIGHT}, 3);
    PlaceFromTop(&bar->Owner(), 0, 20, {1000, NAVIGATION_HEIGHT});
    bar->Owner().SetActive(false);
    view->navigationBar = Engine::WeakRef<NavigationBar>(bar);

    auto* scrollObject = Band(UIFactory::CreateObject("ScrollView", root), {0, 0}, {1, 1}, {0, 0},
                              {0, -NAVIGATION_HEIGHT - 40});
    auto* scroll = Common::VerticalScrollView::MakeScrollable(scrollObject);
    SceneObject* content = &scroll->Content()->Owner();
    auto* tools = scrollObject->AddComponent<Common::ScrollRectTools>();
    tools->wantedPosition = Common::ScrollRectTools::Position::Top;
    // The list and the bar stay hidden until SetLoaded shows them, which leaves the page to the
    // information texts.
    scrollObject->SetActive(false);
    view->scrollView = Engine::WeakRef<Engine::ScrollRect>(scroll);
    view->shopCategoriesScroll = Engine::WeakRef<Common::ScrollRectTools>(tools);

    // The order of these three calls is the order on screen, and CategoryShown relies on it when
    // it walks the containers from top to bottom.
    auto* offers = BuildCategory(*view, content, ShopCategory::Offers, "OfferPacks", "SPECIAL OFFERS");
    auto* dice = BuildCategory(*view, content, ShopCategory::Boosters, "DicePacks", "EXTRA ROLLS");
    auto* coins = BuildCategory(*view, content, ShopCategory::Coins, "CoinPacks", "COINS");
    view->offerPacksScrollContent = Engine::WeakRef<SceneObject>(offers);
    view->dicePacksScrollContent = Engine::WeakRef<SceneObject>(dice);
    view->coinPacksScrollContent = Engine::WeakRef<SceneObject>(coins);
    view->offerPacksScrollContainer = Engine::WeakRef<SceneObject>(offers->Parent());
    view->dicePacksScrollContainer = Engine::WeakRef<SceneObject>(dice->Parent());
    view->coinPacksScrollContainer = Engine::WeakRef<SceneObject>(coins->Parent());

    view->loadingInformation = Engine::WeakRef<SceneObject>(BuildInformation(
        root, "LoadingInformation", "Shop/Loading", "LOADING", "Connecting to the store..."));
    view->wifiInformation = Engine::WeakRef<SceneObject>(BuildInformation(
        root, "WifiInformation", "Shop/NoConnection", "NO CONNECTION",
        "The shop could not reach the store.\nCheck your connection, it opens as soon as the "
        "store answers."));
    root->SetActive(true);
    return root;
}

// The height the packs take: bundles one under the other, cards in rows of GRID_COLUMNS.
float LayoutPacks(SceneObject* packs, bool grid) {
    float top = 0;
    int column = 0;
    for (auto* child : packs->Children()) {
        // Hidden cards take no room, so cards have to be switched on or off before the layout
        // runs.
        if (!child->ActiveSelf())
            continue;
        if (!grid) {
            // Offers keep the height they were created with, so cards of different heights can be
            // stacked.
            const glm::vec2 size = RectOf(child)->SizeDelta();
            PlaceFromTop(child, 0, top, size);
            top += size.y + GAP;
            continue;
        }
        // The three columns are centred at -330, 0 and 330.
        const float x = (column - (GRID_COLUMNS - 1) / 2.0f) * (CARD_SIZE.x + GAP);
        PlaceFromTop(child, x, top, CARD_SIZE);
        if (++column == GRID_COLUMNS) {
            column = 0;
            top += CARD_SIZE.y + GAP;
        }
    }
    // An unfinished row still takes its full height: four cards give 450 for the first row and 450
    // for the second, 900 in all.
    if (column != 0)
        top += CARD_SIZE.y + GAP;
    return top;
}

} // namespace

void ShopView::RegisterTemplate() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

// These names are also the names of the bar's segments, and CategoryNamed turns them back into
// categories, so they have to differ from one another.
const char* ShopView::CategoryName(ShopCategory category) {
    switch (category) {
        case ShopCategory::Offers:
            return "Offers";
        case ShopCategory::Boosters:
            return "Boosters";
        case ShopCategory::Coins:
            return "Coins";
    }
    return "Offers";
}

std::optional<ShopCategory> ShopView::CategoryNamed(const std::string& name) {
    for (const ShopCategory category : CATEGORIES)
        if (name == CategoryName(category))
            return category;
    return std::nullopt;
}

// Until the tutorial is completed the starter and no-ads packs are refused here; otherwise the
// store manager decides. Loading, later re-evaluation and the state of the Offers segment all go
// through this check.
bool ShopView::CanBuyPackWithId(const std::string& id) {
    if ((id == STARTER_PACK || id == NO_ADS_PACK) && !UserDatas::TutorialIsCompleted()) {
        Common::Log::Info("The " + id + " pack is hidden because the tutorial isn't completed.");
        return false;
    }
    return IAPManager::Instance().IsPackAvailable(id);
}

void ShopView::Init() {
    if (initialized_)
        return;
    initialized_ = true;
    storeStateUpdated_ =
        IAPManager::Instance().InitializationStateUpdated().Subscribe([this] { UpdateView(); });
    // The store may have finished before this view subscribed, so its present state is read once
    // without waiting for an event.
    UpdateView();
}

// A loaded view ignores later states, and the state None leaves the page as it is.
void ShopView::UpdateView() {
    if (isLoaded_)
        return;
    switch (IAPManager::Instance().InitializationState()) {
        case Common::InitializationState::Initialized:
            SetLoaded();
            break;
        case Common::InitializationState::IsInitializing:
            SetLoading();
            break;
        case Common::InitializationState::None:
            break;
    }
}

// With null as `shown`, both texts are hidden.
void ShopView::ShowOnly(SceneObject* shown) {
    for (auto* object : {loadingInformation.Get(), wifiInformation.Get()})
        if (object != nullptr)
            object->SetActive(object == shown);
}

void ShopView::SetLoading() {
    ShowOnly(loadingInformation.Get());
    // A repeated IsInitializing state does not restart a wait in progress, so the time-out counts
    // from its beginning. After SetNoWifi the same state starts a new wait from 0.
    if (!waitingForIAPInitialization_) {
        waitingForIAPInitialization_ = true;
        elapsedTime_ = 0;
    }
}

// Stops the timer but keeps the subscription to the store, so a late answer still loads the view.
void ShopView::SetNoWifi() {
    ShowOnly(wifiInformation.Get());
    waitingForIAPInitialization_ = false;
}

void ShopView::Update() {
    // Time is added only while the store itself reports that it is initialising.
    if (!waitingForIAPInitialization_ ||
        IAPManager::Instance().InitializationState() != Common::InitializationState::IsInitializing)
        return;
    elapsedTime_ += static_cast<float>(Engine::Application::Instance().DeltaTime());
    if (elapsedTime_ >= iAPInitializationTimeOutSeconds)
        SetNoWifi();
}

void ShopView::SetLoaded() {
    storeStateUpdated_.Reset();
    waitingForIAPInitialization_ = false;
    ShowOnly(nullptr);
    if (auto* scroll = scrollView.Get())
        scroll->Owner().SetActive(true);
    if (auto* bar = navigationBar.Get()) {
        bar->Owner().SetActive(true);
        segmentSelected_ = bar->SegmentSelected().Subscribe([this](NavigationBar&, const std::string& name) {
            if (const auto category = CategoryNamed(name); category && isLoaded_) {
                // The bar already shows this segment; noting it here keeps FollowTheList from
                // selecting it a second time.
                onTheBar_ = category;
                CenterOnFocusedCategory(*category, true);
            }
        });
    }
    if (auto* scroll = scrollView.Get())
        listScrolled_ = scroll->OnValueChanged().Subscribe([this](glm::vec2) { FollowTheList(); });
    // Availability is read once, so that the cards created and the containers shown below rest on
    // the same answers.
    const bool starter = CanBuyPackWithId(STARTER_PACK);
    const bool noAds = CanBuyPackWithId(NO_ADS_PACK);
    const bool dice = CanBuyPackWithId(DICE_PACK);
    const bool coins = CanBuyPackWithId(COIN_PACK);
    if (dice)
        CreateSimplePacks(DICE_PACK, dicePacksScrollContent.Get());
    if (coins)
        CreateSimplePacks(COIN_PACK, coinPacksScrollContent.Get());
    bool vipContent = false;
    // With the VIP subscription enabled the no-ads bundle is not created, and the subscription
    // content takes its place. These cards are made before the starter pack and therefore stand
    // above it.
    if (IAPManager::VIPSubscriptionEnabled())
        vipContent = CreateSubscriptionPack();
    else if (noAds)
        noAdsPackOffer_ = Engine::WeakRef<IAPMainShopBundlePackView>(
            CreateOfferPack(NO_ADS_PACK, offerPacksScrollContent.Get()));
    if (starter)
        starterPackOffer_ = Engine::WeakRef<IAPMainShopBundlePackView>(
            CreateOfferPack(STARTER_PACK, offerPacksScrollContent.Get()));
    if (auto* container = offerPacksScrollContainer.Get())
        container->SetActive(starter || noAds || vipContent);
    if (auto* container = dicePacksScrollContainer.Get())
        container->SetActive(dice);
    if (auto* container = coinPacksScrollContainer.Get())
        container->SetActive(coins);
    purchaseCompleted_ = IAPManager::Instance().PurchaseCompleted().Subscribe(
        [this](const Platform::StoreProduct& product) { OnPurchaseCompleted(product); });
    // The order matters here: the layout needs the cards and the containers' final active states,
    // and GoToCategory needs both the layout and isLoaded_, as it returns at once without the
    // flag.
    LayoutContents();
    isLoaded_ = true;
    GoToCategory(starter || noAds ? ShopCategory::Offers : ShopCategory::Boosters, false);
}

void ShopView::CreateSimplePacks(const std::string& id, SceneObject* parent) {
    if (parent == nullptr)
        return;
    const std::vector<ShopPackSlot> slots = ShopPackList::PacksOf(IAPLoader::Instance().ShopConfig(), id);
    if (slots.empty()) {
        Common::Log::Warning(
            "We didn't found any " + id + " packs. The shopCategoryContainer will be deleted.", this);
        return;
    }
    // The free pack is created before the paid ones and so takes the first cell of the grid. With
    // no paid packs in the catalogue the method has already returned, and no free card is made.
    if (id == DICE_PACK)
        CreateFreeDicePack();
    const Color card = id == DICE_PACK ? ShopPackLook::SimpleCard() : ShopPackLook::CoinCard();
    for (const ShopPackSlot& slot : slots) {
        auto* view = IAPSimplePackView::Create(parent, slot.config.Id, {0, 0}, CARD_SIZE, card);
        view->Init(slot.config, slot.iconIndex);
        WatchCartridge(view->ButtonClicked());
    }
}

void ShopView::CreateFreeDicePack() {
    if (auto* parent = dicePacksScrollContent.Get())
        FreeDiceBoosterSimplePackView::Create(parent, {0, 0}, CARD_SIZE);
}

namespace {

using SubscriptionCartridge = Common::FeatureSwitch<struct SubscriptionCartridgeTag>;

} // namespace

void ShopView::SetSubscriptionCartridgeEnabled(bool enabled) { SubscriptionCartridge::Set(enabled); }

bool ShopView::SubscriptionCartridgeEnabled() { return SubscriptionCartridge::IsOn(); }

// The answer tells whether a chest or a cartridge was created, which SetLoaded uses to decide if
// the offers are shown.
bool ShopView::CreateSubscriptionPack() {
    auto* parent = offerPacksScrollContent.Get();
    if (parent == nullptr)
        return false;
    bool created = CreateVipChestIfMember();
    IAPConfig plan;
    // The plan found here serves only as proof that a monthly one exists; without it, or with the
    // cartridge switched off, the answer depends on the chest alone.
    if (!SubscriptionCartridgeEnabled() ||
        !IAPLoader::Instance().TryGetBasePlanInSubscriptionGroupByDuration(
            IAPManager::VIPSubscriptionGroupId(), IAPLoader::SubscriptionBasePlanDurationType::Monthly, plan))
        return created;
    // The cartridge sets itself up with that plan when it starts.
    return Engine::Resources::Instantiate(SUBSCRIPTION_CARTRIDGE_TEMPLATE, parent) != nullptr || created;
}

// Runs on loading and again after a subscription purchase. The search by name prevents a second
// chest, and the answer is true only when this call made one.
bool ShopView::CreateVipChestIfMember() {
    auto* parent = offerPacksScrollContent.Get();
    if (parent == nullptr || parent->FindChild(VIP_CHEST_NAME) != nullptr ||
        !SubscriptionRewardsManager::MemberPlan().has_value())
        return false;
    // A member collects the plan's daily chest here, first among the offers.
    auto* holder = UIFactory::CreateObject(VIP_CHEST_NAME, parent);
    holder->SetSiblingIndex(0);
    // What counts here is the size, which LayoutPacks reads before it sets the final position.
    UIFactory::PlaceCentered(holder, {0, 0}, BUNDLE_SIZE);
    SubscriptionDailyRewardsChest::Create(holder);
    return true;
}

IAPMainShopBundlePackView* ShopView::CreateOfferPack(const std::string& id, SceneObject* parent) {
    std::vector<IAPConfig> entries;
    for (const auto& entry : IAPLoader::Instance().ShopConfig())
        if (entry.Id.find(id) != std::string::npos)
            entries.push_back(entry);
    if (entries.empty() || parent == nullptr) {
        Common::Log::Warning(
            "We didn't found any " + id + " packs. The shopCategoryContainer will be deleted.", this);
        return nullptr;
    }
    const bool starter = id == STARTER_PACK;
    IAPConfig entry = entries.front();
    // The store manager says which starter pack is current; the first match in the catalogue
    // serves when it names none.
    if (starter)
        entry = IAPManager::Instance().CurrentStarterPack().value_or(entry);
    auto* view =
        IAPMainShopBundlePackView::Create(parent, starter ? "StarterPack" : "NoAdsPack",
                                          starter ? "STARTER PACK" : "NO ADS PACK", {0, 0}, BUNDLE_SIZE);
    if (auto* title = view->packTitle.Get())
        Common::LocalizedText::Localize(title, starter ? "Shop/StarterPack" : "Shop/NoAdsPack");
    view->Init(entry);
    WatchCartridge(view->ButtonClicked());
    return view;
}

void ShopView::WatchCartridge(Engine::EventSource<const Platform::StoreProduct&>& clicked) {
    // The subscriptions are collected because each card has its own; they last until OnDestroy
    // clears them.
    cartridgeClicks_.push_back(
        clicked.Subscribe([this](const Platform::StoreProduct& product) { OnCartridgeClicked(product); }));
}

void ShopView::OnCartridgeClicked(const Platform::StoreProduct& product) {
    std::string content;
    if (IAPLoader::Instance().HasProductConfig(product.id)) {
        // Rewards are joined with commas, so "A" and "B" give "A,B". A product without a config is
        // still reported, with empty content.
        for (const auto& reward : IAPLoader::Instance().GetRewardsForProductId(product.id))
            content += (content.empty() ? "" : ",") + reward;
    }
    Common::AnalyticsManager::TrackDesignEvent(
        TRY_TO_PURCHASE_EVENT_NAME, {{"id", product.id}, {"content", content}, {"source", PURCHASE_SOURCE}});
}

void ShopView::OnPurchaseCompleted(const Platform::StoreProduct& product) {
    // OnPageUnselect reports this flag and clears it for the next visit.
    madePurchase_ = true;
    // a new member's daily chest shows at once
    if (product.type == Platform::StoreProductType::Subscription && CreateVipChestIfMember()) {
        // The container may have been hidden for want of offers, in which case the new chest would
        // stay out of sight.
        if (auto* container = offerPacksScrollContainer.Get())
            container->SetActive(true);
        LayoutContents();
    }
    const std::string& id = product.id;
    // Other purchases cannot change the two bundles, so only ids containing one of these three
    // texts go on to the re-evaluation.
    if (id.find(STARTER_PACK) == std::string::npos && id.find(NO_ADS_PACK) == std::string::npos &&
        id.find(IAPLoader::REMOVE_ADS_SIMPLE_PACK_PREFIX) == std::string::npos)
        return;
    ReevaluateOffers();
    if (auto* noAds = noAdsPackOffer_.Get())
        noAds->SetDynamicRewards();
    // Another starter pack may be current after the purchase, and the existing card is then given
    // its config.
    if (auto* starter = starterPackOffer_.Get())
        if (const auto current = IAPManager::Instance().CurrentStarterPack())
            starter->ResetWithNewConfig(*current);
}

// Switches cards that already exist; a bundle that was not created on loading is not added here.
void ShopView::ReevaluateOffers() {
    const bool starter = CanBuyPackWithId(STARTER_PACK);
    const bool noAds = CanBuyPackWithId(NO_ADS_PACK);
    if (auto* view = starterPackOffer_.Get())
        view->Owner().SetActive(starter);
    if (auto* view = noAdsPackOffer_.Get())
        view->Owner().SetActive(noAds);
    if (auto* container = offerPacksScrollContainer.Get())
        container->SetActive(starter || noAds || IAPManager::VIPSubscriptionEnabled());
    LayoutContents();
}

void ShopView::LayoutContents() {
    auto* scroll = scrollView.Get();
    SceneObject* content =
        scroll != nullptr && scroll->Content() != nullptr ? &scroll->Content()->Owner() : nullptr;
    if (content == nullptr)
        return;
    // Offers with one bundle take 110 + 550 = 660, so Boosters start at 660; with four cards they
    // take 110 + 900 = 1010, and Coins start at 1670.
    float top = 0;
    for (auto* container : content->Children()) {
        if (!container->ActiveSelf())
            continue;
        SceneObject* packs = container->FindChild("Packs");
        // Offers are stacked, the other categories form a grid. Each active child of the content
        // must carry a ShopCategoryContainer.
        const bool grid =
            container->GetComponent<ShopCategoryContainer>()->Category() != ShopCategory::Offers;
        const float height = packs != nullptr ? LayoutPacks(packs, grid) : 0;
        if (packs != nullptr)
            PlaceBand(packs, HEADER_HEIGHT, height);
        PlaceBand(container, top, HEADER_HEIGHT + height);
        top += HEADER_HEIGHT + height;
    }
    // This height sets how far the list can scroll, so it has to follow each change in the cards.
    RectOf(content)->SetSizeDelta({0, top + GAP});
}

bool ShopView::OffersEnabled() const {
    return CanBuyPackWithId(STARTER_PACK) || CanBuyPackWithId(NO_ADS_PACK) ||
           IAPManager::VIPSubscriptionEnabled();
}

ShopCategory ShopView::DefaultCategory() const {
    return OffersEnabled() ? ShopCategory::Offers : ShopCategory::Boosters;
}

void ShopView::GoToCategory(ShopCategory category, bool goProgressively) {
    if (!isLoaded_)
        return;
    // Setting the position can raise the list's change event; under this flag FollowTheList
    // ignores it and leaves the highlight alone.
    placingTheList_ = true;
    if (auto* scroll = scrollView.Get()) {
        // A slide still running from an earlier choice would go on writing its own position over
        // this one.
        Engine::Tweens::Kill(scroll);
        scroll->SetNormalizedPosition({0, 1});
    }
    placingTheList_ = false;
    onTheBar_ = category;
    std::vector<NavigationBar::Segment> segments;
    const bool offers = OffersEnabled();
    // Offers is the one segment that can be disabled. The segments are rebuilt on each call, so
    // its state follows what can be bought now.
    for (const ShopCategory each : CATEGORIES)
        segments.emplace_back(CategoryName(each), each != ShopCategory::Offers || offers);
    if (auto* bar = navigationBar.Get())
        bar->SetSegments(std::move(segments), CategoryName(category));
    CenterOnFocusedCategory(category, goProgressively);
}

void ShopView::CenterOnFocusedCategory(ShopCategory category, bool goProgressively) {
    ShopCategoryContainer* target = nullptr;
    // The first live container of the category wins; the list holds weak references, so destroyed
    // ones are skipped.
    for (auto& container : shopCategoryContainers)
        if (auto* found = container.Get();
            found != nullptr && target == nullptr && found->Category() == category)
            target = found;
    if (target == nullptr) {
        Common::Log::Warning(std::string("We didn't found a container for the ShopCategory ") +
                                 CategoryName(category) + ". Fallback on default (Offers).",
                             this);
        for (auto& container : shopCategoryContainers)
            if (auto* found = container.Get();
                found != nullptr && target == nullptr && found->Category() == ShopCategory::Offers)
                target = found;
    }
    auto* scroll = scrollView.Get();
    auto* tools = shopCategoriesScroll.Get();
    if (target == nullptr || scroll == nullptr || tools == nullptr)
        return;
    auto* item = RectOf(&target->Owner());
    // Cards may have been placed just before this call, so the layout is refreshed before the
    // item's position is read from it.
    Engine::UISystem::Refresh();
    // 1 is the top of the list and 0 its end; the clamp keeps the goal from lying beyond either.
    const float goal = std::clamp(tools->GetItemPosition(*item).y, 0.0f, 1.0f);
    Engine::Tweens::Kill(scroll);
    if (!goProgressively) {
        placingTheList_ = true;
        scroll->SetVerticalNormalizedPosition(goal);
        placingTheList_ = false;
        return;
    }
    const float start = scroll->VerticalNormalizedPosition();
    Engine::WeakRef<Engine::ScrollRect> scrolled(scroll);
    // The tween's two callbacks outlive this call, so they share the progress value on the heap.
    auto progress = std::make_shared<float>(0.0f);
    // The view or its list may be destroyed during the slide; each step checks both and does
    // nothing when one is gone.
    Engine::WeakRef<ShopView> self(this);
    Engine::Tweens::To<float>([progress] { return *progress; },
                              [progress, scrolled, self, start, goal](const float& value) {
                                  *progress = value;
                                  auto* live = scrolled.Get();
                                  ShopView* view = self.Get();
                                  if (live == nullptr || view == nullptr)
                                      return;
                                  // The flag is raised for each single write and not for the whole
                                  // slide, so a tween that is killed halfway cannot leave it set.
                                  view->placingTheList_ = true;
                                  // From 1 to a goal of 0.4, a progress of 0.5 gives 0.7.
                                  live->SetVerticalNormalizedPosition(start + (goal - start) * value);
                                  view->placingTheList_ = false;
                              },
                              1.0f, timeToScroll)
        ->SetEase(Engine::Ease::OutSine)
        .SetTarget(scroll);
}

void ShopView::FollowTheList() {
    auto* scroll = scrollView.Get();
    auto* bar = navigationBar.Get();
    // a centring the view runs itself (a segment chosen, a category opened) is not followed
    if (!isLoaded_ || placingTheList_ || scroll == nullptr || bar == nullptr)
        return;
    const auto shown = CategoryShown();
    // Scrolling within one category ends here, so the highlight is asked to move only when the
    // category changes.
    if (!shown || shown == onTheBar_)
        return;
    onTheBar_ = shown;
    bar->ShowSelected(CategoryName(*shown));
}

std::optional<ShopCategory> ShopView::CategoryShown() const {
    const Engine::ScrollRect* scroll = scrollView.Get();
    const RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (viewport == nullptr)
        return std::nullopt;
    const Engine::UIRect view = viewport->WorldRect();
    // World y grows upwards: a viewport from 0 to 1500 has its line at 1000, and a category has
    // passed it once its top is at 1000 or higher.
    const float line = view.yMax() - view.height * FOLLOW_LINE_SHARE;
    const bool atTheEnd = scroll->VerticalNormalizedPosition() <= END_OF_THE_LIST;
    std::optional<ShopCategory> shown;
    for (const auto& container : shopCategoryContainers) {
        const ShopCategoryContainer* each = container.Get();
        if (each == nullptr || !each->Owner().ActiveInHierarchy())
            continue;
        const auto* rect = each->Owner().GetComponent<RectTransform>();
        // The first active category is the starting answer, and each later one that has passed the
        // line replaces it. At the end of the list every active one does, so the last remains; a
        // short last category might otherwise never bring its top up to the line.
        if (!shown || atTheEnd || (rect != nullptr && rect->WorldRect().yMax() >= line))
            shown = each->Category();
    }
    return shown;
}

void ShopView::OnPageSelect() {
    // Starts the clock for the time that OnPageUnselect reports, so the two calls have to come in
    // pairs.
    timeOnFocus_ = DeviceNow();
    if (isLoaded_)
        GoToCategory(DefaultCategory(), false);
}

void ShopView::OnPageUnselect() {
    Common::AnalyticsManager::TrackDesignEvent(
        LEAVE_EVENT_NAME,
        {{"made_a_purchase", madePurchase_}, {"time_spent", (DeviceNow() - timeOnFocus_).TotalSeconds()}});
    madePurchase_ = false;
}

// The callbacks hold a plain `this`, so the subscriptions are dropped before the view is gone.
void ShopView::OnDestroy() {
    segmentSelected_.Reset();
    listScrolled_.Reset();
    purchaseCompleted_.Reset();
    storeStateUpdated_.Reset();
    cartridgeClicks_.clear();
}

} // namespace Quorvanel::Zolto
