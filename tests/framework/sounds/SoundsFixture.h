/*
 * Builds a throwaway assets folder for sound tests and points the engine's resources at it, with
 * saves kept in memory. Tests write clips and sound assets as files with WriteClip and WriteSound,
 * then load them by resource path as the game would. Reports from the sound analytics are
 * collected in two lists, and Recorder exposes what the silent audio backend was asked to play.
 */
#pragma once

#include "engine/audio/Audio.h"
#include "engine/resources/Resources.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/sounds/SoundsAnalytics.h"
#include "framework/sounds/SoundsManager.h"
#include "tests/support/audio/WaveFile.h"
#include "tests/support/engine/EngineTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Quorvanel::Common::Testing {

// A private assets root holding the test's own sound assets and clips, a fresh audio engine and
// save store, and the analytics reports of the sound code.
class SoundsFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _root =
            std::filesystem::temp_directory_path() /
            ("zolto_sounds_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left behind, since the folder name depends only on
        // the test name and is the same each time.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Resources" / "Sounds" / "Clips");
        Engine::Resources::SetRoot(_root);
        // Done here and again in TearDown, so a manager template registered by one test does not
        // reach another.
        Engine::Resources::UnregisterTemplate(SoundsManager::TEMPLATE_PATH);
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        SoundsAnalytics::InstallSettingReporter([this](const std::string& name, const std::string& value) {
            settings.emplace_back(name, value);
        });
        SoundsAnalytics::InstallInteractionReporter(
            [this](const std::string& name) { interactions.push_back(name); });
    }

    void TearDown() override {
        EngineTest::TearDown();
        Engine::Resources::UnregisterTemplate(SoundsManager::TEMPLATE_PATH);
        // The error_code overload does not throw, so a file that cannot be deleted does not fail
        // the test.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    // A silent 16-bit mono WAV clip of the given length under Sounds/Clips.
    void WriteClip(const std::string& name, double seconds) {
        // At 8000 samples per second, 0.5 s gives 4000 samples, all zero because the vector
        // value-initializes them.
        Engine::Testing::WriteWave(_root / "Resources" / "Sounds" / "Clips" / (name + ".wav"), 8000,
                                   std::vector<int16_t>(static_cast<size_t>(seconds * 8000)));
    }

    // A sound asset Sounds/<name> over the clip of the same name.
    void WriteSound(const std::string& name, double seconds, nlohmann::json settings) {
        WriteClip(name, seconds);
        // Overwrites any clip the caller passed. The path leaves out the Resources folder and the
        // extension. The settings came by value, so the caller's copy is unchanged.
        settings["clip"] = "Sounds/Clips/" + name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(_root / "Resources" / "Sounds" / (name + ".json"))
            << nlohmann::json{{"_settings", settings}}.dump();
    }

    std::shared_ptr<const Sound> LoadSound(const std::string& name) {
        return Engine::Resources::Load<Sound>("Sounds/" + name);
    }

    Engine::SilentAudioBackend& Recorder() { return *Engine::Audio::Recorder(); }

    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> interactions;

private:
    std::filesystem::path _root;
};

} // namespace Quorvanel::Common::Testing
