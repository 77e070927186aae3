/*
 * Tests loading of settings, JSON data and object templates by path, along with the messages given
 * when something is missing. Each test gets its own resource folder and a registered "Popups/Shop"
 * template whose builder counts its runs. Loading a component from a template uses a hidden
 * prototype, while creating an instance runs the builder again for a separate copy. Found assets
 * can be kept in a cache that outlives their registration, so the fixture clears that cache before
 * and after each test. Asynchronous calls need frames to pass and report failures through their
 * tasks.
 */
#include "framework/tools/ResourcesTools.h"

#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "framework/tools/ComponentTools.h"
#include "framework/tools/ResourcesManager.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

using namespace Quorvanel::Common;

namespace TestAssets {

struct PlainSettings {
    int value = 0;
};
// The JSON library finds this function through the namespace of its argument, so it has to stay in
// the same namespace as the type. A missing key gives 0 instead of an error.
void from_json(const nlohmann::json& json, PlainSettings& settings) {
    settings.value = json.value("value", 0);
}

// The CreateAssetMenu constant is what sets this type apart from PlainSettings: its text appears
// in the message about a missing asset, where a type without it gets a placeholder.
struct MenuSettings {
    static constexpr const char* CreateAssetMenu = "Zolto/Menu Settings";
    int value = 0;
};
void from_json(const nlohmann::json& json, MenuSettings& settings) {
    settings.value = json.value("value", 0);
}

struct Entry {
    std::string name;
};
// Unlike the settings above this is strict: a missing name or one that isn't text throws, which
// the test with damaged files relies on.
void from_json(const nlohmann::json& json, Entry& entry) { entry.name = json.at("name").get<std::string>(); }

class PopupView : public Engine::Component {
public:
    int size = 1;
    std::string title;
    void CopyFrom(const PopupView& source) {
        size = source.size;
        title = source.title;
    }
};

// No template here carries this component, so asking for it tests the case where the template
// exists but the component doesn't.
class OtherView : public Engine::Component {};

} // namespace TestAssets

using namespace TestAssets;

class ResourcesToolsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = std::filesystem::temp_directory_path() / ("zolto-resources-" + std::to_string(::getpid()));
        // WriteAsset doesn't create folders, so assets can only be written directly under
        // "Resources" or into "Configs".
        std::filesystem::create_directories(root / "Resources" / "Configs");
        Engine::Resources::SetRoot(root);
        ResourcesManagers::ClearCache();
        Engine::Resources::RegisterTemplate("Popups/Shop", [this](Engine::SceneObject* parent) {
            ++builds;
            auto* object = Engine::SceneObject::Create("Shop", parent);
            object->AddComponent<PopupView>()->title = "Shop";
            return object;
        });
    }
    void TearDown() override {
        Engine::Resources::UnregisterTemplate("Popups/Shop");
        // Most tests never register "Later", and some have already unregistered the shop
        // themselves, so unregistering an unknown path has to be harmless.
        Engine::Resources::UnregisterTemplate("Later");
        ResourcesManagers::ClearCache();
        Engine::Resources::ResetRoot();
        std::filesystem::remove_all(root);
        EngineTest::TearDown();
    }
    void WriteAsset(const std::string& relative, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the asset is complete before
        // the test loads it.
        std::ofstream(root / "Resources" / relative) << content;
    }
    // Root objects a user would see: the holders of prototypes are not among them.
    size_t VisibleRoots() const {
        size_t count = 0;
        for (auto* object : Engine::Scene::Instance().RootObjects()) {
            count += object->Name() == ObjectTemplate::PrototypesHolderName ? 0 : 1;
        }
        return count;
    }
    template <class Body>
    static std::string FailureText(Body&& body) {
        try {
            body();
        } catch (const std::exception& failure) {
            return failure.what();
        }
        return "no failure";
    }

    std::filesystem::path root;
    // Counts every run of the shop builder, for prototypes as well as for copies.
    int builds = 0;
};

TEST_F(ResourcesToolsTest, OmittedPathsBecomeTheTypesShortNameInMessages) {
    EXPECT_EQ(ShortTypeName<TestAssets::PlainSettings>(), "PlainSettings");
    // Without a path the type's short name serves as the path too, so it appears twice in the
    // message.
    EXPECT_EQ(FailureText([] { ResourcesTools::GetSOInstanceOrThrow<PlainSettings>(); }),
              ResourcesTools::MissingSettingsAssetMessage("PlainSettings", "<!> Menu not found <!>",
                                                          "PlainSettings"));
    EXPECT_EQ(
        FailureText([] { ResourcesTools::GetSOInstanceOrThrow<MenuSettings>("Configs/Menu"); }),
        ResourcesTools::MissingSettingsAssetMessage("MenuSettings", "Zolto/Menu Settings", "Configs/Menu"));
    EXPECT_EQ(FailureText([] { ResourcesTools::GetPrefabComponentOrThrow<PopupView>(); }),
              ResourcesTools::MissingTemplateMessage("PopupView"));
    EXPECT_NE(ResourcesTools::MissingTemplateMessage("X").find("Action:"), std::string::npos);

    WriteAsset("PlainSettings.json", R"({"value": 7})");
    // The same request failed above when the file did not exist yet, so a failed lookup must not
    // be remembered.
    EXPECT_EQ(ResourcesTools::GetSOInstanceOrThrow<PlainSettings>()->value, 7);
}

TEST_F(ResourcesToolsTest, ComponentsOfTemplatesAndNewInstances) {
    auto* prototypeView = ResourcesTools::GetPrefabComponentOrThrow<PopupView>("Popups/Shop");
    EXPECT_EQ(prototypeView->title, "Shop");
    // The prototype lives in the scene under an inactive holder, so it never shows up as a visible
    // object. The copy made below is a different object and is active.
    EXPECT_FALSE(prototypeView->Owner().ActiveInHierarchy());
    EXPECT_EQ(VisibleRoots(), 0u);

    auto* parent = Engine::SceneObject::Create("Canvas");
    auto* copy = ResourcesTools::CreateInstanceFromPrefabInParentOrThrow<PopupView>("Popups/Shop", parent);
    EXPECT_EQ(copy->Owner().Parent(), parent);
    EXPECT_NE(copy, prototypeView);
    EXPECT_TRUE(copy->Owner().ActiveInHierarchy());

    EXPECT_EQ(FailureText([] { ResourcesTools::GetPrefabComponentOrThrow<OtherView>("Popups/Shop"); }),
              ResourcesTools::MissingComponentMessage("Popups/Shop", "OtherView"));
}

TEST_F(ResourcesToolsTest, CreatingAnInstanceWithoutTheComponentBuildsNothingInTheScene) {
    // The component is looked for before anything is built into the scene, so the failure leaves
    // no stray object behind. The request that succeeds below shows that VisibleRoots would have
    // noticed one.
    EXPECT_THROW(ResourcesTools::CreateInstanceFromPrefabOrThrow<OtherView>("Popups/Shop"),
                 Engine::Exception);
    EXPECT_EQ(VisibleRoots(), 0u);
    ResourcesTools::CreateInstanceFromPrefabOrThrow<PopupView>("Popups/Shop");
    EXPECT_EQ(VisibleRoots(), 1u);
}

TEST_F(ResourcesToolsTest, OpeningATemplateAgainAndAgainKeepsOnePrototypeOfIt) {
    auto openAndClose = [] {
        auto* copy = ResourcesTools::CreateInstanceFromPrefabOrThrow<PopupView>("Popups/Shop");
        Engine::SceneObject::Destroy(&copy->Owner());
    };
    // The first opening also builds the prototype, which stays. The live count is therefore taken
    // only after it, once a frame has removed the closed copy.
    openAndClose();
    AdvanceFrames(1);
    const std::size_t level = Engine::Object::LiveCount();
    for (int opening = 0; opening < 5; ++opening) {
        openAndClose();
        ResourcesTools::GetPrefabComponentOrThrow<PopupView>("Popups/Shop");
        AdvanceFrames(1);
    }
    EXPECT_EQ(Engine::Object::LiveCount(), level);
    // One opening before the loop and five inside it make six copies, plus a single prototype. The
    // extra prototype requests in the loop add no builds.
    EXPECT_EQ(builds, 1 + 6) << "one prototype, then one build per copy";
}

TEST_F(ResourcesToolsTest, ATemplateRegisteredAnewGetsAFreshPrototypeAndTheOldOneGoes) {
    EXPECT_EQ(ResourcesTools::GetPrefabComponentOrThrow<PopupView>("Popups/Shop")->title, "Shop");
    Engine::Resources::RegisterTemplate("Popups/Shop", [](Engine::SceneObject* parent) {
        auto* object = Engine::SceneObject::Create("Shop", parent);
        object->AddComponent<PopupView>()->title = "New shop";
        return object;
    });
    AdvanceFrames(1);
    // At this point the old prototype still counts. The next request builds the new one and
    // discards the old, so after a frame the number of live objects is the same again.
    const std::size_t level = Engine::Object::LiveCount();
    EXPECT_EQ(ResourcesTools::GetPrefabComponentOrThrow<PopupView>("Popups/Shop")->title, "New shop");
    AdvanceFrames(1);
    EXPECT_EQ(Engine::Object::LiveCount(), level) << "the first builder's prototype was destroyed";
    Engine::Resources::UnregisterTemplate("Popups/Shop");
    // Unregistering removes only the builder. The prototype already built from it stays available
    // for the path.
    EXPECT_EQ(ObjectTemplate("Popups/Shop").GetComponent<PopupView>()->title, "New shop")
        << "an unregistered path keeps what its template carried";
}

TEST_F(ResourcesToolsTest, PreloadedTemplatesServeLaterRequestsWhichNeverFillTheCache) {
    Engine::Resources::RegisterTemplate(
        "Later", [](Engine::SceneObject* parent) { return Engine::SceneObject::Create("Later", parent); });
    // An ordinary request finds the template but doesn't cache it, and the asynchronous one
    // doesn't either. That is why the path fails as soon as it is unregistered.
    EXPECT_NE(ResourcesTools::GetPrefabOrThrow("Later"), nullptr);
    auto later = ResourcesTools::GetPrefabOrThrowAsync("Later");
    RunToCompletion(later);
    Engine::Resources::UnregisterTemplate("Later");
    EXPECT_THROW(ResourcesTools::GetPrefabOrThrow("Later"), Engine::Exception);

    auto preload = ResourcesTools::LoadAndCachePrefabAsync("Popups/Shop");
    // The second preload starts while the first is still running. It finishes along with it and
    // draws no warning, unlike a preload of a path that is already cached.
    auto again = ResourcesTools::LoadAndCachePrefabAsync("Popups/Shop");
    EXPECT_FALSE(preload.IsCompleted());
    EXPECT_TRUE(RunToCompletion(preload));
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 0u);

    const auto cached = ResourcesTools::GetPrefabOrThrow("Popups/Shop");
    Engine::Resources::UnregisterTemplate("Popups/Shop");
    // Only the cache can answer now that the path is unregistered, and it returns the very same
    // template.
    EXPECT_EQ(ResourcesTools::GetPrefabOrThrow("Popups/Shop"), cached);
    auto fromCache = ResourcesTools::GetPrefabOrThrowAsync("Popups/Shop");
    // A cached template completes the task at once, without a frame passing.
    EXPECT_TRUE(fromCache.IsCompleted());
    EXPECT_EQ(fromCache.Result(), cached);

    // Preloading a cached path is tolerated: the task is complete at once, a warning is logged and
    // the cached template stays in place.
    auto twice = ResourcesTools::LoadAndCachePrefabAsync("Popups/Shop");
    EXPECT_TRUE(twice.IsCompleted());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "\"Popups/Shop\" is preloaded twice"));
    EXPECT_EQ(ResourcesTools::GetPrefabOrThrow("Popups/Shop"), cached);
}

TEST_F(ResourcesToolsTest, AsynchronousFailuresFailTheTaskInsteadOfThrowing) {
    // None of these three calls may throw here. Their failures appear after a frame as faulted
    // tasks, and reading the result raises the same messages as the synchronous versions.
    auto missing = ResourcesTools::GetPrefabOrThrowAsync("Nowhere");
    auto preload = ResourcesTools::LoadAndCachePrefabAsync("Nowhere");
    auto component = ResourcesTools::GetPrefabComponentOrThrowAsync<OtherView>("Popups/Shop");
    AdvanceFrames(1);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(preload.IsFaulted());
    EXPECT_TRUE(component.IsFaulted());
    EXPECT_EQ(FailureText([&] { missing.Result(); }), ResourcesTools::MissingTemplateMessage("Nowhere"));
    EXPECT_EQ(FailureText([&] { component.Result(); }),
              ResourcesTools::MissingComponentMessage("Popups/Shop", "OtherView"));
}

TEST_F(ResourcesToolsTest, JsonAssetsAreFoundWithoutTheirExtension) {
    WriteAsset("Configs/entries.json", R"([{"name": "a"}, {"name": "b"}])");
    const auto entries = ResourcesTools::GetJsonArrayOrThrow<Entry>("Configs/entries.json");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "b");
    WriteAsset("Configs/single.json", R"({"name": "x"})");
    // Given with the extension twice, the path still leads to "single.json".
    EXPECT_EQ(ResourcesTools::GetJsonOrThrow<Entry>("Configs/single.json.json").name, "x");
}

TEST_F(ResourcesToolsTest, MissingOrDamagedJsonAssets) {
    EXPECT_EQ(FailureText([] { ResourcesTools::GetJsonOrThrow<Entry>("Configs/missing.json"); }),
              ResourcesTools::MissingJsonMessage("Configs/missing.json"));
    WriteAsset("Configs/broken.json", "{ not json");
    // Text that isn't JSON fails while parsing, whereas the next case parses well but holds a
    // number where Entry needs text, so it gets a message naming both path and type.
    EXPECT_THROW(ResourcesTools::GetJsonOrThrow<Entry>("Configs/broken"), Engine::FormatException);
    WriteAsset("Configs/misfit.json", R"({"name": 12})");
    const auto misfit = FailureText([] { ResourcesTools::GetJsonOrThrow<Entry>("Configs/misfit"); });
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message. The rest is left open because it describes the details of the
    // mismatch.
    EXPECT_EQ(misfit.rfind("The JSON file at path \"Configs/misfit\" does not fit Entry: ", 0), 0u) << misfit;
}

TEST_F(ResourcesToolsTest, ResourcesManagerCachesFoundAssetsOnly) {
    EXPECT_EQ(FailureText([] { ResourcesManager<PlainSettings>::GetOrLoad("Configs/Plain"); }),
              "Object PlainSettings not found on path \"Configs/Plain\"");
    WriteAsset("Configs/Plain.json", R"({"value": 3})");
    // The failed request above left nothing in the cache, so the same path loads as soon as the
    // file exists.
    EXPECT_EQ(ResourcesManager<PlainSettings>::GetOrLoad("Configs/Plain")->value, 3);

    const auto first = ResourcesManager<ObjectTemplate>::GetOrLoad("Popups/Shop");
    EXPECT_EQ(ResourcesManager<ObjectTemplate>::GetOrLoad("Popups/Shop"), first);
    ResourcesManagers::ClearCache();
    // Clearing the cache makes the next request create a new template object instead of returning
    // the earlier one.
    EXPECT_NE(ResourcesManager<ObjectTemplate>::GetOrLoad("Popups/Shop"), first);
}

TEST_F(ResourcesToolsTest, CopyComponentAddsOrReusesTheTargetComponent) {
    auto* source = ResourcesTools::CreateInstanceFromPrefabOrThrow<PopupView>("Popups/Shop");
    source->size = 4;
    auto* destination = Engine::SceneObject::Create("Destination");
    auto* copy = ComponentTools::CopyComponent(*source, *destination);
    EXPECT_EQ(copy->size, 4);
    EXPECT_EQ(copy->title, "Shop");
    source->size = 5;
    // The destination already has the component, so the second copy overwrites its values and
    // returns the same pointer. Adding another would leave two views on one object.
    EXPECT_EQ(ComponentTools::CopyComponent(*source, *destination), copy);
    EXPECT_EQ(copy->size, 5);
    EXPECT_EQ(destination->GetComponents<PopupView>().size(), 1u);
    EXPECT_EQ(destination->Name(), "Destination");
}
