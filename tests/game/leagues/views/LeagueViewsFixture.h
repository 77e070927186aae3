/*
 * Puts the league screens on a 540 by 960 screen and lets tests step time and HTTP by hand.
 * SetUp() publishes a three-league ladder through Configure() before the UI starts. Tests then
 * build groups with Rows() and Group(), store one as the last seen state and give another to the
 * gateway; how the two differ decides what a screen shows. RunUntil() alternates HTTP and time,
 * while rewards end up in a recording handler that the tests can read.
 */
#pragma once

#include "engine/core/Application.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueViews.h"
#include "tests/game/leagues/LeaguesFixture.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/ui/UITestDriver.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace ZoltoTest {

// Records every grant; its display completes at once.
class RecordingRewardsHandler final : public Quorvanel::Common::IRewardsManagerHandler {
public:
    std::vector<std::string> given;
    int displayed = 0;

    Quorvanel::Common::RewardConfigTable GetConfig() override {
        return {{"EXTRA_ROLL", {"_EXTRA_ROLL", true, true, "Icon_DiceBooster"}},
                {"COIN", {"_COIN", true, true, "Icon_Coin"}},
                {"XP", {"_XP", true, true, "Icon_Experience"}}};
    }
    Quorvanel::Common::Reward GiveReward(const Quorvanel::Common::Reward& reward,
                                         const std::string& source) override {
        given.push_back(reward.Id() + " " + source);
        return reward;
    }
    // The returned task is already complete, so code awaiting the popup goes on without a tap or a
    // frame passing; only the count tells that it was asked for.
    Engine::Task<void> OpenRewardPopup(Quorvanel::Common::Reward, std::string, std::string, bool) override {
        ++displayed;
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Quorvanel::Common::Reward&, glm::vec3) override { return false; }
};

// The league screens on a phone-sized UI against the gateway double: a ladder bottom (100 crowns
// to move up) -> middle (300) -> top, groups of 10, the player "player-1" online.
class LeagueViewsFixture : public LeaguesFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    // Prints the logged errors and exceptions for a failed test only, reading them before the base
    // class cleans up.
    void TearDown() override {
        if (::testing::Test::HasFailure())
            for (auto level : {Engine::LogLevel::Error, Engine::LogLevel::Exception})
                for (const auto& line : LogLines(level))
                    std::cout << "logged: " << line << "\n";
        LeaguesFixture::TearDown();
    }

    void SetUp() override {
        LeaguesFixture::SetUp();
        // Configure() below passes on these values together with the ladder, so a test that
        // changes either later has to call it again.
        extraValues["playerProgressionEnabled"] = "true";
        leagues["leagues"] = {Ladder("bottom", "middle", 100), Ladder("middle", "top", 300),
                              Ladder("top", nullptr, 0)};
        Configure();
        Engine::Screen::SetSize(540, 960);
        Quorvanel::Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Quorvanel::Common::UIManager::Initialize();
        Quorvanel::Zolto::LeagueViews::RegisterAll();
        Quorvanel::Common::RewardsManager::Instance().Initialize(rewards);
    }

    // A null next and a threshold of 0 describe the top of the ladder. The
    // totalCrownsForNextLeague key is then left out, so readers meet a missing threshold and not
    // one of zero.
    static nlohmann::json Ladder(const std::string& id, const char* next, int threshold) {
        nlohmann::json league = League(id, next);
        league["maxPlayersPerGroup"] = 10;
        league["chestType"] = "wood";
        league["crownsOnLose"] = -5;
        if (threshold > 0)
            league["totalCrownsForNextLeague"] = threshold;
        league["rankRewardSettings"] = {{{"range", "1-99"}, {"rewards", {"20_COIN"}}},
                                        {{"range", "100-1000"}, {"rewards", {"50_COIN", "1_EXTRA_ROLL"}}}};
        return league;
    }

    // Ten rows, best first; the player holds `playerScore` at `playerIndex`.
    static nlohmann::json Rows(int playerIndex, int playerScore) {
        // The rank follows the position alone, and the other scores fall by 20 a row from 200.
        // Rows(5, 100) puts the player at rank 6 with the 100 that place would have had anyway; no
        // other score causes a new sort.
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) {
            const bool player = i == playerIndex;
            rows.push_back({{"id", player ? "player-1" : "u" + std::to_string(i)},
                            {"displayName", "name"},
                            {"avatarID", "avatar_" + std::to_string(i)},
                            {"rank", i + 1},
                            {"score", player ? playerScore : 200 - 20 * i},
                            {"rewards", nlohmann::json::array()}});
        }
        return rows;
    }

    // Copies the league out of the current ladder, so `leagues` must be set first. An unknown id
    // leaves league null and adds no nextLeague.
    nlohmann::json Group(const std::string& leagueID, const std::string& groupID, nlohmann::json rows) const {
        nlohmann::json group = {{"country", "FR"},
                                {"leaderboard", std::move(rows)},
                                {"leagueGroupID", groupID},
                                {"remainingSecondsBeforeReset", 7200}};
        for (const auto& league : leagues["leagues"]) {
            if (league["id"] == leagueID)
                group["league"] = league;
        }
        // Looks up the league that the first pass's copy names as its next: top for middle. For
        // top nothing matches and the nextLeague key stays absent.
        for (const auto& league : leagues["leagues"])
            if (group["league"].contains("nextLeagueRankId") &&
                league["id"] == group["league"]["nextLeagueRankId"])
                group["nextLeague"] = league;
        return group;
    }

    // Stores a group as the information the screens saw last.
    void SaveAsPrevious(const nlohmann::json& group) {
        Quorvanel::Zolto::LeaguesManager::SetPreviousLeagueInformation(
            group.get<Quorvanel::Zolto::MyLeagueInformation>());
    }

    static void AdvanceSeconds(double seconds) { Engine::Application::Instance().AdvanceSeconds(seconds); }
    static void AdvanceFrames(int frames) { Engine::Application::Instance().AdvanceFrames(frames); }

    // Runs frames of `step` seconds, serving HTTP between them, until done() holds or `seconds` pass.
    bool RunUntil(const std::function<bool()>& done, double seconds, double step = 0.05) {
        // HTTP is served before done() is asked, so a condition already met returns without any
        // time passing.
        for (double elapsed = 0; elapsed <= seconds; elapsed += step) {
            PumpHttpUntilIdle();
            if (done())
                return true;
            AdvanceSeconds(step);
        }
        // The loop's last step moved time after its last look at done(), so whatever that step set
        // off gets one more pump and check.
        PumpHttpUntilIdle();
        return done();
    }

    std::shared_ptr<RecordingRewardsHandler> rewards = std::make_shared<RecordingRewardsHandler>();
};

} // namespace ZoltoTest
