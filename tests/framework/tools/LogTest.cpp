/*
 * Follows log lines from the Log calls to their two destinations, the engine console and the
 * current crash reporter. The fixture listens to the console and installs a recording reporter, so
 * each test can compare complete, ordered lists of what arrived at either side. Batch mode and the
 * tester flag given to Log::Initialize change which side receives what, while exceptions are a
 * level of their own that reaches only the console. All of this is process-wide state, so it is
 * set up before and undone after every test.
 */
#include "framework/tools/Log.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "platform/CrashReporter.h"
#include "platform/RecordingCrashReporter.h"

#include <gtest/gtest.h>

using Quorvanel::Common::Log;

namespace {

// The defaulted equality lets a test compare a whole vector of lines at once, so missing, extra or
// reordered lines fail too.
struct ConsoleLine {
    Engine::LogLevel level;
    std::string text;
    bool operator==(const ConsoleLine&) const = default;
};

} // namespace

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTests();
        Engine::Console::SetEchoToStandardStreams(false);
        // The listener writes into this fixture's vector through the captured this, so it must not
        // stay registered longer than the fixture lives.
        listener = Engine::Console::AddListener([this](Engine::LogLevel level, const std::string& text) {
            console.push_back({level, text});
        });
        Platform::CrashReporter::SetCurrent(reporter);
    }
    void TearDown() override {
        // Removing the listener comes first, so nothing that the later resets might log is added
        // to the recorded lines.
        Engine::Console::RemoveListener(listener);
        Engine::Console::SetEchoToStandardStreams(true);
        // Without this the reporter of a finished test would stay current and collect the lines of
        // the next one.
        Platform::CrashReporter::SetCurrent(nullptr);
        Engine::ServiceResets::ResetAll();
        Engine::Application::ResetForTests();
    }

    std::vector<ConsoleLine> console;
    std::shared_ptr<Platform::RecordingCrashReporter> reporter =
        std::make_shared<Platform::RecordingCrashReporter>();
    Engine::Console::ListenerId listener = 0;
};

// The tag is what follows the last slash or backslash, cut at its last dot.
// "/a/b.c/Archive.tar.gz" therefore gives "Archive.tar": the dot in the folder name has no effect
// and only ".gz" goes. A name without a dot stays whole, and an empty message still leaves the
// space after the bracket.
TEST(LogFormatTest, NamesTheSourceFileWithoutFolderOrExtension) {
    struct Case {
        const char* path;
        const char* message;
        const char* line;
    };
    const Case cases[] = {
        {"/src/game/RateUs.cs", "Shown", "[RateUs] Shown"},
        {"C:\\work\\Saves\\SaveManager.cpp", "Saved", "[SaveManager] Saved"},
        {"Plain", "text", "[Plain] text"},
        {"/a/b.c/Archive.tar.gz", "x", "[Archive.tar] x"},
        {"/a/Empty.cpp", "", "[Empty] "},
    };
    for (const auto& [path, message, line] : cases) {
        EXPECT_EQ(Log::FormatMessage(message, path), line) << path;
    }
}

TEST_F(LogTest, LevelsReachTheConsoleAndTheCrashReporterWithTheCallersFileName) {
    // The expected tag is the name of the source file that makes the call, so renaming this test
    // file would change every "[LogTest]" below. A literal, a std::string and an int are all
    // accepted as messages.
    Log::Info("Shown");
    Log::Warning(std::string("careful"));
    Log::Error(42);
    EXPECT_EQ(console, (std::vector<ConsoleLine>{{Engine::LogLevel::Info, "[LogTest] Shown"},
                                                 {Engine::LogLevel::Warning, "[LogTest] careful"},
                                                 {Engine::LogLevel::Error, "[LogTest] 42"}}));
    EXPECT_EQ(reporter->Lines(),
              (std::vector<std::string>{"[LogTest] Shown", "[LogTest] careful", "[LogTest] 42"}));
}

TEST_F(LogTest, AContextObjectLeavesTheLineUnchanged) {
    // Both a scene object and a component can be passed as context, and neither adds anything to
    // the text. The exception line also shows that exceptions carry no file tag.
    auto* object = Engine::SceneObject::Create("Popup");
    auto* component = object->AddComponent<Engine::Component>();
    Log::Info("opened", object);
    Log::Warning("slow", component);
    Log::Exception(std::runtime_error("broken"), component);
    EXPECT_EQ(console, (std::vector<ConsoleLine>{{Engine::LogLevel::Info, "[LogTest] opened"},
                                                 {Engine::LogLevel::Warning, "[LogTest] slow"},
                                                 {Engine::LogLevel::Exception, "broken"}}));
}

TEST_F(LogTest, BatchModeKeepsLinesOutOfTheCrashReporter) {
    // Batch mode cuts off only the reporter; the same line still arrives at the console.
    Engine::Application::Instance().SetBatchMode(true);
    Log::Info("headless");
    EXPECT_EQ(console.size(), 1u);
    EXPECT_TRUE(reporter->Lines().empty());
}

TEST_F(LogTest, ExceptionsGoToTheConsoleOnlyWithTheirInnerFailures) {
    const auto inner = std::make_exception_ptr(std::runtime_error("disk full"));
    // Each inner failure is appended on its own line after " ---> ". One inner exception gives one
    // such line, while an aggregate lists all of its members in the order in which they were
    // given.
    Log::Exception(Engine::IOException("Saving failed", inner));
    Log::Exception(std::make_exception_ptr(Engine::AggregateException(
        {std::make_exception_ptr(Engine::ArgumentException("first")), inner}, "Two failed")));
    // A plain text can be logged at the exception level as well, and it is written without a tag.
    Log::Exception("plain failure text");
    EXPECT_EQ(console, (std::vector<ConsoleLine>{
                           {Engine::LogLevel::Exception, "Saving failed\n ---> disk full"},
                           {Engine::LogLevel::Exception, "Two failed\n ---> first\n ---> disk full"},
                           {Engine::LogLevel::Exception, "plain failure text"}}));
    EXPECT_TRUE(reporter->Lines().empty());
}

TEST_F(LogTest, PlayersWhoAreNotTestersSeeOnlyFailuresButTheReporterGetsEverything) {
    // For players who aren't testers the filter sits on the console itself, so lines written
    // straight to it are dropped as well, and only the exception level gets through.
    Log::Initialize(false);
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    Log::Exception(std::runtime_error("boom"));
    Engine::Console::LogWarning("written to the console directly");
    Engine::Console::LogError("also direct");
    Engine::Console::LogException("direct failure");
    EXPECT_EQ(console, (std::vector<ConsoleLine>{{Engine::LogLevel::Exception, "boom"},
                                                 {Engine::LogLevel::Exception, "direct failure"}}));
    // The reporter still receives the three tagged lines although the console hid them. It gets
    // neither the exceptions nor what was written directly to the console.
    EXPECT_EQ(reporter->Lines(), (std::vector<std::string>{"[LogTest] i", "[LogTest] w", "[LogTest] e"}));
    EXPECT_EQ(Engine::Tweens::LogLevel(), Engine::TweenLogLevel::ErrorsOnly);
}

TEST_F(LogTest, TestersKeepEveryLevelOnTheConsole) {
    // For testers nothing is filtered, and the tween library keeps its default log level instead
    // of being limited to errors.
    Log::Initialize(true);
    Log::Info("i");
    Log::Error("e");
    EXPECT_EQ(console.size(), 2u);
    EXPECT_EQ(Engine::Tweens::LogLevel(), Engine::TweenLogLevel::Default);
}

TEST_F(LogTest, AFailingSinkNeverEscapesTheLogger) {
    // This second listener throws on every line. Log has to swallow that at the exception level
    // too, or a broken sink could interrupt the code that only wanted to log.
    const auto throwing = Engine::Console::AddListener(
        [](Engine::LogLevel, const std::string&) { throw std::runtime_error("sink broke"); });
    EXPECT_NO_THROW(Log::Info("still fine"));
    EXPECT_NO_THROW(Log::Exception(std::runtime_error("x")));
    // TearDown knows only the fixture's own listener, so this one has to be removed here.
    Engine::Console::RemoveListener(throwing);
}
