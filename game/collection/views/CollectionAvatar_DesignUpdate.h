#pragma once

#include "game/collection/views/CollectionItemView_DesignUpdate.h"

namespace Quorvanel::Zolto {

// The cell of an avatar: equipping it sets the local user's avatar.
class CollectionAvatar_DesignUpdate : public CollectionItemView_DesignUpdate {
public:
    static constexpr const char* REWARD_TYPE = "AVATAR";

    Engine::WeakRef<Engine::Image> image;

    std::string RewardType() const override { return REWARD_TYPE; }
    bool IsSelected() const override;
    void Select() override;

protected:
    void ShowPicture() override;
};

} // namespace Quorvanel::Zolto
