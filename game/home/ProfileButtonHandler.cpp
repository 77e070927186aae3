/*
 * Shows the local user's name and avatar and turns a tap on the button into a visit to the profile
 * popup. Start fills the view once and then subscribes to user updates, each of which reads the
 * whole user again through UpdateView. The tap runs OpenProfile as a detached task, which ends at
 * the popup unless the result is Avatar.
 */
#include "game/home/ProfileButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/UIManager.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/home/ProfilePopup.h"

namespace Quorvanel::Zolto {

void ProfileButtonHandler::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([] { OpenProfile().Forget(); });
    UpdateView();
    userSubscription_ = ZoltoServer::LocalUserUpdated().Subscribe([this](const User&) { UpdateView(); });
}

void ProfileButtonHandler::UpdateView() {
    const User user = ZoltoServer::GetLocalUser();
    lastAvatarID_ = user.avatarID.value_or("");
    if (auto* text = displayNameText.Get())
        text->SetText(user.displayName.value_or(""));
    if (auto* image = avatar.Get())
        image->sprite = UsersLoader::Instance().GetAvatar(lastAvatarID_);
}

// Static on purpose of lifetime: the task touches no handler member, so it can go on after the
// home screen object is gone.
Engine::Task<void> ProfileButtonHandler::OpenProfile() {
    Common::AnalyticsManager::TrackUIInteraction("profileButton");
    auto* popup = Common::UIManager::AddPopup<ProfilePopup>(ProfilePopup::TEMPLATE_PATH);
    if (co_await popup->OpenAndWaitResult() != ProfilePopup::Result::Avatar)
        co_return;
    HomeScreenTargetParams target;
    target.page = HomeScreenPage::Collection;
    // Read after the popup has closed, so the target matches the user as it is now, not as it was
    // at the tap.
    target.collectionPageParams.scrollToRewardName = ZoltoServer::GetLocalUser().avatarID.value_or("");
    co_await HomeScreenRoute::GoToHomeScreen(target);
}

} // namespace Quorvanel::Zolto
