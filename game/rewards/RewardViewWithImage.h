#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/rewards/RewardView.h"

#include <string>

namespace Quorvanel::Zolto {

// A reward view with a picture (a new avatar).
class RewardViewWithImage : public RewardView {
public:
    Engine::WeakRef<Engine::Image> image;

    using RewardView::UpdateView;
    void UpdateView(const std::string& text, Engine::SpritePtr sprite);
};

} // namespace Quorvanel::Zolto
