/*
 * Takes the app from launch to its first screen, and back to the home screen later on. Run awaits
 * RunSteps, which shows the loading screen and has it run the load steps, then OpenFirstScreen,
 * which picks the tutorial, a notification's target or the home screen. A failed load is reported
 * inside RunSteps and does not stop the sequence, while a failure outside that part ends in Run's
 * own catch. The static done_ and lastOptions_ outlive a run: the first feeds FirstScreenIsIdle,
 * the second a repeated run.
 */
#include "app/core/Starter.h"

#include "app/core/AnalyticsGlobalParameters.h"
#include "app/core/LongPauseReturn.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "engine/sdl/TouchPointers.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/serialization/SerializerSettings.h"
#include "framework/server/Form.h"
#include "framework/server/Request.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/UIManager.h"
#include "framework/views/ContactUsButton.h"
#include "game/app/NotifsManager.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"
#include "game/home/screen/HomeScreen.h"
#include "game/news/NewsManager.h"
#include "game/news/NewsRedirection.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentPage.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialGameScreen.h"
#include "platform/AppInfo.h"
#include "platform/CloudServicesCheck.h"
#include "platform/http/NetworkSettings.h"

namespace Quorvanel::Zolto {

namespace {

constexpr double LOADING_SCREEN_POLL_SECONDS = 0.3;

// Both arguments are taken by value because PostDebugReport drops the task and returns while the
// post may still be under way; references could then outlive what they point to.
Engine::Task<void> PostForm(std::string uri, Common::Form form) {
    co_await Common::Request::Post(uri, form); // the answer changes nothing
}

} // namespace

Engine::Task<void> Starter::Run(StartupSteps::Options options) {
    // A static local is initialized once, so running the start-up again does not register the
    // reset a second time.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&Starter::ResetForTests);
    // Cleared before the first wait, so a repeated run does not pass for done because of the run
    // before it.
    done_ = false;
    lastOptions_ = options;
    LongPauseReturn::Install();
    try {
        co_await RunSteps(options);
        co_await OpenFirstScreen();
        InstallContactUsInfo();
    } catch (...) {
        Common::Log::Exception(
            Engine::Exception("The start-up stopped before the first screen", std::current_exception()));
    }
    // Reached after a caught failure too, so a caller polling IsDone is not left waiting.
    done_ = true;
}

Engine::Task<Common::BaseScreen*> Starter::GoToHomeScreen(HomeScreenTargetParams targetParams,
                                                          bool customRedirection) {
    const auto page = static_cast<HomeScreen::Page>(targetParams.page);
    const bool redirection = page != HomeScreen::Page::None || customRedirection;
    HomeScreen* home = nullptr;
    // Here the move takes two steps. The first stays on the page in view, or opens Main when no
    // home screen is up, which gives a home screen whose tournament page can be told to scroll.
    // The second, below, goes to the requested page. None and Collection skip straight to the
    // second step.
    if (page != HomeScreen::Page::None && page != HomeScreen::Page::Collection &&
        TournamentManager::RoadMode()) {
        // the road centres on the current matchup when its content loads: asked before the move that loads it
        const bool shown = Common::UIManager::TryGetScreen(home) && home != nullptr;
        co_await HomeScreen::GoToHomeScreen(shown ? home->SelectedPage() : HomeScreen::Page::Main,
                                            redirection);
        TournamentPage* tournament = nullptr;
        if (Common::UIManager::TryGetScreen(home) && home != nullptr && home->TryGetPage(tournament))
            tournament->ScrollToCurrentMatchup();
    }
    co_await HomeScreen::GoToHomeScreen(page, redirection);
    // Looked up again, because the screen may have gone during the wait.
    if (!Common::UIManager::TryGetScreen(home))
        co_return nullptr;
    if (page == HomeScreen::Page::Collection) {
        if (auto* collection = home->PageComponent(page))
            collection->FocusOn(targetParams.collectionPageParams.scrollToRewardName);
    }
    co_return home;
}

// A player who has not completed the tutorial starts on the tutorial match. A tapped notification
// the game scheduled is honoured once (its redirection started, its rewards paid): a screen target
// replaces the loading screen itself, any other target opens above the home screen, opened as a
// redirection so that its own opening does not run alongside. Else the home screen.
Engine::Task<void> Starter::OpenFirstScreen() {
    if (!UserDatas::TutorialIsCompleted() && !TutorialController::SkipTuto()) {
        co_await Common::UIManager::SetScreen<TutorialGameScreen>(TutorialGameScreen::TEMPLATE_PATH);
        co_return;
    }
    NotifData notification;
    if (!NotifsManager::TryTakeNotificationToHonour(notification)) {
        co_await GoToHomeScreen();
        co_return;
    }
    // A notification without a redirection, one that only pays rewards for instance, is no screen
    // target: it takes the branch below, where the home screen opens with redirection false.
    const bool screenTarget = notification.Redirection &&
                              notification.Redirection->screen.starts_with(NewsRedirection::SCREEN_PREFIX);
    if (!screenTarget) {
        // a named record: a temporary argument of a coroutine awaited in a coroutine is freed twice by
        // the compilers the project supports
        const HomeScreenTargetParams mainPage;
        co_await GoToHomeScreen(mainPage, notification.Redirection.has_value());
        co_await NotifsManager::Honour(std::move(notification), &NewsManager::Redirect);
        co_return;
    }
    // The callback starts the redirection and returns at once, so Honour does not wait for the
    // target screen to open.
    co_await NotifsManager::Honour(std::move(notification), [](RedirectionConfig target) {
        RedirectFromLoadingScreen(std::move(target)).Forget();
    });
}

// The target screen replaces the loading screen; when it cannot open, the home screen does, so the
// player never stays on the loading screen.
Engine::Task<void> Starter::RedirectFromLoadingScreen(RedirectionConfig target) {
    // Nobody awaits this task, so a failure has to be caught here for the fallback below to run.
    try {
        co_await NewsRedirection::Run(std::move(target));
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // The loading screen still being current is the test for a target that did not open. It covers
    // a redirection that threw as well as one that ended without changing the screen.
    Common::LoadingScreen* loading = nullptr;
    if (Common::UIManager::TryGetScreen(loading))
        co_await GoToHomeScreen();
}

void Starter::InstallContactUsInfo() {
    // The user is read each time the information is asked for, not when the function is installed,
    // so a later sign-in shows up. A missing id or name becomes an empty text.
    Common::ContactUsButton::GetInfoFunc = []() -> std::optional<Common::ContactUsButton::DebugInformation> {
        const User local = ZoltoServer::GetLocalUser();
        return Common::ContactUsButton::DebugInformation{{"ID", local.id.value_or("")},
                                                         {"DisplayName", local.displayName.value_or("")}};
    };
}

Engine::Task<void> Starter::InitializeFirebase() {
    try {
        // The check runs on a worker so that it does not block this thread. An unwelcome status
        // and an exception are handled apart, but both are logged, reported and swallowed.
        const auto status =
            co_await Engine::RunOnWorker(&Platform::CloudServicesCheck::CheckAndFixDependencies);
        if (status == Platform::CloudServicesCheck::DependencyStatus::Available) {
            Common::Log::Info("Firebase successfully initialized");
        } else {
            const std::string message =
                "Initialization failed for Firebase dependencies: " + Platform::ToString(status);
            Common::Log::Exception(Engine::Exception(message));
            PostDebugReport(message);
        }
    } catch (...) {
        const std::string text = Common::Log::DescribeFailure(std::current_exception());
        Common::Log::Exception(Engine::Exception("Failed to initialize firebase", std::current_exception()));
        PostDebugReport("Failed to initialize firebase: " + text);
    }
}

void Starter::PostDebugReport(const std::string& error) {
    const std::string backOffice = Platform::NetworkSettings::GetString("backOfficeUrl");
    if (backOffice.empty())
        return;
    Common::Form form;
    form.AddField("Error", error);
    PostForm(backOffice + "/debug", std::move(form)).Forget();
}

Engine::Task<void> Starter::RunSteps(StartupSteps::Options options) {
    Common::SerializerSettings::SetDefault(Common::SerializerSettings::Standard());
    // On a run after a cloud restore the UI root is already there.
    if (Common::UIManager::State() == Common::InitializationState::None)
        Common::UIManager::Initialize();
    auto* loading =
        co_await Common::UIManager::SetScreen<Common::LoadingScreen>(Common::LoadingScreen::TEMPLATE_PATH);
    // Held weakly because the screen can be destroyed during the waits below; the raw pointer
    // would then dangle.
    Engine::WeakRef<Common::LoadingScreen> loadingRef(loading);
    while (loadingRef.Get() != nullptr && loadingRef->CurrentState() != Common::UIState::Opened) {
        co_await Engine::Delay(LOADING_SCREEN_POLL_SECONDS, Common::ApplicationPlayToken::Token());
    }
    try {
        // Thrown inside the try so that a lost loading screen is reported the same way as a failed
        // load step.
        if (loadingRef.Get() == nullptr)
            throw Engine::InvalidOperationException("The loading screen was destroyed while opening");
        co_await loadingRef->Load(StartupSteps::Build(options));
    } catch (...) {
        ReportFailure(std::current_exception());
    }
    // The window takes one pointer at a time, as the game's controls expect.
    Engine::TouchPointers::SetMultiTouchEnabled(false);
    // Runs after a failed load too, so "starter_complete" marks the end of this sequence, not its
    // success.
    TrackStartup();
}

void Starter::ReportFailure(const std::exception_ptr& failure) {
    Common::Log::Exception(failure);
    // Sent without waiting: a slow back office must not hold the first screen.
    PostDebugReport("Failed to initialize " + Platform::AppInfo::ProductName() + ": " +
                    Common::Log::DescribeFailure(failure));
    // The load may have failed before analytics was ready. An exception leaving this method would
    // escape the catch block in RunSteps and skip the rest of it, start-up tracking included.
    try {
        Common::AnalyticsManager::TrackForDebug("exception_in_initializer");
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void Starter::TrackStartup() {
    try {
        Common::AnalyticsManager::TrackForDebug("initialization_start");
        // The integer division counts full tens of started Normal games: 9 gives 0 and 37 gives 3.
        Common::AnalyticsManager::TrackRetention([] {
            return Common::SaveManager::GetInt(AnalyticsGlobalParameters::NORMAL_GAMES_STARTED_KEY, 0) / 10;
        });
        Common::AnalyticsManager::TrackForDebug("starter_complete");
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

bool Starter::FirstScreenIsIdle() {
    auto* screen = Common::UIManager::CurrentScreen();
    // Checking done_ alone is not enough, since it is also set when the start-up gave up, perhaps
    // with no screen at all.
    if (!done_ || screen == nullptr || screen->CurrentState() != Common::UIState::Opened)
        return false;
    Engine::RectTransform* root = Common::UIManager::Root();
    if (root == nullptr)
        return true;
    for (auto* popup : root->Owner().GetComponentsInChildren<Common::BasePopup>(false)) {
        // Only a popup in motion counts against idleness; one that is fully open is at rest.
        const auto state = popup->CurrentState();
        if (state == Common::UIState::Opening || state == Common::UIState::Closing)
            return false;
    }
    return true;
}

} // namespace Quorvanel::Zolto
