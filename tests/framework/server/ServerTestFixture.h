/*
 * Gives each server test a reset application, reset services and a console that writes to a list
 * instead of the standard streams. The listener appends every line to that list, which LogLines
 * filters by level and Logged searches for a fragment. Await joins the frame loop to the HTTP
 * layer by pumping until a task completes, then returns its result.
 */
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/Task.h"
#include "framework/server/Request.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace ZoltoTest {

// A fresh frame loop, a fresh HTTP layer, a local server and the captured log lines.
class ServerTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTests();
        Engine::ServiceResets::ResetAll();
        Engine::Console::SetEchoToStandardStreams(false);
        listener_ = Engine::Console::AddListener([this](Engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(logMutex_);
            logs_.emplace_back(level, text);
        });
    }

    void TearDown() override {
        // Services are reset while the listener is still attached, so lines they log on the way
        // out are still captured. The listener captures this and must be removed before the
        // fixture is destroyed.
        Engine::ServiceResets::ResetAll();
        Engine::Console::RemoveListener(listener_);
        Engine::Console::SetEchoToStandardStreams(true);
        Engine::Application::ResetForTests();
    }

    template <class T>
    T Await(const Engine::Task<T>& task) {
        // An ASSERT macro returns without a value and would not compile in a function returning T,
        // hence EXPECT.
        EXPECT_TRUE(PumpHttpUntil([&] { return task.IsCompleted(); })) << "the task did not finish";
        return task.Result();
    }

    std::vector<std::string> LogLines(Engine::LogLevel level) {
        std::lock_guard lock(logMutex_);
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : logs_) {
            if (lineLevel == level)
                lines.push_back(text);
        }
        return lines;
    }

    bool Logged(Engine::LogLevel level, const std::string& part) {
        // LogLines takes the lock and returns a copy. Logged must not hold logMutex_ itself,
        // because a std::mutex cannot be locked twice by one thread.
        for (const auto& line : LogLines(level)) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    void ClearLogs() {
        std::lock_guard lock(logMutex_);
        logs_.clear();
    }

    TemporaryDataFolder dataFolder;
    LocalHttpServer server;

private:
    Engine::Console::ListenerId listener_ = 0;
    std::mutex logMutex_;
    std::vector<std::pair<Engine::LogLevel, std::string>> logs_;
};

} // namespace ZoltoTest
