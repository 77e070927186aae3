/*
 * Exercises the object tree: sibling order and path lookup, component search through children and
 * parents, deferred destruction, survival of a scene change, and transform arithmetic. Each test
 * builds a small hierarchy and reads it back through the objects, weak handles or the Scene
 * singleton. Objects created without a parent become roots of that shared scene, so the checks on
 * its root list need a scene that is empty when the test begins.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WeakRef.h"
#include "tests/support/engine/EngineTest.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

class SceneObjectTest : public Testing::EngineTest {};

class Marker : public Component {
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
};

// Derives from Marker, so a search for Marker finds it too; its id is the default 0.
class OtherMarker : public Marker {};

TEST_F(SceneObjectTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
    auto* root = SceneObject::Create("Root");
    auto* a = SceneObject::Create("A", root);
    auto* b = SceneObject::Create("B", root);
    auto* leaf = SceneObject::Create("Leaf", b);
    // A path given to FindChild starts below the object and leaves out its own name, while
    // Scene::Find and HierarchyPath start with the root's name.
    EXPECT_EQ(root->FindChild("B/Leaf"), leaf);
    EXPECT_EQ(root->FindChild("B/Missing"), nullptr);
    EXPECT_EQ(Scene::Instance().Find("Root/B/Leaf"), leaf);
    EXPECT_EQ(leaf->HierarchyPath(), "Root/B/Leaf");

    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1u);
    b->SetAsLastSibling();
    EXPECT_EQ(root->Children(), (std::vector<SceneObject*>{a, b}));
    // An index past the end means the last place: with two children, 5 puts A at index 1, behind
    // B.
    a->SetSiblingIndex(5);
    EXPECT_EQ(root->Children(), (std::vector<SceneObject*>{b, a}));
}

TEST_F(SceneObjectTest, ComponentSearchFollowsHierarchyAndActiveFilter) {
    auto* root = SceneObject::Create("Root");
    auto* hidden = SceneObject::Create("Hidden", root);
    auto* shown = SceneObject::Create("Shown", root);
    hidden->AddComponent<Marker>(1);
    shown->AddComponent<Marker>(2);
    shown->AddComponent<OtherMarker>();
    hidden->SetActive(false);

    // Without the flag the inactive Hidden is passed over and Shown answers with 2; with it Hidden
    // comes first, as the earlier child. The counts follow: Shown holds a Marker and an
    // OtherMarker, and Hidden adds the third.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(shown->GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);

    root->AddComponent<Marker>(9);
    auto* leaf = SceneObject::Create("Leaf", shown);
    // Leaf has no Marker yet, so the search climbs and stops at the nearest one, Shown's 2, before
    // it reaches the root's 9.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(Scene::Instance().FindObjectsOfType<OtherMarker>().size(), 1u);
    auto* added = leaf->GetOrAddComponent<Marker>();
    EXPECT_EQ(added, leaf->GetComponent<Marker>());
    EXPECT_EQ(leaf->GetOrAddComponent<Marker>(), added);
}

TEST_F(SceneObjectTest, DestroyedObjectReadsEmptyAtTheEndOfTheFrame) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Child", root);
    WeakRef<SceneObject> rootHandle(root);
    WeakRef<SceneObject> childHandle(child);
    const auto token = child->AliveToken();
    SceneObject::Destroy(root);
    // Destroy only marks the root. Its handle stays set until the frame ends, and then the child
    // goes with it.
    EXPECT_TRUE(rootHandle);
    EXPECT_TRUE(root->IsDestroying());
    AdvanceFrames(1);
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(Scene::Instance().RootObjects().empty());
}

TEST_F(SceneObjectTest, KeptObjectsSurviveASceneChange) {
    auto* kept = SceneObject::Create("Service");
    kept->SetHideFlags(HideFlags::HideAndDontSave);
    auto* keptChild = SceneObject::Create("Part", kept);
    // Keeping a nested object must leave it under its parent: the root list below holds kept
    // alone.
    keptChild->DontDestroyOnLoad();
    SceneObject::Create("Screen");
    Scene::Instance().DestroyNonPersistentObjects();
    EXPECT_EQ(Scene::Instance().RootObjects(), (std::vector<SceneObject*>{kept}));
    EXPECT_TRUE(kept->IsKeptAcrossScenes());
    EXPECT_TRUE(HasFlag(kept->GetHideFlags(), HideFlags::DontSave));
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    auto* parent = SceneObject::Create("Parent");
    parent->Transform().SetLocalPosition({10, 0, 0});
    parent->Transform().SetLocalScale({2, 2, 2});
    auto* child = SceneObject::Create("Child");
    child->Transform().SetLocalPosition({12, 4, 0});

    // The world position stays (12, 4, 0), so the local one is worked out again under the parent's
    // offset 10 and scale 2: (12 - 10) / 2 = 1 and 4 / 2 = 2.
    child->SetParent(parent);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Transform().LocalPosition(), glm::vec3(1, 2, 0), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Transform().Position(), glm::vec3(12, 4, 0), 1e-5f)));

    // With false the local position (1, 2, 0) is kept through both calls, so the parent brings the
    // child back to 1 * 2 + 10 = 12 and 2 * 2 = 4.
    child->SetParent(nullptr, false);
    child->SetParent(parent, false);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Transform().Position(), glm::vec3(12, 4, 0), 1e-5f)));
    // The child already hangs below the parent, so this link would close a cycle in the tree.
    EXPECT_THROW(parent->SetParent(child), InvalidOperationException);
}

TEST_F(SceneObjectTest, TransformRotationsFollowTheEngineConvention) {
    auto* object = SceneObject::Create("Object");
    auto& transform = object->Transform();
    transform.SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(transform.Right(), glm::vec3(0, 1, 0), 1e-5f)));
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90.0f, 1e-3f);
    // With three different angles the reading matches only if the rotation is taken apart in the
    // same axis order in which it was put together.
    transform.SetLocalEulerAngles({30, 45, 60});
    const auto angles = transform.LocalEulerAngles();
    EXPECT_NEAR(angles.x, 30.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 45.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 60.0f, 1e-3f);
    transform.SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(transform.Forward(), glm::vec3(1, 0, 0), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(
        transform.InverseTransformPoint(transform.TransformPoint({1, 2, 3})), glm::vec3(1, 2, 3), 1e-5f)));
}

} // namespace
} // namespace Engine
