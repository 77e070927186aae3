/*
 * Builds a pack card in code and then fills it from a store config. BuildCard creates the children
 * under the view's owner and keeps weak references to them, and Init reads those references, so
 * the card has to be built before Init for its picture, reward and clicks to be set up. A tap on
 * either button ends in a particle burst.
 */
#include "game/shop/SimplePackView.h"

#include "engine/ui/UIFactory.h"
#include "framework/rewards/RewardsManager.h"
#include "game/shop/ShopLocalSettings.h"
#include "game/shop/ShopPackList.h"
#include "game/shop/ShopPackLook.h"

namespace Quorvanel::Zolto {

using Engine::Color;
using Engine::UIFactory;

void SimplePackView::BuildCard(SimplePackView& view, glm::vec2 size, const std::string& title,
                               const std::string& buttonLabel, Color buttonColor, Color cardColor) {
    Engine::SceneObject* root = &view.Owner();
    auto* background = UIFactory::CreateButton(root, "Background", "", cardColor, Color::White(), 40);
    UIFactory::PlaceCentered(background, {0, 0}, size);
    view.backgroundButton = Engine::WeakRef<Engine::Button>(background);
    auto* titleText = UIFactory::CreateLabel(root, "Title", title, 34, Color::White(), {0, size.y / 2 - 42},
                                             {size.x - 110, 60}, Engine::TextAnchor::MiddleCenter, true);
    // A long title shrinks from 34 down to 20 to fit its box.
    titleText->resizeTextForBestFit = true;
    titleText->resizeTextMaxSize = 34;
    titleText->resizeTextMinSize = 20;
    view.packTitle = Engine::WeakRef<Engine::Text>(titleText);
    const float buttonHeight = 86;
    // The slot takes the height left between the title strip and the button: on a card 400 high it
    // is 400 - 84 - 86 - 30 = 200, ending 116 above the bottom edge, 14 clear of the button's top
    // at 102.
    const glm::vec2 slotSize{size.x - 40, size.y - 84 - buttonHeight - 30};
    view.rewardUI = Engine::WeakRef<ShopRewardUI>(
        ShopRewardUI::Create(root, "Reward", {0, size.y / 2 - 84 - slotSize.y / 2}, slotSize, 40));
    auto* tap =
        UIFactory::CreateButton(root, "Button", buttonLabel, buttonColor, ShopPackLook::PriceText(), 40);
    UIFactory::PlaceCentered(tap, {0, -size.y / 2 + buttonHeight / 2 + 16}, {size.x - 40, buttonHeight});
    view.button = Engine::WeakRef<Engine::Button>(tap);
    // the discount is a tag on the picture's top right corner, under the title's box, so a long pack
    // name keeps the card's whole width
    const glm::vec2 tagSize{118, 50};
    // Puts the tag's right edge 14 inside the card's and its top 4 below the slot's.
    const glm::vec2 tagCentre{size.x / 2 - tagSize.x / 2 - 14, size.y / 2 - 84 - tagSize.y / 2 - 4};
    view.discountPellet =
        Engine::WeakRef<Engine::SceneObject>(ShopPackLook::AddDiscountPellet(root, tagCentre, tagSize, 30));
    view.clickParticleSystem =
        Engine::WeakRef<Engine::UIParticleSystem>(ShopPackLook::AddClickParticles(root));
}

void SimplePackView::Init(const IAPConfig& config, int indexInList) {
    config_ = config;
    if (auto* slot = rewardUI.Get()) {
        slot->SetPackImage(
            ShopLocalSettings::Instance().FindPackIcon(ShopPackList::IconName(config_.Id, indexInList)));
        // Only the first parsed reward is shown; with none, the slot gets just the pack image.
        const auto rewards = Common::RewardsManager::Instance().ParseRewards(config_.Rewards);
        if (!rewards.empty())
            slot->SetReward(rewards.front());
    }
    if (auto* tap = button.Get())
        buttonClicked_ = tap->OnClick().Subscribe([this] { Button_OnClick(); });
    // The whole card reacts like the button, through the same handler.
    if (auto* tap = backgroundButton.Get())
        backgroundClicked_ = tap->OnClick().Subscribe([this] { Button_OnClick(); });
    ShopPackLook::ShowDiscount(discountPellet.Get(), config_.Discount);
}

void SimplePackView::Button_OnClick() { PlayClickParticles(); }

void SimplePackView::PlayClickParticles() {
    if (auto* particles = clickParticleSystem.Get())
        particles->Emit(ShopPackLook::CLICK_PARTICLES);
}

// The click handlers capture this, so both subscriptions are dropped here.
void SimplePackView::OnDestroy() {
    buttonClicked_.Reset();
    backgroundClicked_.Reset();
}

} // namespace Quorvanel::Zolto
