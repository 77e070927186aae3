#pragma once

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/store/FakeStore.h"
#include "tests/support/ui/UITestDriver.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto::Testing {

// The shop's neighbours with a phone-sized UI root and a scriptable store; Catalogue() parses a shop
// catalogue and StartStore() starts the purchase service on it.
class ShopViewsFixture : public ShopTestFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        ShopTestFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        Platform::IStore::SetCurrent(store);
        RunToCompletion(IAPLoader::Instance().Initialize());
    }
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
        ADD_FAILURE() << "no catalogue entry " << id;
        return {};
    }
    static Engine::SceneObject* Root() { return &Common::UIManager::Root()->Owner(); }

    std::shared_ptr<Engine::Testing::FakeStore> store = std::make_shared<Engine::Testing::FakeStore>();
};

} // namespace Quorvanel::Zolto::Testing
