#include "app/core/CoreManifest.h"

#include "app/core/AnalyticsGlobalParameters.h"
#include "app/core/AppHooks.h"
#include "app/core/AppPauseContext.h"
#include "app/core/AppRewardPopupServices.h"
#include "app/core/EndedGamesKeyMigration.h"
#include "app/core/MatchTesterButtonHandler.h"
#include "app/core/Starter.h"
#include "app/core/StorePurchaseRestore.h"
#include "engine/core/Exceptions.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/appversion/ApplicationVersionManager.h"
#include "framework/attribution/AnalyticsAttribution.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/debug/AnalyticsDebugToggleHandler.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/popups/FailToGetRewardFromAdsFeedback.h"
#include "framework/progression/InputPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/progression/ProgressionCheatButtons.h"
#include "framework/qa/QA.h"
#include "framework/rateus/RateUs.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/sounds/SoundsManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "framework/views/UserLifeCycleCheatButtonHandler.h"
#include "framework/views/UserLifeCycleCheatPopup.h"
#include "framework/widgets/ButtonSoundPlayer.h"
#include "framework/widgets/GradientBackgroundView.h"
#include "game/app/Consumable.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/LoadStepKeys.h"
#include "game/app/ZoltoServer.h"
#include "game/cloud/StartupRunner.h"
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/events/EventsManager.h"
#include "game/home/PauseScreenContext.h"
#include "game/home/PurchaseRestore.h"
#include "game/home/XpBonusManager.h"
#include "game/home/screen/HomeInfosCarrousel.h"
#include "game/home/screen/HomePageContents.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/GameScreenWidgets.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/matchflow/MatchFlow.h"
#include "game/matchflow/MatchStart.h"
#include "game/news/NewsFeatures.h"
#include "game/news/NewsManager.h"
#include "game/notifications/StarChestProgress.h"
#include "game/offers/FlashOfferButton.h"
#include "game/rewards/IRewardPopupServices.h"
#include "game/rewards/RewardFastAnim.h"
#include "game/rewards/RewardFastAnimTemplate.h"
#include "game/rewards/RewardGrantNeighbours.h"
#include "game/rewards/RewardPopup.h"
#include "game/rewards/RewardPopupTemplate.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"
#include "game/shop/WalletShopButton.h"
#include "platform/http/NetworkSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

constexpr const char* PLAYER_PROGRESSION_CONFIG_KEY = "playerProgressionConfigForThemes";

// A step whose service starts synchronously: it ends when the call returns, and a throwing call
// fails the step.
std::function<Engine::Task<void>()> Now(std::function<void()> work) {
    return [work = std::move(work)]() -> Engine::Task<void> {
        work();
        co_return;
    };
}

Engine::Task<void> InitializeAnalytics() {
    const std::string appStoreIdentifier =
        Platform::NetworkSettings::GetString("appStoreIdentifier", "NetworkAnalytics");
    co_await Common::AnalyticsManager::Initialize(&AnalyticsGlobalParameters::Collect);
    Common::AnalyticsAttribution::Start(appStoreIdentifier).Forget();
    // From here on screens and popups are reported, with the popup on top in every event.
    AppHooks::InstallAnalyticsHooks();
}

// The ads start on their own: their outcome is logged and never holds or fails the start-up.
Engine::Task<void> RunAds() {
    try {
        co_await Common::AdsManager::Initialize(Common::BannerPosition::Bottom);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

Engine::Task<void> InitializeApplicationVersion() {
    auto* manager = Common::ApplicationVersionManager::Instance();
    if (manager == nullptr)
        throw Engine::InvalidOperationException(
            "The application is not playing. Action: start the version check from the running app");
    co_await manager->Initialize();
}

std::optional<std::string> GlobalParamValue(const std::string& param) {
    if (param == "LOCAL_USER_NAME")
        return ZoltoServer::GetLocalUser().displayName;
    auto& progression = Common::PlayerProgressionManager::Instance();
    if (param == "XP_LEVEL" &&
        progression.GetInitializationState() == Common::InitializationState::Initialized &&
        !progression.Levels().empty())
        return std::to_string(progression.Level());
    return std::nullopt;
}

Engine::Task<void> InitializeLocalization() {
    auto& localization = Common::LocalizationConfigManager::Instance();
    co_await localization.Initialize();
    localization.GetGlobalParamValue = &GlobalParamValue;
}

// The star-chest notification counts the stars the chest still needs while score rating is on.
class ScoreRatingStarChestProgress final : public StarChestProgress {
public:
    std::optional<int> StarsToCompleteChest() override {
        if (!ScoreRatingManager::IsEnabled())
            return std::nullopt;
        return ScoreRatingManager::NStarToCompleteChest();
    }
};

// The news display conditions read the XP multiplier and the collective events through this.
class GameNewsFeatures final : public NewsFeatures {
public:
    bool XpMultiplierAvailable() override { return XpBonusManager::IsAvailable(); }
    bool EventsEnabledAndUnlocked() override { return EventsManager::IsEnabledAndUnlocked(); }
    bool HasJoinedEvent(const std::string& eventId) override {
        return EventsManager::HasJoinedEvent(eventId);
    }
};

// Every screen's way back to the first screen is the start-up's.
class StarterHomeScreenRoute final : public HomeScreenRoute {
public:
    Engine::Task<void> Open(HomeScreenTargetParams targetParams, bool customRedirection) override {
        co_await Starter::GoToHomeScreen(std::move(targetParams), customRedirection);
    }
};

// A cloud restore replaces the store and runs the start-up again, with the options of its last run.
class StarterStartupRunner final : public StartupRunner {
public:
    void RunAgain() override { Starter::RunAgain(); }
};

// A duplicate collection item is paid by its cost in the collection config, and event points granted as
// rewards go to the running edition of the collective events.
class GameRewardGrantNeighbours final : public RewardGrantNeighbours {
public:
    std::optional<int> CollectionItemCost(const std::string& rewardId) override {
        for (const CollectionItemRawData& item :
             CollectionItemsRawDataLoader::Instance().CollectionItemsRawDatas()) {
            if (item.Id == rewardId)
                return item.Cost;
        }
        return std::nullopt;
    }
    std::optional<std::string> RunningEventId() override {
        return EventsManager::Configs() ? EventsManager::CurrentEventId() : std::nullopt;
    }
    void AddEventPoints(int amount) override { EventsManager::AddPoints(amount); }
};

// The game's reward types; a handler already installed (a run after a cloud restore) stays.
void InitializeRewards() {
    Common::Slot<RewardGrantNeighbours>::Fill(std::make_shared<GameRewardGrantNeighbours>());
    Common::Slot<IRewardPopupServices>::Fill(std::make_shared<AppRewardPopupServices>());
    auto& rewards = Common::RewardsManager::Instance();
    if (rewards.GetInitializationState() != Common::InitializationState::Initialized)
        rewards.Initialize(std::make_shared<ZoltoRewardsManagerHandler>());
}

// The interstitial before a match's first turn, with its design event when it was shown.
Engine::Task<void> StartInterstitial(MatchStart& start) {
    co_await GameController::ShowInterstitialAndTrack(
        "StartGame_Interstitial", start.controller->GetGameMode(), "back_from_interstitial_game_start");
}

// The match's tools, then those of the framework's services: progression, life cycle and analytics.
std::vector<Common::TesterTool> TesterTools() {
    std::vector<Common::TesterTool> tools = MatchTesterButtonHandler::Tools();
    Common::TesterTool analyticsOverlay = Common::TesterTool::Of<Common::AnalyticsDebugToggleHandler>(
        "AnalyticsDebugToggle", "Analytics overlay", "Analytics");
    analyticsOverlay.control = Common::TesterTool::Control::Toggle;
    for (Common::TesterTool& tool : std::vector<Common::TesterTool>{
             Common::TesterTool::Of<Common::SetLevelCheatButtonHandler>("SetLevelButton", "Set level",
                                                                        "Progression"),
             Common::TesterTool::Of<Common::SetXPCheatButtonHandler>("SetXpButton", "Set XP", "Progression"),
             Common::TesterTool::Of<Common::UserLifeCycleCheatButtonHandler>("LifeCycleButton", "Life cycle",
                                                                             "Progression"),
             std::move(analyticsOverlay)})
        tools.push_back(std::move(tool));
    return tools;
}

void InitializeLifeCycle() {
    Common::CurrentUserLifeCycleManager::Initialize();
    EndedGamesKeyMigration::Run();
}

} // namespace

Common::FeatureManifest CoreManifest::Build(const StartupSteps::Options& options) {
    using namespace LoadSteps;
    const bool verbose = options.verboseConsole;
    const auto initializeLog = [verbose] { Common::Log::Initialize(verbose || Common::QA::IsTester()); };
    // One row per step: key, work, required steps.
    // clang-format off
    return {
        .name = "CoreManifest",
        .loadSteps = {
            {SOUNDS, [] { return Common::SoundsManager::Instance().Initialize(); }, {}},
            {UNLOCKABLES, Now([] { Common::UnlockablesManager::Initialize(); }), {}},
            {NETWORK_CHECKER, [] { return Common::NetworkChecker::Initialize(); }, {}},
            {FIREBASE, [] { return Starter::InitializeFirebase(); }, {}},
            {ZOLTO_SERVER, [] { return ZoltoServer::Initialize(); }, {REMOTE_CONFIG}},
            {LIFE_CYCLE, Now(&InitializeLifeCycle), {}},
            {QA, [] { return Common::QA::Initialize(); }, {}},
            {LOG, Now(initializeLog), {QA}},
            {ANALYTICS, [] { return InitializeAnalytics(); }, {QA, FIREBASE}},
            {REMOTE_CONFIG, [] { return Common::RemoteConfigManager::Initialize(); }, {QA, FIREBASE}},
            {APPLICATION_VERSION, [] { return InitializeApplicationVersion(); }, {REMOTE_CONFIG}},
            {ADS, Now([] { RunAds().Forget(); }), {}},
            {PLAYER_PROGRESSION, [] { return Common::PlayerProgressionManager::Instance().Initialize(PLAYER_PROGRESSION_CONFIG_KEY); }, {REMOTE_CONFIG}},
            {CONSUMABLES, Now(&InitializeConsumables), {REMOTE_CONFIG}},
            {REWARDS, Now(&InitializeRewards), {CONSUMABLES, PLAYER_PROGRESSION, UNLOCKABLES}},
            {SCORE_RATING, Now([] { ScoreRatingManager::Initialize(); }), {REMOTE_CONFIG}},
            {RATE_US, Now([] { Common::RateUs::Initialize(); }), {REMOTE_CONFIG}},
            {LOCALIZATION, [] { return InitializeLocalization(); }, {REMOTE_CONFIG}},
            {NEWS, [] { return NewsManager::InitializeIfEnabled(); }, {REMOTE_CONFIG}},
        },
        // clang-format on
        .registerTemplates =
            [] {
                // every button of the factory and the theme clicks, in every template below
                Common::ButtonSoundPlayer::GiveToEveryBuiltButton();
                Common::SoundsManager::RegisterDefaultTemplate();
                Common::UITemplates::RegisterDefaults();
                GameScreen::RegisterTemplates();
                // the meta-game around every match: its steps, answers, popups and the testers' button
                MatchFlow::Install();
                // the match's extra rolls beside the roll button, with the shop popup's "+" clear of the
                // window's edge
                GameScreenWidgets::Install(
                    WalletShopButton::GAME_SCREEN_WALLET,
                    [](Engine::SceneObject* root) {
                        WalletShopButton::BuildWallet(root, Consumable::ExtraRoll, {412, -1712}, {164, 80});
                    },
                    {.screens = GameScreenWidgets::Screens::GameScreen});
                HomePageContents::InstallMainPageWidget(
                    FlashOfferButton::OBJECT_NAME, [](Engine::SceneObject* page, Engine::Button*) {
                        FlashOfferButton::AddTo(*page, HomeInfosCarrousel::CENTRE_SHARE);
                    });
                Common::GradientBackgroundView::RegisterTemplate();
                Common::InputPopup::RegisterTemplate();
                // what the game's rewards handler shows when a reward is granted
                RewardPopupTemplate::Register();
                RewardFastAnimTemplate::Register();
                // the life-cycle tool's popup, the rate-us proposal and the rewarded ads' failure message
                Common::UserLifeCycleCheatPopup::RegisterTemplate();
                Common::RateUs::RegisterTemplate();
                Common::FailToGetRewardFromAdsFeedback::RegisterTemplate();
            },
        .fillSeams =
            [] {
                Common::Slot<PauseScreenContext>::Fill(std::make_shared<AppPauseContext>());
                Common::Slot<PurchaseRestore>::Fill(std::make_shared<StorePurchaseRestore>());
                Common::Slot<HomeScreenRoute>::Fill(std::make_shared<StarterHomeScreenRoute>());
                Common::Slot<NewsFeatures>::Fill(std::make_shared<GameNewsFeatures>());
                Common::Slot<StartupRunner>::Fill(std::make_shared<StarterStartupRunner>());
                Common::Slot<StarChestProgress>::Fill(std::make_shared<ScoreRatingStarChestProgress>());
            },
        .opensTemplates = {GameScreen::TEMPLATE_PATH, RewardPopup::TEMPLATE_PATH,
                           RewardFastAnim::TEMPLATE_PATH},
        .addFlowSteps =
            [] {
                MatchFlow::Instance().AfterSidesStartedSteps().Add("StartInterstitial", &StartInterstitial);
            },
        .testerTools = TesterTools(),
    };
}

} // namespace Quorvanel::Zolto
