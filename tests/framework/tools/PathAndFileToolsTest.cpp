/*
 * Checks two small helpers for files: path rules that treat both drive paths and rooted paths as
 * complete, and a content hash given as Base64 text. The path tests are pure string checks, while
 * the hash test writes real files into a temporary folder and removes it at the end.
 */
#include "engine/core/Exceptions.h"
#include "framework/tools/FileTools.h"
#include "framework/tools/PathTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Quorvanel::Common;

TEST(PathToolsTest, DrivePathsAndAbsolutePathsAreFullyQualified) {
    struct Case {
        const char* path;
        bool qualified;
    };
    // A drive path needs a letter, a colon and then a slash or backslash. "C:data" lacks the
    // separator and "1:/x" lacks the letter, so both count as relative, as does an empty path.
    const Case cases[] = {
        {"C:/data", true},
        {"d:\\saves", true},
        {"/storage/saves", true},
        {"saves/file.json", false},
        {"C:data", false},
        {"1:/x", false},
        {"", false},
        {"./here", false},
    };
    for (const auto& [path, qualified] : cases) {
        EXPECT_EQ(PathTools::IsPathFullyQualified(path), qualified) << path;
    }
}

TEST(PathToolsTest, CombineKeepsFullyQualifiedPaths) {
    EXPECT_EQ(PathTools::Combine("/data", "SaveData/file.json"),
              std::filesystem::path("/data/SaveData/file.json"));
    EXPECT_EQ(PathTools::Combine("/data", "/elsewhere/file.json"),
              std::filesystem::path("/elsewhere/file.json"));
    // On a POSIX system the standard path type sees "C:/x.json" as relative and would append it to
    // "/data", so Combine has to apply its own rule for drive paths.
    EXPECT_EQ(PathTools::Combine("/data", "C:/x.json"), std::filesystem::path("C:/x.json"));
}

TEST(FileToolsTest, HashIsTheBase64OfTheSha256) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("zolto-filetools-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the file is hashed.
    std::ofstream(folder / "abc.txt", std::ios::binary) << "abc";
    std::ofstream(folder / "empty.txt", std::ios::binary);

    // A SHA-256 digest has 32 bytes, which Base64 writes as 44 characters including one "=" of
    // padding. An empty file is valid input and has a digest of its own.
    EXPECT_EQ(FileTools::GetFileHash(folder / "abc.txt"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(FileTools::GetFileHash(folder / "empty.txt"), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_THROW(FileTools::GetFileHash(folder / "missing.txt"), Engine::IOException);
    // A folder exists but has no content to read, so it must fail like a missing file instead of
    // giving the hash of nothing.
    EXPECT_THROW(FileTools::GetFileHash(folder), Engine::IOException);
    std::filesystem::remove_all(folder);
}
