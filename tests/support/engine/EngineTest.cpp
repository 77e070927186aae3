/*
 * Gives each test a clean engine and captures console lines through a listener, storing them under
 * a mutex that the query methods also take. Set-up and tear-down must run as a pair, because the
 * listener points back at the fixture.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/Random.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/WorkerThreads.h"

namespace Engine::Testing {

void EngineTest::SetUp() {
    Application::ResetForTests();
    ServiceResets::ResetAll();
    SeedRandom(DefaultSeed);
    // Emptied after the resets and before listening begins, so the test starts with no lines of
    // its own.
    logged_.clear();
    listener_ = Console::AddListener([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(loggedMutex_);
        logged_.push_back({level, text});
    });
}

void EngineTest::TearDown() {
    // The listener is still attached here, so lines logged by the resets are captured too.
    ServiceResets::ResetAll();
    Application::ResetForTests();
    Console::RemoveListener(listener_);
    listener_ = 0;
}

void EngineTest::SeedRandom(std::uint32_t seed) { Random::Seed(seed); }

void EngineTest::CompleteWorkers() {
    WorkerThreads::WaitForIdle();
    App().AdvanceFrames(1);
}

std::vector<LoggedLine> EngineTest::LoggedLines() const {
    std::lock_guard lock(loggedMutex_);
    return logged_;
}

std::size_t EngineTest::CountLogged(LogLevel level) const {
    std::lock_guard lock(loggedMutex_);
    std::size_t count = 0;
    for (const auto& line : logged_) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

bool EngineTest::Logged(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(loggedMutex_);
    for (const auto& line : logged_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Engine::Testing
