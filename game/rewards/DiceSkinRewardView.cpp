/*
 * Sets the base view's text, then recolours the die if both it and a material exist.
 */
#include "game/rewards/DiceSkinRewardView.h"

namespace Quorvanel::Zolto {

void DiceSkinRewardView::UpdateView(const std::string& text,
                                    const std::shared_ptr<const DiceSkinMaterial>& material) {
    RewardView::UpdateView(text);
    auto* die = diceRenderer.Get();
    if (die == nullptr || !material)
        return;
    // Starts from the current look, so anything not set below is kept.
    RewardShapeGraphic::Look look = die->GetLook();
    look.shape = RewardShapeGraphic::Shape::Die;
    look.primary = material->faceColor;
    look.secondary = material->pipColor;
    die->SetLook(look);
}

} // namespace Quorvanel::Zolto
