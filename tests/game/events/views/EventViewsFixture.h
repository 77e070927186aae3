/*
 * Prepares the UI for the event view tests and gives them helpers for time, taps and test data.
 * SetUp builds on the events fixture, then registers templates and views around the UI manager.
 * Time moves only when a test advances it, so RunUntil alternates between answering HTTP requests
 * and running frames, and Tap uses it to wait until an element can be reached. The builders make
 * stage, edition and leaderboard data without going through the gateway.
 */
#pragma once

#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/events/CurrentEventInformation.h"
#include "game/events/EventPopups.h"
#include "game/events/views/EventViews.h"
#include "tests/game/events/EventsFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ZoltoTest {

using Quorvanel::Zolto::CurrentEventInformation;
using Quorvanel::Zolto::EventPreviousSeenProgressionSave;
using Quorvanel::Zolto::EventStageInformation;

// The event screens on a phone-sized UI against the gateway double: the running "summer" edition of
// 2026 (entry fee 50 coins), the player "player-1" online.
class EventViewsFixture : public EventsFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;
    using Inventory = EventInventory;
    using Consumable = Quorvanel::Zolto::Consumable;

    // The base fixture comes first, since the connection and the loaded event build on it. The
    // screen size is fixed before the UI manager starts, so layouts and drawn frames use 540 by
    // 960.
    void SetUp() override {
        EventsFixture::SetUp();
        GoOnline();
        Load({Event("summer", "01-06", 10, 50)});
        Engine::Screen::SetSize(540, 960);
        Quorvanel::Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Quorvanel::Common::UIManager::Initialize();
        Quorvanel::Zolto::EventViews::RegisterAll();
    }

    static void AdvanceFrames(int frames) { Engine::Application::Instance().AdvanceFrames(frames); }
    static void AdvanceSeconds(double seconds) { Engine::Application::Instance().AdvanceSeconds(seconds); }

    // Runs frames until the condition holds (HTTP answered meanwhile); false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 60) {
        // The limit is measured on the engine's clock, not on real time. At 0.05 seconds a round,
        // the default of 60 allows roughly 1200 rounds.
        const double end = Engine::Application::Instance().UnscaledTime() + seconds;
        // The condition is tested before the limit and before any frame, so one that already holds
        // returns true without moving time.
        while (!done()) {
            if (Engine::Application::Instance().UnscaledTime() > end)
                return false;
            PumpHttpUntilIdle();
            AdvanceSeconds(0.05);
        }
        return true;
    }

    // Taps once nothing covers the element any more (a popup's opening or closing, which lasts longer
    // when the server answers late), then lets the tap's effect show.
    void Tap(const std::string& path) {
        // A failed ASSERT leaves only this helper; the calling test goes on, and its later checks
        // may fail as a consequence.
        ASSERT_TRUE(RunUntil([&] { return Driver::CanTap(path); })) << path;
        ASSERT_TRUE(Driver::Click(path)) << path;
        AdvanceFrames(2);
    }

    static bool BlockerShown() {
        return Driver::Exists(Quorvanel::Zolto::InputBlockerForCurrentUI::OBJECT_NAME);
    }

    // A stage counts as reached when total is at least toReach: 10 of 10 opens its shop pack, 0 of
    // 20 does not.
    static EventStageInformation StageInfo(int toReach, int total, std::string reward = "100_COIN",
                                           int max = 1, int price = 10) {
        EventStageInformation stage;
        stage.Config.PointsToReach = toReach;
        stage.Config.RewardId = std::move(reward);
        stage.Config.NBuyableOccurenceInShop = max;
        stage.Config.PriceInEventShop = price;
        stage.TotalScore = total;
        return stage;
    }
    // The player has always joined here, with a fixed amount of 42.
    static CurrentEventInformation Info(std::vector<EventStageInformation> stages,
                                        std::string id = "summer_2026") {
        CurrentEventInformation info;
        info.EventId = std::move(id);
        info.EventStages = std::move(stages);
        info.Joined = true;
        info.UserAmount = 42;
        return info;
    }
    // A leaderboard entry as the server sends it. Pairs that start with a string make the braces a
    // JSON object, and rewards is given as an explicit empty array.
    static nlohmann::json Row(const std::string& id, int rank, int score) {
        return {
            {"id", id},       {"displayName", "name " + id},       {"avatarID", "avatar_1"}, {"rank", rank},
            {"score", score}, {"rewards", nlohmann::json::array()}};
    }
};

} // namespace ZoltoTest
