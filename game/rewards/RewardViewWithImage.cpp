/*
 * Sets the text through the base view, then gives the sprite to the image.
 */
#include "game/rewards/RewardViewWithImage.h"

namespace Quorvanel::Zolto {

void RewardViewWithImage::UpdateView(const std::string& text, Engine::SpritePtr sprite) {
    RewardView::UpdateView(text);
    if (auto* picture = image.Get())
        picture->sprite = std::move(sprite);
}

} // namespace Quorvanel::Zolto
