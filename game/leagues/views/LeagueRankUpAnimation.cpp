/*
 * Plays the sequence for moving from one league to another: a timed badge swap, a wait for a tap
 * on the chest, then the grant and display of the rewards and a last pause before completion.
 * Initialize has to be called by the owner, because it stores both leagues and starts the timed
 * part, which ends by raising waitingForChest_. From there the click handler subscribed in Start
 * carries control through ShowRewardPopup to OpenChest. The chest art and the rewards both come
 * from the league being left.
 */
#include "game/leagues/views/LeagueRankUpAnimation.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "game/app/SoundsList.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueInformationContainer.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/CelebrationStyle.h"

namespace Quorvanel::Zolto {
namespace {

using Kit = LeagueViewKit;

} // namespace

void LeagueRankUpAnimation::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* root = Engine::UIFactory::CreateStretched(TEMPLATE_PATH, parent);
        CelebrationStyle::AddBackdrop(root, 0.85f);
        Common::LocalizedText::Localize(Kit::AddLabel(root, "Title", "LEAGUE UP!", 96, Kit::Gold(),
                                                      {0.5f, 0.5f}, {0, 760}, {1000, 130}, true),
                                        "Leagues/RankUpTitle");
        auto* badges = Engine::UIFactory::CreateObject("Badges", root);
        Engine::UIFactory::PlaceCentered(badges, {0, 430}, {400, 400});
        auto* previous = LeagueArt::AddBadge(badges, "PreviousIcon", 340);
        auto* next = LeagueArt::AddBadge(badges, "NextIcon", 340);
        // The next badge starts hidden; ShowNextLeague later swaps the active states of the two.
        next->Owner().SetActive(false);
        auto* card = LeagueInformationContainer::Create(root, "LeagueCard", {0, 20}, 940);
        auto* chestObject = Engine::UIFactory::CreateObject("Chest", root);
        Engine::UIFactory::PlaceCentered(chestObject, {0, -460}, {300, 260});
        auto* bottom = Engine::UIFactory::CreateObject("Bottom", chestObject);
        Engine::UIFactory::PlaceCentered(bottom, {0, -40}, {300, 160});
        auto* bottomImage = Engine::UIFactory::AddImage(bottom, UiTheme::Copper(), 18);
        auto* top = Engine::UIFactory::CreateObject("Top", chestObject);
        Engine::UIFactory::PlaceCentered(top, {0, 80}, {320, 100});
        auto* topImage = Engine::UIFactory::AddImage(top, UiTheme::Amber(), 22);
        // The button sits on a clear image stretched over the chest object, so the tap area is its
        // whole 300 by 260 and does not depend on the lid, which is hidden on opening.
        auto* hit = Engine::UIFactory::CreateStretched("Button", chestObject);
        Engine::UIFactory::AddImage(hit, Engine::Color::Clear());
        auto* button = hit->AddComponent<Engine::Button>();
        auto* text = Kit::AddLabel(root, "Caption", "", 46, Engine::Color::White(), {0.5f, 0.5f}, {0, -680},
                                   {960, 90}, true);
        auto* animation = root->AddComponent<LeagueRankUpAnimation>();
        animation->leagueInformationContainer = Engine::WeakRef<LeagueInformationContainer>(card);
        animation->previousLeagueIcon = Engine::WeakRef<Engine::Image>(previous);
        animation->nextLeagueIcon = Engine::WeakRef<Engine::Image>(next);
        animation->rewardChest = Engine::WeakRef<Engine::Image>(bottomImage);
        animation->rewardChestTop = Engine::WeakRef<Engine::Image>(topImage);
        animation->chestButton = Engine::WeakRef<Engine::Button>(button);
        animation->caption = Engine::WeakRef<Engine::Text>(text);
        return root;
    });
}

void LeagueRankUpAnimation::Initialize(const LeagueRemoteSetting& previousLeague,
                                       const LeagueRemoteSetting& nextLeague) {
    previousLeague_ = previousLeague;
    nextLeague_ = nextLeague;
    // Equal ids raise before the card, the analytics parameters or the timed start are touched,
    // though both league fields are already overwritten by then.
    if (previousLeague.id == nextLeague.id)
        throw Engine::ArgumentException("You can't rank up to the same league " + previousLeague.id + " to " +
                                        nextLeague.id);
    if (auto* card = leagueInformationContainer.Get())
        card->Initialize(previousLeague, std::nullopt, false, false, false, false, false);
    // Registered with this object as the key; OnDestroy clears them by the same key.
    Common::AnalyticsManager::SetContextualParameters(
        this,
        Common::AnalyticsParameters{{"previous_league_id", previousLeague.id}, {"league_id", nextLeague.id}});
    UpdateView();
    // The task runs on its own, so Initialize returns while the start delay is still pending.
    PlayStart().Forget();
}

void LeagueRankUpAnimation::UpdateView() {
    LeagueArt::Apply(previousLeagueIcon.Get(), previousLeague_.id);
    LeagueArt::Apply(nextLeagueIcon.Get(), nextLeague_.id);
    // When no sprite is found, the image keeps what it had. The name is a prefix plus the chest
    // type: a type "gold" would ask for "bottom_chest_gold", and below for "top_chest_gold".
    if (Engine::SpritePtr bottom = LeagueArt::Sprite("bottom_chest_" + previousLeague_.chestType))
        if (auto* image = rewardChest.Get())
            image->sprite = std::move(bottom);
    if (Engine::SpritePtr top = LeagueArt::Sprite("top_chest_" + previousLeague_.chestType))
        if (auto* image = rewardChestTop.Get())
            image->sprite = std::move(top);
}

Engine::Task<void> LeagueRankUpAnimation::PlayStart() {
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    co_await Engine::Delay(startDuration, token);
    ShowNextLeague();
    // Raised only after the badges have swapped, so the click handler ignores taps made during the
    // start delay.
    waitingForChest_ = true;
    if (auto* text = caption.Get())
        Common::LocalizedText::Bind(text, "Leagues/RankUpTapChest", "Tap the chest to open it!");
}

void LeagueRankUpAnimation::ShowNextLeague() {
    Kit::PlaySound(&SoundsList::SNDNewRank);
    if (auto* icon = previousLeagueIcon.Get())
        icon->Owner().SetActive(false);
    if (auto* icon = nextLeagueIcon.Get())
        icon->Owner().SetActive(true);
    // The same card is filled again, now for the league reached; the sixth argument is the one
    // flag that differs from the call in Initialize.
    if (auto* card = leagueInformationContainer.Get())
        card->Initialize(nextLeague_, std::nullopt, false, false, false, true, false);
}

// Opens the chest at most once. The flag is set before OpenChest starts and is not lowered again,
// so a double tap cannot give the rewards twice. waitingForChest_ is tested by the click handler
// and not here, so a direct call can open the chest before the badges swap.
void LeagueRankUpAnimation::ShowRewardPopup() {
    if (rewardSeen_)
        return;
    rewardSeen_ = true;
    OpenChest().Forget();
}

Engine::Task<void> LeagueRankUpAnimation::OpenChest() {
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    // Lives in the coroutine itself, so it can still be asked after the later waits whether the
    // component exists.
    Engine::WeakRef<LeagueRankUpAnimation> self(this);
    std::vector<std::string> rewardIDs = previousLeague_.GetRankUpRewardSetting().rewards;
    // A league with no rewards set still pays: the two default ids are parsed and given just like
    // configured ones, and the log gets a warning.
    if (rewardIDs.empty()) {
        rewardIDs = {"100_COIN", "2_EXTRA_ROLL"};
        Common::Log::Warning(DEFAULT_REWARDS_WARNING, &Owner());
    }
    if (auto* top = rewardChestTop.Get())
        top->Owner().SetActive(false);
    if (auto* text = caption.Get())
        text->SetText("");
    co_await Engine::Delay(chestOpenDuration, token);
    // The same source string marks the grant and the display: for a league id "silver" it is
    // "league_silver_rank_up".
    const std::string source = "league_" + previousLeague_.id + "_rank_up";
    auto& manager = Common::RewardsManager::Instance();
    const auto rewards = manager.ParseRewards(rewardIDs);
    // The order matters: give, let the owner store its state, then display. The display can stay
    // open for long, and leaving during it must neither lose the rewards nor allow a second
    // payment.
    manager.GiveRewards(rewards, source);
    // The owner may leave the callback unset, and calling an empty std::function would throw.
    if (onRewardsGranted)
        onRewardsGranted();
    // The rewards are already given at this point, so a failed display is only logged and the
    // sequence still reaches MarkCompleted.
    try {
        co_await manager.Display(rewards, "league_rank_up_rewards", source, false, nullptr, false);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // The catch above swallows every exception, so this check, not a throw, ends the task when the
    // component went away during the display.
    auto* animation = self.Get();
    if (animation == nullptr)
        co_return;
    if (auto* card = animation->leagueInformationContainer.Get())
        card->Initialize(animation->previousLeague_, std::nullopt, false, false, false, false, true);
    co_await Engine::Delay(animation->endDuration, token);
    // Asked again because the component may also be destroyed during the end delay; the earlier
    // pointer must not be used past that wait.
    if (auto* done = self.Get())
        done->MarkCompleted();
}

void LeagueRankUpAnimation::Start() {
    Kit::PlaySound(&SoundsList::SNDLeaguesRankup);
    // The handler captures this, so the subscription is kept in a member and must be released
    // before the component dies.
    if (auto* button = chestButton.Get())
        chestSubscription_ = button->OnClick().Subscribe([this] {
            if (waitingForChest_)
                ShowRewardPopup();
        });
}

void LeagueRankUpAnimation::OnDestroy() {
    // Dropped first, so that no click reaches the handler while the rest is torn down.
    chestSubscription_.Reset();
    Common::AnalyticsManager::ClearContextualParameters(this);
    BaseAnimation::OnDestroy();
}

} // namespace Quorvanel::Zolto
