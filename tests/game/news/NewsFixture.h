#pragma once

#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizedDate.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/timing/DateTime.h"
#include "game/news/NewsManager.h"
#include "tests/game/app/ZoltoServerTestFixture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace ZoltoTest {

// The news manager on a fixed device clock, levels 1 to 6 (100 XP apart), the news switch on and the
// game server client online against the gateway double.
class NewsFixture : public ZoltoServerTestFixture {
protected:
    using NewsManager = Quorvanel::Zolto::NewsManager;
    using DateTime = Quorvanel::Common::DateTime;

    void SetUp() override {
        ZoltoServerTestFixture::SetUp();
        ConfigureRemote();
        Quorvanel::Common::PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json",
             R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":200},{"Rank":4,"Xp":300},{"Rank":5,"Xp":400},{"Rank":6,"Xp":500}])"});
        NewsManager::SetDeviceClock([this] { return now; });
        // The dates are shown in the device's culture: a fixed one, whatever the machine's.
        Quorvanel::Common::LocalizedDate::SetCulture("en_US");
    }

    void ConfigureRemote() {
        std::map<std::string, std::string> values = remote;
        values["apiUrl"] = gateway.ApiUrl();
        Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(values));
    }

    static void SetLevel(int level) {
        Quorvanel::Common::PlayerProgressionManager::Instance().SetXp((level - 1) * 100);
    }

    static nlohmann::json NewsJson(const std::string& id, const std::string& date = "2026-01-01T10:00:00") {
        return {{"id", id}, {"date", date}, {"titles", {{"en", "Title " + id}}}};
    }

    static void Load(const std::vector<nlohmann::json>& entries) {
        NewsManager::Instance().ParseConfigThenRegisterKey(
            {"news", "https://x.example/news.json", nlohmann::json(entries).dump()});
    }

    std::map<std::string, std::string> remote{
        {"newsEnabled", "true"}, {"shownFlag", "true"}, {"newsConfig", R"({"name":"","url":""})"}};
    DateTime now{2026, 6, 1, 12, 0, 0, 0};
};

} // namespace ZoltoTest
