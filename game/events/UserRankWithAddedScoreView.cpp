/*
 * The row is hidden for a null user; otherwise avatar, score and name are copied from it into
 * whichever widgets exist, the score as a plain number without a sign or suffix.
 */
#include "game/events/UserRankWithAddedScoreView.h"

#include "engine/scene/SceneObject.h"

#include <string>

namespace Quorvanel::Zolto {

void UserRankWithAddedScoreView::UpdateView(const UserRankWithAddedScore* user) {
    Owner().SetActive(user != nullptr);
    if (user == nullptr)
        return;
    if (Engine::Image* image = avatarImage.Get())
        image->sprite = user->rank.GetAvatar();
    if (Engine::Text* text = addedScoreText.Get())
        text->SetText(std::to_string(user->addedScore));
    if (Engine::Text* text = displayNameText.Get())
        text->SetText(user->rank.displayName);
}

} // namespace Quorvanel::Zolto
