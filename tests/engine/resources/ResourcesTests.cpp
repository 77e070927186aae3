/*
 * Tests loading assets from a temporary root folder, covering parsed settings, raw JSON, text,
 * whole folders, asynchronous loads and object templates. Each test writes its own files below the
 * root's Resources folder and then loads them by relative path without an extension. The fixture
 * points the global root at that folder and puts it back afterwards, so files must be written
 * through its helper between set-up and tear-down.
 */
#include "engine/resources/Resources.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct BotSettings {
    std::string displayName;
    int level = 0;
};

// The JSON library finds this by argument-dependent lookup, so it must stay in the namespace of
// BotSettings. A missing displayName throws, while a missing level becomes 0.
void from_json(const nlohmann::json& json, BotSettings& settings) {
    json.at("displayName").get_to(settings.displayName);
    settings.level = json.value("level", 0);
}

class ResourcesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and test name keep test processes running in parallel out of each other's
        // files.
        root = fs::temp_directory_path() / ("zolto-resources-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Resources");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the root stops pointing at the folder before the folder is
        // deleted.
        Resources::ResetRoot();
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / "Resources" / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the test loads it.
        std::ofstream(file) << text;
    }
    fs::path root;
};

TEST_F(ResourcesTest, SettingsAssetIsParsedOnceAndCached) {
    Write("Bots/Smart.json", R"({"displayName": "Smart", "level": 3})");
    const auto first = Resources::Load<BotSettings>("Bots/Smart");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->displayName, "Smart");
    EXPECT_EQ(first->level, 3);
    // Compares pointers, not contents: the second load must return the very same object.
    EXPECT_EQ(Resources::Load<BotSettings>("Bots/Smart"), first);
    EXPECT_EQ(Resources::Load<BotSettings>("Bots/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadJson("Bots/Smart")->at("level"), 3);
}

TEST_F(ResourcesTest, DamagedAssetsGiveAClearError) {
    Write("Broken.json", "{ not json");
    // Valid JSON without displayName, so the conversion fails rather than the parse; the error
    // still has to name the asset.
    Write("WrongShape.json", R"({"level": 1})");
    EXPECT_THROW(Resources::LoadJson("Broken"), FormatException);
    try {
        Resources::Load<BotSettings>("WrongShape");
        FAIL() << "expected a FormatException";
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("WrongShape"), std::string::npos);
    }
    // Paths that climb out of the root or are absolute are refused outright, not reported as
    // missing.
    EXPECT_THROW(Resources::LoadJson("../outside"), ArgumentException);
    EXPECT_THROW(Resources::LoadText("/etc/passwd"), ArgumentException);
}

TEST_F(ResourcesTest, TextAndFolderLoads) {
    Write("Terms.csv", "Key,English\n");
    Write("Urls/b.json", R"({"displayName": "B"})");
    Write("Urls/a.json", R"({"displayName": "A"})");
    Write("Urls/Nested/c.json", R"({"displayName": "C"})");
    Write("Urls/notes.txt", "ignored");
    EXPECT_EQ(Resources::LoadText("Terms"), "Key,English\n");
    EXPECT_FALSE(Resources::LoadText("Nothing").has_value());

    const auto all = Resources::LoadAllJson("Urls");
    // The nested file counts, the .txt file does not. Entries are ordered by path with capitals
    // before small letters, giving Urls/Nested/c, Urls/a, Urls/b.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].path, "Urls/Nested/c");
    EXPECT_EQ(all[1].name, "a");
    const auto typed = Resources::LoadAll<BotSettings>("Urls");
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[2]->displayName, "B");
    EXPECT_TRUE(Resources::LoadAllJson("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheMainThreadAtTheNextDrain) {
    Write("Bots/Smart.json", R"({"displayName": "Smart"})");
    auto task = Resources::LoadAsync<BotSettings>("Bots/Smart");
    // Even a small file is not ready at once; the result arrives with the first frame.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(RunToCompletion(task)->displayName, "Smart");
    EXPECT_EQ(App().FrameCount(), 1);
}

TEST_F(ResourcesTest, UnusedAssetsAreUnloaded) {
    Write("Bots/Smart.json", R"({"displayName": "Smart"})");
    // Only a weak pointer is kept, so after this statement no strong reference remains in the test
    // and the asset counts as unused.
    std::weak_ptr<const BotSettings> weak = Resources::Load<BotSettings>("Bots/Smart");
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(weak.expired());
}

TEST_F(ResourcesTest, TemplatesBuildUnderTheirParent) {
    Resources::RegisterTemplate("Popups/Confirm", [](SceneObject* parent) {
        auto* root = SceneObject::Create("Confirm", parent);
        SceneObject::Create("Button", root);
        return root;
    });
    auto* canvas = SceneObject::Create("Canvas");
    auto* popup = Resources::Instantiate("Popups/Confirm", canvas);
    EXPECT_EQ(popup->Parent(), canvas);
    EXPECT_NE(canvas->FindChild("Confirm/Button"), nullptr);
    EXPECT_TRUE(Resources::HasTemplate("Popups/Confirm"));
    // Unlike Load, which returns null for a missing asset, an unknown template throws.
    EXPECT_THROW(Resources::Instantiate("Popups/Unknown"), KeyNotFoundException);
    Resources::UnregisterTemplate("Popups/Confirm");
    EXPECT_FALSE(Resources::HasTemplate("Popups/Confirm"));
}

} // namespace
} // namespace Engine
