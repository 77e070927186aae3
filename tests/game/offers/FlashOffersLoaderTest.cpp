/*
 * Checks when a flash offer may open, which popup it leads to and how a run works through the
 * offers of one game location. Rule tests build offers with Offer and ask the static check through
 * Available, while run tests load JSON with UseOffers and then drive the loader's single instance
 * with RunAndClose. Both routes share the saved opening times and the test clock. A check that
 * answers true also saves an opening, so the order of the assertions is part of each test and
 * moving one changes the answers after it.
 */
#include "game/offers/FlashOffersLoader.h"

#include "framework/saves/SaveManager.h"
#include "tests/game/offers/OffersTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

using Common::CurrentUserLifeCycleManager;
using Common::TimeSpan;

// The defaults make an offer that nothing holds back: no condition list, no waiting hours, shown
// after the end-game rewards. An absent list is not the same as an empty one, which never unlocks.
FlashOfferConfig Offer(std::string id, std::optional<std::vector<std::string>> conditions = std::nullopt,
                       float firstOpening = 0, float reOpening = 0,
                       std::vector<GameFlowLocation> locations = {GameFlowLocation::AfterEndGameRewards}) {
    return {std::move(id), std::move(conditions), firstOpening, reOpening, std::move(locations)};
}

// Answers true for every pack, so only conditions and waiting times can decide the result of
// Available.
const FlashOffersLoader::PackAvailability ALWAYS = [](const std::string&) { return true; };

class FlashOffersLoaderTest : public Testing::OffersTestFixture {
protected:
    // With no list given, the offer is checked as the only one configured. Pass the full list when
    // the general cooldown matters, because an opening of another offer in it can block this one.
    static bool Available(const FlashOfferConfig& offer, const std::vector<FlashOfferConfig>& all = {}) {
        return FlashOffersLoader::IsFlashOfferAvailable(all.empty() ? std::vector{offer} : all, ALWAYS,
                                                        offer);
    }
    // Today's record as the life cycle reads it at a launch.
    void PlayedToday(int games, float minutes) {
        // The record has to be saved before the life cycle starts again, since Initialize is what
        // picks it up.
        Common::SaveManager::SetObject(CurrentUserLifeCycleManager::USER_PLAYED_DAY_KEY,
                                       Common::UserPlayedDayData{Now(), games, minutes});
        CurrentUserLifeCycleManager::ResetForTests();
        CurrentUserLifeCycleManager::Initialize();
    }
    // Hands the JSON text straight to the parser, so no download is involved. Parsing errors reach
    // the caller, which the config test relies on.
    static void UseOffers(const std::string& content) {
        FlashOffersLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"offers", "https://cdn.example/o.json", content});
    }
    // Runs the location; closes each popup that opens by its close button and names it.
    std::vector<std::string> RunAndClose(GameFlowLocation location) {
        std::vector<std::string> opened;
        // The run is kept as a task because it waits while a popup is open. A run that is refused
        // at once is already completed and skips the loop.
        auto run = FlashOffersLoader::Instance().TryToOpenFlashOfferPopups(location);
        // The limit of five rounds keeps a stuck run from hanging the test; it fails at the
        // completion check below instead.
        for (int guard = 0; guard < 5 && !run.IsCompleted(); ++guard) {
            AdvanceSeconds(1);
            for (const std::string& name :
                 std::vector<std::string>{FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB,
                                          FlashOffersLoader::FLASH_OFFER_NOADSPACK_PREFAB,
                                          FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB}) {
                // An active close button is taken as the sign that this popup is open, so the
                // scene object must carry the template's name.
                const std::string close = "UIManager/" + name + "/Card/CloseButton";
                if (Driver::IsActive(close)) {
                    opened.push_back(name);
                    EXPECT_TRUE(Driver::Click(close));
                    // Gives the popup time to close and the run time to go on before the next name
                    // is looked for.
                    AdvanceSeconds(1);
                }
            }
        }
        EXPECT_TRUE(run.IsCompleted());
        return opened;
    }
};

// Each case starts from a fresh record of the day. Meeting one condition is enough, and reaching
// the amount exactly counts.
TEST_F(FlashOffersLoaderTest, ConditionsOfTheDayUnlockByAnyOneOfThemAndAnEmptyListNever) {
    struct Case {
        std::optional<std::vector<std::string>> conditions;
        int games;
        float minutes;
        bool available;
    };
    // The amount stands before the first underscore. With 1 game and 14.5 minutes both conditions
    // fall short; 2 games with 0 minutes, or 0 games with 15 minutes, each unlock the offer. In
    // the last case neither an amount that is no integer nor an unknown condition name unlocks
    // anything, despite 9 games and 90 minutes.
    const std::vector<std::string> gamesOrMinutes{"2_AfterXGames_Day", "15_MinutesPlayed_Day"};
    const std::vector<Case> cases{
        {gamesOrMinutes, 1, 14.5f, false},
        {gamesOrMinutes, 2, 0, true},
        {gamesOrMinutes, 0, 15, true},
        {std::vector<std::string>{}, 9, 90, false},
        {std::nullopt, 0, 0, true},
        {std::vector<std::string>{"x_AfterXGames_Day", "1_Unknown_Day"}, 9, 90, false},
    };
    // The cases share one offer id, and openings saved by earlier cases do not block later ones
    // because both the general cooldown and the offer's own wait are 0.
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& test = cases[index];
        PlayedToday(test.games, test.minutes);
        EXPECT_EQ(Available(Offer("starterpack", test.conditions)), test.available) << "case " << index;
    }
    // The unreadable amount is logged with the offer's id and does not stop the check with an
    // exception.
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error,
               "We failed to parse in int x. Check the flash offer starterpack UnlockConditions config."));
}

TEST_F(FlashOffersLoaderTest, TheGeneralCooldownBlocksEveryOfferAndEachOfferWaitsItsOwn) {
    UseOfferValues({{"shopFlashOffersGeneralCooldownInHoursAfterOpening", "24"}});
    const auto starter = Offer("starterpack_1", std::nullopt, 0, 0, {GameFlowLocation::AfterEndGameRewards});
    const auto noAds = Offer("noadspack", std::nullopt, 0, 0, {GameFlowLocation::AfterMainMenuOpening});
    const std::vector all{starter, noAds};
    // This true answer saves the opening from which the 24 hours count for both offers.
    EXPECT_TRUE(Available(starter, all));
    // At 23.9 hours even noAds is blocked, although it has not opened yet. The next jump brings
    // the total to 24 hours, and the limit itself is enough.
    Jump(TimeSpan::FromHours(23.9));
    EXPECT_FALSE(Available(noAds, all));
    EXPECT_FALSE(Available(starter, all));
    Jump(TimeSpan::FromHours(0.1));
    EXPECT_TRUE(Available(noAds, all));

    // Re-opening: none with 0, else after its hours; ids sharing the part before "_" share the wait.
    UseOfferValues({});
    // With the general cooldown back at 0 and no re-opening hours, the same offer may open twice
    // without any time passing.
    EXPECT_TRUE(Available(noAds));
    EXPECT_TRUE(Available(noAds));
    const auto daily = Offer("starterpack_2", std::nullopt, 0, 24);
    EXPECT_EQ(FlashOffersLoader::GetSaveKey(daily), FlashOffersLoader::GetSaveKey(starter));
    // Opening starterpack_1 writes the key it shares with starterpack_2, so daily must now wait
    // its 24 hours although its own id has not opened.
    EXPECT_TRUE(Available(starter));
    EXPECT_FALSE(Available(daily));
    Jump(TimeSpan::FromHours(24));
    EXPECT_TRUE(Available(daily));
    // The callback refuses the pack, which outweighs an offer that has neither conditions nor
    // waiting times.
    EXPECT_FALSE(FlashOffersLoader::IsFlashOfferAvailable(
        {daily}, [](const std::string&) { return false; }, Offer("removeads")));
    std::vector<Common::DateTime> openings;
    // The refused check above must not have saved an opening, so there is none to find for this
    // offer.
    EXPECT_FALSE(FlashOffersLoader::TryGetSavedFlashOfferOpeningDateTime({Offer("removeads")}, openings));
}

// Two waits follow each other: 48 hours from the first play, then 72 hours from the last opening.
TEST_F(FlashOffersLoaderTest, AnOfferWithoutConditionsWaitsItsFirstOpeningHoursAfterTheFirstPlay) {
    // The first play is moved to the current test time so that the jumps below count from a known
    // start.
    auto lifeCycle = CurrentUserLifeCycleManager::GetCurrent();
    lifeCycle.firstPlayedDateTime = Now();
    CurrentUserLifeCycleManager::ForceState(lifeCycle);
    const auto offer = Offer("noadspack", std::nullopt, 48, 72);
    Jump(TimeSpan::FromHours(47.9));
    EXPECT_FALSE(Available(offer));
    Jump(TimeSpan::FromHours(0.1));
    EXPECT_TRUE(Available(offer));
    // The second wait starts at the opening, not at the first play: this is 119.9 hours after the
    // first play but only 71.9 after the opening, so the offer is still blocked.
    Jump(TimeSpan::FromHours(71.9));
    EXPECT_FALSE(Available(offer));
    Jump(TimeSpan::FromHours(0.1));
    EXPECT_TRUE(Available(offer));
}

// The first starter pack fixes the id that is kept. starterpack_b is dropped, yet the repeated
// starterpack_a stays because it has that same id. The last offer names no location and is no
// candidate anywhere.
TEST_F(FlashOffersLoaderTest, CandidatesKeepConfigOrderAndOnlyTheFirstStarterPack) {
    const std::vector all{Offer("noadspack"), Offer("starterpack_a"), Offer("starterpack_b"),
                          Offer("starterpack_a"), Offer("vipmembership", std::nullopt, 0, 0, {})};
    std::vector<std::string> ids;
    for (const auto& candidate : FlashOffersLoader::CandidatesAt(all, GameFlowLocation::AfterEndGameRewards))
        ids.push_back(candidate.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"noadspack", "starterpack_a", "starterpack_a"}));
    EXPECT_TRUE(FlashOffersLoader::CandidatesAt(all, GameFlowLocation::AfterInterstitialAds).empty());
}

// The switch turns noadspack over to the subscription popup and is required for vipmembership ids,
// while starter packs ignore it. An id such as noads or coinpack_1 has no popup under the tested
// setting.
TEST_F(FlashOffersLoaderTest, EachIdOpensItsPopupByTheVipSwitch) {
    struct Case {
        const char* id;
        bool vip;
        std::string popup;
    };
    const std::vector<Case> cases{
        {"starterpack_1", true, FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB},
        {"starterpack_1", false, FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB},
        {"noadspack", true, FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB},
        {"noadspack", false, FlashOffersLoader::FLASH_OFFER_NOADSPACK_PREFAB},
        {"vipmembership_monthly", true, FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB},
        {"vipmembership_monthly", false, ""},
        {"noads", false, ""},
        {"coinpack_1", true, ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(FlashOffersLoader::PopupTemplateFor(test.id, test.vip), test.popup)
            << test.id << " " << test.vip;
}

TEST_F(FlashOffersLoaderTest, ARunOpensOnePopupAtATimeAndAStarterPackEndsIt) {
    StartStore();
    // Location 1 is the end of a game and 2 follows an interstitial ad. coinpack has no popup and
    // is passed over, noadspack opens, then starterpack opens and ends the run, so noadspack_late
    // is not reached.
    UseOffers(R"([{"Id":"coinpack","GameFlowLocations":[1]},
                  {"Id":"noadspack","GameFlowLocations":[1]},
                  {"Id":"starterpack","GameFlowLocations":[1,2]},
                  {"Id":"noadspack_late","GameFlowLocations":[1]}])");
    EXPECT_EQ(RunAndClose(GameFlowLocation::AfterEndGameRewards),
              (std::vector<std::string>{FlashOffersLoader::FLASH_OFFER_NOADSPACK_PREFAB,
                                        FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB}));
    // An offer that opens nothing starts no cooldown.
    EXPECT_EQ(Common::SaveManager::GetString("flashOffersOpeningcoinpack"), "");
    EXPECT_NE(Common::SaveManager::GetString("flashOffersOpeningstarterpack"), "");

    // The cooldown is switched on only now, yet it applies to the openings already saved.
    // starterpack is listed for the next location too, so the cooldown alone keeps it closed.
    UseOfferValues({{"shopFlashOffersGeneralCooldownInHoursAfterOpening", "24"}});
    EXPECT_TRUE(RunAndClose(GameFlowLocation::AfterInterstitialAds).empty());
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "We already opened a flash offers in the last 24 hours."));
}

// The same offer is tried three times at the main menu: before the store starts, with the in-game
// switch off, and with both obstacles gone. Only the last run opens it, which shows that the offer
// itself was eligible.
TEST_F(FlashOffersLoaderTest, NothingOpensWithASwitchOffOrBeforeTheStoreIsReady) {
    UseOffers(R"([{"Id":"starterpack","GameFlowLocations":[0]}])");
    EXPECT_TRUE(RunAndClose(GameFlowLocation::AfterMainMenuOpening).empty());
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "IAPManager is not initialized. We can't open flash offers."));
    StartStore();
    UseOfferValues({{"shopFlashOffersInGameFlowEnabled", "false"}});
    EXPECT_TRUE(RunAndClose(GameFlowLocation::AfterMainMenuOpening).empty());
    UseOfferValues({});
    EXPECT_EQ(RunAndClose(GameFlowLocation::AfterMainMenuOpening),
              (std::vector<std::string>{FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB}));
}

TEST_F(FlashOffersLoaderTest, TheConfigTellsAbsentConditionsFromAnEmptyListAndRejectsUnknownLocations) {
    // Offer a carries an empty condition list and b has none at all; the parsed configs must keep
    // that difference. Hours left out of the JSON become 0.
    UseOffers(R"([{"Id":"a","UnlockConditions":[],"FirstOpeningCooldownInHours":48,"GameFlowLocations":[0,2]},
                  {"Id":"b","ReOpeningCooldownInHours":1.5,"GameFlowLocations":[]}])");
    const auto& configs = FlashOffersLoader::Instance().Configs();
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0],
              Offer("a", std::vector<std::string>{}, 48, 0,
                    {GameFlowLocation::AfterMainMenuOpening, GameFlowLocation::AfterInterstitialAds}));
    EXPECT_EQ(configs[1], Offer("b", std::nullopt, 0, 1.5f, {}));
    // Location 3 is outside the known values. Both failed loads must leave the two earlier offers
    // in place, as the size check after them shows.
    EXPECT_ANY_THROW(UseOffers(R"([{"Id":"c","GameFlowLocations":[3]}])"));
    EXPECT_ANY_THROW(UseOffers(""));
    EXPECT_EQ(FlashOffersLoader::Instance().Configs().size(), 2u);

    // The key follows the membership switch at the time of the call, so the same loader instance
    // gives another key once the remote values change.
    EXPECT_EQ(FlashOffersLoader::Instance().RemoteConfigKey(), "shopFlashOffersConfigForThemes");
    UseOfferValues({{"VIPSubscriptionEnabled", "true"}});
    EXPECT_EQ(FlashOffersLoader::Instance().RemoteConfigKey(), "shopFlashOffersConfigForSubscriptions");
}

} // namespace
} // namespace Quorvanel::Zolto
