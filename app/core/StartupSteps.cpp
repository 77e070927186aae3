#include "app/core/StartupSteps.h"

#include "app/core/AnalyticsGlobalParameters.h"
#include "app/core/AppHooks.h"
#include "app/core/AppRewardPopupServices.h"
#include "app/core/EndedGamesKeyMigration.h"
#include "app/core/Starter.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/appversion/ApplicationVersionManager.h"
#include "framework/attribution/AnalyticsAttribution.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/qa/QA.h"
#include "framework/rateus/RateUs.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/sounds/SoundsManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/app/NotifsManager.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/events/EventsManager.h"
#include "game/home/XpBonusManager.h"
#include "game/home/screen/HomeInfoSlideshowManager.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/missions/ZoltoMissionsManagerHandler.h"
#include "game/news/NewsFeatures.h"
#include "game/news/NewsManager.h"
#include "game/notifications/GeneralNearToUnlockStarChestNotifConfig.h"
#include "game/notifications/ZoltoNotifConfigRegistry.h"
#include "game/offers/FlashOffersLoader.h"
#include "game/rewards/RewardGrantNeighbours.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"
#include "game/store/DesktopStoreConfirmationPopup.h"
#include "game/store/IAPManager.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "platform/http/NetworkSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

namespace {

using Common::LoadStep;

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

// The tournament reads its settings and saved state, then the monthly trophies their ladder and months.
Engine::Task<void> InitializeTournaments() {
    TournamentManager::Initialize();
    co_await TournamentTrophiesSettings::Instance().Initialize();
    TournamentTrophiesManager::Initialize();
}

// The star-chest notification counts the stars the chest still needs while score rating is on.
void InitializeScoreRating() {
    ScoreRatingManager::Initialize();
    GeneralNearToUnlockStarChestNotifConfig::SetStarsToCompleteChestProvider([]() -> std::optional<int> {
        if (!ScoreRatingManager::IsEnabled())
            return std::nullopt;
        return ScoreRatingManager::NStarToCompleteChest();
    });
}

// The news display conditions read the XP multiplier and the collective events through these.
void InstallNewsFeatures() {
    NewsFeatures::SetXpMultiplierAvailable(&XpBonusManager::IsAvailable);
    NewsFeatures::SetEventsEnabledAndUnlocked(&EventsManager::IsEnabledAndUnlocked);
    NewsFeatures::SetHasJoinedEvent(&EventsManager::HasJoinedEvent);
}

Engine::Task<void> InitializeMissions() {
    co_await Common::MissionsManager::Instance().Initialize(std::make_shared<ZoltoMissionsManagerHandler>(),
                                                            StartupSteps::MissionsConfigKey());
}

// A manager that exists already (a run after a cloud restore) keeps its state and its opened notification.
Engine::Task<void> InitializeNotifications() {
    NotifsManager* existing = nullptr;
    if (NotifsManager::TryGetInstance(existing))
        co_return;
    ZoltoNotifConfigRegistry::Install();
    co_await NotifsManager::CreateInstance()->Initialize();
}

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

// The shop's services start only with the shop switched on.
Engine::Task<void> InitializeIfShopEnabled(std::function<Engine::Task<void>()> start) {
    if (!Common::RemoteConfigManager::GetBool("shopEnabled"))
        co_return;
    co_await start();
}

Engine::Task<void> InitializeStore() {
    DesktopStoreConfirmationPopup::Install();
    co_await IAPManager::Instance().Initialize();
}

// The flash offers load only with both of their switches on.
Engine::Task<void> InitializeFlashOffersIfEnabled() {
    if (!Common::RemoteConfigManager::GetBool("shopFlashOffersEnabled") ||
        !Common::RemoteConfigManager::GetBool("shopFlashOffersInGameFlowEnabled"))
        co_return;
    co_await FlashOffersLoader::Instance().Initialize();
}

void InitializeLifeCycle() {
    Common::CurrentUserLifeCycleManager::Initialize();
    EndedGamesKeyMigration::Run();
}

} // namespace

const char* StartupSteps::MissionsConfigKey() {
    return EventsManager::IsEnabled() ? MISSIONS_CONFIG_FOR_EVENTS_KEY : MISSIONS_CONFIG_FOR_THEMES_KEY;
}

std::vector<LoadStep> StartupSteps::Build(const Options& options) {
    const bool verbose = options.verboseConsole;
    const auto initializeLog = [verbose] { Common::Log::Initialize(verbose || Common::QA::IsTester()); };
    const char* RC = "RemoteConfigManager";
    // One row per step, in table order: id, work, required steps.
    // clang-format off
    return {
        {"SoundsManager", [] { return Common::SoundsManager::Instance().Initialize(); }, {}},
        {"UnlockablesManager", Now([] { Common::UnlockablesManager::Initialize(); }), {}},
        {"NetworkChecker", [] { return Common::NetworkChecker::Initialize(); }, {}},
        {"InitializeFirebase", [] { return Starter::InitializeFirebase(); }, {}},
        {"ZoltoServer", [] { return ZoltoServer::Initialize(); }, {RC}},
        {"TournamentManager", [] { return InitializeTournaments(); }, {RC, "ZoltoServer", "PlayerProgressionManager", "UnlockablesManager"}},
        {"CurrentUserLifeCycleManager", Now(&InitializeLifeCycle), {}},
        {"NotifsManager", [] { return InitializeNotifications(); }, {RC, "LocalizationConfigManager", "InitializeAnalyticsManager"}},
        {"QA", [] { return Common::QA::Initialize(); }, {}},
        {"Log", Now(initializeLog), {"QA"}},
        {"InitializeAnalyticsManager", [] { return InitializeAnalytics(); }, {"QA", "InitializeFirebase"}},
        {RC, [] { return Common::RemoteConfigManager::Initialize(); }, {"QA", "InitializeFirebase"}},
        {"UsersLoader", [] { CollectionUtils::InstallBotCosmeticsSource(); return UsersLoader::Instance().Initialize(); }, {RC}},
        {"CollectionItemsRawDataLoader", [] { return InitializeIfShopEnabled([] { return CollectionItemsRawDataLoader::Instance().Initialize(); }); }, {RC}},
        {"ApplicationVersionManager", [] { return InitializeApplicationVersion(); }, {RC}},
        {"AdsManager", Now([] { RunAds().Forget(); }), {}},
        {"PlayerProgressionManager", [] { return Common::PlayerProgressionManager::Instance().Initialize(PLAYER_PROGRESSION_CONFIG_KEY); }, {RC}},
        {"LeaderboardsManager", Now([] { LeaderboardsManager::Instance().Initialize(); }), {"ZoltoServer", "NetworkChecker", "PlayerProgressionManager"}},
        {"EventsManager", [] { return EventsManager::LoadStep(); }, {RC}},
        {"MissionsManager", [] { return InitializeMissions(); }, {RC, "PlayerProgressionManager", "EventsManager"}},
        {"ConsumablesManager", Now(&InitializeConsumables), {RC}},
        {"XpBonusManager", Now([] { XpBonusManager::Initialize(); }), {RC}},
        {"RewardsManager", Now(&InitializeRewards), {"ConsumablesManager", "PlayerProgressionManager", "UnlockablesManager"}},
        {"IAPManager", [] { return InitializeIfShopEnabled(&InitializeStore); }, {RC, "UnlockablesManager", "ZoltoServer", "RewardsManager"}},
        {"FlashOffersLoader", [] { return InitializeFlashOffersIfEnabled(); }, {RC, "IAPManager"}},
        {"ScoreRatingManager", Now([] { InitializeScoreRating(); }), {RC}},
        {"RateUs", Now([] { Common::RateUs::Initialize(); }), {RC}},
        {"LocalizationConfigManager", [] { return InitializeLocalization(); }, {RC}},
        {"DoubleCrownsPeriodManager", Now([] { DoubleCrownsPeriodManager::Initialize(); }), {RC, "AdsManager"}},
        {"HomeInfoSlideshowManager", Now([] { HomeInfoSlideshowManager::Initialize(); }), {RC, "LocalizationConfigManager"}},
        {"NewsManager", [] { InstallNewsFeatures(); return NewsManager::InitializeIfEnabled(); }, {RC}},
    };
    // clang-format on
}

} // namespace Quorvanel::Zolto
