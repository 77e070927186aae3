/*
 * Checks two stores with the same getters and setters but different rules. The in-memory one
 * remembers the type a value was set with and can dump and restore its contents. The preferences
 * one passes values on to the shared preferences, turns booleans into integers, and throws when
 * asked to dump or restore.
 */
#include "SaveTestSupport.h"
#include "engine/core/Exceptions.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/PreferencesSaveSystem.h"
#include "platform/Preferences.h"

using namespace Quorvanel::Common;
using SaveTests::SaveFolderTest;

TEST(InMemorySaveSystemTest, OneKeySpaceForEveryType) {
    InMemorySaveSystem store;
    store.SetString("x", "text");
    // The number replaces the text under "x", so reading it as a string fails in the cast instead
    // of giving the default.
    store.SetInt("x", 3);
    EXPECT_EQ(store.GetInt("x", 0), 3);
    EXPECT_THROW(store.GetString("x", ""), std::bad_any_cast);
    EXPECT_TRUE(store.Has<int>("x"));
    EXPECT_TRUE(store.Delete("x"));
    EXPECT_FALSE(store.Has<int>("x"));
    // Starts at 9 to show that a failed try overwrites the output with zero.
    std::int32_t value = 9;
    EXPECT_FALSE(store.TryGetInt("x", value));
    EXPECT_EQ(value, 0);
    store.Restore({{"a", true}});
    EXPECT_TRUE(store.GetBool("a", false));
    EXPECT_EQ(store.Dump().size(), 1U);
    store.DeleteAll();
    EXPECT_TRUE(store.Dump().empty());
}

using PreferencesSaveSystemTest = SaveFolderTest;

TEST_F(PreferencesSaveSystemTest, ForwardsToThePreferencesStoreWithBooleansAsIntegers) {
    PreferencesSaveSystem store;
    store.SetBool("flag", true);
    store.SetFloat("volume", 0.5F);
    store.SetString("name", "Ann");
    EXPECT_EQ(Platform::Preferences::Shared().GetInt("flag", -1), 1);
    Platform::Preferences::Shared().SetInt("count", 7);
    // 7 reads as true, so a stored integer need not be 1.
    EXPECT_TRUE(store.GetBool("count", false));
    bool flag = false;
    EXPECT_TRUE(store.TryGetBool("flag", flag));
    EXPECT_TRUE(flag);
    std::string text = "x";
    EXPECT_FALSE(store.TryGetString("missing", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(store.GetFloat("volume", 0), 0.5F);
    // The key holds text and is still found: the type argument does not narrow the lookup here.
    EXPECT_TRUE(store.Has<int>("name"));
    EXPECT_TRUE(store.Delete("name"));
    EXPECT_FALSE(store.Has<int>("name"));
    EXPECT_NO_THROW(store.Save());
    store.Load();
    EXPECT_EQ(CountLines(Engine::LogLevel::Warning, "Load is not needed"), 1);
    EXPECT_THROW(store.Dump(), Engine::NotImplementedException);
    EXPECT_THROW(store.Restore({}), Engine::NotImplementedException);
    store.DeleteAll();
    EXPECT_FALSE(store.Has<int>("flag"));
}
