/*
 * Exercises a per-type slot that answers with either an installed object or a fallback, together
 * with a registry that reports the state of slots by name. The fixture resets the services around
 * each test and gathers console lines in a vector, so a test can count what was logged as well as
 * look at the answer. Slots are reached through static functions, so without those resets a fill
 * or a declared reason would carry over into the next test.
 */
#include "framework/tools/Slot.h"

#include "engine/core/Console.h"
#include "engine/core/ServiceResets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Quorvanel::Common::Slot;
using Quorvanel::Common::SlotRegistry;
using Quorvanel::Common::SlotState;

namespace {

// A seam whose fallback is the seam type itself.
class Greeting {
public:
    static constexpr const char* SLOT_NAME = "Greeting";
    static constexpr const char* INSTALLED_BY = "GreetingManifest";
    virtual ~Greeting() = default;
    virtual std::string Text() { return "off"; }
};

class LoudGreeting final : public Greeting {
public:
    std::string Text() override { return "hello"; }
};

// A seam that is an interface, with a separate silent fallback.
class Counter {
public:
    static constexpr const char* SLOT_NAME = "Counter";
    static constexpr const char* INSTALLED_BY = "CounterManifest";
    virtual ~Counter() = default;
    virtual int Count() = 0;
    // Only declared here: the fallback derives from Counter, which has to be a complete type
    // before it can serve as a base.
    class Fallback;
};

class Counter::Fallback final : public Counter {
public:
    int Count() override { return 0; }
};

// Gives back a copy, so the result outlives the local list. A name the registry does not list
// yields a default SlotState instead of a failure.
SlotState StateOf(const std::string& name) {
    const auto all = SlotRegistry::All();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const SlotState& s) { return s.name == name; });
    return found != all.end() ? *found : SlotState{};
}

// A name that is not listed also gives false, so a false answer alone does not prove that the seam
// is registered.
bool IsUnsettled(const std::string& name) {
    const auto unsettled = SlotRegistry::Unsettled();
    return std::any_of(unsettled.begin(), unsettled.end(),
                       [&](const SlotState& s) { return s.name == name; });
}

class SlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ServiceResets::ResetAll();
        Engine::Console::SetEchoToStandardStreams(false);
        // The callback captures this fixture, so it has to be removed in TearDown. It is added
        // after the reset, which keeps anything the reset logs out of the counts.
        listener = Engine::Console::AddListener(
            [this](Engine::LogLevel, const std::string& text) { console.push_back(text); });
    }
    void TearDown() override {
        Engine::Console::RemoveListener(listener);
        Engine::Console::SetEchoToStandardStreams(true);
        Engine::ServiceResets::ResetAll();
    }

    // Counts lines of any log level that contain the text; two matches within one line count once.
    int WarningsNaming(const std::string& text) const {
        return static_cast<int>(std::count_if(console.begin(), console.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::vector<std::string> console;
    Engine::Console::ListenerId listener = 0;
};

TEST_F(SlotTest, AnUnfilledSeamAnswersItsFallbackAndNamesItsInstallerOnce) {
    EXPECT_EQ(Slot<Greeting>::Get().Text(), "off");
    EXPECT_EQ(Slot<Greeting>::Get().Text(), "off");

    // Get was called twice but one line is expected, so the second use of an unfilled seam must
    // stay quiet. This check and the next may match the same line.
    EXPECT_EQ(WarningsNaming("GreetingManifest"), 1);
    EXPECT_EQ(WarningsNaming("The seam Greeting is used but neither filled nor declared off"), 1);
    EXPECT_TRUE(IsUnsettled("Greeting"));
}

TEST_F(SlotTest, AFilledSeamAnswersTheInstalledObjectUntilEmptied) {
    Slot<Greeting>::Fill(std::make_shared<LoudGreeting>());

    EXPECT_EQ(Slot<Greeting>::Get().Text(), "hello");
    EXPECT_TRUE(StateOf("Greeting").filled);
    EXPECT_FALSE(IsUnsettled("Greeting"));
    EXPECT_EQ(WarningsNaming("GreetingManifest"), 0);

    // Filling with null empties the slot: the fallback answers again and the seam goes back to
    // being unsettled.
    Slot<Greeting>::Fill(nullptr);
    EXPECT_EQ(Slot<Greeting>::Get().Text(), "off");
    EXPECT_TRUE(IsUnsettled("Greeting"));
}

TEST_F(SlotTest, ASeamDeclaredOffAnswersItsFallbackSilentlyAndKeepsTheReason) {
    Slot<Counter>::DeclareOff("no counting on a desktop");

    EXPECT_EQ(Slot<Counter>::Get().Count(), 0);
    EXPECT_EQ(WarningsNaming("CounterManifest"), 0);
    EXPECT_EQ(StateOf("Counter").offReason.value_or(""), "no counting on a desktop");
    EXPECT_FALSE(IsUnsettled("Counter"));
}

TEST_F(SlotTest, TheTestResetsEmptyTheSeamAndForgetItsDecision) {
    Slot<Greeting>::Fill(std::make_shared<LoudGreeting>());
    Slot<Counter>::DeclareOff("off");

    Engine::ServiceResets::ResetAll();

    EXPECT_FALSE(Slot<Greeting>::IsFilled());
    EXPECT_TRUE(IsUnsettled("Greeting"));
    EXPECT_TRUE(IsUnsettled("Counter"));
}

TEST_F(SlotTest, AHeldSeamOutlivesItsReplacement) {
    Slot<Greeting>::Fill(std::make_shared<LoudGreeting>());
    // The local pointer shares ownership, so emptying the slot drops only the slot's share and the
    // installed object still answers below.
    const std::shared_ptr<Greeting> held = Slot<Greeting>::Shared();

    Slot<Greeting>::Fill(nullptr);

    EXPECT_EQ(held->Text(), "hello");
}

} // namespace
