/*
 * Runs whole syncs of CloudSaveManager against the gateway double and checks the requests sent,
 * the values left in the store and the number of start-up runs. Before a sync, a test sets the
 * local progress, the server copy and the checksum of the last sync; together these decide whether
 * the sync pushes, restores, resolves a conflict or asks the player. Counts of requests and logs
 * pile up within a test, so loops over cases compare with an earlier count or clear the records.
 * Tests in which a popup waits for an answer start the sync themselves, because Sync() returns
 * only once it has ended.
 */
#include "framework/consumables/ConsumablesManager.h"
#include "game/app/Consumable.h"
#include "game/cloud/CloudSaveConflictPopup.h"
#include "game/cloud/SaveKeysForChecksum.h"
#include "game/cloud/ServerSave.h"
#include "tests/game/cloud/CloudSaveTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

using Engine::LogLevel;
using Choice = CloudSaveConflictResolutionChoice;

class CloudSaveManagerTest : public ZoltoTest::CloudSaveTestFixture {
protected:
    // The copy as the server holds it, in step with this device: the last sync saw it.
    void SeedSyncedServerCopy(int xp, int coins, int rolls) {
        gateway.SetCloudSave(ServerCopy(xp, coins, rolls, "synced-checksum"));
        SaveManager::SetString(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY, "synced-checksum");
    }

    // An answer for the save path with a body and a header of the test's choice.
    void AnswerSaveWith(const std::string& body, const std::string& header) {
        // Body and header are captured by value, because the handler runs later, during the sync.
        // The header is sent as given, so a test can pair a good body with a wrong checksum.
        gateway.On("GET", "/zolto/v2/players/me/save", [body, header](const ZoltoTest::ReceivedSubRequest&) {
            return ZoltoTest::SubAnswer{200, body, "application/json", {{"x-body-checksum", header}}};
        });
    }

    // The 50 is the XP that the calling test put in the store with SetLocalProgress, so a caller
    // has to start from that value.
    void ExpectNothingChanged(const std::string& checksumBefore) {
        EXPECT_TRUE(SaveRequests("POST").empty());
        EXPECT_EQ(startupRuns, 0);
        EXPECT_EQ(SaveManager::GetInt("experiencePoints"), 50);
        EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), checksumBefore);
    }
};

// Pins the text byte for byte, since a checksum over it changes with a single space. The second
// "diceSkin_ruby" is dropped and the first keeps its place, a null skin is written out, and the
// stored "localUser" appears as "localUserSave". Only the user's fields are sorted; the outer ones
// keep their fixed order.
TEST_F(CloudSaveManagerTest, TheChecksumTextIsIndentedInFieldOrderWithTheUserSortedByName) {
    SaveManager::SetString("consumables", R"({"Coin":120,"ExtraRoll":3})");
    SaveManager::SetInt("experiencePoints", 450);
    SaveManager::SetString("unlocked", R"(["diceSkin_ruby","avatar_fox","diceSkin_ruby"])");
    SaveManager::SetString(
        "localUser", R"({"id":"player-1","displayName":"Ada","avatarID":"avatar_fox","diceSkinID":null})");

    const std::string text =
        SaveKeysForChecksum::SerialiseAlphabeticaly(SaveKeysForChecksum::FromSaveStore());

    EXPECT_EQ(text,
              "{\n"
              "  \"consumables\": {\n"
              "    \"Coin\": 120,\n"
              "    \"ExtraRoll\": 3\n"
              "  },\n"
              "  \"experiencePoints\": 450,\n"
              "  \"unlocked\": [\n"
              "    \"diceSkin_ruby\",\n"
              "    \"avatar_fox\"\n"
              "  ],\n"
              "  \"localUserSave\": {\n"
              "    \"avatarID\": \"avatar_fox\",\n"
              "    \"diceSkinID\": null,\n"
              "    \"displayName\": \"Ada\",\n"
              "    \"id\": \"player-1\"\n"
              "  }\n"
              "}");
    // Parts that are not set are written as null and the XP as 0. Leaving them out would give a
    // different text and so a different checksum.
    EXPECT_EQ(SaveKeysForChecksum::SerialiseAlphabeticaly(SaveKeysForChecksum{}),
              "{\n  \"consumables\": null,\n  \"experiencePoints\": 0,\n  \"unlocked\": null,\n  "
              "\"localUserSave\": null\n}");
    // A fixed digest for a fixed text and salt shows at once if the way the two are combined
    // changes.
    EXPECT_EQ(CloudSaveManager::MD5Hash("abc", "salt"), "1e21f6da01c5047e4bf45b0496bd6937");
}

TEST_F(CloudSaveManagerTest, AFirstSyncAnswered204PushesTheStoreAndRemembersItsChecksum) {
    SetLocalProgress(50, 100, 2);
    SaveManager::SetFloat("musicVolume", 0.1f);
    // The missing checksum is what marks this device as never synced.
    ASSERT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), "<absent>");

    Sync();

    EXPECT_TRUE(Logged(LogLevel::Info, "No server save data found, pushing local save to server"));
    const auto pushes = SaveRequests("POST");
    ASSERT_EQ(pushes.size(), 1u);
    // Parsed as ordered_json, which keeps the keys in the order they were sent; plain json would
    // sort them and the check for "content" as the first key would prove little.
    const auto body = nlohmann::ordered_json::parse(*pushes[0].body);
    EXPECT_EQ(body.begin().key(), "content");
    EXPECT_EQ(body["checksum"], CloudSaveManager::LocalChecksum());
    EXPECT_EQ(body["content"]["experiencePoints"], 50);
    // Looked up in the raw text, because the number's spelling matters: 0.1f widened to a double
    // would be printed as 0.10000000149011612.
    EXPECT_NE(pushes[0].body->find("\"musicVolume\":0.1"), std::string::npos) << *pushes[0].body;
    // Two checksums travel with a push. The one in the body belongs to the local save, while this
    // header covers the body text exactly as sent.
    EXPECT_EQ(pushes[0].headers.at("X-Body-Checksum"), gateway.SaveBodyChecksum(*pushes[0].body));
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), CloudSaveManager::LocalChecksum());
    ASSERT_TRUE(gateway.CloudSave().has_value());

    // Nothing changed on either side since: the next sync only reads.
    Sync();
    // The records still hold the first sync, so two reads mean one for each sync, and one push
    // means that the second sent nothing.
    EXPECT_EQ(SaveRequests("GET").size(), 2u);
    EXPECT_EQ(SaveRequests("POST").size(), 1u);
    EXPECT_EQ(startupRuns, 0);
}

TEST_F(CloudSaveManagerTest, OnlyTheServerChangedRestoresItsCopyClosesPopupsAndRunsTheStartUpAgain) {
    SetLocalProgress(50, 100, 2);
    // Storing the local checksum as the last synced one makes the device count as unchanged. The
    // server's "pushed-elsewhere" differs from it, so only the server side has moved and no
    // conflict arises.
    SaveManager::SetString(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY, CloudSaveManager::LocalChecksum());
    gateway.SetCloudSave(ServerCopy(300, 900, 4, "pushed-elsewhere"));
    CloudSaveConflictPopup::RegisterTemplate();
    // Opened by hand so that the restore has a popup to close; no conflict is asked about in this
    // test.
    Common::UIManager::AddPopup<CloudSaveConflictPopup>(CloudSaveConflictPopup::TEMPLATE_PATH);

    Sync();

    EXPECT_TRUE(Logged(LogLevel::Info, "Update local data with server data"));
    EXPECT_EQ(SaveManager::GetInt("experiencePoints"), 300);
    // The wallet comes back as the text the server held, with ExtraRoll still ahead of Coin.
    EXPECT_EQ(Saved("consumables"), R"({"ExtraRoll":4,"Coin":900})");
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("musicVolume"), 0.5f);
    EXPECT_TRUE(SaveManager::GetBool("tutorialIsCompleted"));
    // The server's own checksum is remembered as it came, and not one worked out again from the
    // restored store.
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), "pushed-elsewhere");
    EXPECT_EQ(startupRuns, 1);
    EXPECT_TRUE(SaveRequests("POST").empty());
    // Closing a popup takes virtual time, so the clock moves on before the test looks for the
    // object.
    Engine::Application::Instance().AdvanceSeconds(2);
    EXPECT_FALSE(Driver::Exists("UIManager/CloudSaveConflictPopup"));
}

// With no last checksum both sides count as changed, which makes a conflict. Level 2 here against
// level 8 there settles it without a question: one side has reached level 8 and the other has not.
TEST_F(CloudSaveManagerTest, ASecondDeviceBelowLevel8TakesTheServerCopyAtLevel8OrMore) {
    SetLocalProgress(150, 100, 2);                 // level 2, never synced
    gateway.SetCloudSave(ServerCopy(750, 900, 4)); // level 8

    Sync();

    EXPECT_TRUE(
        Logged(LogLevel::Info, "We need to handle a conflict between the server save and the local save"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Auto resolved the conflict to use remote save."));
    EXPECT_EQ(SaveManager::GetInt("experiencePoints"), 750);
    // This is the default checksum of ServerCopy, so the next sync would see both sides in step
    // with it.
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), "remote-checksum");
    EXPECT_EQ(startupRuns, 1);
    EXPECT_TRUE(SaveRequests("POST").empty());
}

// The mirror case: 800 XP is level 9 and 120 XP level 2, so the device wins. Its copy is pushed
// and the start-up does not run again, as nothing local was replaced.
TEST_F(CloudSaveManagerTest, ALocalCopyAtLevel8OrMoreWinsOverAServerCopyBelowIt) {
    SetLocalProgress(800, 100, 2);
    gateway.SetCloudSave(ServerCopy(120, 900, 4));

    Sync();

    EXPECT_TRUE(Logged(LogLevel::Info, "Auto resolved the conflict to use local save."));
    EXPECT_TRUE(Logged(LogLevel::Info, "hasNewLocalData True pushLocalSave True"));
    EXPECT_EQ(SaveRequests("POST").size(), 1u);
    EXPECT_EQ(gateway.CloudSave()->at("content").at("experiencePoints"), 800);
    EXPECT_EQ(startupRuns, 0);
}

// 800 XP is level 9 and 900 XP level 10, so the level rule cannot choose. With the switch off and
// a last checksum present, the device's copy is pushed without asking, although the server has
// more XP, and the conflict is reported to analytics.
TEST_F(CloudSaveManagerTest, BothAtLevel8WithThePopupSwitchedOffPushAndReportTheConflict) {
    Await(Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{"apiUrl", gateway.ApiUrl()}, {CloudSaveManager::CONFLICT_MANAGEMENT_ENABLED_KEY, "false"}}));
    // A stored checksum that matches neither side makes both count as changed, and it also keeps
    // this from being treated as a fresh install.
    SaveManager::SetString(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY, "synced-before");
    SetLocalProgress(800, 100, 2);
    gateway.SetCloudSave(ServerCopy(900, 900, 4));

    Sync();

    EXPECT_TRUE(Logged(LogLevel::Info, "Unable to auto resolve the conflict, the user need to decide"));
    EXPECT_TRUE(AnalyticsEvent("could_save_conflict"));
    EXPECT_EQ(SaveRequests("POST").size(), 1u);
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), CloudSaveManager::LocalChecksum());
    EXPECT_FALSE(Driver::Exists("UIManager/CloudSaveConflictPopup"));
}

// Without a remote value the switch is on, and a fresh install asks even with the switch off: in
// both cases an open conflict shows the popup and nothing is pushed before the player decides.
TEST_F(CloudSaveManagerTest, AnOpenConflictAsksThePlayerByDefaultAndAlwaysOnAFreshInstall) {
    // An empty switchValue leaves the key out of the remote config, and an empty lastSync writes
    // no checksum. The first case has levels 2 and 3, both below 8, and the others have levels 9
    // and 10, so in none of them does the level rule pick a side.
    struct Case {
        std::optional<std::string> switchValue;
        std::optional<std::string> lastSync;
        int localXp;
        int remoteXp;
    };
    // The fresh installs first: a refused popup leaves "lastSyncChecksum" absent.
    const std::vector<Case> cases{{std::string("false"), std::nullopt, 150, 250},
                                  {std::string("false"), std::nullopt, 800, 900},
                                  {std::nullopt, std::string("synced-before"), 800, 900}};
    CloudSaveConflictPopup::RegisterTemplate();
    for (const Case& c : cases) {
        std::map<std::string, std::string> remote{{"apiUrl", gateway.ApiUrl()}};
        if (c.switchValue)
            remote[CloudSaveManager::CONFLICT_MANAGEMENT_ENABLED_KEY] = *c.switchValue;
        Await(Common::RemoteConfigManager::RemoteConfig().SetDefaults(remote));
        if (c.lastSync)
            SaveManager::SetString(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY, *c.lastSync);
        SetLocalProgress(c.localXp, 100, 2);
        gateway.SetCloudSave(ServerCopy(c.remoteXp, 900, 4));
        // Forgets the requests of the previous case, so that the check for no push speaks of this
        // case alone.
        gateway.ClearRecords();

        // Started without Sync(), which would wait for an end that cannot come while the popup is
        // unanswered.
        CloudSaveManager::SyncToCloud();
        ASSERT_TRUE(Settle([] { return Driver::IsActive("UIManager/CloudSaveConflictPopup/Card"); }))
            << c.localXp << " " << c.lastSync.value_or("fresh");
        EXPECT_TRUE(SaveRequests("POST").empty());
        EXPECT_FALSE(AnalyticsEvent("could_save_conflict"));
        for (const auto& line : LogLines(LogLevel::Exception))
            ADD_FAILURE() << line;
        // Destroying the popup ends the sync without a decision. The wait below is needed before
        // the next case, because a sync asked for while one is running is only queued.
        Engine::SceneObject::Destroy(&Driver::Get("UIManager/CloudSaveConflictPopup"));
        ASSERT_TRUE(Settle([] { return !CloudSaveManager::SyncInProgress(); }));
        EXPECT_TRUE(SaveRequests("POST").empty());
        EXPECT_EQ(SaveManager::GetInt("experiencePoints"), c.localXp);
        EXPECT_EQ(startupRuns, 0);
    }
}

// Starts from an open conflict with the popup switched on: level 9 on the device, level 10 on the
// server and no checksum from an earlier sync. The derived tests differ only in how the popup is
// answered.
class CloudSaveConflictTest : public CloudSaveManagerTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the lines after it use the gateway, the remote
        // config and the store that it prepares.
        CloudSaveManagerTest::SetUp();
        Await(Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"apiUrl", gateway.ApiUrl()}, {CloudSaveManager::CONFLICT_MANAGEMENT_ENABLED_KEY, "true"}}));
        SetLocalProgress(800, 100, 2);
        gateway.SetCloudSave(ServerCopy(900, 900, 4));
    }

    // Waits for the button to become active and then lets one more virtual second pass, so the
    // clicks that follow meet a popup that has been open for a while. The sync is still running on
    // return.
    void StartAndWaitForThePopup() {
        CloudSaveManager::SyncToCloud();
        ASSERT_TRUE(
            Settle([] { return Driver::IsActive("UIManager/CloudSaveConflictPopup/Card/SelectButton"); }));
        Engine::Application::Instance().AdvanceSeconds(1);
    }

    // The path is relative to the popup's card, and the object at its end must carry a Text
    // component.
    static std::string Shown(const std::string& path) {
        return Driver::Get("UIManager/CloudSaveConflictPopup/Card/" + path)
            .GetComponent<Engine::Text>()
            ->GetText();
    }

    // Presses SelectButton once before a copy is chosen, which must leave the card open. Only then
    // does it choose with the given button and confirm, and it waits until the sync has acted on
    // the answer.
    void ChooseAndConfirm(const std::string& button) {
        StartAndWaitForThePopup();
        Driver::Click("UIManager/CloudSaveConflictPopup/Card/SelectButton");
        Engine::Application::Instance().AdvanceSeconds(1);
        EXPECT_TRUE(Driver::IsActive("UIManager/CloudSaveConflictPopup/Card")) << "nothing chosen yet";
        ASSERT_TRUE(Driver::Click("UIManager/CloudSaveConflictPopup/Card/" + button));
        ASSERT_TRUE(Driver::Click("UIManager/CloudSaveConflictPopup/Card/SelectButton"));
        ASSERT_TRUE(Settle([] { return !CloudSaveManager::SyncInProgress(); }));
        ZoltoTest::PumpHttpUntilIdle();
    }
};

TEST_F(CloudSaveConflictTest, ThePopupShowsBothCopiesAndKeepingTheDevicePushes) {
    StartAndWaitForThePopup();
    EXPECT_EQ(Shown("RemoteSave/Coins"), "900");
    EXPECT_EQ(Shown("RemoteSave/Dice"), "4");
    // 900 XP is exactly the start of rank 10 in the fixture's table, (10 - 1) * 100.
    EXPECT_EQ(Shown("RemoteSave/Level/LevelLabel"), "10");
    EXPECT_EQ(Shown("LocalSave/Coins"), "100");
    EXPECT_EQ(Shown("LocalSave/Dice"), "2");
    // The banner marks the copy with more progress, here the server's 900 XP over the device's
    // 800, and must not appear on both.
    EXPECT_TRUE(Driver::IsActive("UIManager/CloudSaveConflictPopup/Card/RemoteSave/HigherProgressBanner"));
    EXPECT_FALSE(Driver::IsActive("UIManager/CloudSaveConflictPopup/Card/LocalSave/HigherProgressBanner"));
    EXPECT_TRUE(CloudSaveManager::SyncInProgress()) << "the sync lasts while the player decides";

    // A sync asked meanwhile neither opens a second popup nor pushes.
    CloudSaveManager::SyncToCloud();
    // Gives a second sync the time to show itself; with the first still waiting for the player,
    // the count of reads has to stay at one.
    Engine::Application::Instance().AdvanceSeconds(1);
    EXPECT_EQ(SaveRequests("GET").size(), 1u);

    ASSERT_TRUE(Driver::Click("UIManager/CloudSaveConflictPopup/Card/LocalButton"));
    ASSERT_TRUE(Driver::Click("UIManager/CloudSaveConflictPopup/Card/SelectButton"));
    ASSERT_TRUE(Settle([] { return !CloudSaveManager::SyncInProgress(); }));
    ZoltoTest::PumpHttpUntilIdle();

    // Two syncs have run by now, yet only the player's choice led to a push.
    EXPECT_EQ(SaveRequests("POST").size(), 1u);
    EXPECT_EQ(gateway.CloudSave()->at("content").at("experiencePoints"), 800);
    EXPECT_EQ(startupRuns, 0);
    // The queued sync ran once after: both sides now agree.
    EXPECT_EQ(SaveRequests("GET").size(), 2u);
}

TEST_F(CloudSaveConflictTest, AFreshInstallShowsTheStartingAmountsItsWalletHolds) {
    SaveManager::SetString("consumables", "");
    // The fixture has already loaded a wallet of 100 coins and 2 rolls, so it is initialised again
    // with starting amounts. The popup must take its local figures from these, 500 coins and 0
    // rolls.
    Common::ConsumablesManager<Consumable>::Initialize(
        &GetConsumableType, std::map<Consumable, int>{{Consumable::ExtraRoll, 0},
                                                      {Consumable::Coin, 500},
                                                      {Consumable::ScoreRatingStar, 0},
                                                      {Consumable::EventPoint, 0}});
    StartAndWaitForThePopup();
    EXPECT_EQ(Shown("LocalSave/Coins"), "500") << "the wallet shows 500 before any change";
    EXPECT_EQ(Shown("LocalSave/Dice"), "0");
}

// The device's 800 XP gives way to the server's 900. The restore asks for one start-up run, and
// nothing is pushed, since the server already holds the chosen copy.
TEST_F(CloudSaveConflictTest, KeepingTheCloudRestoresIt) {
    ChooseAndConfirm("RemoteButton");
    EXPECT_TRUE(SaveRequests("POST").empty());
    EXPECT_EQ(SaveManager::GetInt("experiencePoints"), 900);
    EXPECT_EQ(startupRuns, 1);
}

// A missing answer counts for neither side. The last checksum stays absent as well, so a later
// sync meets the same conflict and can ask again.
TEST_F(CloudSaveConflictTest, APopupDestroyedWithoutAnAnswerNeitherPushesNorRestores) {
    StartAndWaitForThePopup();
    Engine::SceneObject::Destroy(&Driver::Get("UIManager/CloudSaveConflictPopup"));
    ASSERT_TRUE(Settle([] { return !CloudSaveManager::SyncInProgress(); }));

    EXPECT_TRUE(SaveRequests("POST").empty());
    EXPECT_EQ(startupRuns, 0);
    EXPECT_EQ(SaveManager::GetInt("experiencePoints"), 800);
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), "<absent>");
}

TEST_F(CloudSaveManagerTest, RequestsDuringASyncQueueExactlyOneMore) {
    SetLocalProgress(50, 100, 2);
    CloudSaveManager::SyncToCloud();
    // The flag is up as soon as SyncToCloud returns, so the five calls below all fall within the
    // first sync.
    ASSERT_TRUE(CloudSaveManager::SyncInProgress());
    for (int i = 0; i < 5; ++i)
        CloudSaveManager::SyncToCloud();

    ASSERT_TRUE(Settle([] { return !CloudSaveManager::SyncInProgress(); }));
    ZoltoTest::PumpHttpUntilIdle();

    // Six calls make two syncs: the first one and a single queued one that stands for the other
    // five.
    EXPECT_EQ(SaveRequests("GET").size(), 2u);
    EXPECT_EQ(SaveRequests("POST").size(), 1u) << "the second sync finds both sides in step";
}

// The body is a valid copy and only the header is wrong, so the integrity check alone stops the
// sync. Unlike a malformed copy, this one is not replaced by a push: both sides stay as they are.
TEST_F(CloudSaveManagerTest, ABodyWhoseChecksumDoesNotMatchChangesNothing) {
    SetLocalProgress(50, 100, 2);
    const std::string body = ServerCopy(900, 900, 4).dump();
    AnswerSaveWith(body, "0123456789abcdef0123456789abcdef");

    Sync();

    // The message names the received checksum first and the one worked out from the body second.
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Server save data integrity check failed 0123456789abcdef0123456789abcdef vs " +
                           gateway.SaveBodyChecksum(body) +
                           ". Something has tempered the data. Aborting sync."));
    ExpectNothingChanged("<absent>");
}

TEST_F(CloudSaveManagerTest, AMalformedServerCopyIsRefusedAndTheLocalCopyPushedOverIt) {
    SetLocalProgress(50, 100, 2);
    // With the device in step, a good "pushed-elsewhere" copy would be restored. The cases thus
    // show that a malformed one is refused even where no conflict stands in its way.
    SaveManager::SetString(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY, CloudSaveManager::LocalChecksum());
    const std::string synced = CloudSaveManager::LocalChecksum();
    // A wallet 150,000 levels deep (about 300 KB) overflowed the stack at every sync.
    const std::string deepWallet = std::string(150000, '[') + std::string(150000, ']');
    struct Case {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> spoil;
    };
    // The wallet, the unlocked list and the user are JSON texts inside the JSON body, so several
    // cases keep the body valid and spoil only the inner text. The numbers go just past a limit or
    // far beyond it: 2147483648 is one more than a signed 32-bit integer holds.
    const std::vector<Case> cases = {
        {"content is a list", [](auto& copy) { copy["content"] = nlohmann::ordered_json::array(); }},
        {"checksum is a number", [](auto& copy) { copy["checksum"] = 7; }},
        {"a value is an object",
         [](auto& copy) { copy["content"]["musicVolume"] = nlohmann::ordered_json::object(); }},
        {"experience points are a text", [](auto& copy) { copy["content"]["experiencePoints"] = "900"; }},
        {"an integer beyond 32 bits", [](auto& copy) { copy["content"]["NbGamesStarted"] = 5000000000LL; }},
        {"an amount of 2^31",
         [](auto& copy) { copy["content"]["consumables"] = R"({"ExtraRoll":7,"Coin":2147483648})"; }},
        {"the wallet is a list", [](auto& copy) { copy["content"]["consumables"] = "[12345,7]"; }},
        {"consumables are not JSON", [](auto& copy) { copy["content"]["consumables"] = "{Coin:"; }},
        {"an unknown consumable", [](auto& copy) { copy["content"]["consumables"] = R"({"Gem":3})"; }},
        {"an amount that is a text", [](auto& copy) { copy["content"]["consumables"] = R"({"Coin":"3"})"; }},
        {"unlocked holds a number", [](auto& copy) { copy["content"]["unlocked"] = "[1]"; }},
        {"the user's name is a number",
         [](auto& copy) { copy["content"]["localUser"] = R"({"displayName":5})"; }},
        {"the wallet nested 150,000 deep",
         [&deepWallet](auto& copy) { copy["content"]["consumables"] = deepWallet; }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new copy for each case keeps the spoiled fields from adding up.
        auto copy = ServerCopy(900, 900, 4, "pushed-elsewhere");
        test.spoil(copy);
        gateway.SetCloudSave(copy);
        // Pushes of earlier cases are still on record, so this case is measured by the difference
        // of one.
        const std::size_t pushes = SaveRequests("POST").size();
        Sync();
        EXPECT_TRUE(Logged(LogLevel::Warning, "The server save is malformed"));
        EXPECT_EQ(startupRuns, 0);
        EXPECT_EQ(SaveManager::GetInt("experiencePoints"), 50);
        EXPECT_EQ(SaveRequests("POST").size(), pushes + 1) << "the local copy replaces it";
        // The push has overwritten the spoiled copy at the gateway, which is why each case puts
        // its own there first.
        EXPECT_EQ(gateway.CloudSave()->at("content").at("experiencePoints"), 50);
        EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), synced);
        // Without this, the warning of one case would satisfy the check of the next.
        ClearLogs();
    }
}

// Here the body itself is nested too deep, not a text inside it. The header matches the body, so
// the integrity check lets it through and the limit of 64 levels has to refuse it.
TEST_F(CloudSaveManagerTest, AWholeServerSaveNestedBeyondTheLimitIsRefusedAndReplaced) {
    SetLocalProgress(50, 100, 2);
    const std::string body =
        R"({"checksum":"x","content":)" + std::string(150000, '[') + std::string(150000, ']') + "}";
    AnswerSaveWith(body, gateway.SaveBodyChecksum(body));

    Sync();

    EXPECT_TRUE(Logged(LogLevel::Warning, "nested deeper than 64 levels"));
    EXPECT_EQ(SaveRequests("POST").size(), 1u);
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), CloudSaveManager::LocalChecksum());
}

// The copy is well formed but lacks its experience points. It is refused as unusable and not read
// as 0 XP, and the device's copy is pushed without asking the player.
TEST_F(CloudSaveManagerTest, AnUnusableServerCopyLosesAConflict) {
    SetLocalProgress(50, 100, 2);
    auto copy = ServerCopy(900, 900, 4);
    copy["content"].erase("experiencePoints");
    gateway.SetCloudSave(copy);

    Sync();

    EXPECT_TRUE(Logged(LogLevel::Warning, "Remote save is not usable"));
    EXPECT_EQ(SaveRequests("POST").size(), 1u);
    EXPECT_EQ(startupRuns, 0);
}

TEST_F(CloudSaveManagerTest, ARefusedServerCopyNeverReplacesTheLocalSaveAndLosesToIt) {
    SetLocalProgress(50, 100, 2);
    // Set by hand, as SetLocalProgress does not touch it, so that a restore of an empty content
    // that wiped the store would show here.
    SaveManager::SetBool("tutorialIsCompleted", true);
    struct Case {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> spoil;
        const char* warning;
    };
    // These copies can be parsed but must not be restored. Each case names the warning it expects,
    // so a refusal for another reason fails too. The large text alone fills the permitted body
    // size, and the rest of the copy takes it over.
    const std::vector<Case> cases = {
        {"an empty content", [](auto& copy) { copy["content"] = nlohmann::ordered_json::object(); },
         "Remote save is not usable"},
        {"no consumables", [](auto& copy) { copy["content"]["consumables"] = ""; },
         "Remote save consumables are null"},
        {"an empty wallet", [](auto& copy) { copy["content"]["consumables"] = "{}"; },
         "Remote save consumables hold no amount of Coin"},
        {"a wallet without coins",
         [](auto& copy) { copy["content"]["consumables"] = R"({"ExtraRoll":7,"ScoreRatingStar":3})"; },
         "Remote save consumables hold no amount of Coin"},
        {"a wallet without extra rolls",
         [](auto& copy) { copy["content"]["consumables"] = R"({"Coin":12345})"; },
         "Remote save consumables hold no amount of ExtraRoll"},
        {"a negative amount",
         [](auto& copy) { copy["content"]["consumables"] = R"({"ExtraRoll":0,"Coin":-1000000})"; },
         "Remote save holds a negative amount of Coin"},
        {"negative experience", [](auto& copy) { copy["content"]["experiencePoints"] = -5; },
         "Remote save holds negative experience points"},
        {"too many keys",
         [](auto& copy) {
             // Adds as many keys as are permitted to the six that ServerCopy already has: 4096 + 6
             // = 4102.
             for (std::size_t key = 0; key < ServerSave::MAX_CONTENT_KEYS; ++key)
                 copy["content"]["junk" + std::to_string(key)] = 1;
         },
         "more than 4096"},
        {"a body too large",
         [](auto& copy) { copy["content"]["junk"] = std::string(ServerSave::MAX_BODY_BYTES, 'x'); },
         "is larger than 4194304 bytes"},
    };
    const std::string local = CloudSaveManager::LocalChecksum();
    // In step since the last sync (a restore without a refusal), then changed on both sides.
    for (const std::string& lastSync : {local, std::string("older-checksum")}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (lastSync == local ? ", local unchanged" : ", conflict"));
            // Has to be set again for each case, because the push at the end of the previous one
            // stored the local checksum. Otherwise the conflict round would become a second round
            // with the device unchanged.
            SaveManager::SetString(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY, lastSync);
            auto copy = ServerCopy(900, 900, 4, "pushed-elsewhere");
            test.spoil(copy);
            gateway.SetCloudSave(copy);
            const std::size_t pushes = SaveRequests("POST").size();
            Sync();
            EXPECT_TRUE(Logged(LogLevel::Warning, test.warning));
            EXPECT_EQ(startupRuns, 0);
            EXPECT_EQ(SaveManager::GetInt("experiencePoints"), 50);
            EXPECT_EQ(Saved("consumables"), R"({"ExtraRoll":2,"Coin":100})");
            EXPECT_TRUE(SaveManager::GetBool("tutorialIsCompleted"));
            // The local copy replaced the refused one.
            EXPECT_EQ(SaveRequests("POST").size(), pushes + 1);
            // A push of the unchanged device copy leads to the same checksum in both rounds,
            // whatever was stored before.
            EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), local);
            ClearLogs();
        }
    }
}

TEST_F(CloudSaveManagerTest, OtherStatusesAndFailedBatchesEndTheSyncQuietly) {
    SetLocalProgress(50, 100, 2);
    // 202 is a success status, yet it brings neither a copy as 200 does nor the empty answer of
    // 204. It must not be mistaken for a missing save, which would cause a push.
    gateway.SetStatusFor("GET", "/zolto/v2/players/me/save", 202);
    Sync();
    EXPECT_TRUE(Logged(LogLevel::Error, "Unable to retrieve server save data"));

    gateway.SetStatusFor("GET", "/zolto/v2/players/me/save", 500);
    Sync();
    // The batch request as a whole fails here, whereas the two statuses above were answers to the
    // read inside a batch.
    gateway.SetBatchStatus(503);
    Sync();
    EXPECT_TRUE(SaveRequests("POST").empty());
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), "<absent>");
    EXPECT_FALSE(CloudSaveManager::SyncInProgress());
}

// The checksum is remembered only for a push the server accepted. Storing it after the 400 would
// make the device look in step, and its changes would not be sent next time.
TEST_F(CloudSaveManagerTest, ARefusedPushKeepsTheLastChecksumForTheNextTry) {
    SetLocalProgress(50, 100, 2);
    gateway.SetStatusFor("POST", "/zolto/v2/players/me/save", 400, "Invalid body checksum");

    Sync();

    EXPECT_EQ(SaveRequests("POST").size(), 1u);
    EXPECT_EQ(Saved(CloudSaveManager::LAST_SYNC_CHECKSUM_KEY), "<absent>");
}

} // namespace
} // namespace Quorvanel::Zolto
