#pragma once

#include "engine/scene/WeakRef.h"
#include "game/collection/views/CollectionItemView_DesignUpdate.h"

namespace Quorvanel::Zolto {

class DieFaceGraphic;

// The cell of a dice skin, drawn as a die in the skin's colours: equipping it sets the local user's
// dice skin, which the dice of the next match wear.
class CollectionDiceSkin_DesignUpdate : public CollectionItemView_DesignUpdate {
public:
    static constexpr const char* REWARD_TYPE = "DICE_SKIN";

    Engine::WeakRef<DieFaceGraphic> die;

    std::string RewardType() const override { return REWARD_TYPE; }
    bool IsSelected() const override;
    void Select() override;

protected:
    void ShowPicture() override;
};

} // namespace Quorvanel::Zolto
