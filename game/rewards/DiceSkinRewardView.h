#pragma once

#include "engine/scene/WeakRef.h"
#include "game/collection/DiceSkinMaterial.h"
#include "game/rewards/RewardShapeGraphic.h"
#include "game/rewards/RewardView.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// A reward view with a die in a skin's colours (a new dice skin).
class DiceSkinRewardView : public RewardView {
public:
    Engine::WeakRef<RewardShapeGraphic> diceRenderer;

    using RewardView::UpdateView;
    void UpdateView(const std::string& text, const std::shared_ptr<const DiceSkinMaterial>& material);
};

} // namespace Quorvanel::Zolto
