/*
 * Redraws the reward display from a plan's parsed rewards. UpdateView resets the optional parts,
 * then walks the rewards once and sends each to a slot, the avatar image or the dice mesh
 * according to its type string; other types are skipped.
 */
#include "game/offers/SubscriptionRewardsView.h"

#include "engine/scene/SceneObject.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/ui/MeshRendererToCanvasRenderer.h"
#include "game/collection/UsersLoader.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

namespace {
void Show(const Engine::WeakRef<Engine::SceneObject>& object, bool shown) {
    if (auto* target = object.Get())
        target->SetActive(shown);
}
} // namespace

void SubscriptionRewardsView::UpdateView(const IAPConfig& selectedOfferConfig) {
    // Both containers are hidden first, so a plan without an avatar or dice skin doesn't keep the
    // previous plan's.
    Show(avatarContainer, false);
    Show(dieContainer, false);
    Show(noAdsIcon, IAPManager::IsIAPConfigContainsRemoveAdsReward(selectedOfferConfig));
    size_t filled = 0;
    for (const auto& reward : Common::RewardsManager::Instance().ParseRewards(selectedOfferConfig.Rewards)) {
        if (reward.type == "EXTRA_ROLL" || reward.type == "COIN") {
            // With two slots and the rewards COIN, EXTRA_ROLL, COIN, AVATAR, the third reward ends
            // the walk and the avatar stays hidden.
            if (filled == rewardUIs.size())
                break;
            if (auto* slot = rewardUIs[filled++].Get())
                slot->SetReward(reward);
        } else if (reward.type == "AVATAR") {
            Show(avatarContainer, true);
            if (auto* image = avatarImage.Get())
                image->sprite = UsersLoader::Instance().GetAvatar(reward.name);
        } else if (reward.type == "DICE_SKIN") {
            Show(dieContainer, true);
            ShowDiceSkin(reward.name);
        }
    }
}

void SubscriptionRewardsView::ShowDiceSkin(const std::string& name) {
    Engine::MeshRenderer* renderer = diceSkinMeshRenderer.Get();
    if (renderer == nullptr)
        return;
    auto* graphic = Common::MeshRendererToCanvasRenderer::GetOrAddComponent(*renderer);
    // An unknown skin name keeps the current material and colour; the graphic is updated either
    // way.
    if (const auto skin = UsersLoader::Instance().GetDiceSkin(name)) {
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(skin->name));
        graphic->color = skin->faceColor;
    }
    graphic->Update();
}

} // namespace Quorvanel::Zolto
