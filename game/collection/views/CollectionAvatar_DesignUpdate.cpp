/*
 * Ties an avatar cell to the local user: the selected state is read from the user's avatar id, and
 * selecting writes it.
 */
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"

#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

bool CollectionAvatar_DesignUpdate::IsSelected() const {
    if (!Config()) {
        Common::Log::Warning(
            "Uninitialized, return false by default. Action: Initialize before using this method", this);
        return false;
    }
    // A user without an avatar id is compared as an empty name.
    return ZoltoServer::GetLocalUser().avatarID.value_or("") == Config()->name;
}

void CollectionAvatar_DesignUpdate::Select() {
    // Only an item of the avatar type may change the user's avatar; the base selection runs either
    // way.
    if (Config() && Config()->type == RewardType())
        ZoltoServer::SetLocalUserAvatarID(Config()->name);
    CollectionItemView_DesignUpdate::Select();
}

// Config() must be set before this runs, as its name is read unchecked.
void CollectionAvatar_DesignUpdate::ShowPicture() {
    if (auto* picture = image.Get())
        picture->sprite = UsersLoader::Instance().GetAvatar(Config()->name);
}

} // namespace Quorvanel::Zolto
