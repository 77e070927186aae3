/*
 * Checks that a remote configuration switch decides whether a toggle can be used, with one new
 * toggle for each key.
 */
#include "game/home/ActiveToggleIfRemoteConfigTrue.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {
namespace {

class ActiveToggleIfRemoteConfigTrueTest : public Engine::Testing::EngineTest {};

TEST_F(ActiveToggleIfRemoteConfigTrueTest, TheRemoteSwitchDecidesWhetherTheToggleCanBeUsed) {
    // The defaults must be in place before the first toggle is created. The values are strings, as
    // remote configuration holds them.
    RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{"shopEnabled", "true"}, {"newsEnabled", "false"}}));
    struct Case {
        std::string key;
        bool interactable;
    };
    // The empty key is asked as it is; the configuration cannot answer it, so the toggle stays locked.
    for (const Case& c : std::vector<Case>{{"shopEnabled", true}, {"newsEnabled", false}, {"", false}}) {
        auto* object = Engine::UIFactory::CreateObject("Toggle");
        auto* toggle = object->AddComponent<Engine::Toggle>();
        // The key is assigned after the component is added but before the first frame, so the
        // component has to read it no earlier than that frame.
        object->AddComponent<ActiveToggleIfRemoteConfigTrue>()->remoteConfigKey = c.key;
        AdvanceFrames(1);
        EXPECT_EQ(toggle->Interactable(), c.interactable) << "key \"" << c.key << "\"";
    }
    // The failed lookup is logged and must not escape, otherwise the loop would not have finished.
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "Key \"\" not found"));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
