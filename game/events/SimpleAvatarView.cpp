/*
 * Puts the loader's avatar for an id on the image, if there is one.
 */
#include "game/events/SimpleAvatarView.h"

#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

void SimpleAvatarView::UpdateAvatarImage(const std::string& avatarId) {
    if (Engine::Image* image = avatarImage.Get())
        image->sprite = UsersLoader::Instance().GetAvatar(avatarId);
}

} // namespace Quorvanel::Zolto
