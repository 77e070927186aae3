#pragma once

#include "engine/resources/Resources.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/matchflow/MatchFlow.h"
#include "game/rewards/RewardPopupTemplate.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentNewRoundUnlockedPopup.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"
#include "game/tournament/screens/TournamentGameScreen.h"
#include "game/tournament/screens/TournamentScreens.h"
#include "tests/game/app/FakeHomeScreenRoute.h"
#include "tests/game/matchengine/MatchFixture.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <map>
#include <memory>
#include <string>

namespace ZoltoTest {

// The tournament screens over the match's services at the phone's size: the app's UI root, the home
// screen with the tournament page, the built-in level table (no level-up on the way), three bot users and
// the tournament on the virtual clock ("now" follows the engine's unscaled time plus what Jump added).
class TournamentScreensFixture : public MatchFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        using namespace Quorvanel;
        using namespace Quorvanel::Zolto;
        MatchFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        RunToCompletion(Common::RemoteConfigManager::Initialize());
        Engine::Testing::TestTemplates::Register(
            {&Common::UITemplates::RegisterDefaults, &GameScreen::RegisterTemplates,
             &HomeScreen::RegisterTemplate, &TournamentNewRoundUnlockedPopup::RegisterTemplate,
             &RewardPopupTemplate::Register});
        Common::UIManager::Initialize();
        MatchFlow::Install();
        TournamentScreens::Install();
        TournamentScreens::AddFlowAnswers();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Common::UnlockablesManager::Initialize();
        Common::RewardsManager::Instance().Initialize(std::make_shared<ZoltoRewardsManagerHandler>());
        RunToCompletion(
            Common::PlayerProgressionManager::Instance().Initialize("playerProgressionConfigForThemes"));
        Common::PlayerProgressionManager::Instance().SetLastLevelRewarded(30);
        ScoreRatingManager::Initialize();
        UsersLoader::Instance().ParseConfigThenRegisterKey(Common::ConfigWithDownloadableContent{
            "bots", "https://cdn.example/bots.json",
            R"([{"id":"a","displayName":"Lena","avatarID":"avatar_fox"},{"id":"b","displayName":"Omar","avatarID":"avatar_owl"},)"
            R"({"id":"c","displayName":"Yuki","avatarID":"avatar_cat"}])"});
        ZoltoServer::SetSavedLocalUser(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
        Common::DateTimeNowProvider::SetGetNow([this] { return Now(); });
        FakeHomeScreenRoute::Install([](HomeScreenTargetParams target, bool) -> Engine::Task<void> {
            co_await HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main);
            HomeScreen* home = nullptr;
            if (Common::UIManager::TryGetScreen(home))
                co_await home->MoveToPage(static_cast<BaseHomeScreen::Page>(target.page));
        });
        TournamentGameScreen::ResetForTests();
        // The player has seen the tournament unlock, so the home opening shows no popup over the page.
        Common::UnlockPopup::SetHasBeenDisplayed(TournamentUnlockPopupTemplate::TEMPLATE_PATH, true);
    }

    void TearDown() override {
        using namespace Quorvanel;
        Common::DateTimeNowProvider::SetGetNow([] { return Common::DateTime::Now(); });
        MatchFixture::TearDown();
    }

    // A tournament that starts now, unlocked from level 1, without the how-to-play popup: a qualification of
    // three games against the target, knock-outs against bots whose totals are fixed.
    static Quorvanel::Zolto::TournamentSettings Settings(int qualificationTarget = 200, int botTotal = 1000) {
        using namespace Quorvanel::Zolto;
        TournamentSettings settings;
        settings.UnlockAtXPLevel = 1;
        settings.DisplayTutoOnFirstTournament = false;
        settings.BotAlwaysAheadPlayer = false;
        auto& rounds = *settings.RoundTypesToSettings;
        rounds[TournamentRoundType::Qualification].BotScoreRange = Quorvanel::Common::Range(
            static_cast<float>(qualificationTarget), static_cast<float>(qualificationTarget));
        rounds[TournamentRoundType::Qualification].GameAmount = 3;
        for (const auto type :
             {TournamentRoundType::Quarter, TournamentRoundType::Semi, TournamentRoundType::Final})
            rounds[type].BotScoreRange =
                Quorvanel::Common::Range(static_cast<float>(botTotal), static_cast<float>(botTotal));
        return settings;
    }

    static Quorvanel::Common::DateTime Base() { return Quorvanel::Common::DateTime(2025, 3, 12, 10, 0, 0); }
    Quorvanel::Common::DateTime Now() const {
        return Base().Add(jumped_) +
               Quorvanel::Common::TimeSpan::FromSeconds(Engine::Application::Instance().UnscaledTime());
    }
    void Jump(Quorvanel::Common::TimeSpan span) { jumped_ += span; }

    // The home screen opened for its tournament page (so without the home opening's popups), with the road
    // loaded and drawn.
    void OpenTournamentPage() {
        using namespace Quorvanel::Zolto;
        RunToCompletion(HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main, true));
        RunToCompletion(Quorvanel::Common::UIManager::GetScreen<HomeScreen>()->MoveToPage(
            BaseHomeScreen::Page::Tournament));
        App().RunUntil([] { return Driver::IsActive("TournamentRoadView/StartButton"); }, 10);
        AdvanceSeconds(1);
    }

private:
    Quorvanel::Common::TimeSpan jumped_;
};

} // namespace ZoltoTest
