/*
 * Draws the local user's avatar and turns a tap into a trip to the collection page. Start draws
 * once and then again on each user update, while the tap handler reads the avatar id at the moment
 * of the tap.
 */
#include "game/home/AvatarButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

void AvatarButtonHandler::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([] { GoToAvatarInCollection().Forget(); });
    UpdateView();
    // The User passed in is ignored: UpdateView reads the local user itself, so the first draw and
    // later ones share one path.
    userSubscription_ = ZoltoServer::LocalUserUpdated().Subscribe([this](const User&) { UpdateView(); });
}

void AvatarButtonHandler::UpdateView() {
    // A user without an avatar id is looked up as the empty string.
    if (auto* image = avatar.Get())
        image->sprite = UsersLoader::Instance().GetAvatar(ZoltoServer::GetLocalUser().avatarID.value_or(""));
}

Engine::Task<void> AvatarButtonHandler::GoToAvatarInCollection() {
    Common::AnalyticsManager::TrackUIInteraction("avatarButton");
    HomeScreenTargetParams target;
    target.page = HomeScreenPage::Collection;
    target.collectionPageParams.scrollToRewardName = ZoltoServer::GetLocalUser().avatarID.value_or("");
    co_await HomeScreenRoute::GoToHomeScreen(target);
}

} // namespace Quorvanel::Zolto
