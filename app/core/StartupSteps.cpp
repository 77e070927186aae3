#include "app/core/StartupSteps.h"

#include "app/core/AnalyticsGlobalParameters.h"
#include "app/core/AppHooks.h"
#include "app/core/EndedGamesKeyMigration.h"
#include "app/core/PlaceholderScreen.h"
#include "engine/core/TaskUtils.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/appversion/ApplicationVersionManager.h"
#include "framework/attribution/AnalyticsAttribution.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/qa/QA.h"
#include "framework/rateus/RateUs.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/sounds/SoundsLoadStep.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "platform/http/NetworkSettings.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace Quorvanel::Zolto {

namespace {

using Common::LoadStep;

constexpr const char* REMOTE_CONFIG = "RemoteConfigManager";
constexpr const char* PLAYER_PROGRESSION_CONFIG_KEY = "playerProgressionConfigForThemes";

// A step whose service starts synchronously: its failure still fails the step's task.
Engine::Task<void> RunNow(std::function<void()> work) {
    work();
    co_return;
}

Engine::Task<void> LoadSaveStore() {
    // The first read creates the ring of save files and loads the newest valid one.
    const auto stored = Common::SaveManager::Dump();
    Common::Log::Info(fmt::format("Save store loaded with {0} keys", stored.size()));
    co_return;
}

Engine::Task<void> PreloadTemplate(std::string path) {
    co_await Common::ResourcesTools::LoadAndCachePrefabAsync(std::move(path));
}

Engine::Task<void> InitializeAnalytics() {
    const std::string appStoreIdentifier =
        Platform::NetworkSettings::GetString("appStoreIdentifier", "NetworkAnalytics");
    co_await Common::AnalyticsManager::Initialize(&AnalyticsGlobalParameters::Collect);
    Common::AnalyticsAttribution::Start(appStoreIdentifier).Forget();
    // From here on screens and popups are reported, with the popup on top in every event.
    AppHooks::InstallAnalyticsHooks();
}

// The ads start on their own: their outcome is logged and never holds the start-up.
Engine::Task<void> StartAds() {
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

Engine::Task<void> InitializeLocalization() {
    auto& localization = Common::LocalizationConfigManager::Instance();
    co_await localization.Initialize();
    localization.GetGlobalParamValue = [](const std::string& param) -> std::optional<std::string> {
        auto& progression = Common::PlayerProgressionManager::Instance();
        if (param == "XP_LEVEL" &&
            progression.GetInitializationState() == Common::InitializationState::Initialized &&
            !progression.Levels().empty()) {
            return std::to_string(progression.Level());
        }
        return std::nullopt;
    };
}

// The tournament reads its settings and saved state, then the monthly trophies their ladder and months.
Engine::Task<void> InitializeTournaments() {
    TournamentManager::Initialize();
    co_await TournamentTrophiesSettings::Instance().Initialize();
    TournamentTrophiesManager::Initialize();
}

} // namespace

std::vector<LoadStep> StartupSteps::Build(const Options& options) {
    const bool verboseConsole = options.verboseConsole;
    const double splashSeconds = options.splashSeconds;
    return {
        LoadStep{"SaveManager", [] { return LoadSaveStore(); }, {}},
        Common::SoundsLoadStep(),
        LoadStep{"UnlockablesManager",
                 [] { return RunNow([] { Common::UnlockablesManager::Initialize(); }); },
                 {}},
        LoadStep{"NetworkChecker", [] { return Common::NetworkChecker::Initialize(); }, {}},
        LoadStep{"CurrentUserLifeCycleManager",
                 [] {
                     return RunNow([] {
                         Common::CurrentUserLifeCycleManager::Initialize();
                         EndedGamesKeyMigration::Run();
                     });
                 },
                 {}},
        LoadStep{"QA", [] { return Common::QA::Initialize(); }, {}},
        LoadStep{"Log",
                 [verboseConsole] {
                     return RunNow([verboseConsole] {
                         Common::Log::Initialize(verboseConsole || Common::QA::IsTester());
                     });
                 },
                 {"QA"}},
        LoadStep{"InitializeAnalyticsManager", [] { return InitializeAnalytics(); }, {"QA"}},
        LoadStep{REMOTE_CONFIG, [] { return Common::RemoteConfigManager::Initialize(); }, {"QA"}},
        LoadStep{"ZoltoServer", [] { return ZoltoServer::Initialize(); }, {REMOTE_CONFIG}},
        LoadStep{"UsersLoader", [] { return UsersLoader::Instance().Initialize(); }, {REMOTE_CONFIG}},
        LoadStep{"ApplicationVersionManager", [] { return InitializeApplicationVersion(); }, {REMOTE_CONFIG}},
        LoadStep{"AdsManager", [] { return RunNow([] { StartAds().Forget(); }); }, {}},
        LoadStep{"PlayerProgressionManager",
                 [] {
                     return Common::PlayerProgressionManager::Instance().Initialize(
                         PLAYER_PROGRESSION_CONFIG_KEY);
                 },
                 {REMOTE_CONFIG}},
        LoadStep{"TournamentManager",
                 [] { return InitializeTournaments(); },
                 {REMOTE_CONFIG, "ZoltoServer", "PlayerProgressionManager", "UnlockablesManager"}},
        LoadStep{"LeaderboardsManager",
                 [] { return RunNow([] { LeaderboardsManager::Instance().Initialize(); }); },
                 {"ZoltoServer", "NetworkChecker", "PlayerProgressionManager"}},
        LoadStep{"DoubleCrownsPeriodManager",
                 [] { return RunNow([] { DoubleCrownsPeriodManager::Initialize(); }); },
                 {REMOTE_CONFIG, "AdsManager"}},
        LoadStep{
            "ConsumablesManager", [] { return RunNow([] { InitializeConsumables(); }); }, {REMOTE_CONFIG}},
        LoadStep{"RateUs", [] { return RunNow([] { Common::RateUs::Initialize(); }); }, {REMOTE_CONFIG}},
        LoadStep{"LocalizationConfigManager", [] { return InitializeLocalization(); }, {REMOTE_CONFIG}},
        LoadStep{"Templates", [] { return PreloadTemplate(PlaceholderScreen::TEMPLATE_PATH); }, {}},
        LoadStep{
            "Splash",
            [splashSeconds] { return Engine::Delay(splashSeconds, Common::ApplicationPlayToken::Token()); },
            {}},
    };
}

} // namespace Quorvanel::Zolto
