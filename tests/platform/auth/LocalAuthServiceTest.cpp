/*
 * Exercises the desktop sign-in service, which keeps its accounts in a file under the persistent
 * data folder. Restarts are imitated by constructing another service over the same folder, so
 * whatever survives must have come from that file. Operations return tasks, which the tests either
 * run to completion by advancing frames or inspect for a fault. The last test plants damaged
 * account files before construction and checks what is recovered and what is set aside.
 */
#include "platform/auth/LocalAuthService.h"

#include "platform/Folders.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace Platform {
namespace {

class LocalAuthServiceTest : public Engine::Testing::EngineTest {
protected:
    // Gives each test its own data folder, so accounts saved by one test are not found by the
    // next.
    ZoltoTest::TemporaryDataFolder dataFolder;
};

TEST_F(LocalAuthServiceTest, TheAnonymousUserIsKeptAcrossRestarts) {
    std::string userId;
    {
        LocalAuthService auth;
        EXPECT_FALSE(auth.CurrentUser());
        int changes = 0;
        auto subscription = auth.StateChanged().Subscribe([&] { ++changes; });
        userId = RunToCompletion(auth.SignInAnonymously()).userId;
        EXPECT_EQ(changes, 1);
        // The id has a fixed length of 28 characters.
        EXPECT_EQ(userId.size(), 28u);
    }
    // The first service went out of scope above, so this one can know the user only from the saved
    // file.
    LocalAuthService restarted;
    ASSERT_TRUE(restarted.CurrentUser());
    EXPECT_EQ(restarted.CurrentUser()->userId, userId);
    EXPECT_TRUE(restarted.CurrentUser()->isAnonymous);
    EXPECT_TRUE(restarted.CurrentUserIsValid());
}

TEST_F(LocalAuthServiceTest, TokensComeFromTheSettingOnlyForASignedInUser) {
    LocalAuthService auth;
    EXPECT_FALSE(RunToCompletion(auth.GetIdToken(true)));
    RunToCompletion(auth.SignInAnonymously());
    EXPECT_EQ(RunToCompletion(auth.GetIdToken(true)), "local-desktop-id-token");
    // The count includes the forced request made while nobody was signed in, which gave no token:
    // 1 + 1 = 2.
    EXPECT_EQ(auth.ForcedRefreshCount(), 2);
}

TEST_F(LocalAuthServiceTest, LinkingACredentialOwnedByAnotherAccountFailsWithCodeTen) {
    LocalAuthService auth;
    const auto google = AuthCredential::Google("google-subject", "access");
    const std::string owner = RunToCompletion(auth.SignInWithCredential(google)).userId;
    auth.SignOut();
    EXPECT_FALSE(auth.CurrentUser());

    const std::string anonymous = RunToCompletion(auth.SignInAnonymously()).userId;
    // The task is kept instead of being run to its result, so that its fault can be examined after
    // one frame.
    const auto link = auth.LinkWithCredential(google);
    AdvanceFrames(1);
    ASSERT_TRUE(link.IsFaulted());
    try {
        link.Result();
        FAIL();
    } catch (...) {
        EXPECT_TRUE(
            AuthException::HasErrorCode(std::current_exception(), AuthErrorCode::CredentialAlreadyInUse));
    }
    // A refused link leaves the anonymous user signed in and does not switch to the credential's
    // owner.
    EXPECT_EQ(auth.CurrentUserId(), anonymous);

    auth.SignOut();
    // The credential still leads to the account it first created, despite the failed link in
    // between.
    EXPECT_EQ(RunToCompletion(auth.SignInWithCredential(google)).userId, owner);
    EXPECT_NO_THROW(RunToCompletion(auth.Reauthenticate(google)));
}

TEST_F(LocalAuthServiceTest, LinkingAFreshCredentialMakesTheAccountNamed) {
    LocalAuthService auth;
    const std::string id = RunToCompletion(auth.SignInAnonymously()).userId;
    const AuthUser linked = RunToCompletion(auth.LinkWithCredential(AuthCredential::Facebook("fb-token")));
    // Linking upgrades the same account: the id stays and only the anonymous mark and the
    // providers change.
    EXPECT_EQ(linked.userId, id);
    EXPECT_FALSE(linked.isAnonymous);
    EXPECT_EQ(linked.providerIds, std::vector<std::string>{"facebook.com"});
    // A credential without its token is refused at once, before a frame has passed.
    const auto empty = auth.LinkWithCredential(AuthCredential::Apple("", "nonce", ""));
    EXPECT_TRUE(empty.IsFaulted());
    // A null exception pointer is accepted and matches no error code.
    EXPECT_FALSE(AuthException::HasErrorCode(nullptr, AuthErrorCode::CredentialAlreadyInUse));
}

} // namespace
} // namespace Platform

namespace Platform {
namespace {

// Reads the bytes unchanged; a file that can't be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST_F(LocalAuthServiceTest, ADamagedAccountsFileIsKeptAsideWithTheAccountsThatRead) {
    const auto file = Folders::PersistentData() / LocalAuthService::ACCOUNTS_FILE;
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> currentAfter; // the account still in use
    };
    const std::vector<Case> cases = {
        {"cut short", R"({"currentUserId":"old-account","accounts":[{"userId":"old-acc)", std::nullopt},
        {"one record unreadable",
         R"({"currentUserId":"old-account","accounts":[{"userId":"old-account","isAnonymous":true},)"
         R"({"userId":7}]})",
         "old-account"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears the copy set aside by the case before, which would otherwise still be in the
        // folder.
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << test.text;

        LocalAuthService auth;
        // In the second case only the record with the numeric userId is lost, so old-account stays
        // current; the cut text can't be parsed, so no user remains.
        EXPECT_EQ(auth.CurrentUser() ? std::optional(auth.CurrentUser()->userId) : std::nullopt,
                  test.currentAfter);
        RunToCompletion(auth.SignInAnonymously()); // writes the file again

        EXPECT_EQ(ReadText(file.string() + ".damaged"), test.text) << "the old account id is kept";
        EXPECT_NE(ReadText(file), test.text);
    }
}

} // namespace
} // namespace Platform
