/*
 * Checks key derivation and encrypted file reading and writing in CryptographyTools, using real
 * files in a temporary folder per test. A file holds an initialisation vector followed by whole
 * AES blocks, and reading returns the text with a line break at its end. The salt is static and
 * enters the key, so SetUp restores the default before each test; a file can be read back only
 * with the same key and salt.
 */
#include "framework/crypto/CryptographyTools.h"

#include "framework/crypto/CryptographicException.h"
#include "framework/saves/SaveSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Quorvanel::Common;
namespace fs = std::filesystem;

namespace {

class CryptographyToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zolto-crypto-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer itself, so the string must be
        // writable and is copied to folder_ only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        CryptographyTools::SetSalt(SaveSettings::DEFAULT_CRYPTOGRAPHY_SALT);
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, so a failed
        // cleanup does not fail the test.
        fs::remove_all(folder_, ignored);
    }

    static std::string Bytes(const fs::path& path) {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

std::string Hex(const CryptographyTools::KeyBytes& bytes) {
    std::string hex;
    for (const auto byte : bytes) {
        constexpr char kDigits[] = "0123456789abcdef";
        // High four bits first, so the byte 0x36 becomes "36".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

} // namespace

TEST_F(CryptographyToolsTest, KeyIsTheSha256OfTheKeyAndTheSalt) {
    // A fixed digest pins the derivation, including how key and salt are combined. A change here
    // would make files written earlier unreadable.
    EXPECT_EQ(Hex(CryptographyTools::KeyToByte("player-key")),
              "3621da0e5b702be318760207ee424eb1e34943415bb9562da24109c1daf4b7e0");
}

TEST_F(CryptographyToolsTest, ReadGivesTheContentWithOneLineBreak) {
    const auto file = folder_ / "secret.bin";
    // Writes the longer text first, so the next write must replace the whole file; leftover blocks
    // would break the size check.
    CryptographyTools::WriteFile("k", file,
                                 "a much longer text that fills several AES blocks of sixteen bytes");
    CryptographyTools::WriteFile("k", file, "short é");
    EXPECT_EQ(CryptographyTools::ReadFile("k", file), "short é\n");
    // Vector, then whole cipher blocks: "short é\n" is 9 bytes, padded to one block.
    EXPECT_EQ(Bytes(file).size(), CryptographyTools::IV_SIZE + 16);
    // Even empty text comes back as a single line break.
    CryptographyTools::WriteFile("k", file, "");
    EXPECT_EQ(CryptographyTools::ReadFile("k", file), "\n");
}

TEST_F(CryptographyToolsTest, EveryWriteUsesAFreshVector) {
    const auto a = folder_ / "a.bin";
    const auto b = folder_ / "b.bin";
    CryptographyTools::WriteFile("k", a, "same");
    CryptographyTools::WriteFile("k", b, "same");
    // Compares the leading vectors alone; the whole files would also differ if just the cipher
    // blocks did.
    EXPECT_NE(Bytes(a).substr(0, 16), Bytes(b).substr(0, 16));
    EXPECT_NE(Bytes(a), Bytes(b));
}

TEST_F(CryptographyToolsTest, UnreadableFilesFailClearly) {
    const auto file = folder_ / "secret.bin";
    // A missing file is an IOException, distinct from the CryptographicException for content that
    // cannot be decrypted.
    EXPECT_THROW(CryptographyTools::ReadFile("k", folder_ / "missing.bin"), Engine::IOException);

    // "content" written with the key "k" and the vector 00 01 ... 0f: a fixed file, because with a
    // fresh vector one wrong key in 256 decrypts to garbage that ends in valid padding.
    std::string fixture;
    for (char byte = 0; byte < 16; ++byte) {
        fixture += byte;
    }
    for (const unsigned byte : {0x61u, 0x79u, 0xaau, 0x47u, 0xdeu, 0xbfu, 0x5du, 0x38u, 0x5eu, 0xdbu, 0x0eu,
                                0x61u, 0x34u, 0xc8u, 0x88u, 0x90u}) {
        fixture += static_cast<char>(byte);
    }
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the read.
    std::ofstream(file, std::ios::binary) << fixture;
    // Proves the fixture is readable with the right key and salt, so the failures below come from
    // what each step changes.
    ASSERT_EQ(CryptographyTools::ReadFile("k", file), "content\n");
    CryptographyTools::SetSalt("othersalt00");
    EXPECT_THROW(CryptographyTools::ReadFile("k", file), CryptographicException);
    // Puts the salt back, so that the next failure is caused by the key alone.
    CryptographyTools::SetSalt(SaveSettings::DEFAULT_CRYPTOGRAPHY_SALT);
    EXPECT_THROW(CryptographyTools::ReadFile("other key", file), CryptographicException);

    std::string bytes = Bytes(file);
    // 32 - 3 = 29 bytes leave 13 after the vector, which is not a whole block.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 3);
    EXPECT_THROW(CryptographyTools::ReadFile("k", file), CryptographicException);

    // Ten bytes cannot even fill the 16-byte vector, which has its own message.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "0123456789";
    try {
        CryptographyTools::ReadFile("k", file);
        FAIL();
    } catch (const CryptographicException& error) {
        EXPECT_NE(std::string(error.what()).find("too short to hold an initialisation vector"),
                  std::string::npos);
    }
}
