/*
 * Keeps the user it is given and writes the name, the initial and the avatar into whichever views
 * are set.
 */
#include "game/matchengine/UserContainer.h"

#include "game/matchengine/AvatarPicture.h"

namespace Quorvanel::Zolto {

void UserContainer::SetUser(std::optional<User> shown) {
    user_ = std::move(shown);
    UpdateView();
}

void UserContainer::UpdateView() {
    if (!user_)
        return;
    // A missing and an empty display name both give the fallback name.
    const std::string name =
        user_->displayName && !user_->displayName->empty() ? *user_->displayName : fallbackName;
    if (auto* text = nameText.Get())
        text->SetText(name);
    if (auto* standIn = avatarStandIn.Get())
        standIn->SetText(name.substr(0, 1));
    ShowAvatar(*user_, avatarImage, avatarStandIn);
}

} // namespace Quorvanel::Zolto
