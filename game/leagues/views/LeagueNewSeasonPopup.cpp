/*
 * Settles a finished league season and introduces the next one in a single popup with two phases.
 * Opening it starts the initialization, which checks both league informations, works out the
 * reward ids and texts, and then fills the views; a failure records an outcome and destroys the
 * popup. The last league is rewarded by final rank, which needs a request for the closed group,
 * while other leagues are rewarded by the crowns of the stored board. The first accepted tap pays,
 * stores the new season and switches phase, and the second closes. Taps count only once
 * initialization has finished.
 */
#include "game/leagues/views/LeagueNewSeasonPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/StringExtension.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/app/SoundsList.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueInformationContainer.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueTimer.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/CelebrationStyle.h"
#include "game/rewards/RewardShapeGraphic.h"
#include "game/rewards/RewardTexts.h"

namespace Quorvanel::Zolto {
namespace {

using Kit = LeagueViewKit;

std::string Localized(const std::string& key, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(key, fallback);
}

// Comma-separated ids for analytics and logs: "a" and "b" give "a,b", and an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids)
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

// A board without the local player counts as zero crowns, so callers need no separate case for it.
int LocalScore(const std::vector<UserRankPtr>& rows) {
    const UserRankPtr row = Kit::LocalRow(rows);
    return row ? row->score : 0;
}

// An argument a retry cannot cure.
class InvalidSeasonError : public Engine::ArgumentException {
    using ArgumentException::ArgumentException;
};

// The closed group could not be fetched.
class SeasonRequestError : public Engine::Exception {
    using Exception::Exception;
};

// Builds one reward tile, with its icon above its amount. x is the tile's centre measured from the
// middle of the container, and FillViews works it out so that the tiles stay centred as a row.
void AddRewardView(Engine::SceneObject* parent, const Common::Reward& reward, float x) {
    auto* view = Engine::UIFactory::CreateObject("Reward", parent);
    Engine::UIFactory::PlaceCentered(view, {x, 0}, {200, 200});
    Engine::UIFactory::AddImage(view, CelebrationStyle::Inset(), 30);
    auto* icon = Engine::UIFactory::CreateObject("Icon", view);
    Engine::UIFactory::PlaceCentered(icon, {0, 24}, {110, 110});
    icon->AddComponent<RewardShapeGraphic>()->SetLook(RewardShapeGraphic::LookForIcon(reward.RewardIcon()));
    Kit::AddLabel(view, "Amount", RewardTexts::Describe(reward), 28, Engine::Color::White(), {0.5f, 0.5f},
                  {0, -66}, {196, 60}, true);
}

} // namespace

// Builds the popup's object tree in code and hands its parts to the popup as weak references. Most
// texts start empty, because their content depends on the season and is set during initialization.
void LeagueNewSeasonPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<LeagueNewSeasonPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        CelebrationStyle::AddBackdrop(root, 0.8f);
        auto* panel = CelebrationStyle::AddPanel(root, "Panel", {0, 40}, {1000, 1500});
        popup->title = Engine::WeakRef<Engine::Text>(
            Kit::AddLabel(panel, "Title", "", 84, Kit::Gold(), {0.5f, 1}, {0, -90}, {900, 110}, true));
        auto* card = LeagueInformationContainer::Create(panel, "LeagueCard", {0, 400}, 920);
        popup->leagueInfoContainer = Engine::WeakRef<LeagueInformationContainer>(card);
        // This group and the "NewSeason" one below fill the same panel area and are shown in turn.
        // What belongs to both phases, such as the title, league card and timer, hangs on the
        // panel itself.
        auto* ended = Engine::UIFactory::CreateStretched("SeasonEnded", panel);
        popup->rewardsDescription = Engine::WeakRef<Engine::Text>(Kit::AddLabel(
            ended, "RewardsDescription", "", 48, Kit::Soft(), {0.5f, 0.5f}, {0, 200}, {900, 70}, true));
        auto* rewards = Engine::UIFactory::CreateObject("Rewards", ended);
        Engine::UIFactory::PlaceCentered(rewards, {0, 30}, {900, 220});
        // The canvas group lets FillViews make all the reward tiles invisible with one alpha
        // value.
        popup->rewardsGroup =
            Engine::WeakRef<Engine::CanvasGroup>(rewards->AddComponent<Engine::CanvasGroup>());
        popup->rewardsContainer = Engine::WeakRef<Engine::SceneObject>(rewards);
        // The player row and the rank text below share the same spot, 220 under the centre;
        // FillViews turns on one of them, depending on whether this is the last league.
        auto* rowArea = Engine::UIFactory::CreateObject("Row", ended);
        Engine::UIFactory::PlaceCentered(rowArea, {0, -220}, {920, Kit::ROW_HEIGHT});
        auto* row = LeaderboardUserView::Create<LeagueLeaderboardUserView>(rowArea, "PlayerRow");
        LeagueViewKit::Place(&row->Owner(), {0.5f, 0.5f}, {0, 0}, {920, Kit::ROW_HEIGHT});
        popup->leagueLeaderboardUserView = Engine::WeakRef<LeagueLeaderboardUserView>(row);
        popup->rankDescription = Engine::WeakRef<Engine::Text>(
            Kit::AddLabel(ended, "RankDescription", "", 52, Engine::Color::White(), {0.5f, 0.5f}, {0, -220},
                          {900, 150}, true));
        auto* fresh = Engine::UIFactory::CreateStretched("NewSeason", panel);
        popup->goalTitle = Engine::WeakRef<Engine::Text>(
            Kit::AddLabel(fresh, "GoalTitle", "", 64, Kit::Gold(), {0.5f, 0.5f}, {0, 160}, {900, 100}, true));
        popup->goalDescription = Engine::WeakRef<Engine::Text>(Kit::AddLabel(
            fresh, "GoalDescription", "", 40, Engine::Color::White(), {0.5f, 0.5f}, {0, -30}, {860, 260}));
        auto* timerArea = Engine::UIFactory::CreateObject("TimerArea", panel);
        Engine::UIFactory::PlaceCentered(timerArea, {0, -470}, {860, 70});
        Engine::UIFactory::AddImage(timerArea, UiTheme::Shade(), 35);
        popup->leagueTimer =
            Engine::WeakRef<LeagueTimer>(LeagueTimer::Create(timerArea, "Timer", 34, Kit::Soft()));
        auto* strip = CelebrationStyle::AddContinueStrip(root, {0, -820}, {1080, 240});
        popup->continueButton =
            Engine::WeakRef<Common::ContinueButton>(strip->Owner().GetComponent<Common::ContinueButton>());
        popup->seasonEndedGroup = Engine::WeakRef<Engine::SceneObject>(ended);
        popup->newSeasonGroup = Engine::WeakRef<Engine::SceneObject>(fresh);
        // The popup opens in its season-ended phase; OnContinue swaps the two groups.
        fresh->SetActive(false);
        return Common::UITemplates::Finish(popup);
    });
}

// Initialization runs alongside the opening and isn't awaited. Until it has finished, LateUpdate
// and OnContinue do nothing, so the popup can't be used half filled.
Engine::Task<bool> LeagueNewSeasonPopup::OpenAndWaitClose(MyLeagueInformation previous,
                                                          MyLeagueInformation current) {
    Initialize(std::move(previous), std::move(current)).Forget();
    // The base version is named explicitly, because the parameterless override in this class
    // throws.
    return BasePopup::OpenAndWaitClose();
}

// The popup can't work without its two league informations. As this isn't a coroutine, the
// exception is thrown at the call itself and not when the task is awaited.
Engine::Task<bool> LeagueNewSeasonPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException(
        "Use OpenAndWaitClose(LeaguesManager.MyLeagueInformation previousLeagueInformation, "
        "LeaguesManager.MyLeagueInformation currentLeagueInformation) instead.");
}

// Holds back the base class's per-frame work until the views are filled.
void LeagueNewSeasonPopup::LateUpdate() {
    if (initializationState_ == Common::InitializationState::Initialized)
        BasePopup::LateUpdate();
}

// Stores the input, prepares the data, fills the views and only then marks the popup as
// initialized. Each failure ends in Fail, with an outcome that tells a season worth retrying from
// one that can't be shown.
Engine::Task<void> LeagueNewSeasonPopup::Initialize(MyLeagueInformation previous,
                                                    MyLeagueInformation current) {
    initializationState_ = Common::InitializationState::IsInitializing;
    // Kept as members because the later steps read them through references, and OnContinue needs
    // them long after this coroutine has ended.
    previous_ = std::move(previous);
    current_ = std::move(current);
    Engine::WeakRef<LeagueNewSeasonPopup> self(this);
    try {
        co_await InitializeCore();
        // The request inside InitializeCore can outlast the popup, so nothing of it is touched
        // before this check.
        if (self.Get() == nullptr)
            co_return;
        FillViews();
        // Set last: from this point a tap can pay the rewards, so they must already be parsed and
        // on screen.
        initializationState_ = Common::InitializationState::Initialized;
    } catch (const SeasonRequestError&) {
        if (auto* popup = self.Get())
            popup->Fail(Outcome::RequestFailed, std::current_exception());
    } catch (const Engine::OperationCanceledException&) {
        if (auto* popup = self.Get())
            popup->Fail(Outcome::RequestFailed, std::current_exception());
    } catch (const InvalidSeasonError&) {
        // The one failure reported as Invalid. The data itself is unusable, so asking again would
        // give the same result.
        if (auto* popup = self.Get())
            popup->Fail(Outcome::Invalid, std::current_exception());
    } catch (...) {
        // A failed batch (offline, refused) can be retried later.
        if (auto* popup = self.Get())
            popup->Fail(Outcome::RequestFailed, std::current_exception());
    }
}

// Checks the input, then picks one of two ways to settle the season. Both leave their result in
// rewardIDs_, the crown counts and the texts, which FillViews reads afterwards.
Engine::Task<void> LeagueNewSeasonPopup::InitializeCore() {
    const MyLeagueInformation& previous = *previous_;
    const MyLeagueInformation& current = *current_;
    if (previous.leaderboard.empty())
        throw InvalidSeasonError("Previous league information must have a leaderboard");
    // The popup settles a season within one league, so two different league ids are refused.
    if (previous.league.id != current.league.id)
        throw InvalidSeasonError("Previous and current league must have the same id");
    // A league with no next one is the last, where there is no crown goal left to reach and the
    // rank decides.
    isLegend_ = !current.nextLeague.has_value();
    crownsAmount_ = LocalScore(current.leaderboard);
    // Cleared first because the fill methods set rewards only when they find a match; a player who
    // earned nothing keeps an empty list.
    previousCrownsAmount_ = 0;
    rewardIDs_.clear();
    if (isLegend_) {
        if (previous.leagueGroupID.empty())
            throw InvalidSeasonError(
                "Previous league information must have a league group id if we want to get "
                "the closed league information.");
        Engine::WeakRef<LeagueNewSeasonPopup> self(this);
        bool requestFailed = false;
        // Copied into the coroutine, so the request doesn't depend on popup members that may
        // vanish while it runs.
        const std::string groupID = previous.leagueGroupID;
        auto closed = co_await LeaguesManager::GetClosedLeagueInformation(groupID, &requestFailed);
        if (self.Get() == nullptr)
            co_return;
        // The flag tells a request that failed, which may be retried, from an answer without a
        // leaderboard, which counts as invalid data below.
        if (requestFailed)
            throw SeasonRequestError("The closed league information could not be fetched");
        if (!closed || closed->leaderboard.empty())
            throw InvalidSeasonError("Closed league information must have a leaderboard");
        FillLegend(closed);
    } else {
        FillProgression();
    }
}

// Settles the last league by the rank in the closed group, the final standing, rather than by the
// board stored on the device.
void LeagueNewSeasonPopup::FillLegend(const std::optional<ClosedLeagueInformation>& closed) {
    const MyLeagueInformation& previous = *previous_;
    if (auto* text = rewardsDescription.Get())
        text->SetText(Localized("Rank Rewards", "Rank Rewards"));
    if (auto* text = goalTitle.Get())
        text->SetText(
            Localized("Leagues/NewSeasonPopup/Legend/GoalTitle", "Be the first at the end of the season !"));
    if (auto* text = goalDescription.Get())
        text->SetText(Localized("Leagues/NewSeasonPopup/Legend/GoalDescription",
                                "This is the <color=#666666>last league</color>, be the <color=#666666>top "
                                "player</color> at the end of each season to get the best rewards !"));
    const UserRankPtr row = Kit::LocalRow(closed->leaderboard);
    previousCrownsAmount_ = row ? row->score : 0;
    // -1 marks a player who isn't in the closed group; the reward search is then skipped.
    finalRank_ = row ? row->rank : -1;
    if (finalRank_ != -1) {
        bool found = false;
        // Settings are tried in order and the first one whose range contains the rank wins, so
        // later overlapping ones have no effect.
        for (const auto& setting : previous.league.rankRewardSettings)
            if (setting.Contains(finalRank_)) {
                rewardIDs_ = setting.rewards;
                found = true;
                break;
            }
        // A rank without a reward setting is accepted with a warning. Nothing has filled
        // rewardIDs_ by then, so the default values named in the message are an empty list.
        if (!found)
            Common::Log::Warning("Couldn't find rewards for rank " + std::to_string(finalRank_) +
                                     " in league " + previous.league.id +
                                     ", falling back to default values " + Joined(rewardIDs_) +
                                     ". Action: either it's okay or update remote config.",
                                 &Owner());
    }
    const std::string rank = std::to_string(finalRank_);
    const std::string text =
        crownsAmount_ >= 1
            ? Common::LocalizedFormat::Translate(
                  "Leagues/NewSeasonPopup/Legend/RankDescription",
                  "You ranked #{rank}\nwith {currentCrowns} <sprite name=\"icon_Crown\">",
                  {{"rank", rank}, {"currentCrowns", std::to_string(crownsAmount_)}})
            : Common::LocalizedFormat::Translate("Leagues/NewSeasonPopup/Legend/RankDescriptionZeroCrowns",
                                                 "You ranked #{rank}", {{"rank", rank}});
    if (auto* label = rankDescription.Get())
        label->SetText(text);
}

// Settles a league that has a next one. The reward depends on the crowns in the stored previous
// board, so no request is needed.
void LeagueNewSeasonPopup::FillProgression() {
    const MyLeagueInformation& previous = *previous_;
    const MyLeagueInformation& current = *current_;
    previousCrownsAmount_ = LocalScore(previous.leaderboard);
    // A league without a crown goal shows 0 here.
    const std::string total = std::to_string(current.league.totalCrownsForNextLeague.value_or(0));
    if (auto* text = rewardsDescription.Get())
        text->SetText(Localized("Progression Rewards", "Progression Rewards"));
    // With 12 crowns in the new season and a goal of 40 this reads "12 / 40", followed by the
    // crown icon.
    if (auto* text = goalTitle.Get())
        text->SetText(std::to_string(crownsAmount_) + " / " + total + " " + LeagueArt::CROWN_TAG);
    // The name is translated through a key built from the league's id, with the configured name as
    // fallback. A league with no name gets the general wording instead.
    const std::string nextName =
        current.nextLeague && !current.nextLeague->name.empty()
            ? Localized("Leagues/Name/" + current.nextLeague->id, current.nextLeague->name)
            : Localized("Leagues/NewSeasonPopup/NextLeague", "next league");
    if (auto* text = goalDescription.Get())
        text->SetText(Common::LocalizedFormat::Translate(
            "Leagues/NewSeasonPopup/GoalDescription",
            "Win <color=#666666>{totalCrowns}</color> <sprite name=\"icon_Crown\"> before the end of "
            "the season to reach <color=#666666>{nextLeagueName}</color>. You'll earn better rewards and "
            "face stronger opponents !",
            {{"totalCrowns", total}, {"nextLeagueName", nextName}}));
    // A player without crowns gets no reward, and no message is logged for it.
    if (previousCrownsAmount_ >= 1) {
        bool found = false;
        // The same setting type as for the last league, but here its range is compared with the
        // crowns instead of the rank: 25 crowns take the first setting that contains 25.
        for (const auto& setting : previous.league.rankRewardSettings)
            if (setting.Contains(previousCrownsAmount_)) {
                rewardIDs_ = setting.rewards;
                found = true;
                break;
            }
        // Logged as an exception, unlike the missing rank above, while the popup carries on with
        // no rewards.
        if (!found)
            Common::Log::Exception(
                "Couldn't find rewards for crowns " + std::to_string(previousCrownsAmount_) + " in league " +
                    previous.league.id + ", falling back to default values. Action: update remote config.",
                &Owner());
    }
}

// Puts the prepared values on screen. It must run after one of the two fill methods, because the
// rewards, the button label and the visible parts all follow from rewardIDs_ and isLegend_.
void LeagueNewSeasonPopup::FillViews() {
    const MyLeagueInformation& previous = *previous_;
    const MyLeagueInformation& current = *current_;
    Common::AnalyticsParameters parameters;
    parameters["league_id"] = current.league.id;
    parameters["previous_crowns_amount"] = static_cast<std::int64_t>(previousCrownsAmount_);
    parameters["current_crowns_amount"] = static_cast<std::int64_t>(crownsAmount_);
    // -1 reports a league without a goal, so that it can't be confused with a goal of 0.
    parameters["total_crowns_for_next_league"] =
        static_cast<std::int64_t>(current.league.totalCrownsForNextLeague.value_or(-1));
    parameters["is_last_league"] = isLegend_;
    parameters["reward_ids"] = Joined(rewardIDs_);
    // Registered under this popup as the key; OnDestroy removes them with the same key.
    Common::AnalyticsManager::SetContextualParameters(this, parameters);
    // Parsed once and kept: the tiles below and the later payment use the same list, so the player
    // receives what was shown.
    rewards_ = Common::RewardsManager::Instance().ParseRewards(rewardIDs_);
    if (auto* text = title.Get())
        text->SetText(Localized("SeasonFinished", "Season Ended"));
    if (auto* button = continueButton.Get())
        button->LabelType = rewards_.empty() ? Common::ContinueButton::LabelTypes::TouchToContinue
                                             : Common::ContinueButton::LabelTypes::TouchToCollect;
    if (Engine::SceneObject* container = rewardsContainer.Get()) {
        // Goes from the last child to the first, so removing one can't shift those still to be
        // visited. Testing before the decrement also ends the loop cleanly at zero with an
        // unsigned index.
        for (size_t i = container->ChildCount(); i-- > 0;)
            Engine::SceneObject::Destroy(container->GetChild(i));
        const float step = 230;
        // Centres the row: three tiles start at -230 and stand at -230, 0 and 230, two stand at
        // -115 and 115, and a single one at 0. The inner test keeps an empty list from subtracting
        // 1 from an unsigned zero.
        float x = -step * static_cast<float>(rewards_.size() - (rewards_.empty() ? 0 : 1)) / 2;
        for (const auto& reward : rewards_) {
            AddRewardView(container, reward, x);
            x += step;
        }
    }
    // Without rewards, the tiles and their heading turn transparent but keep their place in the
    // layout.
    const float alpha = rewards_.empty() ? 0.0f : 1.0f;
    if (auto* group = rewardsGroup.Get())
        group->alpha = alpha;
    if (auto* text = rewardsDescription.Get())
        text->color.a = alpha;
    // The timer gets the new season's information, while the player row below still shows the
    // finished one.
    if (auto* timer = leagueTimer.Get())
        timer->SetMyLeagueInformation(current);
    if (auto* row = leagueLeaderboardUserView.Get()) {
        row->Owner().SetActive(!isLegend_);
        if (!isLegend_) {
            // The goal is set before the user, so it is already known when the row is filled.
            row->crownsForNextLeague = previous.league.totalCrownsForNextLeague.value_or(0);
            row->SetUser(Kit::LocalRow(previous.leaderboard));
        }
    }
    if (auto* text = rankDescription.Get())
        text->Owner().SetActive(isLegend_);
    if (auto* card = leagueInfoContainer.Get())
        card->Initialize(current.league, current, false, false, false, false, false);
}

// Ends the popup after a failed initialization. The outcome is recorded before the object is
// destroyed, so whoever waits for the popup can read why it went.
void LeagueNewSeasonPopup::Fail(Outcome outcome, const std::exception_ptr& failure) {
    Common::Log::Exception(failure, &Owner());
    SetOutcome(outcome);
    Engine::SceneObject::Destroy(&Owner());
}

void LeagueNewSeasonPopup::SetOutcome(Outcome outcome) {
    outcome_ = outcome;
    // The sink is optional. It points to the caller's variable, which has to stay alive as long as
    // the popup can still report.
    if (outcomeSink)
        *outcomeSink = outcome;
}

// Plays the opening sound and connects the button. The sound has its own try block, so a failure
// there can't leave the popup without a working button.
void LeagueNewSeasonPopup::Start() {
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDTournamentNewseason())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (auto* button = continueButton.Get())
        continueSubscription_ =
            button->OnContinue().Subscribe([this](Common::ContinueButton&) { OnContinue().Forget(); });
}

// Handles both taps. In the season-ended phase it settles the season and moves on; in the
// new-season phase it closes the popup.
Engine::Task<void> LeagueNewSeasonPopup::OnContinue() {
    // Taps are ignored before the views are filled and while an earlier tap is still being
    // handled, so a double tap can't pay twice.
    if (continuing_ || initializationState_ != Common::InitializationState::Initialized)
        co_return;
    if (phase_ == Phase::NewSeason) {
        Close();
        co_return;
    }
    // Stays set during the reward display below and is released once the new phase is ready.
    continuing_ = true;
    Engine::WeakRef<LeagueNewSeasonPopup> self(this);
    // Paid, then the new season stored and saved, then shown: a later load compares with the new
    // group and never pays this season again.
    auto& manager = Common::RewardsManager::Instance();
    // Stays empty when nothing was paid, and the display is then skipped.
    std::vector<Common::Reward> granted;
    const auto& saved = LeaguesManager::PreviousLeagueInformation();
    // The saved information must still name the group being settled. If it names another or is
    // missing, the payment is skipped, but the popup still goes on to store the new season and
    // show it.
    if (!saved || saved->leagueGroupID != previous_->leagueGroupID)
        Common::Log::Warning("The season of the group \"" + previous_->leagueGroupID +
                                 "\" was settled already (the saved league information moved on); it is "
                                 "not paid again.",
                             &Owner());
    else if (!rewards_.empty())
        granted =
            manager.GiveRewards(rewards_, previous_->league.id, {SEASON_GRANTS, previous_->leagueGroupID});
    LeaguesManager::SetPreviousLeagueInformation(*current_);
    Common::SaveManager::Save();
    // Reported once the season is saved, not at closing, so the result holds even if the popup
    // disappears during the reward display.
    SetOutcome(Outcome::Completed);
    if (!granted.empty()) {
        // The rewards are already granted and saved at this point, so a failing display is only
        // logged and the popup moves on.
        try {
            co_await manager.Display(std::move(granted), "leagues_new_season", previous_->league.id, false,
                                     nullptr, false);
        } catch (...) {
            Common::Log::Exception(std::current_exception());
        }
    }
    // The display may outlast the popup, so the remaining steps go through this checked pointer.
    auto* popup = self.Get();
    if (popup == nullptr)
        co_return;
    // Phase and flag change together: the next tap is accepted again and now closes the popup.
    popup->phase_ = Phase::NewSeason;
    popup->continuing_ = false;
    if (auto* text = popup->title.Get())
        text->SetText(Localized("NewSeason", "New Season !"));
    // Nothing is left to collect, so the label falls back to the plain one.
    if (auto* button = popup->continueButton.Get())
        button->LabelType = Common::ContinueButton::LabelTypes::TouchToContinue;
    if (auto* group = popup->seasonEndedGroup.Get())
        group->SetActive(false);
    if (auto* group = popup->newSeasonGroup.Get())
        group->SetActive(true);
}

void LeagueNewSeasonPopup::OnDestroy() {
    BasePopup::OnDestroy();
    // Drops the callback that points to this popup, so a later button event can't reach a
    // destroyed object.
    continueSubscription_.Reset();
    Common::AnalyticsManager::ClearContextualParameters(this);
}

} // namespace Quorvanel::Zolto
