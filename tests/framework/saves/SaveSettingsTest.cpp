/*
 * Checks how SaveSettings takes its two salts from the SaveSettings.json asset and when it falls
 * back to its built-in constants. A test first settles which resource root is in place, then calls
 * Reload and compares the settings it returns. The root and the loaded settings are static state
 * that outlives a test, so the fixture puts both back at teardown.
 */
#include "framework/saves/SaveSettings.h"

#include "engine/resources/Resources.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Quorvanel::Common;
namespace fs = std::filesystem;

namespace {

class SaveSettingsTest : public Engine::Testing::EngineTest {
protected:
    // The root goes back first because Reload reads through the current root. In the other order
    // the test's own asset would be read again and its values would stay loaded for the next test.
    void TearDown() override {
        Engine::Resources::ResetRoot();
        SaveSettings::Reload();
        EngineTest::TearDown();
    }

    // An empty settingsJson writes no file, which gives the missing-asset case. mkdtemp fills in
    // the XXXXXX inside the string it is given, so the pattern has to be a mutable copy.
    void UseAssets(const std::string& settingsJson) {
        std::string pattern = (fs::temp_directory_path() / "zolto-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        assets_ = pattern;
        fs::create_directories(assets_ / "Resources" / "Settings");
        if (!settingsJson.empty()) {
            std::ofstream(assets_ / "Resources" / "Settings" / "SaveSettings.json") << settingsJson;
        }
        Engine::Resources::SetRoot(assets_);
    }

    fs::path assets_;
};

} // namespace

TEST_F(SaveSettingsTest, ShippedAssetCarriesTheBuiltInSalts) {
    const auto& settings = SaveSettings::Reload();
    EXPECT_EQ(settings.saveHashSalt, SaveSettings::DEFAULT_SAVE_HASH_SALT);
    EXPECT_EQ(settings.cryptographySalt, SaveSettings::DEFAULT_CRYPTOGRAPHY_SALT);
    // The lengths are pinned apart from the asset, because the comparisons above would still pass
    // if asset and constants were changed together.
    EXPECT_EQ(std::string(SaveSettings::DEFAULT_SAVE_HASH_SALT).size(), 17U);
    EXPECT_EQ(std::string(SaveSettings::DEFAULT_CRYPTOGRAPHY_SALT).size(), 11U);
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 0U);
}

TEST_F(SaveSettingsTest, AssetOverridesAndBadAssetsFallBackWithoutShowingTheSalt) {
    // A number where text is expected spoils that one member: cryptographySalt falls back while
    // the valid saveHashSalt is kept.
    UseAssets(R"({"saveHashSalt":"othersalt00000000","cryptographySalt":5})");
    const auto& settings = SaveSettings::Reload();
    EXPECT_EQ(settings.saveHashSalt, "othersalt00000000");
    EXPECT_EQ(settings.cryptographySalt, SaveSettings::DEFAULT_CRYPTOGRAPHY_SALT);

    UseAssets("");
    EXPECT_EQ(SaveSettings::Reload().saveHashSalt, SaveSettings::DEFAULT_SAVE_HASH_SALT);
    UseAssets("{not json");
    EXPECT_EQ(SaveSettings::Reload().saveHashSalt, SaveSettings::DEFAULT_SAVE_HASH_SALT);
    for (const auto& line : LoggedLines()) {
        EXPECT_EQ(line.text.find(SaveSettings::DEFAULT_SAVE_HASH_SALT), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("othersalt"), std::string::npos) << line.text;
    }
    // Three bad assets were loaded: a wrong type, a missing file and malformed text. Each must
    // leave at least one warning.
    EXPECT_GE(CountLogged(Engine::LogLevel::Warning), 3U);
}
