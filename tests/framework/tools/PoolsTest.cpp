/*
 * Tests object pooling in three layers. Pool is a first-in, first-out queue without duplicates;
 * PoolsManager gives each type one main pool and any number of pools by name; EnginePoolsManager
 * puts components and scene objects on top, parking them inactive under a shared hierarchy and
 * building new copies from templates when a pool runs dry. Pools and cached resources are static
 * state, so tests reset them before use. Destroyed objects vanish only when a frame passes, which
 * is why many tests advance one before they check.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "framework/tools/EnginePoolsManager.h"
#include "framework/tools/Pool.h"
#include "framework/tools/PoolsManager.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

namespace PoolSamples {

// Writes its owner's name into a list when it is destroyed, so the list shows the order of
// destruction. The list belongs to the creator and must outlive the component; without one nothing
// is recorded.
class Coin : public Engine::Component {
public:
    explicit Coin(std::vector<std::string>* destroyed = nullptr) : destroyed_(destroyed) {}
    void OnDestroy() override {
        if (destroyed_ != nullptr) {
            destroyed_->push_back(Owner().Name());
        }
    }

private:
    std::vector<std::string>* destroyed_;
};

} // namespace PoolSamples

using PoolSamples::Coin;

TEST(PoolTest, FirstInFirstOutWithoutDuplicates) {
    Pool<int> pool("Numbers");
    pool.AddObject(1);
    pool.AddObject(2);
    // The 1 is still in the pool, so this second add is ignored and the count stays at two.
    pool.AddObject(1);
    EXPECT_EQ(pool.GetNPooledObjects(), 2);
    EXPECT_EQ(pool.GetInstance(), 1);
    pool.AddObject(3);
    // Reading all instances also takes them out, which is why the pool is empty right after.
    EXPECT_EQ(pool.GetAllInstances(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(pool.HasInstance());
    try {
        pool.GetInstance();
        FAIL();
    } catch (const Engine::InvalidOperationException& failure) {
        EXPECT_STREQ(failure.what(), "Pool \"Numbers\" is empty");
    }
}

TEST(PoolTest, ManagerHasAMainPoolNamedAfterTheTypeAndCustomPoolsByName) {
    PoolsManagers::ResetAllForTests();
    // A pool of weak references bears the plain type name, while a pool of raw pointers keeps the
    // asterisk, so the two have different names.
    EXPECT_EQ(PoolsManager<Coin*>::MainPool().Name(), "Coin*");
    EXPECT_EQ(PoolsManager<Engine::WeakRef<Coin>>::MainPool().Name(), "Coin");
    PoolsManager<int>::AddObjectInCustomPool(5, "a");
    PoolsManager<int>::AddObjectInPool(6);
    EXPECT_EQ(PoolsManager<int>::GetNPooledInstanceInCustomPool("a"), 1);
    // Asking about a name that was never used is no error: the pool counts as empty and can be
    // fetched under that name.
    EXPECT_EQ(PoolsManager<int>::GetNPooledInstanceInCustomPool("b"), 0);
    EXPECT_EQ(PoolsManager<int>::GetCustomPool("b").Name(), "b");
    // The main pool gives back 6 and not 5, so values in named pools stay apart from it even for
    // the same type.
    EXPECT_EQ(PoolsManager<int>::GetInstance(), 6);
    PoolsManagers::ResetAllForTests();
    EXPECT_FALSE(PoolsManager<int>::HasInstanceInCustomPool("a"));
}

class EnginePoolsTest : public Engine::Testing::EngineTest {
protected:
    static constexpr const char* CoinPath = "Items/Coin";
    static constexpr const char* ShopCoinPath = "Shop/Coin";

    void SetUp() override {
        EngineTest::SetUp();
        // Objects left by an earlier test would otherwise be handed out here. Clearing the
        // resource cache also makes each test build its own prototype, on which the expected
        // numbers in the names depend.
        PoolsManagers::ResetAllForTests();
        ResourcesManagers::ClearCache();
        // The builder numbers every object it makes, prototypes included. A component request
        // builds the prototype first, so that takes "Coin1" and the first usable copy is "Coin2".
        Engine::Resources::RegisterTemplate(CoinPath, [this](Engine::SceneObject* parent) {
            auto* object = Engine::SceneObject::Create("Coin" + std::to_string(++built), parent);
            object->AddComponent<Coin>(&destroyed);
            return object;
        });
    }
    void TearDown() override {
        // The builder holds a pointer to this fixture, so it must not stay registered after the
        // test.
        Engine::Resources::UnregisterTemplate(CoinPath);
        PoolsManagers::ResetAllForTests();
        ResourcesManagers::ClearCache();
        EngineTest::TearDown();
    }

    // Instances built so far, not counting the template's own prototype.
    int Copies() const { return built - 1; }

    int built = 0;
    std::vector<std::string> destroyed;
};

TEST_F(EnginePoolsTest, ParkedObjectsAreInactiveUnderTheHolderHierarchy) {
    auto* coin = EnginePoolsManager::GetComponentInstanceOrInstantiate<Coin>(CoinPath);
    EnginePoolsManager::AddComponentInCustomPool(coin, CoinPath);
    // The holder is named after the last segment of the pool path, so "Items/Coin" gives
    // "[CustomPool] Coin" below a node for the component type.
    EXPECT_EQ(coin->Owner().HierarchyPath(), "GlobalPool/Coin/[CustomPool] Coin/" + coin->Owner().Name());
    EXPECT_FALSE(coin->Owner().ActiveSelf());
    EXPECT_TRUE(EnginePoolsManager::GlobalPool().IsKeptAcrossScenes());
    EXPECT_FALSE(EnginePoolsManager::GlobalPool().ActiveSelf());

    auto* main = EnginePoolsManager::GetComponentInstanceOrInstantiate<Coin>(CoinPath);
    EXPECT_EQ(main, coin);
    // Taking an object undoes the parking: it leaves the holder, has no parent unless one is asked
    // for, and is active again.
    EXPECT_EQ(main->Owner().Parent(), nullptr);
    EXPECT_TRUE(main->Owner().ActiveInHierarchy());
    EnginePoolsManager::AddComponentInPool(main);
    EXPECT_EQ(main->Owner().Parent()->Name(), "[MainPool]");
    EXPECT_TRUE(EnginePoolsManager::HasComponentInstance<Coin>());
    EXPECT_EQ(EnginePoolsManager::GetComponentInstance<Coin>(), main);
}

TEST_F(EnginePoolsTest, TakeOrInstantiateIsFirstInFirstOutAndInstantiatesWhenEmpty) {
    EnginePoolsManager::ReserveNComponentInCustomPool<Coin>(3, CoinPath);
    EXPECT_EQ(Copies(), 3);
    // Reserving fills a pool up to the given number instead of adding that many. Three are already
    // parked, so asking for two builds nothing.
    EnginePoolsManager::ReserveNComponentInCustomPool<Coin>(2, CoinPath);
    EXPECT_EQ(Copies(), 3);

    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back(
            EnginePoolsManager::GetComponentInstanceOrInstantiate<Coin>(CoinPath)->Owner().Name());
    }
    // The three reserved copies come out in the order in which they were built, and the fourth
    // request finds the pool empty and builds "Coin5".
    EXPECT_EQ(names, (std::vector<std::string>{"Coin2", "Coin3", "Coin4", "Coin5"}));
    EXPECT_EQ(Copies(), 4);
}

TEST_F(EnginePoolsTest, ComponentsDestroyedWhileParkedAreSkippedWithAWarning) {
    EnginePoolsManager::ReserveNComponentInCustomPool<Coin>(2, CoinPath);
    auto* first = EnginePoolsManager::GetComponentInstanceFromCustomPool<Coin>(CoinPath);
    auto* second = EnginePoolsManager::GetComponentInstanceFromCustomPool<Coin>(CoinPath);
    // Both were taken out only to learn which is which. Putting first back before second places it
    // at the head of the queue, so the next request meets the destroyed one before the live one.
    EnginePoolsManager::AddComponentInCustomPool(first, CoinPath);
    EnginePoolsManager::AddComponentInCustomPool(second, CoinPath);
    Engine::SceneObject::Destroy(&first->Owner());
    AdvanceFrames(1);

    // The dead entry is dropped with a warning and the search goes on to second, so no new copy is
    // built and the pool ends up empty.
    EXPECT_EQ(EnginePoolsManager::GetComponentInstanceOrInstantiate<Coin>(CoinPath), second);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Error happened why trying to execute GetComponentInstanceOrInstantiate : \n"));
    EXPECT_FALSE(EnginePoolsManager::HasComponentInstanceInCustomPool<Coin>(CoinPath));
}

TEST_F(EnginePoolsTest, AddingAbsentOrDyingComponentsIsIgnored) {
    EnginePoolsManager::AddComponentInPool<Coin>(nullptr);
    auto* coin = EnginePoolsManager::GetComponentInstanceOrInstantiate<Coin>(CoinPath);
    // No frame passes between this call and the add, so the object still exists but is already
    // marked for destruction. Parking it would leave a dead entry in the pool one frame later.
    Engine::SceneObject::Destroy(&coin->Owner());
    EnginePoolsManager::AddComponentInPool(coin);
    EXPECT_FALSE(EnginePoolsManager::HasComponentInstance<Coin>());
}

TEST_F(EnginePoolsTest, CustomPoolsSharingALastSegmentShareAHolderButNotTheirObjects) {
    Engine::Resources::RegisterTemplate(ShopCoinPath, [](Engine::SceneObject* parent) {
        return Engine::SceneObject::Create("ShopCoin", parent);
    });
    EnginePoolsManager::ReserveNSceneObjectInPool(1, CoinPath);
    EnginePoolsManager::ReserveNSceneObjectInPool(2, ShopCoinPath);
    // The holder is chosen by the last path segment alone, so any path ending in "Coin" leads to
    // the same one, and it holds 1 + 2 = 3 children.
    auto& holder = EnginePoolsManager::GetPool(EnginePoolsManager::SceneObjectTypeName, "Anything/Coin");
    EXPECT_EQ(holder.HierarchyPath(), "GlobalPool/SceneObject/[CustomPool] Coin");
    EXPECT_EQ(holder.ChildCount(), 3u);
    // The queues themselves use the full path, so the shared holder never makes a request for one
    // path return an object of the other.
    EXPECT_EQ(EnginePoolsManager::SceneObjectPools::GetNPooledInstanceInCustomPool(CoinPath), 1);
    EXPECT_EQ(EnginePoolsManager::GetSceneObjectInstanceOrInstantiate(ShopCoinPath)->Name(), "ShopCoin");
    Engine::Resources::UnregisterTemplate(ShopCoinPath);
}

TEST_F(EnginePoolsTest, SceneObjectsDestroyedWhileParkedAreReplacedByANewCopy) {
    EnginePoolsManager::ReserveNSceneObjectInPool(1, CoinPath);
    auto* parked = EnginePoolsManager::GetPool(EnginePoolsManager::SceneObjectTypeName, CoinPath).GetChild(0);
    Engine::SceneObject::Destroy(parked);
    AdvanceFrames(1);
    auto* parent = Engine::SceneObject::Create("Board");
    auto* taken = EnginePoolsManager::GetSceneObjectInstanceOrInstantiate(CoinPath, parent, false);
    // Scene objects need no component lookup, so no prototype was built: the parked object was
    // "Coin1" and its replacement is the second build.
    EXPECT_EQ(taken->Name(), "Coin2");
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Force instanciation for Items/Coin because null"));
    EXPECT_EQ(taken->Parent(), parent);

    EnginePoolsManager::AddSceneObjectInCustomPool(taken, CoinPath);
    // A reused object must end up just like a new one, under the requested parent and active,
    // although it was parked elsewhere in between.
    auto* again = EnginePoolsManager::GetSceneObjectInstanceOrInstantiate(CoinPath, parent, false);
    EXPECT_EQ(again, taken);
    EXPECT_EQ(again->Parent(), parent);
    EXPECT_TRUE(again->ActiveInHierarchy());
}

TEST_F(EnginePoolsTest, ANewCopyIsPlacedUnderTheParent) {
    auto* parent = Engine::SceneObject::Create("Board");
    parent->Transform().SetLocalPosition({10, 0, 0});
    auto* keptWorld = EnginePoolsManager::GetSceneObjectInstanceOrInstantiate(CoinPath, parent, true);
    auto* keptLocal = EnginePoolsManager::GetSceneObjectInstanceOrInstantiate(CoinPath, parent, false);
    EXPECT_EQ(keptWorld->Parent(), parent);
    // With true the copy keeps its world position, so x stays 0 although the parent stands at 10.
    // With false it keeps its local position 0 and therefore appears at world x = 10.
    EXPECT_FLOAT_EQ(keptWorld->Transform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(keptLocal->Transform().Position().x, 10.0f);
}

TEST_F(EnginePoolsTest, ClearingDestroysInReverseOrderAndEmptiesThePool) {
    EnginePoolsManager::ReserveNComponentInMainPool<Coin>(3, CoinPath);
    EnginePoolsManager::ClearComponentsPool<Coin>();
    // The pool is empty at once, while the objects themselves are destroyed in the next frame.
    // Nobody can take an object that is about to vanish.
    EXPECT_FALSE(EnginePoolsManager::HasComponentInstance<Coin>());
    AdvanceFrames(1);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Coin4", "Coin3", "Coin2"}));

    destroyed.clear();
    EnginePoolsManager::ReserveNSceneObjectInPool(2, CoinPath);
    EnginePoolsManager::ClearSceneObjectsCustomPool(CoinPath);
    AdvanceFrames(1);
    // The numbering continues from the first half of the test, so the two scene objects are
    // "Coin5" and "Coin6" and again go last built first.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Coin6", "Coin5"}));
    EXPECT_FALSE(EnginePoolsManager::HasSceneObjectInCustomPool(CoinPath));
}

TEST_F(EnginePoolsTest, AMissingTemplateRaisesTheResourcesError) {
    EXPECT_THROW(EnginePoolsManager::GetSceneObjectInstanceOrInstantiate("Nowhere"), Engine::Exception);
    EXPECT_THROW(EnginePoolsManager::GetComponentInstanceOrInstantiate<Coin>("Nowhere"), Engine::Exception);
}
