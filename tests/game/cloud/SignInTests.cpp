/*
 * Drives the third-party sign-in flow through its popups with simulated taps, and checks what it
 * leaves in the account, the rewards, the analytics, the save requests and the log. A test scripts
 * the fixture's fakes, opens the providers popup with StartFlow and mostly lets SignInWith tap a
 * provider, keep the outcome message and close the progress popup. The task from StartFlow
 * completes once the popups are closed, so tests wait for it before they end. Tests that must
 * answer in the middle of a login install a fake Apple manager and take the same steps by hand.
 */
#include "game/cloud/AppleSignInFlow.h"
#include "game/cloud/GoogleSignInFlow.h"
#include "game/cloud/SignInMissionView.h"
#include "game/cloud/ThirdPartyLoginInProgressPopup.h"
#include "tests/game/cloud/CloudSaveTestFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace Quorvanel::Zolto {
namespace {

using Engine::LogLevel;

constexpr const char* PROVIDERS = "UIManager/ThirdPartyLoginProvidersPopup/Card/";
constexpr const char* PROGRESS = "UIManager/ThirdPartyLoginInProgressPopup/Card/";

class SignInTest : public ZoltoTest::CloudSaveTestFixture {
protected:
    // Starts the flow and waits until the providers popup takes taps.
    Engine::Task<void> StartFlow() {
        // The flow starts before the wait, because it is what opens the popup. A failed wait is
        // reported with EXPECT, since ASSERT returns no value and cannot be used in a function
        // that returns the task.
        auto flow = CloudSaveManager::StartSignInFlow();
        EXPECT_TRUE(Settle([] { return Driver::IsActive(std::string(PROVIDERS) + "GoogleButton"); }));
        Engine::Application::Instance().AdvanceSeconds(1);
        return flow;
    }

    // Taps a provider, waits for the outcome message and closes the progress popup.
    void SignInWith(const std::string& button, Engine::Task<void>& flow) {
        // An ASSERT that fails here leaves only this helper; the calling test goes on and may read
        // an outcome from an earlier call.
        ASSERT_TRUE(Driver::Click(std::string(PROVIDERS) + button));
        ASSERT_TRUE(Settle([] { return Driver::IsActive(std::string(PROGRESS) + "MessageContainer"); }));
        Engine::Application::Instance().AdvanceSeconds(1);
        // The message is kept now, because the next tap closes the popup that holds it.
        outcome = Driver::Get(std::string(PROGRESS) + "MessageContainer/Message")
                      .GetComponent<Engine::Text>()
                      ->GetText();
        ASSERT_TRUE(Driver::Click(std::string(PROGRESS) + "CloseButton"));
        ASSERT_TRUE(Settle([&] { return flow.IsCompleted(); }));
        flow.Result();
        // The sync may outlast the flow. Waiting for it and then draining HTTP makes the counts of
        // SaveRequests final when the test reads them.
        ASSERT_TRUE(Settle([] { return !CloudSaveManager::SyncInProgress(); }));
        ZoltoTest::PumpHttpUntilIdle();
    }

    std::string outcome;
};

TEST_F(SignInTest, AFirstGoogleSignInLinksTheAccountGrantsTheRewardOnceSetsTheUserIdAndSyncs) {
    EXPECT_TRUE(CloudSaveManager::CanBeRewardedForSignIn());
    auto flow = StartFlow();
    EXPECT_TRUE(Driver::IsActive(std::string(PROVIDERS) + "RewardsDescription"));

    SignInWith("GoogleButton", flow);

    EXPECT_EQ(outcome, "Successfully signed in with Google");
    EXPECT_TRUE(CloudSaveManager::IsSignedIn());
    EXPECT_EQ(auth->user->userId, "player-1") << "the anonymous account now carries the identity";
    EXPECT_EQ(auth->user->providerIds, std::vector<std::string>{"google.com"});
    EXPECT_TRUE(Logged(LogLevel::Info, "Credentials linked to User:  (player-1)"));
    EXPECT_EQ(rewards->given, std::vector<std::string>{"10 EXTRA_ROLL sign_in"});
    EXPECT_EQ(rewards->shown, std::vector<std::string>{"10 EXTRA_ROLL sign_in sign_in"});
    EXPECT_TRUE(SaveManager::GetBool(CloudSaveManager::REWARDED_FOR_SIGN_IN_KEY));
    EXPECT_EQ(analytics->userId, std::optional<std::string>("player-1"));
    EXPECT_EQ(SaveRequests("GET").size(), 1u);
    for (const auto& line : LogLines(LogLevel::Info))
        EXPECT_EQ(line.find("google-id-token"), std::string::npos) << line;

    // Signed out and in again: no second reward, the sync still runs.
    CloudSaveManager::SignOut();
    EXPECT_EQ(analytics->userId, std::nullopt);
    auth->SignInAs("player-2");
    auto again = StartFlow();
    SignInWith("GoogleButton", again);
    // Both counts are totals over the whole test: the reward list still has its single entry from
    // the first sign-in, while the second one adds a GET.
    EXPECT_EQ(rewards->given.size(), 1u);
    EXPECT_EQ(SaveRequests("GET").size(), 2u);
    // The description may be missing or merely inactive; Exists is asked first so that IsActive is
    // not asked about an absent object.
    EXPECT_FALSE(Driver::Exists(std::string(PROVIDERS) + "RewardsDescription") &&
                 Driver::IsActive(std::string(PROVIDERS) + "RewardsDescription"));
}

TEST_F(SignInTest, AGoogleIdentityOfAnotherAccountSwitchesToThatAccount) {
    // The link is refused because the identity belongs to another account. The flow then signs in
    // with the credential itself, so the user id changes and the outcome is a success, unlike the
    // other link error in the next test.
    auth->linkError = Platform::AuthErrorCode::CredentialAlreadyInUse;
    auto flow = StartFlow();

    SignInWith("GoogleButton", flow);

    EXPECT_TRUE(Logged(LogLevel::Error, "LinkWithCredentialAsync encountered an error: "));
    EXPECT_TRUE(Logged(LogLevel::Info, "Credentials already linked to another account"));
    EXPECT_EQ(auth->user->userId, "credential-user-google.com");
    EXPECT_EQ(outcome, "Successfully signed in with Google");
    EXPECT_EQ(analytics->userId, std::optional<std::string>("credential-user-google.com"));
}

TEST_F(SignInTest, OtherLinkFailuresAndProviderRefusalsAnswerFalse) {
    struct Case {
        const char* button;
        // Runs before the flow starts and sets the fakes so that the case fails.
        std::function<void()> script;
        const char* message;
        // Part of an expected log line, or null where the log is not checked.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"GoogleButton", [&] { auth->linkError = Platform::AuthErrorCode::Failure; },
         "Failed to sign in with Google. Please try again later",
         "LinkWithCredentialAsync encountered an error: "},
        {"GoogleButton",
         [&] {
             google->answer = {false, "no network", {}, {}};
         },
         "Failed to sign in with Google. Please try again later",
         "Failed to get Google Access Token : no network"},
        {"FacebookButton", [&] { facebook->initializeSucceeds = false; },
         "Failed to sign in with Facebook. Please try again later", "Failed to Initialize the Facebook SDK"},
        {"FacebookButton",
         [&] {
             // The fakes live through the whole loop, so the SDK failure of the case before has to
             // be undone, or this case would stop there and never reach the login.
             facebook->initializeSucceeds = true;
             facebook->answer.loggedIn = false;
         },
         "Failed to sign in with Facebook. Please try again later", "User cancelled login"},
        {"AppleButton", [] {}, "Failed to sign in with Apple. Please try again later", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        // Cleared before the script runs, since the link error of the first case would otherwise
        // still stand in the later ones.
        auth->linkError.reset();
        test.script();
        auto flow = StartFlow();
        SignInWith(test.button, flow);
        EXPECT_EQ(outcome, test.message);
        if (test.logged) {
            EXPECT_TRUE(Logged(LogLevel::Warning, test.logged) || Logged(LogLevel::Info, test.logged) ||
                        Logged(LogLevel::Error, test.logged));
        }
        EXPECT_FALSE(CloudSaveManager::IsSignedIn());
        EXPECT_TRUE(rewards->given.empty());
        EXPECT_TRUE(SaveRequests("GET").empty());
    }
}

TEST_F(SignInTest, AFacebookLoginLinksWithTheAccessTokenAfterInitialisingTheSdk) {
    auto flow = StartFlow();
    SignInWith("FacebookButton", flow);
    EXPECT_EQ(outcome, "Successfully signed in with Facebook");
    EXPECT_EQ(facebook->askedPermissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(Logged(LogLevel::Info, "User logged in with Facebook: fb-user-7"));
    EXPECT_EQ(auth->user->providerIds, std::vector<std::string>{"facebook.com"});
}

TEST_F(SignInTest, AnAppleLoginIsBoundToTheHashOfItsNonceAndAnswersThroughTheFrameDispatch) {
    auto apple = std::make_shared<ZoltoTest::FakeAppleSignInManager::Shared>();
    // The factory is in place before the Apple button is tapped. The test and the fake manager
    // share one state object, so the test can reach the callbacks although the manager itself is
    // handed to the flow.
    Platform::AppleSignInManager::SetFactory(
        [apple] { return std::make_unique<ZoltoTest::FakeAppleSignInManager>(apple); });
    auto flow = StartFlow();
    ASSERT_TRUE(Driver::Click(std::string(PROVIDERS) + "AppleButton"));
    ASSERT_TRUE(Settle([&] { return static_cast<bool>(apple->onSuccess); }));
    // A SHA-256 digest has 32 bytes, written as 64 hex digits.
    EXPECT_EQ(apple->hashedNonce.size(), 64u);

    // The answer is queued rather than called directly; the frames that pass during the wait have
    // to deliver it, which the update count below confirms.
    apple->pending = [apple] { apple->onSuccess({"apple-identity", "apple-code"}); };
    ASSERT_TRUE(Settle([] { return Driver::IsActive(std::string(PROGRESS) + "MessageContainer"); }));
    EXPECT_GT(apple->updates, 0);
    EXPECT_EQ(auth->user->providerIds, std::vector<std::string>{"apple.com"});
    Engine::Application::Instance().AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(std::string(PROGRESS) + "CloseButton"));
    ASSERT_TRUE(Settle([&] { return flow.IsCompleted(); }));
}

TEST_F(SignInTest, ClosingTheProvidersPopupDoesNothingElse) {
    for (const char* button : {"CrossButton", "CloseButton"}) {
        auto flow = StartFlow();
        ASSERT_TRUE(Driver::Click(std::string(PROVIDERS) + button));
        ASSERT_TRUE(Settle([&] { return flow.IsCompleted(); }));
        Engine::Application::Instance().AdvanceSeconds(1);
        EXPECT_FALSE(Driver::Exists("UIManager/ThirdPartyLoginInProgressPopup"));
        EXPECT_TRUE(SaveRequests("GET").empty());
        EXPECT_TRUE(rewards->given.empty());
    }
}

TEST_F(SignInTest, ClosingTheProgressPopupEarlyGoesOnWithTheStateOfThatMoment) {
    auto apple = std::make_shared<ZoltoTest::FakeAppleSignInManager::Shared>();
    Platform::AppleSignInManager::SetFactory(
        [apple] { return std::make_unique<ZoltoTest::FakeAppleSignInManager>(apple); });
    auto flow = StartFlow();
    ASSERT_TRUE(Driver::Click(std::string(PROVIDERS) + "AppleButton"));
    // The login is now under way and unanswered; closing the popup at this point ends the flow
    // with the player not signed in.
    ASSERT_TRUE(Settle([&] { return static_cast<bool>(apple->onError); }));
    Engine::Application::Instance().AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(std::string(PROGRESS) + "CloseButton"));
    ASSERT_TRUE(Settle([&] { return flow.IsCompleted(); }));
    EXPECT_FALSE(CloudSaveManager::IsSignedIn());

    // The provider's late answer finds the popup gone and still ends the attempt.
    apple->pending = [apple] { apple->onError("cancelled"); };
    // A second of frames lets the late error arrive. The flow has already completed, so the error
    // must not start a sync.
    Engine::Application::Instance().AdvanceSeconds(1);
    EXPECT_TRUE(SaveRequests("GET").empty());
}

TEST_F(SignInTest, TheProviderButtonsOnlyWorkWhileNotSignedIn) {
    auth->SignInAs("player-1", false);
    auto flow = StartFlow();
    // Passes if the tap is refused, and also if it is taken but no progress popup comes up within
    // the short limit.
    EXPECT_FALSE(Driver::Click(std::string(PROVIDERS) + "GoogleButton") &&
                 Settle([] { return Driver::Exists("UIManager/ThirdPartyLoginInProgressPopup"); }, 5));
    ASSERT_TRUE(Driver::Click(std::string(PROVIDERS) + "CrossButton"));
    ASSERT_TRUE(Settle([&] { return flow.IsCompleted(); }));
}

TEST_F(SignInTest, TheMissionRowRunsTheFlowAndShowsTheRewardUntilItIsGranted) {
    // The template has to be registered before it is instantiated. The row then hangs under the UI
    // root, so that the path UIManager/SignInMissionView/SignInButton finds its button.
    SignInMissionView::RegisterTemplate();
    auto* row =
        Engine::Resources::Instantiate(SignInMissionView::TEMPLATE_PATH, &Common::UIManager::Root()->Owner());
    auto* view = row->GetComponent<SignInMissionView>();
    EXPECT_EQ(view->rewardView->GetText(), "+10 extra rolls");
    Engine::Application::Instance().AdvanceSeconds(0.1);

    ASSERT_TRUE(Driver::Click("UIManager/SignInMissionView/SignInButton"));
    EXPECT_TRUE(AnalyticsEvent("ui_interaction"));
    // The button stays off while its flow runs, so a second tap cannot start another; it comes
    // back once the popup is closed.
    EXPECT_FALSE(view->signInButton->Interactable());
    ASSERT_TRUE(Settle([] { return Driver::IsActive(std::string(PROVIDERS) + "CrossButton"); }));
    Engine::Application::Instance().AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(std::string(PROVIDERS) + "CrossButton"));
    ASSERT_TRUE(Settle([&] { return view->signInButton->Interactable(); }));

    SaveManager::SetBool(CloudSaveManager::REWARDED_FOR_SIGN_IN_KEY, true);
    // The first row was built before the flag was set, so a new one is made to see the granted
    // state.
    auto* second =
        Engine::Resources::Instantiate(SignInMissionView::TEMPLATE_PATH, &Common::UIManager::Root()->Owner());
    EXPECT_FALSE(second->GetComponent<SignInMissionView>()->rewardView->Owner().ActiveSelf());
}

TEST(AppleNonce, IsMadeOfTheAlphabetAndHashedWithSha256) {
    std::set<std::string> nonces;
    const std::string alphabet = AppleSignInFlow::NONCE_ALPHABET;
    ASSERT_EQ(alphabet.size(), 64u);
    for (int i = 0; i < 20; ++i) {
        const std::string nonce = AppleSignInFlow::GenerateRawNonce();
        ASSERT_EQ(nonce.size(), 32u);
        EXPECT_EQ(nonce.find_first_not_of(alphabet), std::string::npos) << nonce;
        nonces.insert(nonce);
    }
    EXPECT_EQ(nonces.size(), 20u);
    EXPECT_EQ(AppleSignInFlow::GenerateRawNonce(5).size(), 5u);
    // A length of zero is an error rather than an empty nonce.
    EXPECT_THROW(AppleSignInFlow::GenerateRawNonce(0), Engine::ArgumentException);
    // The well-known SHA-256 test value of abc, in lowercase hex.
    EXPECT_EQ(AppleSignInFlow::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace Quorvanel::Zolto
