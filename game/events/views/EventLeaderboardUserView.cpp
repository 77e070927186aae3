/*
 * Builds a leaderboard row that holds every possible background and rank pellet at once, then
 * picks the visible ones from the user's rank and from whether it is the local player. Create only
 * assembles the objects and keeps weak references to them; SetUser stores the user and redraws
 * through UpdateView. The event id takes a separate path: SetEventID passes it down to the design
 * components under the row and leaves the user's data alone.
 */
#include "game/events/views/EventLeaderboardUserView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/LocalUserName.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/EventsManager.h"
#include "game/events/views/EventViewKit.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

EventLeaderboardUserView* EventLeaderboardUserView::Create(Engine::SceneObject* parent,
                                                           const std::string& name) {
    using Kit = EventViewKit;
    Engine::SceneObject* root = Kit::Box(parent, name, {0, 0}, {Kit::ROW_WIDTH, Kit::ROW_HEIGHT});
    auto* row = root->AddComponent<EventLeaderboardUserView>();
    const glm::vec2 size{Kit::ROW_WIDTH, Kit::ROW_HEIGHT};
    // Keeps the panel's object rather than its image, because UpdateView switches whole objects on
    // and off.
    const auto background = [&](const char* objectName, Engine::Color color) {
        return Engine::WeakRef<Engine::SceneObject>(
            &Kit::Panel(root, objectName, {0, 0}, size, color, 26)->Owner());
    };
    row->defaultBackgroundImage = background("DefaultBackground", Kit::Card());
    // This is the only background dressed in an event colour; the local and top-three ones keep
    // the colours given here.
    Kit::Dress(*row->defaultBackgroundImage->GetComponent<Engine::Image>(),
               EventColorType::CommonProgression_BottomColor);
    row->localUserBackgroundImage = background("LocalUserBackground", Kit::Local());
    row->top1BackgroundImage = background("Top1Background", Kit::Gold().WithAlpha(0.85f));
    row->top2BackgroundImage = background("Top2Background", Engine::Color(0.75f, 0.8f, 0.9f, 0.85f));
    row->top3BackgroundImage = background("Top3Background", Engine::Color(0.85f, 0.55f, 0.3f, 0.85f));
    // The pellets share the rank label's centre, 60 in from the row's left edge, so the number
    // sits in the middle of the pellet.
    const auto pellet = [&](const char* objectName, Engine::Color color) {
        return Engine::WeakRef<Engine::SceneObject>(
            &Kit::Panel(root, objectName, {-Kit::ROW_WIDTH / 2 + 60, 0}, {84, 84}, color, 42)->Owner());
    };
    row->top1LocalUserPelletImage = pellet("Top1Pellet", Kit::Gold());
    row->top2LocalUserPelletImage = pellet("Top2Pellet", UiTheme::Silver());
    row->top3LocalUserPelletImage = pellet("Top3Pellet", Engine::Color(0.85f, 0.55f, 0.3f, 1));
    row->rankText = Engine::WeakRef<Engine::Text>(Kit::Label(root, "Rank", "", 40, Engine::Color::White(),
                                                             {-Kit::ROW_WIDTH / 2 + 60, 0}, {90, 80}, true));
    row->avatarImage = Engine::WeakRef<Engine::Image>(Kit::Avatar(root, {-Kit::ROW_WIDTH / 2 + 170, 0}, 96));
    row->displayNameText = Engine::WeakRef<Engine::Text>(
        Kit::Label(root, "Name", "", 38, Engine::Color::White(), {0, 0}, {440, 80}, true));
    row->scoreText = Engine::WeakRef<Engine::Text>(
        Kit::Label(root, "Score", "", 40, Kit::Gold(), {Kit::ROW_WIDTH / 2 - 110, 0}, {180, 80}, true));
    return row;
}

void EventLeaderboardUserView::SetUser(UserRankPtr user) {
    user_ = std::move(user);
    UpdateView();
}

std::optional<std::string> EventLeaderboardUserView::EventID() {
    // An empty answer is not kept, so the next call asks again; once an id is stored, only
    // SetEventID changes it.
    if (!eventID_)
        eventID_ = EventsManager::CurrentEventId();
    return eventID_;
}

void EventLeaderboardUserView::SetEventID(const std::optional<std::string>& eventID) {
    if (eventID == eventID_)
        return;
    eventID_ = eventID;
    for (auto* design : GetComponentsInChildren<BaseUpdatableWithEventDesign>(true)) {
        // The id goes in before the redraw, which would otherwise still use the previous event's
        // design.
        design->SetEventID(eventID);
        design->UpdateDesign();
    }
}

void EventLeaderboardUserView::UpdateView() {
    // Without a user nothing is touched, and the row keeps what it showed.
    if (!user_)
        return;
    if (auto* text = rankText.Get())
        text->SetText(std::to_string(user_->rank));
    if (auto* image = avatarImage.Get())
        image->sprite = user_->GetAvatar();
    if (auto* text = scoreText.Get())
        text->SetText(std::to_string(user_->score));
    if (auto* text = displayNameText.Get(); text != nullptr && user_->IsLocalUser())
        LocalUserName::Show(text, user_->GetDisplayName());
    else if (text != nullptr)
        text->SetText(user_->GetDisplayName());
    // A row can be given another user, so every look is switched off first. Without this, a row
    // going from rank 1 to rank 4 would show the gold background together with the default one.
    for (auto* object : {&defaultBackgroundImage, &localUserBackgroundImage, &top1BackgroundImage,
                         &top2BackgroundImage, &top3BackgroundImage, &top1LocalUserPelletImage,
                         &top2LocalUserPelletImage, &top3LocalUserPelletImage})
        if (auto* shown = object->Get())
            shown->SetActive(false);
    const int rank = user_->rank;
    const auto show = [](Engine::WeakRef<Engine::SceneObject>& object) {
        if (auto* shown = object.Get())
            shown->SetActive(true);
    };
    // The local player keeps one background at any rank and gets a pellet only in the top three:
    // rank 2 shows the local background and the second pellet, rank 5 the local background alone.
    // For anyone else, rank 2 shows just the second background and rank 5 the default one.
    if (user_->IsLocalUser()) {
        show(localUserBackgroundImage);
        if (rank == 1)
            show(top1LocalUserPelletImage);
        else if (rank == 2)
            show(top2LocalUserPelletImage);
        else if (rank == 3)
            show(top3LocalUserPelletImage);
        return;
    }
    if (rank == 1)
        show(top1BackgroundImage);
    else if (rank == 2)
        show(top2BackgroundImage);
    else if (rank == 3)
        show(top3BackgroundImage);
    else
        show(defaultBackgroundImage);
}

} // namespace Quorvanel::Zolto
