/*
 * Drives the static ZoltoServer client through batches sent to a fake HTTP gateway, then checks
 * the envelope received, the callbacks run, the log and the save store. The fixture supplies the
 * sign-in double, the gateway and the persisted store. Tests usually sign in or initialize first,
 * queue games or change the local user, start a batch and pump HTTP until it settles. The server
 * state is static, so a test needing a second start within its own body must reset it. Helper
 * functions build player states and requests whose callbacks write one readable line per outcome.
 * The last two tests leave the client aside and check value types alone.
 */
#include "framework/saves/SaveManager.h"
#include "game/app/GameState.h"
#include "game/app/PendingGames.h"
#include "platform/Folders.h"
#include "tests/game/app/ZoltoServerTestFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <cctype>
#include <fstream>
#include <iterator>

namespace Quorvanel::Zolto {
namespace {

using Common::Error;
using Common::SaveManager;
using Common::Slot;
using Engine::LogLevel;

// Builds a side that has filled a single box: Chance, with one roll of 1 to 5 and one empty index
// list paired with that roll. The user's name is derived from the id, so two sides with different
// ids also differ in their names.
PlayerState Side(const std::string& userId, int score = 10) {
    PlayerState state =
        PlayerState::Default(User{userId, "name-" + userId, "avatar_default", "diceSkin_default"});
    state.savedCombinations.push_back(SavedCombination{
        DiceCombinationType::Chance, CombinaisonScore{score, false, {{1, 2, 3, 4, 5}}, {{}}}});
    return state;
}

// Both callbacks append to one shared vector, so its order shows the order in which callbacks ran
// as well as their results. The vector is captured by reference and must outlive the batch; the
// path is captured by value because the parameter is gone by then.
ApiRequest Caller(const std::string& method, const std::string& path, std::vector<std::string>& outcomes) {
    ApiRequest request;
    request.method = method;
    request.path = path;
    request.OnSuccess = [&outcomes, path](const ApiResponse& answer) {
        outcomes.push_back(path + " ok " + std::to_string(answer.status));
    };
    request.OnError = [&outcomes, path](const Error& error) {
        // Prints the flag as 1 or 0, then the code, then the message. A 404 with no body on
        // /events therefore reads "/events error 1 404 HTTP 404", while failures without an HTTP
        // status show code 0.
        outcomes.push_back(path + " error " + std::to_string(error.hasError) + " " +
                           std::to_string(error.code) + " " + error.message);
    };
    return request;
}

// Adds the helpers that several tests share on top of the fixture. They read the gateway's record
// and the captured log instead of keeping counters of their own.
class ZoltoServerTest : public ZoltoTest::ZoltoServerTestFixture {
protected:
    // An empty batch, then every push it started has run (a push reaches its post a frame later).
    void BatchAndSettle() {
        Await(ZoltoServer::Batch(std::vector<ApiRequest>{}));
        ZoltoTest::PumpHttpUntilIdle();
        ZoltoTest::PumpHttpUntilIdle();
    }

    // Picks the parse failures out of the exception log by their common text, so that a test can
    // check both how many were logged and how long each line is.
    std::vector<std::string> DeserializationFailures() {
        std::vector<std::string> failures;
        for (const auto& line : LogLines(LogLevel::Exception)) {
            if (line.find("Fail to deserialize") != std::string::npos)
                failures.push_back(line);
        }
        return failures;
    }

    // Counts PATCH elements inside the envelopes, not envelopes. A refused push counts as well,
    // which lets the back-off test count attempts instead of successes.
    int PatchCount() const {
        int patches = 0;
        for (const auto& batch : gateway.Batches())
            patches += static_cast<int>(std::count_if(
                batch.begin(), batch.end(), [](const auto& element) { return element.method == "PATCH"; }));
        return patches;
    }

    // Puts a game in the state a batch will pick up: registered, then marked sendable. Registering
    // alone leaves it held back. Player 1 gets an empty id on purpose, because the client fills in
    // the account's id later.
    void RegisterSendable(const std::string& gameID) {
        ZoltoServer::RegisterGame(gameID, Side(""), Side("bot"));
        GameState ignored;
        // A fatal assertion needs a function returning void, and it leaves only this helper: the
        // calling test goes on after a failure here.
        ASSERT_TRUE(ZoltoServer::TryMarkGameAsSendable(gameID, ignored));
    }
};

// Pins the exact bytes of the envelope. The caller gave one request but two are sent, since the
// player's profile request is put in front. Paths gain the "/zolto/v2" prefix, an absent body
// becomes null, and a JSON body travels as an escaped string instead of a nested object.
TEST_F(ZoltoServerTest, TheEnvelopeIsCompactInFieldOrderWithTheTokenAddedToACopyOfTheHeaders) {
    InitializeOnline();
    std::vector<std::string> outcomes;
    ApiRequest points = Caller("POST", "/events", outcomes);
    points.body = R"({"points":3})";
    points.headers = Common::Headers{{"Content-Type", "application/json"}};
    // Copied before the batch, so the comparison below would notice a token written into the
    // caller's own headers instead of into a copy.
    const Common::Headers callerHeaders = *points.headers;

    Await(ZoltoServer::Batch(points));

    ASSERT_EQ(gateway.RawBatchBodies().size(), 1u);
    EXPECT_EQ(
        gateway.RawBatchBodies()[0],
        R"({"requests":[{"method":"GET","path":"/zolto/v2/players/me","body":null,"headers":{"Authorization":"Bearer test-id-token"}},)"
        R"({"method":"POST","path":"/zolto/v2/events","body":"{\"points\":3}","headers":{"Authorization":"Bearer test-id-token","Content-Type":"application/json"}}]})");
    EXPECT_EQ(*points.headers, callerHeaders);
    EXPECT_EQ(auth->forcedRefreshes, 1);
    EXPECT_EQ(gateway.Http().RequestsTo("/batch/").at(0).Header("Content-Type"), "application/json");
}

// Answers carry no id of their own and are matched to requests by index, so the order of the
// envelope matters. Here it is 1 profile request + 3 sendable games + 2 caller requests = 6
// elements, with the callers at indexes 4 and 5.
TEST_F(ZoltoServerTest, ProfileThenSendableGamesThenCallerRequestsEachAnsweredByPosition) {
    InitializeOnline();
    RegisterSendable("game-a");
    ZoltoServer::RegisterGame("game-held", Side(""), Side("bot")); // not released: stays out
    RegisterSendable("game-b");
    RegisterSendable("game-c");
    gateway.On("GET", "/zolto/v2/players/me/league", [](const auto&) {
        return ZoltoTest::SubAnswer{200, R"({"league":1})"};
    });
    std::vector<std::string> outcomes;
    // The failing element comes last among the six and must reach only its own OnError. The batch
    // as a whole still completes, so the await below does not throw.
    gateway.SetStatusFor("GET", "/zolto/v2/events", 404); // a failing element among good ones

    Await(ZoltoServer::Batch(
        {Caller("GET", "/players/me/league", outcomes), Caller("GET", "/events", outcomes)}));

    const auto batch = gateway.Batches().at(0);
    ASSERT_EQ(batch.size(), 6u);
    EXPECT_EQ(batch[0].method + " " + batch[0].path, "GET /zolto/v2/players/me");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(batch[i].method + " " + batch[i].path, "POST /zolto/v2/players/me/games");
    EXPECT_EQ(nlohmann::json::parse(*batch[1].body)["id"], "game-a");
    EXPECT_EQ(nlohmann::json::parse(*batch[3].body)["id"], "game-c");
    EXPECT_EQ(batch[4].path, "/zolto/v2/players/me/league");
    EXPECT_EQ(batch[5].path, "/zolto/v2/events");
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{"/players/me/league ok 200", "/events error 1 404 HTTP 404"}));
    // The server accepted the three checksums: only the held game is left.
    EXPECT_EQ(gateway.StoredGames().size(), 3u);
    ASSERT_EQ(ZoltoServer::PendingGamesList().size(), 1u);
    EXPECT_EQ(ZoltoServer::PendingGamesList()[0].id, "game-held");
    EXPECT_TRUE(Logged(LogLevel::Info, "Sending 3 Games to server"));
    // The account's id stands in for player 1's missing one.
    EXPECT_EQ(gateway.StoredGames()[0]["player1"]["user"]["id"], "player-1");
}

// Each request sets only the callback its answer should reach. A status sent to the wrong side
// would leave the matching flag or error untouched, and the checks below would fail.
TEST_F(ZoltoServerTest, AnErrorSubAnswerIsFlaggedWithItsStatusAndRequest) {
    InitializeOnline();
    gateway.SetStatusFor("GET", "/zolto/v2/events", 404);
    gateway.SetStatusFor("POST", "/zolto/v2/events/participants", 409, R"({"reason":"full"})");
    gateway.On("GET", "/zolto/v2/players/me/save", [](const auto&) { return ZoltoTest::SubAnswer{204, ""}; });
    Error notFound;
    Error conflict;
    bool noContent = false;
    ApiRequest events{"GET",        "/events", std::nullopt,
                      std::nullopt, nullptr,   [&](const Error& error) { notFound = error; }};
    ApiRequest join{"POST",       "/events/participants",
                    std::nullopt, std::nullopt,
                    nullptr,      [&](const Error& error) { conflict = error; }};
    ApiRequest save{"GET",
                    "/players/me/save",
                    std::nullopt,
                    std::nullopt,
                    [&](const ApiResponse& answer) { noContent = answer.status == 204; },
                    nullptr};

    Await(ZoltoServer::Batch({events, join, save}));

    EXPECT_TRUE(notFound.hasError);
    EXPECT_EQ(notFound.code, 404);
    // The 404 has no body, so the message is made from the status; the 409 has one, and its raw
    // text becomes the message. The method and the prefixed path are copied into the error so that
    // a log can name the request.
    EXPECT_EQ(notFound.message, "HTTP 404");
    EXPECT_EQ(notFound.method, "GET");
    EXPECT_EQ(notFound.uri, "/zolto/v2/events");
    EXPECT_TRUE(conflict.hasError);
    EXPECT_EQ(conflict.message, R"({"reason":"full"})");
    EXPECT_TRUE(noContent);
}

// With an answer missing, positions no longer prove which request each answer belongs to, so none
// is used. The envelope holds 1 profile + 3 games + 2 caller requests = 6, and the gateway drops
// one answer, leaving 5.
TEST_F(ZoltoServerTest, ACountMismatchFlagsEveryFailureCallbackAndFailsTheBatch) {
    InitializeOnline();
    RegisterSendable("game-a");
    RegisterSendable("game-b");
    RegisterSendable("game-c");
    gateway.SetDropLastAnswer(true);
    std::vector<std::string> outcomes;

    const auto batch = ZoltoServer::Batch(
        {Caller("GET", "/events", outcomes), Caller("GET", "/players/me/league", outcomes)});
    // Pumps until the task completes instead of awaiting it, because awaiting a faulted batch
    // throws and the test wants to inspect the failure itself.
    ZoltoTest::PumpHttpUntil([&] { return batch.IsCompleted(); });

    ASSERT_TRUE(batch.IsFaulted());
    EXPECT_THROW(batch.Result(), Engine::Exception);
    try {
        // Reads the result a second time to check the text. The line before has already proved
        // that it throws, so this block cannot pass by skipping the catch.
        batch.Result();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Batch response count mismatch. Expected 6 but got 5.");
    }
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{
                  "/events error 1 0 Batch response count mismatch. Expected 6 but got 5.",
                  "/players/me/league error 1 0 Batch response count mismatch. Expected 6 but got 5."}));
    EXPECT_EQ(ZoltoServer::PendingGamesList().size(), 3u); // kept for the next batch
}

// Covers two failures that leave no list of sub-answers to share out: an HTTP error on the batch
// itself, and a successful reply whose content is null. In both, the task faults and the caller's
// OnError still runs once.
TEST_F(ZoltoServerTest, ATransferFailureOrANullAnswerReachesEveryFailureCallback) {
    InitializeOnline();
    std::vector<std::string> outcomes;
    gateway.SetBatchStatus(502);
    auto failed = ZoltoServer::Batch(Caller("GET", "/events", outcomes));
    ZoltoTest::PumpHttpUntil([&] { return failed.IsCompleted(); });
    EXPECT_TRUE(failed.IsFaulted());
    ASSERT_EQ(outcomes.size(), 1u);
    // The transfer failure passes its HTTP status on as the error code. Only the start of the line
    // is compared, so the wording after 502 may change freely.
    EXPECT_TRUE(outcomes[0].starts_with("/events error 1 502")) << outcomes[0];

    outcomes.clear();
    gateway.SetBatchStatus(200);
    gateway.SetAnswerNull(true);
    auto empty = ZoltoServer::Batch(Caller("GET", "/events", outcomes));
    ZoltoTest::PumpHttpUntil([&] { return empty.IsCompleted(); });
    EXPECT_TRUE(empty.IsFaulted());
    // The HTTP exchange succeeded here, so there is no failing status to report and the code stays
    // 0; the message alone tells the cause.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"/events error 1 0 Batch response is null"}));
}

// A 307 asks the client to repeat the same method and body at the new address. Following it would
// post the whole envelope, bearer tokens included, to another server, so the redirect must be
// treated as a failed transfer.
TEST_F(ZoltoServerTest, ABatchAnsweredWithARedirectIsNotResentAndFails) {
    InitializeOnline();
    ZoltoTest::LocalHttpServer collector;
    // An empty list would not match the two requests sent, so a followed redirect would fault the
    // batch too. The fault alone therefore proves little: the collector's empty request list and
    // the 307 in the outcome tell the two cases apart.
    collector.Post("/collect", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[]", "application/json");
    });
    gateway.RedirectBatchesTo(collector.Url("/collect"));
    std::vector<std::string> outcomes;

    auto batch = ZoltoServer::Batch(Caller("GET", "/events", outcomes));
    ZoltoTest::PumpHttpUntil([&] { return batch.IsCompleted(); });

    EXPECT_TRUE(batch.IsFaulted());
    EXPECT_TRUE(collector.Requests().empty()) << "the envelope and its tokens reached the redirect target";
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].starts_with("/events error 1 307")) << outcomes[0];
}

// Paths are checked one by one before sending. A ".." segment and a "#" are refused, while a query
// string is allowed and kept unchanged. Refusing a request does not fail the batch: of three
// caller requests one is left, which with the profile makes 2 elements.
TEST_F(ZoltoServerTest, APathThatLeavesItsFolderIsRefusedAndTheRestIsSent) {
    InitializeOnline();
    std::vector<std::string> outcomes;
    Await(ZoltoServer::Batch(
        {Caller("GET", "/news/../players/me/save", outcomes), Caller("GET", "/events#x", outcomes),
         Caller("GET", "/leaderboards/global?score=1&playerAmount=5&includeTheFirst3=true", outcomes)}));
    const auto batch = gateway.Batches().at(0);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[1].path, "/zolto/v2/leaderboards/global?score=1&playerAmount=5&includeTheFirst3=true");
    // Refused requests are reported through their own OnError with code 0, as no HTTP exchange
    // took place. They come ahead of the answered request in the outcomes.
    EXPECT_EQ(outcomes[0], "/news/../players/me/save error 1 0 Refused path");
    EXPECT_EQ(outcomes[1], "/events#x error 1 0 Refused path");
}

// Without an address the client counts as initialized but sends nothing. Neither callback runs, so
// a caller that waits for one must not take the completed task as an answer. A sendable game is
// queued to show that it does not force a request either.
TEST_F(ZoltoServerTest, OfflineEveryBatchIsANoOpAndInitializeSucceeds) {
    auth->SignInAs("player-1");
    Await(ZoltoServer::Initialize()); // no "apiUrl" at all
    EXPECT_EQ(ZoltoServer::GetInitializationState(), Common::InitializationState::Initialized);
    // The "?" fallback tells an address that was never set from one that is known to be empty;
    // only the latter is expected once Initialize has run.
    EXPECT_EQ(ZoltoServer::ApiUrl().value_or("?"), "");
    RegisterSendable("game-a");
    std::vector<std::string> outcomes;
    Await(ZoltoServer::Batch(Caller("GET", "/events", outcomes)));
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(gateway.BatchCount(), 0u);
    EXPECT_EQ(auth->tokenRequests, 0);
}

// A refused address does not make Initialize fail; it is replaced by the empty one, which puts the
// client in its offline state. The three samples cover a remote plain HTTP host, a foreign scheme
// on the loopback address and text with no scheme at all.
TEST_F(ZoltoServerTest, AnAddressThatIsNotHttpsIsLoggedAndMeansOffline) {
    for (const char* url : {"http://gateway.example.com", "ftp://127.0.0.1", "gateway"}) {
        // Each pass needs a fresh client, because a second Initialize on the same one counts as a
        // repeated call and logs a warning.
        ZoltoServer::ResetForTests();
        UseApiUrl(url);
        Await(ZoltoServer::Initialize());
        EXPECT_EQ(ZoltoServer::ApiUrl().value_or("?"), "") << url;
    }
    EXPECT_TRUE(Logged(LogLevel::Error, "is refused: only https://"));
}

// The token is fetched before the envelope is built, so its absence stops everything. Unlike a
// transfer failure, this one is reported only by the faulted task: the callbacks stay silent.
TEST_F(ZoltoServerTest, NoTokenFailsTheBatchBeforeAnythingIsSent) {
    InitializeOnline();
    auth->token.reset();
    std::vector<std::string> outcomes;
    auto batch = ZoltoServer::Batch(Caller("GET", "/events", outcomes));
    ZoltoTest::PumpHttpUntil([&] { return batch.IsCompleted(); });
    EXPECT_TRUE(batch.IsFaulted());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(gateway.BatchCount(), 0u);
}

// With nobody signed in, Initialize creates an anonymous account and the next profile answer fills
// the missing local user. The id is taken from the server, but the name becomes "You", and "x" and
// "y" fall back to the default cosmetics because the catalogue does not know them.
TEST_F(ZoltoServerTest, AFirstStartSignsInAnonymouslyAndTakesTheServerProfileWithLocalDefaults) {
    UseApiUrl(gateway.ApiUrl());
    gateway.SetProfile(nlohmann::json{
        {"id", "anonymous-user-1"}, {"displayName", "server name"}, {"avatarID", "x"}, {"diceSkinID", "y"}});
    Await(ZoltoServer::Initialize());
    ZoltoTest::PumpHttpUntilIdle();
    EXPECT_EQ(auth->anonymousSignIns, 1);

    Await(ZoltoServer::Batch(std::vector<ApiRequest>{}));
    ZoltoTest::PumpHttpUntilIdle();

    User saved;
    ASSERT_TRUE(ZoltoServer::TryGetSavedLocalUser(saved));
    EXPECT_EQ(saved.id, "anonymous-user-1");
    EXPECT_EQ(saved.displayName, "You");
    EXPECT_EQ(saved.avatarID, "avatar_default");
    EXPECT_EQ(saved.diceSkinID, "diceSkin_default");
}

// The local profile wins over the server's. Name and avatar differ while the dice skin is equal,
// yet the PATCH carries the complete profile, so the server never has to merge fields.
TEST_F(ZoltoServerTest, ALocalProfileThatDiffersIsPushedOnceAndThenMatches) {
    InitializeOnline();
    gateway.SetProfile(nlohmann::json{{"id", "player-1"},
                                      {"displayName", "old"},
                                      {"avatarID", "avatar_owl"},
                                      {"diceSkinID", "diceSkin_ruby"}});
    Await(ZoltoServer::Batch(std::vector<ApiRequest>{}));
    ZoltoTest::PumpHttpUntilIdle();
    ZoltoTest::PumpHttpUntilIdle();
    EXPECT_EQ(gateway.Profile()->at("displayName"), "Ada");
    EXPECT_EQ(gateway.Profile()->at("avatarID"), "avatar_fox");
    // The PATCH batch's own profile request still saw the old profile: the push under way covers it.
    const auto batches = gateway.Batches();
    // The first envelope is the empty batch with only its profile request. The second is the push,
    // where the profile request is again at index 0 and the PATCH at index 1.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].at(1).method, "PATCH");
    EXPECT_EQ(
        batches[1].at(1).body,
        R"({"id":"player-1","displayName":"Ada","avatarID":"avatar_fox","diceSkinID":"diceSkin_ruby"})");
}

// The server stores "Ada" as "Ad", so the two profiles can never become equal. Comparing them
// alone would push after each profile answer; the client must also remember that this local
// profile was already accepted.
TEST_F(ZoltoServerTest, AProfileTheServerTrimsIsPushedOnceNotInALoop) {
    InitializeOnline();
    gateway.SetProfile(nlohmann::json{{"id", "player-1"},
                                      {"displayName", "old"},
                                      {"avatarID", "avatar_fox"},
                                      {"diceSkinID", "diceSkin_ruby"}});
    // Stores the shortened profile as well as answering with it, so later profile requests go on
    // showing the mismatch.
    gateway.On("PATCH", "/zolto/v2/players/me", [this](const ZoltoTest::ReceivedSubRequest& request) {
        auto kept = nlohmann::json::parse(request.body.value_or("{}"));
        kept["displayName"] = kept.value("displayName", "").substr(0, 2);
        gateway.SetProfile(kept);
        return ZoltoTest::SubAnswer{200, kept.dump()};
    });

    for (int i = 0; i < 3; ++i)
        BatchAndSettle();

    EXPECT_EQ(PatchCount(), 1);
    EXPECT_EQ(gateway.Profile()->at("displayName"), "Ad");
    // Three empty batches plus the single push make 4. A push loop would raise this number even if
    // the final profile looked right.
    EXPECT_EQ(gateway.BatchCount(), 4u);
    // A new local change is pushed again, once.
    ZoltoServer::SetLocalUserName("Grace");
    ZoltoTest::PumpHttpUntilIdle();
    ZoltoTest::PumpHttpUntilIdle();
    EXPECT_EQ(PatchCount(), 2);
}

// A refused push is not repeated by the next sync at once, and the wait grows with failures in a
// row. Time is advanced by hand, so the test fixes the delays without sleeping.
TEST_F(ZoltoServerTest, FailedProfilePushesBackOffBeforeTheSyncTriesAgain) {
    InitializeOnline();
    gateway.SetProfile(nlohmann::json{{"id", "player-1"}, {"displayName", "old"}});
    gateway.SetStatusFor("PATCH", "/zolto/v2/players/me", 400, "Refused profile");

    BatchAndSettle();
    BatchAndSettle();
    EXPECT_EQ(PatchCount(), 1);

    // After 61 seconds the first wait is over. Passing time sends nothing by itself: it takes
    // another batch, whose profile answer starts the sync again.
    Engine::Application::Instance().AdvanceSeconds(61);
    BatchAndSettle();
    EXPECT_EQ(PatchCount(), 2);
    // The second failure in a row waits two minutes.
    Engine::Application::Instance().AdvanceSeconds(61);
    BatchAndSettle();
    EXPECT_EQ(PatchCount(), 2);
    // 61 + 60 = 121 seconds since the second failure, just beyond its two minutes. The check after
    // the first 61 seconds shows that the shorter wait no longer applies.
    Engine::Application::Instance().AdvanceSeconds(60);
    BatchAndSettle();
    EXPECT_EQ(PatchCount(), 3);
}

// GetLocalUser may be called each frame, so a broken save must not be parsed and logged again each
// time. The first read moves the text to a side file and empties the key; the other 29 reads find
// nothing saved and answer with defaults and the account's id.
TEST_F(ZoltoServerTest, ADamagedSavedUserIsReadOnceLoggedOnceAndKeptAside) {
    auth->SignInAs("player-1");
    // The string value is never closed, which makes the JSON invalid, and its length shows whether
    // the log line holds an excerpt or the full text.
    const std::string damaged = R"({"id":"player-1","displayName":")" + std::string(100000, 'x');
    SaveManager::SetString("localUser", damaged);

    for (int frame = 0; frame < 30; ++frame) {
        const User user = ZoltoServer::GetLocalUser();
        EXPECT_EQ(user.displayName, "You");
        EXPECT_EQ(user.id, "player-1");
    }

    const auto failures = DeserializationFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_LT(failures[0].size(), 4096u);
    EXPECT_EQ(SaveManager::GetString("localUser"), "");
    // Opened in binary so that no newline translation can hide a difference: the side file must
    // hold the damaged text byte for byte.
    std::ifstream aside(Platform::Folders::PersistentData() / "localUser.damaged", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, damaged);
    EXPECT_TRUE(Logged(LogLevel::Warning, "The saved \"localUser\" is unreadable"));
}

// Reading the user also repairs it. Ids missing from the catalogue are replaced by the defaults,
// each with a warning, and the corrected profile is written back. The known fields, here the id
// and the name, stay as they were.
TEST_F(ZoltoServerTest, GetLocalUserFallsBackToTheDefaultCosmeticsForUnknownIdsAndSaves) {
    auth->SignInAs("player-1");
    ZoltoServer::SetSavedLocalUser(User{"player-1", "Ada", "avatar_missing", "../../secrets"});
    SaveManager::Save();
    // Forgets what the setup wrote, so that an entry found later can only come from the save made
    // inside GetLocalUser.
    persisted->clear();

    const User user = ZoltoServer::GetLocalUser();

    EXPECT_TRUE(user.IsLocalUser);
    EXPECT_EQ(user.avatarID, "avatar_default");
    EXPECT_EQ(user.diceSkinID, "diceSkin_default");
    EXPECT_TRUE(Logged(LogLevel::Warning, "Equiped avatar with id \"avatar_missing\" doesn't exist."));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Equiped diceSkin with id \"../../secrets\" doesn't exist."));
    ASSERT_TRUE(persisted->contains("localUser"));
    // The stored JSON has four fields; IsLocalUser is set on the returned user but is not part of
    // the save.
    EXPECT_EQ(
        std::any_cast<std::string>(persisted->at("localUser")),
        R"({"id":"player-1","displayName":"Ada","avatarID":"avatar_default","diceSkinID":"diceSkin_default"})");
}

// The answer is assembled for the caller only. TryGetSavedLocalUser still returns false
// afterwards, so reading the user on a first start must not create a saved profile.
TEST_F(ZoltoServerTest, WithoutASavedProfileTheLocalUserIsTheAccountWithDefaults) {
    auth->SignInAs("player-9");
    const User user = ZoltoServer::GetLocalUser();
    EXPECT_EQ(user.id, "player-9");
    EXPECT_EQ(user.displayName, "You");
    EXPECT_EQ(user.avatarID, "avatar_default");
    User saved;
    EXPECT_FALSE(ZoltoServer::TryGetSavedLocalUser(saved));
}

// Without the users' catalogue the client cannot tell a lost cosmetic from a new one: it keeps every
// choice, saved or sent by the server, and saves nothing of its own.
void RunWithoutCatalogue() {
    Slot<CosmeticsCatalogue>::Fill(nullptr);
    Slot<CosmeticsCatalogue>::DeclareOff("the test runs without the collection");
}

// The same read that repairs a save when a catalogue exists must leave it alone here. The unknown
// avatar is returned unchanged, and a missing dice skin stays missing instead of becoming the
// default.
TEST_F(ZoltoServerTest, WithoutACatalogueTheSavedCosmeticsAreKeptAndNothingIsSaved) {
    RunWithoutCatalogue();
    auth->SignInAs("player-1");
    ZoltoServer::SetSavedLocalUser(User{"player-1", "Ada", "avatar_unknown", std::nullopt});
    SaveManager::Save();
    persisted->clear();

    const User user = ZoltoServer::GetLocalUser();

    EXPECT_EQ(user.avatarID, "avatar_unknown");
    EXPECT_EQ(user.diceSkinID, std::nullopt);
    EXPECT_FALSE(persisted->contains("localUser"));
    // Searches for the part shared by the avatar and the dice skin warnings, so either one would
    // fail the test.
    EXPECT_FALSE(Logged(LogLevel::Warning, "doesn't exist"));
}

// Same first start as with a catalogue, but "x" and "y" are kept because nothing can prove them
// unknown. The name does not depend on the catalogue and still becomes "You" instead of the
// server's.
TEST_F(ZoltoServerTest, WithoutACatalogueAFirstStartKeepsTheServerCosmetics) {
    RunWithoutCatalogue();
    UseApiUrl(gateway.ApiUrl());
    gateway.SetProfile(nlohmann::json{
        {"id", "anonymous-user-1"}, {"displayName", "server name"}, {"avatarID", "x"}, {"diceSkinID", "y"}});
    Await(ZoltoServer::Initialize());
    ZoltoTest::PumpHttpUntilIdle();
    Await(ZoltoServer::Batch(std::vector<ApiRequest>{}));
    ZoltoTest::PumpHttpUntilIdle();

    User saved;
    ASSERT_TRUE(ZoltoServer::TryGetSavedLocalUser(saved));
    EXPECT_EQ(saved.displayName, "You");
    EXPECT_EQ(saved.avatarID, "x");
    EXPECT_EQ(saved.diceSkinID, "y");
}

// Each setter raises one update carrying the whole user, so the second one shows both changes. The
// pushes run while HTTP is pumped, and the server must end with the latest values.
TEST_F(ZoltoServerTest, SettersSaveRaiseTheUpdateAndPushThePatch) {
    InitializeOnline();
    std::vector<User> updates;
    const auto zoltoServerLocalUserUpdated =
        ZoltoServer::LocalUserUpdated().Subscribe([&](const User& user) { updates.push_back(user); });
    ZoltoServer::SetLocalUserAvatarID("avatar_owl");
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_gold");
    ZoltoTest::PumpHttpUntilIdle();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].avatarID, "avatar_owl");
    EXPECT_EQ(updates[1].diceSkinID, "diceSkin_gold");
    EXPECT_TRUE(updates[1].IsLocalUser);
    EXPECT_EQ(gateway.Profile()->at("diceSkinID"), "diceSkin_gold");
}

// Takes the first six characters of the id in upper case: "ab12cd34ef" gives "AB12CD" and so
// "UserAB12CD".
TEST_F(ZoltoServerTest, TheDefaultNameIsUserAndSixUpperCaseCharactersOfTheIdSetOnce) {
    auth->SignInAs("ab12cd34ef");
    EXPECT_FALSE(ZoltoServer::DefaultUserNameHasBeenSet());
    ZoltoServer::SetDefaultUserName();
    EXPECT_EQ(ZoltoServer::GetLocalUser().displayName, "UserAB12CD");
    EXPECT_TRUE(ZoltoServer::DefaultUserNameHasBeenSet());

    // Second case, with no account to take an id from. The client and the saved user are cleared
    // first, since the name set above would otherwise still be in place.
    auth->user.reset();
    ZoltoServer::ResetForTests();
    SaveManager::SetString("localUser", "");
    ZoltoServer::SetDefaultUserName();
    const std::string name = ZoltoServer::GetLocalUser().displayName.value_or("");
    // "User" has 4 characters and the suffix 6, hence 10. Without an id the suffix is not
    // predictable, so only its length and its alphabet are checked.
    ASSERT_EQ(name.size(), 10u);
    EXPECT_TRUE(name.starts_with("User"));
    for (char c : name.substr(4))
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) ||
                    std::isupper(static_cast<unsigned char>(c)))
            << name;
}

// The second call completes with a warning instead of throwing, and leaves the client usable.
TEST_F(ZoltoServerTest, InitializingTwiceWarnsAndAResetInitializesAgain) {
    auth->SignInAs("player-1");
    Await(ZoltoServer::Initialize());
    Await(ZoltoServer::Initialize());
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "Try to Initialize Twice. Action: ensure you call Initialize() only one time"));
    ZoltoServer::RegisterGame("game-a", Side(""), Side("bot"));
    // Deleting all saves also resets the client: its state returns to None and the queue in memory
    // is dropped. Without that, a later save could bring the deleted game back.
    SaveManager::DeleteAll();
    EXPECT_EQ(ZoltoServer::GetInitializationState(), Common::InitializationState::None);
    EXPECT_FALSE(ZoltoServer::HasPendingGames());
    Await(ZoltoServer::Initialize());
    EXPECT_EQ(ZoltoServer::GetInitializationState(), Common::InitializationState::Initialized);
}

// ---- finished games -------------------------------------------------------------------------

TEST_F(ZoltoServerTest, TheQueueIsStoredAsCompactJsonInFieldOrder) {
    // Pins the stored form of a freshly registered game: no checksum yet and not sendable. The
    // outer field order is spelled out, while the two sides come from the serializer, so a new
    // field in a side does not break this comparison.
    auth->SignInAs("player-1");
    PlayerState player = PlayerState::Default(User{"player-1", "Ada", "avatar_fox", "diceSkin_ruby"});
    PlayerState bot = PlayerState::Default(User{"bot", "Lena", std::nullopt, std::nullopt});
    ZoltoServer::RegisterGame("g1", player, bot);
    const std::string side1 = Common::SerializerSettings::Default().Serialize(player);
    const std::string side2 = Common::SerializerSettings::Default().Serialize(bot);
    EXPECT_EQ(SaveManager::GetString("pendingGames"),
              R"([{"id":"g1","player1":)" + side1 + R"(,"player2":)" + side2 +
                  R"(,"checksum":"","isSendableToLeaderboard":false}])");
    // Checks the order inside a side separately, and that absent cosmetics are written as null
    // instead of being left out.
    EXPECT_TRUE(side2.starts_with(
        R"({"user":{"id":"bot","displayName":"Lena","avatarID":null,"diceSkinID":null},"currentRoll":0,"savedCombinations":[])"))
        << side2;
}

// The queue holds at most 20 games, and held games count too. Registering g1 to g21 pushes out g1,
// so the front becomes g2 and the newest results are the ones kept.
TEST_F(ZoltoServerTest, TheTwentyFirstGameDropsTheOldestWithAWarning) {
    for (int i = 1; i <= 21; ++i)
        ZoltoServer::RegisterGame("g" + std::to_string(i), Side(""), Side("bot"));
    ASSERT_EQ(ZoltoServer::PendingGamesList().size(), 20u);
    EXPECT_EQ(ZoltoServer::PendingGamesList().front().id, "g2");
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "Fail to send game several time. Removing 1 game to prevent too many pending games"));
}

// The gateway computes its own digest from the game's JSON, so both ends must agree on the exact
// text. A checksum is not refreshed by changing a field: each change has to be followed by
// ComputeAndSetChecksum.
TEST_F(ZoltoServerTest, TheChecksumIsTheSaltedDigestOfTheBodyAndChangesAfterTheDoubling) {
    GameState game{"g1", Side("player-1"), Side("bot"), "", true};
    game.ComputeAndSetChecksum();
    const std::string before = game.checksum;
    ASSERT_EQ(before.size(), 32u);
    EXPECT_EQ(before, gateway.ExpectedChecksum(game.ToJson()));
    game.player1.doubleLeaderboardScore = true;
    game.ComputeAndSetChecksum();
    EXPECT_NE(game.checksum, before);
    EXPECT_EQ(game.checksum, gateway.ExpectedChecksum(game.ToJson()));
}

// Save is called after registering but not after the two marks, so each mark has to reach the
// store by itself. Otherwise a restart would bring the game back unmarked and it would not be
// sent.
TEST_F(ZoltoServerTest, AMarkSurvivesAKillRightAfterIt) {
    auth->SignInAs("player-1");
    Await(ZoltoServer::Initialize());
    ZoltoServer::RegisterGame("g1", Side(""), Side("bot"));
    SaveManager::Save();
    GameState marked;
    ASSERT_TRUE(ZoltoServer::TryMarkGameAsSendable("g1", marked));
    ASSERT_TRUE(ZoltoServer::TryMarkGameAsDoubled("g1"));
    EXPECT_TRUE(marked.isSendableToLeaderboard);

    // The app dies: only what reached the store's files is there at the next start.
    const auto files = *persisted;
    // The files are copied before these resets, which then rebuild a start in its real order:
    // empty client, empty save manager, new store, restored files. Initialize comes last because
    // it loads the queue from what was restored.
    ZoltoServer::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::SetSaveSystem(std::make_unique<ZoltoTest::PersistedSaveSystem>());
    SaveManager::Restore(files);
    Await(ZoltoServer::Initialize());

    ASSERT_EQ(ZoltoServer::PendingGamesList().size(), 1u);
    EXPECT_TRUE(ZoltoServer::PendingGamesList()[0].isSendableToLeaderboard);
    EXPECT_TRUE(ZoltoServer::PendingGamesList()[0].player1.doubleLeaderboardScore);
}

// Both calls log at exception level but do not throw. An unknown id is an expected case, as a game
// leaves the queue once the server has accepted it, so callers must look at the returned value.
TEST_F(ZoltoServerTest, MarkingAnUnknownGameIsLoggedAndAnswersFalse) {
    GameState none;
    EXPECT_FALSE(ZoltoServer::TryMarkGameAsSendable("nope", none));
    EXPECT_FALSE(ZoltoServer::TryMarkGameAsDoubled("nope"));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "GameID \"nope\" not found. Failed to mark it as sendable. Already sent(?)"));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "GameID \"nope\" not found. Failed to mark it as doubled. Already sent(?)"));
}

// Startup goes on with an empty queue. The unreadable text stays under its key, whereas a damaged
// local user is moved to a side file and its key emptied.
TEST_F(ZoltoServerTest, AnUnreadableSavedQueueIsLoggedAndStartsEmpty) {
    SaveManager::SetString("pendingGames", "[{broken");
    auth->SignInAs("player-1");
    Await(ZoltoServer::Initialize());
    EXPECT_FALSE(ZoltoServer::HasPendingGames());
    EXPECT_TRUE(Logged(LogLevel::Exception, "Fail to deserialize json \"[{broken\" to List of GameState"));
    EXPECT_EQ(SaveManager::GetString("pendingGames"), "[{broken");
}

// The saved text is over 100000 characters long, but the log line must stay below 4096. Only the
// log is shortened; the save keeps the full text.
TEST_F(ZoltoServerTest, AHugeUnreadableSavedQueueIsLoggedAsAnExcerptAndKept) {
    const std::string damaged = "[{\"id\":\"" + std::string(100000, 'g');
    SaveManager::SetString("pendingGames", damaged);
    auth->SignInAs("player-1");
    Await(ZoltoServer::Initialize());
    const auto failures = DeserializationFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_LT(failures[0].size(), 4096u);
    EXPECT_EQ(SaveManager::GetString("pendingGames"), damaged);
}

// The batch itself succeeds and only the game's sub-answer is an error, so the await does not
// throw. A game is removed on its own accepted answer, not because its batch completed.
TEST_F(ZoltoServerTest, ARefusedGameStaysQueued) {
    InitializeOnline();
    RegisterSendable("g1");
    gateway.SetStatusFor("POST", "/zolto/v2/players/me/games", 500);
    Await(ZoltoServer::Batch(std::vector<ApiRequest>{}));
    EXPECT_EQ(ZoltoServer::PendingGamesList().size(), 1u);
}

TEST_F(ZoltoServerTest, AGameRidesInOneBatchAtATimeAndAFailedBatchLeavesItForTheNext) {
    InitializeOnline();
    RegisterSendable("g1");
    {
        // Two league fetches at once: each batch used to carry every sendable game.
        const auto held = gateway.HoldBatches();
        // Both batches start before the gate opens, so the second is built while the first still
        // has g1 under way. It must leave g1 out, or the server would receive the same game twice.
        auto first = ZoltoServer::Batch(std::vector<ApiRequest>{});
        auto second = ZoltoServer::Batch(std::vector<ApiRequest>{});
        held->Open();
        Await(first);
        Await(second);
    }
    EXPECT_EQ(gateway.StoredGames().size(), 1u) << "posted once";
    EXPECT_FALSE(ZoltoServer::HasPendingGames());

    RegisterSendable("g2");
    gateway.SetBatchStatus(503);
    // A failed batch must release the games it carried. If g2 stayed reserved after the 503 or the
    // null answer, no later batch would pick it up.
    EXPECT_ANY_THROW(Await(ZoltoServer::Batch(std::vector<ApiRequest>{})));
    gateway.SetBatchStatus(200);
    gateway.SetAnswerNull(true);
    EXPECT_ANY_THROW(Await(ZoltoServer::Batch(std::vector<ApiRequest>{})));
    gateway.SetAnswerNull(false);
    Await(ZoltoServer::Batch(std::vector<ApiRequest>{}));
    // Each of the three batches carried it: the failed ones left it for the next.
    const auto batches = gateway.Batches();
    ASSERT_GE(batches.size(), 3u);
    // Looks at the last three envelopes only, since the g1 batches come before them. Each must
    // hold 2 elements: the profile request at index 0 and g2 at index 1.
    for (std::size_t i = batches.size() - 3; i < batches.size(); ++i) {
        ASSERT_EQ(batches[i].size(), 2u) << "batch " << i;
        EXPECT_NE(batches[i][1].body.value_or("").find(R"("id":"g2")"), std::string::npos);
    }
    EXPECT_FALSE(ZoltoServer::HasPendingGames());
}

// An answer without a usable id must neither overwrite the account's id nor make the profiles look
// different for ever. The outer optional separates a field that is absent from one that is present
// but null.
TEST_F(ZoltoServerTest, AProfileAnsweredWithoutAnIdIsPushedOnceNotInALoop) {
    const std::vector<std::pair<const char*, std::optional<nlohmann::json>>> ids = {
        {"an empty id", nlohmann::json("")}, {"a null id", nlohmann::json(nullptr)}, {"no id", std::nullopt}};
    for (const auto& [name, id] : ids) {
        SCOPED_TRACE(name);
        ZoltoServer::ResetForTests();
        InitializeOnline();
        nlohmann::json profile{{"displayName", "old"}};
        if (id)
            profile["id"] = *id;
        gateway.SetProfile(profile);
        // A server that accepts a push and keeps answering its own profile.
        gateway.On("PATCH", "/zolto/v2/players/me", [profile](const ZoltoTest::ReceivedSubRequest&) {
            // The answer is a 200, but the stored profile is left unchanged, so each later profile
            // request still shows "old". The profile is captured by value because the gateway
            // keeps the handler after this pass has ended.
            return ZoltoTest::SubAnswer{200, profile.dump()};
        });

        for (int i = 0; i < 5; ++i)
            BatchAndSettle();

        EXPECT_EQ(PatchCount(), 1);
        EXPECT_EQ(ZoltoServer::GetLocalUser().id, std::optional<std::string>("player-1"));
        User saved;
        // Reads the save directly, because GetLocalUser could supply the account's id and hide an
        // empty one in the store.
        ASSERT_TRUE(SaveManager::TryGetObject("localUser", saved));
        EXPECT_EQ(saved.id, std::optional<std::string>("player-1")) << "no empty id is taken";
    }
}

// 4294967496 is 2^32 + 200, so the range has to be checked before the number is narrowed. Only
// that element fails, with code 0; the neighbour keeps its position and succeeds, and the batch
// does not fault.
TEST_F(ZoltoServerTest, AStatusBeyondThirtyTwoBitsIsAMalformedSubAnswerNotASuccess) {
    InitializeOnline();
    std::vector<std::string> outcomes;
    gateway.SetStatusFor("GET", "/zolto/v2/events", 4294967496LL, "{}"); // 200 once wrapped to 32 bits
    Await(
        ZoltoServer::Batch({Caller("GET", "/events", outcomes), Caller("GET", "/news/n1/likes", outcomes)}));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].starts_with("/events error 1 0 Malformed sub-answer")) << outcomes[0];
    EXPECT_EQ(outcomes[1], "/news/n1/likes ok 200");
}

// Turns follow the order of the saved combinations, one for each, with every roll joined by
// commas. Passing true keeps only the final roll, so Ones goes from three entries to one, while
// Chance, rolled once, has the same single entry either way.
TEST(GameStateTest, Player1AsGameScenarioGivesOneTurnPerBoxWithAllRollsOrTheLast) {
    GameState game;
    // The second group of lists pairs with the rolls and holds dice positions: none at first, then
    // 0 and 1, then 0 to 2. The dice at those positions are the same as in the roll before.
    CombinaisonScore threeRolls{
        12, false, {{1, 1, 2, 3, 4}, {1, 1, 1, 3, 4}, {1, 1, 1, 1, 4}}, {{}, {0, 1}, {0, 1, 2}}};
    game.player1.savedCombinations = {
        {DiceCombinationType::Ones, threeRolls},
        {DiceCombinationType::Chance, CombinaisonScore{20, false, {{6, 5, 4, 3, 2}}, {{}}}}};

    const auto all = game.Player1AsGameScenario(false).Turns();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].combinationType, DiceCombinationType::Ones);
    EXPECT_EQ(all[0].diceValues, (std::vector<std::string>{"1,1,2,3,4", "1,1,1,3,4", "1,1,1,1,4"}));
    const auto last = game.Player1AsGameScenario(true).Turns();
    EXPECT_EQ(last[0].diceValues, (std::vector<std::string>{"1,1,1,1,4"}));
    EXPECT_EQ(last[1].diceValues, (std::vector<std::string>{"6,5,4,3,2"}));
}

// Header lookup ignores case, as HTTP header names do. A null body is read as an empty string
// instead of failing the parse, and an answer with no headers at all gives an empty result, just
// as an unknown name does.
TEST(ApiResponseTest, HeadersAreFoundWithoutRegardToCase) {
    ApiResponse answer =
        nlohmann::json::parse(
            R"({"contenttype":null,"response":null,"status":204,"headers":{"X-Body-Checksum":"abc"}})")
            .get<ApiResponse>();
    EXPECT_EQ(answer.status, 204);
    EXPECT_EQ(answer.response, "");
    EXPECT_EQ(answer.GetHeader("x-body-checksum"), "abc");
    EXPECT_FALSE(answer.GetHeader("missing"));
    EXPECT_FALSE(ApiResponse{}.GetHeader("x"));
}

} // namespace
} // namespace Quorvanel::Zolto
