/*
 * Checks the order in which the data and asset folders are chosen: an environment variable of the
 * game's own comes first, then the platform's usual places or the executable's surroundings.
 * ScopedEnv limits each setting to a block.
 */
#include "platform/Folders.h"

#include "tests/support/TemporaryDataFolder.h"

using ZoltoTest::ScopedEnv;
using ZoltoTest::TemporaryDataFolder;

#include <gtest/gtest.h>

using Platform::Folders;

TEST(FoldersTest, DataDirOverrideWinsAndIsCreated) {
    TemporaryDataFolder temporary;
    const auto nested = temporary.Path() / "a" / "b";
    ScopedEnv dataDir("ZOLTO_DATA_DIR", nested.c_str());
    // Neither "a" nor "b" exists yet, so the parent folders have to be created too.
    EXPECT_EQ(Folders::PersistentData(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(FoldersTest, DefaultFollowsXdgDataHomeThenHome) {
    TemporaryDataFolder temporary;
    // The override wins over the other two, so it must be out of the way first.
    ScopedEnv noOverride("ZOLTO_DATA_DIR", nullptr);
    {
        ScopedEnv xdg("XDG_DATA_HOME", (temporary.Path() / "xdg").c_str());
        EXPECT_EQ(Folders::PersistentData(), temporary.Path() / "xdg" / "zolto");
    }
    ScopedEnv emptyXdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", (temporary.Path() / "home").c_str());
    EXPECT_EQ(Folders::PersistentData(), temporary.Path() / "home" / ".local" / "share" / "zolto");
}

TEST(FoldersTest, AssetsFromEnvironmentElseBesideTheExecutable) {
    {
        ScopedEnv assets("ZOLTO_ASSETS_DIR", "/somewhere/assets");
        EXPECT_EQ(Folders::BuiltInAssets(), "/somewhere/assets");
        EXPECT_EQ(Folders::StreamingAssets(), "/somewhere/assets/StreamingAssets");
    }
    ScopedEnv noAssets("ZOLTO_ASSETS_DIR", nullptr);
    // Paths compare part by part, so a leftover ".." would make equal places differ.
    const auto expected = (Folders::ExecutableDirectory().parent_path() / "assets").lexically_normal();
    EXPECT_EQ(Folders::BuiltInAssets(), expected);
}
