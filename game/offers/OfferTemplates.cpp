/*
 * Builds the object trees of the VIP membership and flash offer screens in code and registers each
 * builder under the path its template is loaded by. The helpers in the unnamed namespace make the
 * parts the screens share, such as the card, the plan toggles and the rewards row. The public
 * builders compose them and store each part in a weak reference of the view or popup component.
 * Prices, durations and pack contents are not known here, so those texts start empty and the
 * optional parts start hidden. Positions are offsets from the middle of the parent, with y
 * pointing up.
 */
#include "game/offers/OfferTemplates.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/offers/FlashOfferNoAdsPackPopup.h"
#include "game/offers/FlashOfferStarterPackPopup.h"
#include "game/offers/FlashOfferVIPSubscriptionPopup.h"
#include "game/offers/FlashOffersLoader.h"
#include "game/offers/SubscriptionIndicator.h"
#include "game/offers/SubscriptionOffersPopup.h"
#include "game/offers/SubscriptionShopView.h"
#include "game/presentation/UiTheme.h"
#include "game/shop/ShopRewardUI.h"
#include "game/store/SubscriptionOffersOpener.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

// At 65% opacity, the scene behind a popup keeps 35% of its brightness.
const Color BACKDROP(0, 0, 0, 0.65f);
const Color CARD(0.2f, 0.12f, 0.38f, 1);
const Color GOLD(0.98f, 0.78f, 0.2f, 1);
const Color GREEN(0.3f, 0.78f, 0.35f, 1);
const Color SOFT(0.85f, 0.82f, 0.95f, 1);
// BuildPlanToggle centres the row on index 1, which is right only for three toggles, so changing
// this count means changing its offset too. SubscriptionOfferTogglesGroup stops with a warning at
// the first plan that has no toggle.
constexpr int PLAN_TOGGLES = 3;
// The slots stand at x -330 and -110 in BuildRewards. A third would land at 110, where the avatar
// is.
constexpr int REWARD_SLOTS = 2;

// The text takes no pointer hits, so a label lying on a button or toggle leaves the press to the
// control under it.
Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text, float size,
                    Color color, glm::vec2 centre, glm::vec2 box, bool bold = false) {
    auto* label = UIFactory::AddText(parent, name, text, size, color);
    UIFactory::PlaceCentered(label, centre, box);
    if (bold)
        label->fontStyle = Engine::FontStyle::Bold;
    label->raycastTarget = false;
    return label;
}

// One quad serves each die built here. The static is filled on the first call and handed out as
// const, so that one user cannot change the shape for the others. Its corners at 60 units from the
// middle match the 120 by 120 box that BuildRewards gives the die.
std::shared_ptr<const Engine::Mesh> DieFaceMesh() {
    static const auto mesh = [] {
        auto built = std::make_shared<Engine::Mesh>("OfferDieFace");
        built->SetVertices({{-60, -60, 0}, {-60, 60, 0}, {60, 60, 0}, {60, -60, 0}});
        built->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Both triangles share the diagonal from corner 0 to corner 2 and turn the same way, so
        // the two halves face the same side.
        built->SetTriangles({0, 1, 2, 0, 2, 3});
        return std::shared_ptr<const Engine::Mesh>(built);
    }();
    return mesh;
}

// The card of a popup over a darkened screen; the backdrop is a button when it closes the popup.
Engine::SceneObject* Card(Engine::SceneObject* root, glm::vec2 size,
                          Engine::Button** backdropButton = nullptr) {
    // The name is relied on elsewhere: BuildVIPSubscriptionPopup finds this object as "Backdrop"
    // under the popup's root.
    auto* backdrop = UIFactory::CreateStretched("Backdrop", root);
    UIFactory::AddImage(backdrop, BACKDROP);
    // The button is added only when the caller passes somewhere to store it. FlashFrame passes
    // nothing, so its backdrop starts as a plain image.
    if (backdropButton != nullptr)
        *backdropButton = backdrop->AddComponent<Engine::Button>();
    auto* card = UIFactory::CreateObject("Card", root);
    UIFactory::PlaceCentered(card, {0, 0}, size);
    UIFactory::AddImage(card, CARD, 56);
    return card;
}

// The cross does nothing by itself; the caller has to store the returned button in its popup's
// closeButton.
Engine::Button* CloseCross(Engine::SceneObject* card, glm::vec2 centre) {
    auto* close =
        UIFactory::CreateButton(card, "CloseButton", "X", Color(0.35f, 0.3f, 0.5f, 1), Color::White(), 56);
    UIFactory::PlaceCentered(close, centre, {110, 110});
    return close;
}

// The engine's toggle and SubscriptionOfferToggle must sit on the same object, because the latter
// finds the former with GetComponent on its owner. The group has to exist already, since the
// toggle joins it here.
SubscriptionOfferToggle* BuildPlanToggle(Engine::SceneObject* parent, int index, Engine::ToggleGroup* group) {
    auto* object = UIFactory::CreateObject("Plan" + std::to_string(index), parent);
    // Indices 0, 1 and 2 give x -290, 0 and 290. With tiles 270 wide this leaves gaps of 20 and a
    // row of 850, inside the 900 of the plans object.
    UIFactory::PlaceCentered(object, {(static_cast<float>(index) - 1.0f) * 290.0f, 0}, {270, 300});
    UIFactory::AddImage(object, Color(0.3f, 0.22f, 0.5f, 1), 36);
    auto* toggle = object->AddComponent<Engine::Toggle>();
    toggle->SetGroup(group);
    auto* plan = object->AddComponent<SubscriptionOfferToggle>();

    // Each look carries its own pair of texts, so switching looks also switches the text colours.
    // The gold fill lets hits through to the tile's own image, and the off look needs no fill
    // because that image shows behind it.
    auto* on = UIFactory::CreateStretched("On", object);
    UIFactory::AddImage(on, GOLD, 36)->raycastTarget = false;
    plan->activeOfferDurationText = Label(on, "Duration", "", 44, UiTheme::Ink(), {0, 50}, {250, 80}, true);
    plan->activePriceText = Label(on, "Price", "", 48, UiTheme::Ink(), {0, -50}, {250, 80}, true);
    auto* off = UIFactory::CreateStretched("Off", object);
    plan->unactiveOfferDurationText = Label(off, "Duration", "", 44, SOFT, {0, 50}, {250, 80});
    plan->unactivePriceText = Label(off, "Price", "", 48, Color::White(), {0, -50}, {250, 80});
    plan->isOnLook = Engine::WeakRef<Engine::SceneObject>(on);
    plan->isOffLook = Engine::WeakRef<Engine::SceneObject>(off);
    // The off look shows until SubscriptionOfferToggle::Start sets both looks from the toggle's
    // real value.
    on->SetActive(false);

    // The pellet is centred on the tile's top edge (300 / 2 = 150), so half of its height sticks
    // out above. It is a child of the tile and not of a look, so it stays visible in both states.
    auto* pellet = UIFactory::CreateObject("Discount", object);
    UIFactory::PlaceCentered(pellet, {0, 150}, {200, 64});
    UIFactory::AddImage(pellet, UiTheme::Danger(), 32)->raycastTarget = false;
    plan->discountPellet = Engine::WeakRef<Engine::SceneObject>(pellet);
    plan->discountPelletText = Label(pellet, "Text", "", 34, Color::White(), {0, 0}, {190, 60}, true);
    // SetConfig shows the pellet once a plan with a discount text is assigned.
    pellet->SetActive(false);
    return plan;
}

// The order of offerToggles matters: SubscriptionOfferTogglesGroup::Initialize gives plan 0 to
// entry 0 and so on, which makes the plans run from left to right. The toggle group is added
// before the loop because each tile joins it while being built.
SubscriptionOfferTogglesGroup* BuildPlans(Engine::SceneObject* parent, glm::vec2 centre) {
    auto* object = UIFactory::CreateObject("Plans", parent);
    UIFactory::PlaceCentered(object, centre, {900, 320});
    auto* group = object->AddComponent<SubscriptionOfferTogglesGroup>();
    auto* uiGroup = object->AddComponent<Engine::ToggleGroup>();
    group->offerTogglesGroup = Engine::WeakRef<Engine::ToggleGroup>(uiGroup);
    for (int index = 0; index < PLAN_TOGGLES; ++index)
        group->offerToggles.emplace_back(BuildPlanToggle(object, index, uiGroup));
    return group;
}

// Lays out two reward slots, the avatar and the die in one row, with the "NO ADS" line below. The
// avatar, the die and that line start hidden and are reachable through the view's references.
SubscriptionRewardsView* BuildRewards(Engine::SceneObject* parent, glm::vec2 centre) {
    auto* object = UIFactory::CreateObject("Rewards", parent);
    UIFactory::PlaceCentered(object, centre, {900, 300});
    auto* view = object->AddComponent<SubscriptionRewardsView>();
    for (int index = 0; index < REWARD_SLOTS; ++index) {
        // This centre hides the parameter of the same name and is relative to the row. The slots
        // at -330 and -110 are 200 wide, so the second ends at -10, just before the avatar, which
        // spans 10 to 210.
        const glm::vec2 centre{-330.0f + static_cast<float>(index) * 220.0f, 0};
        // The box is a sibling of the reward and not its parent, so hiding the reward's object
        // leaves the box in place.
        UIFactory::CreateBox(object, "Slot" + std::to_string(index), centre, {200, 240},
                             Color(0.3f, 0.22f, 0.5f, 1), 30);
        auto* slot = ShopRewardUI::Create(object, "Reward" + std::to_string(index), centre, {200, 110}, 52);
        slot->image->Owner().SetActive(false); // a plan's slot shows the reward's icon and amount only
        view->rewardUIs.emplace_back(slot);
    }
    auto* avatar = UIFactory::CreateObject("Avatar", object);
    UIFactory::PlaceCentered(avatar, {110, 0}, {200, 200});
    view->avatarContainer = Engine::WeakRef<Engine::SceneObject>(avatar);
    view->avatarImage = Engine::WeakRef<Engine::Image>(UIFactory::AddImage(avatar, Color::White(), 100));
    auto* dieHolder = UIFactory::CreateObject("DiceSkin", object);
    UIFactory::PlaceCentered(dieHolder, {320, 0}, {200, 200});
    // The die is a child of its holder, so the view can switch the holder while the renderer's
    // object keeps its own state. Only the shape is set here; the renderer gets no material.
    auto* die = UIFactory::CreateObject("Die", dieHolder);
    UIFactory::PlaceCentered(die, {0, 0}, {120, 120});
    die->AddComponent<Engine::MeshFilter>()->SetSharedMesh(DieFaceMesh());
    view->diceSkinMeshRenderer =
        Engine::WeakRef<Engine::MeshRenderer>(die->AddComponent<Engine::MeshRenderer>());
    view->dieContainer = Engine::WeakRef<Engine::SceneObject>(dieHolder);
    // This line spans y -200 to -140, while the row's box ends at -150. It therefore hangs 50
    // units below the box, and callers must leave that room free.
    auto* noAds = UIFactory::CreateObject("NoAds", object);
    UIFactory::PlaceCentered(noAds, {0, -170}, {360, 60});
    Label(noAds, "Text", "NO ADS", 44, GREEN, {0, 0}, {360, 60}, true);
    view->noAdsIcon = Engine::WeakRef<Engine::SceneObject>(noAds);
    avatar->SetActive(false);
    dieHolder->SetActive(false);
    noAds->SetActive(false);
    return view;
}

// The view is placed on the button's own object, so the two are shown, hidden and destroyed
// together.
SubscriptionPurchaseView* BuildSubscribe(Engine::SceneObject* parent, glm::vec2 centre) {
    auto* button = UIFactory::CreateButton(parent, "SubscribeButton", "SUBSCRIBE", GREEN, Color::White(), 64);
    UIFactory::PlaceCentered(button, centre, {560, 150});
    auto* view = button->Owner().AddComponent<SubscriptionPurchaseView>();
    view->subscribeButton = Engine::WeakRef<Engine::Button>(button);
    return view;
}

// The three looks of a flash offer's frame: the pack container, loading and no connection.
Engine::SceneObject* FlashFrame(FlashOfferPopup* popup, const std::string& title, glm::vec2 size) {
    // The frame's parts hang from the popup's root object; only the card and backdrop are its
    // direct children here.
    auto* card = Card(&popup->Owner(), size);
    // Title and cross are measured from the card's top edge, so they follow its size. A 1000 by
    // 900 card puts the title at y 360 and the cross at (420, 370).
    Label(card, "Title", title, 72, GOLD, {0, size.y / 2 - 90}, {size.x - 240, 110}, true);
    popup->closeButton =
        Engine::WeakRef<Engine::Button>(CloseCross(card, {size.x / 2 - 80, size.y / 2 - 80}));
    auto* pack = UIFactory::CreateObject("PackContainer", card);
    // The container's top lies 190 below the card's top and the title's bottom 145 below it, which
    // leaves a gap of 45 at each size. Its middle is 60 below the card's, so content placed in it
    // shifts down by 60.
    UIFactory::PlaceCentered(pack, {0, -60}, {size.x - 80, size.y - 260});
    auto* loading = UIFactory::CreateObject("Loading", card);
    UIFactory::PlaceCentered(loading, {0, 0}, {800, 200});
    Label(loading, "Text", "Loading...", 56, SOFT, {0, 0}, {800, 200});
    auto* wifi = UIFactory::CreateObject("NoConnection", card);
    UIFactory::PlaceCentered(wifi, {0, 0}, {800, 260});
    Label(wifi, "Text", "No connection to the store.\nTry again later.", 50, SOFT, {0, 0}, {800, 260});
    popup->packContainer = Engine::WeakRef<Engine::SceneObject>(pack);
    popup->loadingInformation = Engine::WeakRef<Engine::SceneObject>(loading);
    popup->wifiInformation = Engine::WeakRef<Engine::SceneObject>(wifi);
    // With all three looks hidden, a new popup shows just its title and cross until one of them is
    // activated.
    pack->SetActive(false);
    loading->SetActive(false);
    wifi->SetActive(false);
    return pack;
}

// Adapts the popup to the opener interface. It holds no state, so one shared instance can serve
// each call, and the caller awaits the popup's own task.
class PopupSubscriptionOffersOpener final : public SubscriptionOffersOpener {
public:
    Engine::Task<void> OpenSubscriptionOffers(const IAPConfig& selectedOffer) override {
        return SubscriptionOffersPopup::OpenAndWait(selectedOffer);
    }
};

} // namespace

// The keys are the constants of the classes that own the templates, and each builder names its
// root by the same constant. Changing a key there therefore keeps registration and building in
// step.
void OfferTemplates::Register() {
    Engine::Resources::RegisterTemplate(SubscriptionOffersPopup::TEMPLATE_PATH,
                                        &BuildSubscriptionOffersPopup);
    Engine::Resources::RegisterTemplate(SubscriptionShopView::TEMPLATE_PATH, &BuildShopCartridge);
    Engine::Resources::RegisterTemplate(FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB,
                                        &BuildStarterPackPopup);
    Engine::Resources::RegisterTemplate(FlashOffersLoader::FLASH_OFFER_NOADSPACK_PREFAB,
                                        &BuildNoAdsPackPopup);
    Engine::Resources::RegisterTemplate(FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB,
                                        &BuildVIPSubscriptionPopup);
}

// Callers reach the popup through the interface in the slot and need not include the popup's
// class.
void OfferTemplates::FillSeams() {
    Common::Slot<SubscriptionOffersOpener>::Fill(std::make_shared<PopupSubscriptionOffersOpener>());
}

// BeginElement creates the root with its popup component and Finish closes the build, so the parts
// are attached between the two calls.
Engine::SceneObject* OfferTemplates::BuildSubscriptionOffersPopup(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<SubscriptionOffersPopup>(
        SubscriptionOffersPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    Engine::Button* backdrop = nullptr;
    // Card writes the backdrop's button into the local pointer, which is why the reference is
    // stored after this call.
    auto* card = Card(&popup->Owner(), {1000, 1300}, &backdrop);
    popup->backgroundCloseButton = Engine::WeakRef<Engine::Button>(backdrop);
    Label(card, "Title", "VIP MEMBERSHIP", 66, GOLD, {0, 550}, {720, 120}, true);
    popup->closeButton = Engine::WeakRef<Engine::Button>(CloseCross(card, {420, 570}));
    // On the 1300 high card the plans span y 110 to 430, the rewards -280 to 20 and the subscribe
    // button -565 to -415. The "NO ADS" line reaches down to -330, still clear of the button.
    popup->subscriptionOffersTogglesGroup =
        Engine::WeakRef<SubscriptionOfferTogglesGroup>(BuildPlans(card, {0, 270}));
    popup->subscriptionRewardsView = Engine::WeakRef<SubscriptionRewardsView>(BuildRewards(card, {0, -130}));
    popup->subscriptionPurchaseView =
        Engine::WeakRef<SubscriptionPurchaseView>(BuildSubscribe(card, {0, -490}));
    return Common::UITemplates::Finish(popup);
}

// The cartridge is part of the shop and not a popup, so it has no backdrop, close cross or open
// animation. It skips BeginElement and Finish and returns its plain root.
Engine::SceneObject* OfferTemplates::BuildShopCartridge(Engine::SceneObject* parent) {
    auto* root = UIFactory::CreateObject(SubscriptionShopView::TEMPLATE_PATH, parent);
    UIFactory::PlaceCentered(root, {0, 0}, {980, 760});
    UIFactory::AddImage(root, CARD, 56);
    auto* view = root->AddComponent<SubscriptionShopView>();
    // The text sits in a wrapper object because the view keeps a reference to an object, and
    // switching that object takes the text with it.
    auto* header = UIFactory::CreateObject("Header", root);
    UIFactory::PlaceCentered(header, {0, 300}, {900, 110});
    Label(header, "Text", "VIP MEMBERSHIP", 68, GOLD, {0, 0}, {900, 110}, true);
    view->activatedHeaderText = Engine::WeakRef<Engine::SceneObject>(header);
    // The returned indicator is not kept: it is a child of the root and decides in its own Start
    // whether to stay visible.
    SubscriptionIndicator::AddTo(*root, {-400, 300}, 110);
    view->subscriptionRewardsView = Engine::WeakRef<SubscriptionRewardsView>(BuildRewards(root, {0, 60}));
    auto* seeOffers =
        UIFactory::CreateButton(root, "SeeOffersButton", "SEE OFFERS", GREEN, Color::White(), 56);
    UIFactory::PlaceCentered(seeOffers, {-200, -270}, {420, 130});
    view->seeOffersButton = Engine::WeakRef<Engine::Button>(seeOffers);
    auto* details = UIFactory::CreateButton(root, "DetailsButton", "Details", Color(0.35f, 0.3f, 0.5f, 1),
                                            Color::White(), 44);
    UIFactory::PlaceCentered(details, {380, 300}, {160, 80});
    view->secondarySeeOffersButton = Engine::WeakRef<Engine::Button>(details);
    auto* manage = UIFactory::CreateObject("ManageSubscription", root);
    UIFactory::PlaceCentered(manage, {230, -270}, {400, 110});
    auto* manageButton =
        UIFactory::CreateButton(manage, "Button", "Manage", Color(0.35f, 0.3f, 0.5f, 1), Color::White(), 44);
    UIFactory::PlaceCentered(manageButton, {0, 0}, {400, 110});
    view->unsubscribeGooglePlayButton = Engine::WeakRef<Engine::SceneObject>(manage);
    auto* manageApple = UIFactory::CreateObject("ManageSubscriptionApple", root);
    UIFactory::PlaceCentered(manageApple, {230, -270}, {400, 110});
    manageApple->SetActive(false);
    view->unsubscribeAppleStoreButton = Engine::WeakRef<Engine::SceneObject>(manageApple);
    return root;
}

Engine::SceneObject* OfferTemplates::BuildStarterPackPopup(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<FlashOfferStarterPackPopup>(
        FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB, parent, Common::UIElementAnimations::Popup());
    // FlashFrame returns the pack container, so what is built under it disappears together with it
    // while the loading or no connection look shows.
    auto* pack = FlashFrame(popup, "STARTER PACK", {1000, 900});
    popup->starterPackView = Engine::WeakRef<IAPBundlePackView>(
        IAPBundlePackView::Create(pack, "StarterPack", "Starter pack", {0, 0}, {880, 460}));
    return Common::UITemplates::Finish(popup);
}

Engine::SceneObject* OfferTemplates::BuildNoAdsPackPopup(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<FlashOfferNoAdsPackPopup>(
        FlashOffersLoader::FLASH_OFFER_NOADSPACK_PREFAB, parent, Common::UIElementAnimations::Popup());
    // The bundle spans y -80 to 380 and the plain ad removal -350 to -150, so both fit in the
    // container, which is 940 high.
    auto* pack = FlashFrame(popup, "NO MORE ADS", {1000, 1200});
    popup->noAdsPackView = Engine::WeakRef<IAPBundlePackView>(
        IAPBundlePackView::Create(pack, "NoAdsPack", "No ads pack", {0, 150}, {880, 460}));
    auto* simple = UIFactory::CreateObject("RemoveAds", pack);
    UIFactory::PlaceCentered(simple, {0, -250}, {820, 200});
    Label(simple, "Text", "Only remove the ads", 44, SOFT, {-180, 0}, {440, 100});
    auto* buy = UIFactory::CreateButton(simple, "BuyButton", "", GREEN, Color::White(), 48);
    UIFactory::PlaceCentered(buy, {230, 0}, {320, 120});
    popup->simpleRemoveAdsBuyButton = Engine::WeakRef<Engine::Button>(buy);
    // The button is created with an empty caption, and that same text is looked up here to carry
    // the price, so no second label is needed.
    popup->simpleRemoveAdsPrice = buy->Owner().GetComponentInChildren<Engine::Text>(true);
    return Common::UITemplates::Finish(popup);
}

Engine::SceneObject* OfferTemplates::BuildVIPSubscriptionPopup(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<FlashOfferVIPSubscriptionPopup>(
        FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB, parent, Common::UIElementAnimations::Popup());
    auto* pack = FlashFrame(popup, "VIP MEMBERSHIP", {1000, 1400});
    // FlashFrame leaves the backdrop without a button, so one is added here to let a press beside
    // the card close this popup. The lookup must come after FlashFrame and depends on the name
    // given in Card.
    popup->backgroundCloseButton = popup->Owner().FindChild("Backdrop")->AddComponent<Engine::Button>();
    // These offsets count from the pack container, 60 below the card's middle, so the plans' 360
    // is 300 on the card.
    popup->subscriptionOffersTogglesGroup =
        Engine::WeakRef<SubscriptionOfferTogglesGroup>(BuildPlans(pack, {0, 360}));
    popup->subscriptionRewardsView = Engine::WeakRef<SubscriptionRewardsView>(BuildRewards(pack, {0, -40}));
    popup->subscriptionPurchaseView =
        Engine::WeakRef<SubscriptionPurchaseView>(BuildSubscribe(pack, {0, -420}));
    return Common::UITemplates::Finish(popup);
}

} // namespace Quorvanel::Zolto
