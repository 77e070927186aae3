/*
 * Prepares what the shop view tests share: a UI root on a phone-shaped screen, the registered
 * templates, a fake store and an analytics service that records its events. SetUp installs all
 * this but starts no purchases. A test then gives a catalogue to the loader through Catalogue,
 * starts the purchase service with StartStore and builds its view under Root. Afterwards it reads
 * the store and the recorded events through the two shared members.
 */
#pragma once

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/ShopView.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/store/FakeStore.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Quorvanel::Zolto::Testing {

// The shop's neighbours with a phone-sized UI root and a scriptable store; Catalogue() parses a shop
// catalogue and StartStore() starts the purchase service on it.
class ShopViewsFixture : public ShopTestFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        ShopTestFixture::SetUp();
        // The screen size and the templates come before UIManager::Initialize, so that the UI root
        // is created with them in place.
        Engine::Screen::SetSize(540, 960);
        Engine::Testing::TestTemplates::Register({&Common::UITemplates::RegisterDefaults,
                                                  &ShopView::RegisterTemplate, &ShopPopup::RegisterTemplate});
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        // The fake store becomes the current one here, well before StartStore, so that the
        // purchase service starts on it. What a test changes on the member reaches the service, as
        // both hold the same object.
        Platform::IStore::SetCurrent(store);
        Platform::AnalyticsService::SetCurrent(analytics);
        RunToCompletion(IAPLoader::Instance().Initialize());
    }
    void TearDown() override {
        // The service is global, so it is cleared before the next test installs its own recorder.
        Platform::AnalyticsService::SetCurrent(nullptr);
        ShopTestFixture::TearDown();
    }
    // The named parameter of every event of that name, as text, in order.
    std::vector<std::string> EventParameter(const std::string& eventName,
                                            const std::string& parameter) const {
        std::vector<std::string> values;
        for (const auto& event : analytics->events) {
            if (event.name != eventName)
                continue;
            // Values have several types and are all formatted to text, so a number 2 is compared
            // as "2". An event without the parameter adds nothing, which can make the result
            // shorter than the number of events.
            for (const auto& [name, value] : event.parameters)
                if (name == parameter)
                    values.push_back(std::visit([](const auto& v) { return fmt::format("{}", v); }, value));
        }
        return values;
    }
    // The text is parsed directly by the loader, as the content of a config. Call this before
    // StartStore, which starts the purchase service on the catalogue.
    static void Catalogue(const std::string& content) {
        IAPLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"shop", "https://cdn.example/s.json", content});
    }
    void StartStore() {
        RunToCompletion(IAPManager::Instance().Initialize());
        AdvanceFrames(2);
    }
    // The catalogue entry with this id (a default entry when there is none).
    static IAPConfig Entry(const std::string& id) {
        for (const auto& entry : IAPLoader::Instance().ShopConfig())
            if (entry.Id == id)
                return entry;
        // The failure is recorded but does not stop the test, because a function that returns a
        // value cannot use a fatal assertion. The caller goes on with the default entry.
        ADD_FAILURE() << "no catalogue entry " << id;
        return {};
    }
    static Engine::SceneObject* Root() { return &Common::UIManager::Root()->Owner(); }

    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
    std::shared_ptr<Engine::Testing::FakeStore> store = std::make_shared<Engine::Testing::FakeStore>();
};

} // namespace Quorvanel::Zolto::Testing
