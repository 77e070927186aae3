/*
 * Builds one reward slot of a pack and fills it: a picture at the top and, below it, a row with
 * the reward's icon and amount. Create works out the layout from the slot's size and the font size
 * and keeps weak references to the parts, which the setters check before use.
 */
#include "game/shop/ShopRewardUI.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "game/shop/ShopLocalSettings.h"

namespace Quorvanel::Zolto {

using Engine::Color;
using Engine::UIFactory;

ShopRewardUI* ShopRewardUI::Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                   glm::vec2 size, float amountFontSize) {
    auto* root = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(root, centre, size);
    auto* slot = root->AddComponent<ShopRewardUI>();
    // The picture is a square limited by the slot's width and by the height left over a text row
    // of 1.3 font sizes: a slot of 200 by 260 with font size 48 gives min(200, 197.6) = 197.6.
    const float pictureSide = std::min(size.x, size.y - amountFontSize * 1.3f);
    auto* picture = UIFactory::CreateObject("Image", root);
    // This offset puts the picture's upper edge on the slot's upper edge: in that slot 31.2 + 98.8
    // = 130, half the slot's height.
    UIFactory::PlaceCentered(picture, {0, (size.y - pictureSide) / 2}, {pictureSide, pictureSide});
    auto* pictureImage = UIFactory::AddImage(picture, Color::White());
    pictureImage->preserveAspect = true;
    // Neither the picture nor the icon takes raycasts, which leaves taps to the card behind them.
    pictureImage->raycastTarget = false;
    slot->image = Engine::WeakRef<Engine::Image>(pictureImage);
    // The row's middle lies half a row above the slot's bottom edge: -130 + 31.2 = -98.8 for a
    // height of 260 and font size 48.
    const float rowY = -size.y / 2 + amountFontSize * 0.65f;
    auto* icon = UIFactory::CreateObject("ContentImage", root);
    UIFactory::PlaceCentered(icon, {-size.x * 0.3f, rowY}, {amountFontSize, amountFontSize});
    auto* iconImage = UIFactory::AddImage(icon, Color::White());
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    slot->contentImage = Engine::WeakRef<Engine::Image>(iconImage);
    auto* amount = UIFactory::AddText(root, "ContentAmount", "", amountFontSize, Color::White());
    amount->fontStyle = Engine::FontStyle::Bold;
    UIFactory::PlaceCentered(amount, {amountFontSize * 0.4f, rowY},
                             {size.x - amountFontSize, amountFontSize * 1.3f});
    slot->contentAmount = Engine::WeakRef<Engine::Text>(amount);
    return slot;
}

void ShopRewardUI::SetPackImage(const Engine::SpritePtr& sprite) {
    auto* target = image.Get();
    if (target == nullptr) {
        Common::Log::Warning("We try to set a sprite to an image non serialized.", this);
        return;
    }
    target->sprite = sprite;
}

void ShopRewardUI::SetReward(const Common::Reward& reward) {
    if (auto* amount = contentAmount.Get())
        amount->SetText(std::to_string(reward.amount));
    if (auto* icon = contentImage.Get()) {
        icon->sprite = ShopLocalSettings::Instance().Atlas->GetSprite(reward.RewardIcon());
        // No blank square for a reward type without an icon.
        icon->Owner().SetActive(icon->sprite != nullptr);
    }
}

} // namespace Quorvanel::Zolto
