/*
 * Builds a bundle card and fills it from a catalogue entry. BuildLook creates the parts and stores
 * weak references to them; Init then copies the entry, fills the reward slots, draws the cosmetic
 * preview, looks up the store product and connects the buttons. The steps of Init read config_, so
 * it has to be set first. ResetWithNewConfig undoes the one-time guard and runs the same path for
 * another entry, while a tap reports product_ to listeners and buys by config_.Id.
 */
#include "game/shop/IAPBundlePackView.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/ui/UIFactory.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/MeshRendererToCanvasRenderer.h"
#include "game/collection/UsersLoader.h"
#include "game/shop/ShopLocalSettings.h"
#include "game/shop/ShopPackLook.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

constexpr const char* EXTRA_ROLL_TYPE = "EXTRA_ROLL";
constexpr const char* COIN_TYPE = "COIN";
constexpr const char* AVATAR_TYPE = "AVATAR";
constexpr const char* DICE_SKIN_TYPE = "DICE_SKIN";
// Used when the card is built; filling goes by the size of rewardUIs, so this number can change
// without touching FillRewardSlots.
constexpr int REWARD_SLOTS = 2;

// A flat 140 x 140 square centred on the origin, the size of the Die object it is drawn in.
// Corners run bottom left, top left, top right, bottom right, and the two triangles share the
// diagonal from corner 0 to corner 2. The static makes it once, on the first call, and the cards
// share it; it is const so that no card can alter it for the others.
std::shared_ptr<const Engine::Mesh> DieFaceMesh() {
    static const auto mesh = [] {
        auto built = std::make_shared<Engine::Mesh>("BundleDieFace");
        built->SetVertices({{-70, -70, 0}, {-70, 70, 0}, {70, 70, 0}, {70, -70, 0}});
        built->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        built->SetTriangles({0, 1, 2, 0, 2, 3});
        return std::shared_ptr<const Engine::Mesh>(built);
    }();
    return mesh;
}

} // namespace

// Builds the card without an entry; Init must follow before prices, rewards and taps work.
IAPBundlePackView* IAPBundlePackView::Create(Engine::SceneObject* parent, const std::string& name,
                                             const std::string& title, glm::vec2 centre, glm::vec2 size) {
    auto* root = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(root, centre, size);
    auto* view = root->AddComponent<IAPBundlePackView>();
    BuildLook(*view, title, size);
    return view;
}

void IAPBundlePackView::BuildLook(IAPBundlePackView& view, const std::string& title, glm::vec2 size) {
    Engine::SceneObject* root = &view.Owner();
    auto* background =
        UIFactory::CreateButton(root, "Background", "", ShopPackLook::BundleCard(), Color::White(), 40);
    UIFactory::PlaceCentered(background, {0, 0}, size);
    view.backgroundButton = Engine::WeakRef<Engine::Button>(background);
    UIFactory::CreateBox(root, "Header", {0, size.y / 2 - 50}, {size.x - 24, 88},
                         ShopPackLook::BundleHeader(), 36);
    auto* titleText = UIFactory::CreateLabel(root, "Title", title, 50, ShopPackLook::Gold(),
                                             {-size.x / 2 + 260, size.y / 2 - 50}, {480, 80},
                                             Engine::TextAnchor::MiddleLeft, true);
    view.packTitle = Engine::WeakRef<Engine::Text>(titleText);
    const glm::vec2 slotSize{250, 300};
    // Slots are 250 wide and 270 apart, which leaves a gap of 20. On a card 1000 wide their
    // centres are at x = -340 and -70, so the first starts 35 units from the left edge.
    for (int i = 0; i < REWARD_SLOTS; ++i) {
        auto* slot = ShopRewardUI::Create(root, "Reward" + std::to_string(i),
                                          {-size.x / 2 + 160 + i * 270.0f, -20}, slotSize, 48);
        view.rewardUIs.emplace_back(slot);
    }
    auto* avatar =
        UIFactory::CreateBox(root, "AvatarContainer", {size.x / 2 - 200, 10}, {170, 170}, Color::White(), 85);
    ShopPackLook::Decoration(avatar);
    auto* picture = UIFactory::CreateObject("Avatar", avatar);
    UIFactory::PlaceCentered(picture, {0, 0}, {156, 156});
    view.avatarImage = Engine::WeakRef<Engine::Image>(UIFactory::AddImage(picture, Color::White(), 78));
    ShopPackLook::Decoration(picture);
    // Hidden until SetDynamicRewards finds an avatar in the entry. The die holder below has the
    // same place and also starts hidden.
    avatar->SetActive(false);
    view.avatarContainer = Engine::WeakRef<Engine::SceneObject>(avatar);
    auto* dieHolder = UIFactory::CreateObject("DieContainer", root);
    UIFactory::PlaceCentered(dieHolder, {size.x / 2 - 200, 10}, {170, 170});
    auto* die = UIFactory::CreateObject("Die", dieHolder);
    UIFactory::PlaceCentered(die, {0, 0}, {140, 140});
    die->AddComponent<Engine::MeshFilter>()->SetSharedMesh(DieFaceMesh());
    view.diceSkinMeshRenderer =
        Engine::WeakRef<Engine::MeshRenderer>(die->AddComponent<Engine::MeshRenderer>());
    dieHolder->SetActive(false);
    view.dieContainer = Engine::WeakRef<Engine::SceneObject>(dieHolder);
    auto* price = UIFactory::CreateButton(root, "Button", "", ShopPackLook::PriceButton(),
                                          ShopPackLook::PriceText(), 48);
    UIFactory::PlaceCentered(price, {size.x / 2 - 200, -size.y / 2 + 70}, {300, 100});
    view.button = Engine::WeakRef<Engine::Button>(price);
    // The button is created with an empty label, and that label becomes the price, so it is looked
    // up among the button's children.
    view.packPrice = Engine::WeakRef<Engine::Text>(price->Owner().GetComponentInChildren<Engine::Text>(true));
    view.discountPellet = Engine::WeakRef<Engine::SceneObject>(
        ShopPackLook::AddDiscountPellet(root, {size.x / 2 - 60, size.y / 2 - 10}));
    view.clickParticleSystem =
        Engine::WeakRef<Engine::UIParticleSystem>(ShopPackLook::AddClickParticles(root));
}

void IAPBundlePackView::Init(const IAPConfig& config) {
    if (isInitialized_)
        return;
    config_ = config;
    // Filling continues from this count, so it must be 0 again before an entry is refilled after a
    // reset.
    nDiceOrCoinReward_ = 0;
    FillRewardSlots();
    // The call is virtual, so a derived card's extra drawing happens here too, both at first Init
    // and after a reset.
    SetDynamicRewards();
    if (IAPManager::Instance().TryGetProductFromId(config_.Id, product_)) {
        if (auto* price = packPrice.Get())
            price->SetText(product_.localizedPriceString);
    } else {
        Common::Log::Warning(MISSING_PRODUCT_WARNING, this);
    }
    // Both buttons lead to the same virtual handler, so a tap on the card's background buys just
    // like one on the price.
    if (auto* tap = button.Get())
        buttonSubscription_ = tap->OnClick().Subscribe([this] { Button_OnClick(); });
    if (auto* tap = backgroundButton.Get())
        backgroundSubscription_ = tap->OnClick().Subscribe([this] { Button_OnClick(); });
    ShopPackLook::ShowDiscount(discountPellet.Get(), config_.Discount);
    isInitialized_ = true;
}

// The old subscriptions go first, and the guard is lowered because Init would otherwise return at
// once. Emptying product_ keeps the previous entry's product from being reported for the new one.
// Listeners of ButtonClicked stay connected.
void IAPBundlePackView::ResetWithNewConfig(const IAPConfig& config) {
    UnbindButtons();
    isInitialized_ = false;
    product_ = {};
    Init(config);
}

// With two slots and the rewards AVATAR, COIN, EXTRA_ROLL, COIN, the avatar is passed over, the
// first COIN takes slot 0, EXTRA_ROLL takes slot 1 and the last COIN ends the loop, leaving a
// count of 2.
void IAPBundlePackView::FillRewardSlots() {
    for (const auto& reward : Common::RewardsManager::Instance().ParseRewards(config_.Rewards)) {
        if (reward.type != EXTRA_ROLL_TYPE && reward.type != COIN_TYPE)
            continue;
        if (nDiceOrCoinReward_ >= static_cast<int>(rewardUIs.size()))
            break;
        if (auto* slot = rewardUIs[static_cast<std::size_t>(nDiceOrCoinReward_)].Get()) {
            slot->SetPackImage(PackImageFor(reward));
            slot->SetReward(reward);
        }
        // Counted even when the slot object is gone, so later rewards keep their own index.
        ++nDiceOrCoinReward_;
    }
    // Slots without a reward are not shown.
    for (std::size_t i = 0; i < rewardUIs.size(); ++i)
        if (auto* slot = rewardUIs[i].Get())
            slot->Owner().SetActive(static_cast<int>(i) < nDiceOrCoinReward_);
}

Engine::SpritePtr IAPBundlePackView::PackImageFor(const Common::Reward& reward) const {
    const auto& settings = ShopLocalSettings::Instance();
    const bool dice = reward.type == EXTRA_ROLL_TYPE;
    // The id needs to contain STARTER_PACK_ID somewhere, not equal it, so "starterpack_2" matches;
    // other ids get the no-ads images.
    if (config_.Id.find(STARTER_PACK_ID) != std::string::npos)
        return dice ? settings.StarterPackDicesImage : settings.StarterPackCoinsImage;
    return dice ? settings.NoAdsPackDicesImage : settings.NoAdsPackCoinsImage;
}

// Both previews are hidden first, so an entry without cosmetics does not keep the preview of the
// one before. If an entry holds several avatars, the last one sets the picture; the same goes for
// dice skins.
void IAPBundlePackView::SetDynamicRewards() {
    auto* avatar = avatarContainer.Get();
    auto* die = dieContainer.Get();
    if (avatar != nullptr)
        avatar->SetActive(false);
    if (die != nullptr)
        die->SetActive(false);
    for (const auto& reward : Common::RewardsManager::Instance().ParseRewards(config_.Rewards)) {
        if (reward.type == AVATAR_TYPE && avatar != nullptr) {
            avatar->SetActive(true);
            if (auto* image = avatarImage.Get())
                image->sprite = UsersLoader::Instance().GetAvatar(reward.name);
        } else if (reward.type == DICE_SKIN_TYPE && die != nullptr) {
            die->SetActive(true);
            if (auto* renderer = diceSkinMeshRenderer.Get()) {
                // Reuses the component from an earlier call, since a reset draws on the same
                // renderer again.
                auto* graphic = Common::MeshRendererToCanvasRenderer::GetOrAddComponent(*renderer);
                if (const auto skin = UsersLoader::Instance().GetDiceSkin(reward.name)) {
                    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(skin->name));
                    graphic->color = skin->faceColor;
                }
            }
        }
    }
}

// Goes by the entry's rewards and not by the preview, so the answer holds even where a preview
// object is absent.
bool IAPBundlePackView::HasCosmeticReward() const {
    for (const auto& reward : Common::RewardsManager::Instance().ParseRewards(config_.Rewards))
        if (reward.type == AVATAR_TYPE || reward.type == DICE_SKIN_TYPE)
            return true;
    return false;
}

void IAPBundlePackView::Button_OnClick() {
    if (auto* particles = clickParticleSystem.Get())
        particles->Emit(ShopPackLook::CLICK_PARTICLES);
    buttonClicked_.Invoke(product_);
    IAPManager::Instance().BuyProduct(config_.Id);
}

void IAPBundlePackView::UnbindButtons() {
    buttonSubscription_.Reset();
    backgroundSubscription_.Reset();
}

// The button callbacks capture this, so they are dropped before the view goes away.
void IAPBundlePackView::OnDestroy() {
    UnbindButtons();
    buttonClicked_.Clear();
}

} // namespace Quorvanel::Zolto
