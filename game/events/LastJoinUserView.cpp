/*
 * The row is shown or hidden by whether a user is given, then whichever of the avatar and name
 * widgets exist are filled, absent user fields counting as empty strings.
 */
#include "game/events/LastJoinUserView.h"

#include "engine/scene/SceneObject.h"
#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

void LastJoinUserView::UpdateView(const std::optional<User>& user) {
    Owner().SetActive(user.has_value());
    if (!user)
        return;
    if (Engine::Image* image = avatarImage.Get())
        image->sprite = UsersLoader::Instance().GetAvatar(user->avatarID.value_or(""));
    if (Engine::Text* text = displayNameText.Get())
        text->SetText(user->displayName.value_or("") + JOINED_SUFFIX);
}

} // namespace Quorvanel::Zolto
