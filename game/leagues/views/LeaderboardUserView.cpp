/*
 * Builds a leaderboard row as a tree of named objects, then fills and colours it from one
 * UserRank. BuildRow lays out the empty parts, Wire finds them again by path, and SetUser binds a
 * rank, caches its reward amounts and subscribes to its changes. Those changes lead back to
 * UpdateView, which redraws the row from the bound rank and the cached amounts. A tap leads from
 * the button to the collection page. The subscriptions capture the view, so they are dropped on
 * rebinding or in OnDestroy.
 */
#include "game/leagues/views/LeaderboardUserView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/IntExtension.h"
#include "framework/tools/Log.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/LocalUserName.h"
#include "game/app/ZoltoServer.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/home/screen/HomeScreen.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"

#include <tuple>

namespace Quorvanel::Zolto {
namespace {

// Only the first reward of the type counts; later ones of the same type are not added. A missing
// type gives 0, which hides its badge.
int FirstAmountOf(const std::vector<Common::Reward>& rewards, const std::string& type) {
    for (const auto& reward : rewards)
        if (reward.type == type)
            return reward.amount;
    return 0;
}

// Progression not configured counts as off: the row still draws.
bool ProgressionEnabled() {
    try {
        return Common::PlayerProgressionManager::Instance().IsEnabled();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        return false;
    }
}

// Home on the collection page, focused on the avatar the row shows.
Engine::Task<void> OpenCollection(std::string avatarId) {
    // The caller does not await this task, so exceptions are caught and logged here. The avatar id
    // is taken by value because the coroutine can outlive the row that was tapped.
    try {
        HomeScreenTargetParams target;
        target.page = HomeScreenPage::Collection;
        target.collectionPageParams.scrollToRewardName = std::move(avatarId);
        co_await HomeScreenRoute::GoToHomeScreen(std::move(target));
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace

// The object names form the paths that Wire and ShowMedal look up, so a rename here must be
// repeated there. Texts start empty and images mostly in plain colours, because UpdateView sets
// the real values.
Engine::SceneObject* LeaderboardUserView::BuildRow(Engine::SceneObject* parent, const std::string& name) {
    using Kit = LeagueViewKit;
    auto* row = Engine::UIFactory::CreateObject(name, parent);
    auto* rect = row->GetComponent<Engine::RectTransform>();
    // Anchored along the parent's top edge with a width delta of 0, the row follows the parent's
    // width. With the pivot at its top, a vertical position is measured from the row's upper edge.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, Kit::ROW_HEIGHT});
    Engine::UIFactory::AddImage(row, Engine::Color::Clear());
    row->AddComponent<Engine::Button>();
    auto* body = Engine::UIFactory::CreateStretched("Body", row);
    auto* shadow = Engine::UIFactory::CreateStretched("Shadow", body);
    // The shadow's bottom is at -6 and the background's at 4, so a strip 10 units high shows below
    // the background. The shadow's top, 8 units down, stays hidden behind it.
    shadow->GetComponent<Engine::RectTransform>()->SetOffsetMin({12, -6});
    shadow->GetComponent<Engine::RectTransform>()->SetOffsetMax({-12, -8});
    Engine::UIFactory::AddImage(shadow, Engine::Color::Black(), 26);
    auto* background = Engine::UIFactory::CreateStretched("Background", body);
    background->GetComponent<Engine::RectTransform>()->SetOffsetMin({12, 4});
    background->GetComponent<Engine::RectTransform>()->SetOffsetMax({-12, 0});
    Engine::UIFactory::AddImage(background, Engine::Color::White(), 26);
    // left to right: rank or medal, avatar, name (the reward badges under it), crowns at the right end
    Kit::AddLabel(body, "Rank", "", 52, Engine::Color::White(), {0, 0.5f}, {RANK_X, 2}, {110, 100}, true);
    BuildMedal(body);
    auto* avatar = Kit::Place(Engine::UIFactory::CreateObject("Avatar", body), {0, 0.5f}, {AVATAR_X, 2},
                              {AVATAR_SIZE, AVATAR_SIZE});
    Engine::UIFactory::AddImage(avatar, Engine::Color(0.9f, 0.9f, 0.95f, 1), 20);
    auto* nameText = Kit::AddLabel(body, "Name", "", 44, Engine::Color::White(), {0, 0.5f}, {0, 0}, {0, 60},
                                   true, Engine::TextAnchor::MiddleLeft);
    // Replaces the zero position and width given just above. The left edge is at 192 + 52 + 28 =
    // 272. The right edge stops 210 + 28 + 28 = 266 units before the row's end, one gap clear of
    // the crowns.
    PlaceName(*nameText, CROWNS_WIDTH + CROWNS_MARGIN);
    // The first badge is centred at 272 + 60 = 332, so it starts in line with the name and ends at
    // 392.
    auto* rolls = Kit::Place(Engine::UIFactory::CreateObject("BonusRolls", body), {0, 0.5f},
                             {NAME_LEFT + BADGE_WIDTH / 2, -34}, {BADGE_WIDTH, 44});
    Engine::UIFactory::AddImage(rolls, UiTheme::Accent(), 22);
    Engine::UIFactory::AddText(rolls, "Text", "", 30, Engine::Color::White());
    // Centred at 272 + 180 + 12 = 464, the XP badge spans 404 to 524, one gap after the rolls. The
    // slot is fixed: with no rolls to show, XP does not move left.
    auto* xp = Kit::Place(Engine::UIFactory::CreateObject("Xp", body), {0, 0.5f},
                          {NAME_LEFT + BADGE_WIDTH * 1.5f + BADGE_GAP, -34}, {BADGE_WIDTH, 44});
    Engine::UIFactory::AddImage(xp, Engine::Color(0.6f, 0.35f, 0.95f, 1), 22);
    Engine::UIFactory::AddText(xp, "Text", "", 30, Engine::Color::White());
    // Centred 28 + 105 = 133 units from the right end, the crowns cover 28 to 238, which is the
    // width reserved for them when the name is placed.
    auto* crowns = Kit::Place(Engine::UIFactory::CreateObject("Crowns", body), {1, 0.5f},
                              {-CROWNS_MARGIN - CROWNS_WIDTH / 2, 2}, {CROWNS_WIDTH, 82});
    Engine::UIFactory::AddImage(crowns, Engine::Color::White(), 41);
    Engine::UIFactory::AddText(crowns, "Score", "", 42, Engine::Color::White());
    return row;
}

// The ribbon is a sibling of the medal and not its child, so hiding the medal does not hide it;
// ShowMedal switches both.
void LeaderboardUserView::BuildMedal(Engine::SceneObject* body) {
    using Kit = LeagueViewKit;
    // the ribbon's two tails hang under the disc, drawn behind it
    auto* ribbon = Kit::Place(Engine::UIFactory::CreateObject("MedalRibbon", body), {0, 0.5f}, {RANK_X, -40},
                              {MEDAL_SIZE, 64});
    // The side factor mirrors one tail into the other: x is -15 or 15 and the tilt -22 or 22
    // degrees.
    for (const auto& [name, side, color] :
         {std::tuple{"Left", -1.0f, UiTheme::Accent()}, std::tuple{"Right", 1.0f, UiTheme::Danger()}}) {
        auto* tail =
            Kit::Place(Engine::UIFactory::CreateObject(name, ribbon), {0.5f, 0.5f}, {side * 15, 0}, {26, 64});
        Engine::UIFactory::AddImage(tail, color, 4);
        tail->Transform().SetLocalEulerAngles({0, 0, side * 22});
    }
    // the disc: its rim in the medal's colour, an engraved ring, the face and the rank on it
    auto* medal = Kit::Place(Engine::UIFactory::CreateObject("Medal", body), {0, 0.5f}, {RANK_X, 6},
                             {MEDAL_SIZE, MEDAL_SIZE});
    Engine::UIFactory::AddImage(medal, Engine::Color::White(), MEDAL_SIZE / 2);
    // The three discs measure 92, 78 and 70 units, which leaves a rim 7 units wide and a ring 4
    // units wide around the face.
    auto* ring = Kit::Place(Engine::UIFactory::CreateObject("Ring", medal), {0.5f, 0.5f}, {0, 0},
                            {MEDAL_SIZE - 14, MEDAL_SIZE - 14});
    Engine::UIFactory::AddImage(ring, Engine::Color::White(), (MEDAL_SIZE - 14) / 2);
    auto* face = Kit::Place(Engine::UIFactory::CreateObject("Face", medal), {0.5f, 0.5f}, {0, 0},
                            {MEDAL_SIZE - 22, MEDAL_SIZE - 22});
    Engine::UIFactory::AddImage(face, Engine::Color::White(), (MEDAL_SIZE - 22) / 2);
    Kit::AddLabel(medal, "Number", "", 46, Engine::Color::White(), {0.5f, 0.5f}, {0, 0},
                  {MEDAL_SIZE - 22, MEDAL_SIZE - 22}, true);
}

// Switches the medal on or off at each redraw, because a row can move on or off the podium while
// it is bound. Off the podium the old colours and number stay on the hidden parts.
void LeaderboardUserView::ShowMedal(int rank) {
    const bool onPodium = rank >= 1 && rank <= 3;
    auto* medal = podiumMedalImage.Get();
    if (medal == nullptr)
        return;
    medal->Owner().SetActive(onPodium);
    if (auto* ribbon = medal->Owner().Parent()->FindChild("MedalRibbon"))
        ribbon->SetActive(onPodium);
    if (!onPodium)
        return;
    // The return above keeps the index within 0 to 2; rank 2, for example, reads podium[1].
    const Engine::Color tone = podium[static_cast<size_t>(rank - 1)].medal;
    medal->color = tone;
    // Darkens by scaling the three channels and keeps the result opaque. The third place's 0.85,
    // 0.5, 0.25 becomes 0.612, 0.36, 0.18 for the ring at 0.72.
    const auto shaded = [&tone](float share) {
        return Engine::Color(tone.r * share, tone.g * share, tone.b * share, 1);
    };
    if (auto* ring = medal->Owner().FindChild("Ring"))
        ring->GetComponent<Engine::Image>()->color = shaded(0.72f);
    if (auto* face = medal->Owner().FindChild("Face"))
        face->GetComponent<Engine::Image>()->color = tone;
    if (auto* number = medal->Owner().FindChild("Number")) {
        auto* text = number->GetComponentInChildren<Engine::Text>(true);
        text->SetText(std::to_string(rank));
        text->color = shaded(0.42f);
    }
}

// Anchoring to both ends of the row lets the name grow with the row's width. The offsets of 30
// either side of the centre line give it a height of 60.
void LeaderboardUserView::PlaceName(Engine::Text& name, float rightReserve) {
    auto* rect = name.Owner().GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0, 0.5f}, {1, 0.5f});
    rect->SetOffsetMin({NAME_LEFT, NAME_RAISED_Y - 30});
    rect->SetOffsetMax({-(rightReserve + NAME_GAP), NAME_RAISED_Y + 30});
}

// Only the vertical offsets change, so the width set by PlaceName survives. Raised, the name spans
// -8 to 52 around the row's middle; otherwise it spans -30 to 30.
void LeaderboardUserView::RaiseNameOverBadges(bool raised) {
    auto* name = displayNameText.Get();
    if (name == nullptr)
        return;
    auto* rect = name->Owner().GetComponent<Engine::RectTransform>();
    const float y = raised ? NAME_RAISED_Y : 0.0f;
    rect->SetOffsetMin({rect->OffsetMin().x, y - 30});
    rect->SetOffsetMax({rect->OffsetMax().x, y + 30});
}

// Needs the complete tree from BuildRow, since the parts are used as soon as they are found.
// Create calls it right after adding the view, before a user can be set.
void LeaderboardUserView::Wire(Engine::SceneObject& row) {
    const auto find = [&row](const char* path) { return row.FindChild(path); };
    rankText = Engine::WeakRef<Engine::Text>(find("Body/Rank")->GetComponent<Engine::Text>());
    avatarImage = Engine::WeakRef<Engine::Image>(find("Body/Avatar")->GetComponent<Engine::Image>());
    backgroundImage = Engine::WeakRef<Engine::Image>(find("Body/Background")->GetComponent<Engine::Image>());
    backgroundShadowImage =
        Engine::WeakRef<Engine::Image>(find("Body/Shadow")->GetComponent<Engine::Image>());
    displayNameText = Engine::WeakRef<Engine::Text>(find("Body/Name")->GetComponent<Engine::Text>());
    xpContainer = Engine::WeakRef<Engine::SceneObject>(find("Body/Xp"));
    bonusRollContainer = Engine::WeakRef<Engine::SceneObject>(find("Body/BonusRolls"));
    scoreText = Engine::WeakRef<Engine::Text>(find("Body/Crowns/Score")->GetComponent<Engine::Text>());
    podiumMedalImage = Engine::WeakRef<Engine::Image>(find("Body/Medal")->GetComponent<Engine::Image>());
    crownsBackgroundImage =
        Engine::WeakRef<Engine::Image>(find("Body/Crowns")->GetComponent<Engine::Image>());
    button = Engine::WeakRef<Engine::Button>(row.GetComponent<Engine::Button>());
}

// Old subscriptions go first, so changes to the previous user no longer redraw this row. With a
// null user the amounts return to zero and UpdateView leaves the last drawn content in place.
void LeaderboardUserView::SetUser(UserRankPtr user) {
    rowSubscription_.Reset();
    localUserSubscription_.Reset();
    user_ = std::move(user);
    nExtraRoll_ = 0;
    nXP_ = 0;
    if (user_) {
        try {
            // The rewards are parsed once per binding and redraws read the cached amounts. If
            // parsing throws, both amounts stay 0 and the row is drawn without badges.
            const auto rewards = Common::RewardsManager::Instance().ParseRewards(user_->Rewards());
            nExtraRoll_ = FirstAmountOf(rewards, "EXTRA_ROLL");
            nXP_ = FirstAmountOf(rewards, "XP");
        } catch (...) {
            Common::Log::Exception(std::current_exception(), &Owner());
        }
        // The callback compares against a copy of the id taken at binding, so an update carrying
        // another id does not redraw this row.
        const std::string shownId = user_->id;
        rowSubscription_ = user_->Updated().Subscribe([this, shownId](UserRank& changed) {
            if (changed.id == shownId)
                UpdateView();
        });
        // Only the local player's row also listens to the local user. The callback tests again
        // because the bound rank may have changed since it subscribed.
        if (user_->IsLocalUser())
            localUserSubscription_ = ZoltoServer::LocalUserUpdated().Subscribe([this](const Zolto::User&) {
                if (user_ && user_->IsLocalUser())
                    UpdateView();
            });
    }
    UpdateView();
}

// An amount of zero or less hides the badge even when it is allowed. The text is written either
// way, so an amount of 5 reads "+5" as soon as the badge shows.
void LeaderboardUserView::ShowContainer(Engine::SceneObject* container, int amount, bool allowed) {
    if (container == nullptr)
        return;
    container->SetActive(amount > 0 && allowed);
    if (auto* text = container->GetComponentInChildren<Engine::Text>(true))
        text->SetText("+" + std::to_string(amount));
}

void LeaderboardUserView::UpdateView() {
    if (!user_)
        return;
    const int rank = user_->rank;
    UpdateRankText(rank);
    // White leaves the sprite's own colours untinted. Without a sprite, the same pale plate colour
    // that BuildRow used fills the square.
    if (auto* avatar = avatarImage.Get()) {
        avatar->sprite = user_->GetAvatar();
        avatar->color = avatar->sprite ? Engine::Color::White() : Engine::Color(0.9f, 0.9f, 0.95f, 1);
    }
    const bool onPodium = rank >= 1 && rank <= 3;
    ShowMedal(rank);
    if (auto* text = rankText.Get())
        text->Owner().SetActive(!onPodium);
    // Colours are chosen in layers: defaults first, then the podium look, then the local player's.
    // The last one wins, so the local player at rank 2 gets the local background and default
    // crowns but keeps the silver medal.
    Engine::Color background = defaultBackgroundColor;
    Engine::Color shadow = defaultShadowColor;
    Engine::Color crowns = defaultCrownsBackgroundColor;
    if (onPodium) {
        const PodiumLook& look = podium[static_cast<size_t>(rank - 1)];
        background = look.background;
        shadow = look.shadow;
        crowns = look.crownsBackground;
    }
    if (user_->IsLocalUser()) {
        background = localUserBackgroundColor;
        shadow = localUserShadowColor;
        crowns = defaultCrownsBackgroundColor;
    }
    if (auto* image = backgroundImage.Get())
        image->color = background;
    if (auto* image = backgroundShadowImage.Get())
        image->color = shadow;
    if (auto* image = crownsBackgroundImage.Get())
        image->color = crowns;
    // Ink is for the light podium colours. The local player's row does not use those, so its text
    // stays white even at ranks 1 to 3.
    if (auto* text = scoreText.Get())
        text->color = onPodium && !user_->IsLocalUser() ? UiTheme::Ink() : Engine::Color::White();
    if (auto* text = displayNameText.Get())
        text->color = onPodium && !user_->IsLocalUser() ? UiTheme::Ink() : Engine::Color::White();
    // The amount is tested first, so rows without XP do not query progression. The result drives
    // both the badge and the name's height: with XP but progression off and no rolls, the name
    // stays in the middle.
    const bool showsXp = nXP_ > 0 && ProgressionEnabled();
    ShowContainer(bonusRollContainer.Get(), nExtraRoll_, true);
    ShowContainer(xpContainer.Get(), nXP_, showsXp);
    RaiseNameOverBadges(nExtraRoll_ > 0 || showsXp);
    UpdateScoreText(user_->score);
    if (auto* text = displayNameText.Get(); text != nullptr && user_->IsLocalUser())
        LocalUserName::Show(text, user_->GetDisplayName());
    else if (text != nullptr)
        text->SetText(user_->GetDisplayName());
}

// Changes the shown number alone and leaves the bound rank untouched, so the next UpdateView puts
// the user's own score back.
void LeaderboardUserView::UpdateScoreText(int score) {
    if (auto* text = scoreText.Get())
        text->SetText(Common::IntExtension::WithSpaceSeparator(score));
}

// Writes only the plain rank label. The medal's number and the choice between the two belong to
// UpdateView and ShowMedal.
void LeaderboardUserView::UpdateRankText(int rank) {
    if (auto* text = rankText.Get())
        text->SetText(std::to_string(rank));
}

// Wire must have set the button by now, otherwise no tap is subscribed.
void LeaderboardUserView::Start() {
    if (auto* tap = button.Get())
        clickSubscription_ = tap->OnClick().Subscribe([this] { OnClicked(); });
}

// A tap counts only on a row with a user that sits under a home screen; elsewhere it is neither
// tracked nor followed.
void LeaderboardUserView::OnClicked() {
    if (!user_ || Owner().GetComponentInParent<BaseHomeScreen>(true) == nullptr)
        return;
    Common::AnalyticsParameters parameters;
    parameters["rank"] = static_cast<std::int64_t>(user_->rank);
    parameters["avatarID"] = user_->GetAvatarID();
    Common::AnalyticsManager::TrackUIInteraction("leaderboardUserView", parameters);
    // The task works on its own copy of the id and does not touch this row, so the row may be
    // destroyed while the page opens.
    OpenCollection(user_->GetAvatarID()).Forget();
}

void LeaderboardUserView::OnDestroy() {
    rowSubscription_.Reset();
    localUserSubscription_.Reset();
    clickSubscription_.Reset();
}

} // namespace Quorvanel::Zolto
