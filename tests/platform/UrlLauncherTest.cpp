/*
 * Checks which links may be opened and how an accepted one reaches the desktop's launcher program.
 * The fixture swaps the opener for one that records links, so the first test can compare the
 * returned answer with the recorded calls. The second test puts its own xdg-open script first on
 * PATH and reads back, through a FIFO, the arguments that script was given.
 */
#include "platform/UrlLauncher.h"

#include "tests/support/TemporaryDataFolder.h"

using ZoltoTest::ScopedEnv;
using ZoltoTest::TemporaryDataFolder;

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

using Platform::UrlLauncher;

class UrlLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlLauncher::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener captures this fixture, so it is replaced before the fixture is destroyed.
    void TearDown() override { UrlLauncher::SetOpener({}); }

    std::vector<std::string> opened;
};

TEST_F(UrlLauncherTest, OnlyWebAndMailLinksReachTheOpener) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/page?id=1", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org?subject=Hello there", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.org", false},
        {"https:", false},
        {"", false},
        {"https://example.org/\nsecond line", false},
        {"market://details?id=com.quorvanel.zolto", false},
    };
    for (const auto& [url, allowed] : cases) {
        opened.clear();
        EXPECT_EQ(UrlLauncher::Open(url), allowed) << url;
        EXPECT_EQ(opened.size(), allowed ? 1u : 0u) << url;
    }
}

// The desktop launcher receives the link as one argument: shell syntax inside it stays text.
TEST(UrlLauncherDesktopTest, PassesTheLinkAsOneArgumentWithoutAShell) {
    TemporaryDataFolder folder;
    const auto fifo = folder.Path() / "received";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto script = folder.Path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << fifo.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", (folder.Path().string() + ":/usr/bin:/bin").c_str());

    // The read end is opened first and without blocking: the call returns although no writer
    // exists yet, and the script then finds a reader when it opens the FIFO.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string link = "https://example.org/?q=1;touch${IFS}pwned&x=$(id)";
    ASSERT_TRUE(UrlLauncher::Open(link));

    std::string received;
    char buffer[512];
    pollfd wait{reader, POLLIN, 0};
    // Each wait lasts at most ten seconds; a read of 0 means the script has closed its end and the
    // text is complete.
    while (::poll(&wait, 1, 10000) > 0) {
        const auto got = ::read(reader, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        received.append(buffer, static_cast<size_t>(got));
    }
    ::close(reader);
    // The script prints its argument count, a bar and its first argument, so a link split into
    // several arguments would not match.
    EXPECT_EQ(received, "1|" + link);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
}
