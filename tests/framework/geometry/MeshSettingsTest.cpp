/*
 * Follows shape settings from a JSON asset to scene objects. Each test gets a temporary resource
 * root, into which assets are written before they are loaded by path. The settings then build a
 * definition, a mesh and an object with an optional outline child. The last tests attach a builder
 * component, which rebuilds its object on a later frame after its holder moves or the settings
 * announce a change, so frames have to be advanced before results are read.
 */
#include "engine/core/Exceptions.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/geometry/CurvedFrustumSettings.h"
#include "framework/geometry/CurvedPlaneSettings.h"
#include "framework/geometry/MeshDefinitionBuilder.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Quorvanel::Common {
namespace {

// Gives a test access to the editor's validation hook.
class EditableFrustumSettings : public CurvedFrustumSettings {
public:
    void Edit() { OnValidate(); }
};

class MeshSettingsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name is part of the folder name, which keeps the assets of different tests
        // apart.
        root_ = std::filesystem::temp_directory_path() /
                ("zolto-geometry-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Resources" / "Shapes");
        Engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        // The root is reset before the folder is deleted, so that resources never point at a
        // directory that is gone. The base fixture is torn down last, in reverse order of SetUp.
        Engine::Resources::ResetRoot();
        std::filesystem::remove_all(root_);
        EngineTest::TearDown();
    }
    void WriteAsset(const std::string& name, const std::string& json) {
        // The stream is a temporary that is closed at the end of this statement, so the whole text
        // is on disk before a test calls Load.
        std::ofstream(root_ / "Resources" / "Shapes" / (name + ".json")) << json;
    }

    std::filesystem::path root_;
};

TEST_F(MeshSettingsTest, FlatShadedShapeWithoutOutline) {
    WriteAsset("Tube", R"({"nCircleDivision": 6, "_lengthDivision": 3, "material": "Wood"})");
    const auto settings = CurvedFrustumSettings::Load("Shapes/Tube");
    EXPECT_EQ(settings->Name(), "Tube");
    EXPECT_EQ(settings->NCircleDivision(), 6);
    // The asset does not mention this key, so the value seen here is the default. It is what makes
    // the mesh below unshare its corners.
    EXPECT_TRUE(settings->hardenEdge);
    Engine::Transform* shape = settings->BuildTransform(glm::mat4(1.0F));
    auto& object = shape->Owner();
    EXPECT_EQ(object.Name(), "Tube");
    EXPECT_EQ(object.ChildCount(), 0U);
    const auto mesh = object.GetComponent<Engine::MeshFilter>()->SharedMesh();
    // Two bands of six quads, every corner its own vertex.
    EXPECT_EQ(mesh->VertexCount(), 2U * 6U * 6U);
    const auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Wood");
    EXPECT_EQ(renderer->ShadowCasting(), Engine::ShadowCastingMode::Off);
}

TEST_F(MeshSettingsTest, OutlineChildIsReversedColouredAndScaledAboutTheCentre) {
    WriteAsset("Outlined", R"({"nCircleDivision": 6, "_lengthDivision": 3, "hasOutline": true,
                               "outlineColor": [1, 0, 0, 1], "outlineThickness": 0.5})");
    const auto settings = CurvedFrustumSettings::Load("Shapes/Outlined");
    auto& main = settings->BuildTransform(glm::mat4(1.0F))->Owner();
    auto* outline = main.FindChild("outline");
    ASSERT_NE(outline, nullptr);
    const auto shell = outline->GetComponent<Engine::MeshFilter>()->SharedMesh();
    // Three rings of six points, 18 in all, against 72 in the flattened main mesh.
    const auto body = main.GetComponent<Engine::MeshFilter>()->SharedMesh();
    // The shell keeps the shared vertices of the smooth shape; only the main mesh is flattened.
    EXPECT_EQ(shell->VertexCount(), 18U);
    for (const auto& color : shell->Colors()) {
        EXPECT_EQ(color, glm::vec4(1.0F, 0.0F, 0.0F, 1.0F));
    }
    const float diagonal = glm::distance(body->GetBounds().Min(), body->GetBounds().Max());
    // The thickness is turned into a scale relative to the diagonal of the bounds. A diagonal of 2
    // would give 0.5 / 2 + 1 = 1.25.
    const float ratio = 0.5F / diagonal + 1.0F;
    EXPECT_NEAR(outline->Transform().LocalScale().x, ratio, 1e-6F);
    // Scaling happens about the local origin and would push an off-centre shape away. This offset
    // cancels that: with ratio 1.25 the centre c goes to 1.25c - 0.25c = c.
    const glm::vec3 expected = body->GetBounds().center * (1.0F - ratio);
    EXPECT_NEAR(glm::distance(outline->Transform().LocalPosition(), expected), 0.0F, 1e-5F);
    // Reversed: the shell's first triangle is the smooth shape's last one backwards.
    CurvedFrustumSettings plain;
    plain.nCircleDivision = 6;
    plain._lengthDivision = 3;
    const auto triangles = plain.BuildGeneric()->Triangles();
    EXPECT_EQ(shell->Triangles()[0], triangles.back());
}

TEST_F(MeshSettingsTest, StartVerticesSurviveTheMeshBuild) {
    CurvedFrustumSettings settings;
    std::vector<glm::vec3> start;
    for (int i = 0; i < 6; ++i) {
        start.emplace_back(static_cast<float>(i), 1.0F, -1.0F);
    }
    auto frustum = settings.BuildFromStartVertices(glm::mat4(1.0F), start);
    // The division count comes from the number of start points, as the settings were not given one
    // here.
    EXPECT_EQ(frustum->NCircleDivision(), 6);
    const auto vertices = frustum->Vertices();
    EXPECT_EQ(std::vector<glm::vec3>(vertices.begin(), vertices.begin() + 6), start);
    // Generating the mesh must not rebuild the first ring from the settings and so lose the given
    // points.
    const auto mesh = frustum->GenerateMesh();
    EXPECT_EQ(std::vector<glm::vec3>(mesh.Vertices().begin(), mesh.Vertices().begin() + 6), start);
}

TEST_F(MeshSettingsTest, NoiseProfileIsACircleAtZeroStrength) {
    CurvedFrustumSettings settings;
    settings.radius = 0.25F;
    const auto vertices = settings.BuildGeneric()->Vertices();
    for (const auto& v : vertices) {
        // The profile lies in the xy plane, so z is left out when the radius is measured.
        EXPECT_NEAR(glm::length(glm::vec2(v.x, v.y)), 0.25F, 1e-6F);
    }
    settings.noiseStrength = 1.0F;
    bool rough = false;
    for (const auto& v : settings.BuildGeneric()->Vertices()) {
        // One vertex clearly off the circle is enough, since noise may be close to zero at some of
        // the points.
        rough = rough || std::abs(glm::length(glm::vec2(v.x, v.y)) - 0.25F) > 1e-3F;
    }
    EXPECT_TRUE(rough);
}

TEST_F(MeshSettingsTest, CurvedPlaneAssetAndMissingShapes) {
    WriteAsset("Sheet", R"({"_nRow": 3, "_nColumn": 4, "hardenEdge": false})");
    const auto settings = CurvedPlaneSettings::Load("Shapes/Sheet");
    EXPECT_EQ(settings->NRow(), 3);
    EXPECT_EQ(settings->NColumn(), 4);
    // With hard edges off the grid keeps its shared points, 3 x 4 = 12. Flattening would multiply
    // them.
    EXPECT_EQ(settings->Build()->NVertex(), 12);
    EXPECT_THROW(CurvedPlaneSettings::Load("Shapes/Missing"), Engine::IOException);
    WriteAsset("Bad", R"({"bottomType": 9})");
    // The text is valid JSON, but 9 is not an accepted bottom type, so loading fails on the value
    // and not on the syntax.
    EXPECT_THROW(CurvedFrustumSettings::Load("Shapes/Bad"), Engine::FormatException);
    MeshDefintionSettings<CurvedPlane> abstractAsset;
    // The template base can be instantiated but has no shape of its own, so building from it is
    // refused.
    EXPECT_THROW(abstractAsset.Build(), Engine::NotImplementedException);
}

TEST_F(MeshSettingsTest, AssetNotifiesOnlyWhilePlaying) {
    EditableFrustumSettings settings;
    int changes = 0;
    const auto settingsChanged = settings.OnChanged().Subscribe([&](AMeshDefinitionSettings&) { ++changes; });
    App().SetPlaying(false);
    // The same edit is made twice, and just the playing state differs between them. Outside play
    // the hook runs without announcing anything.
    settings.Edit();
    EXPECT_EQ(changes, 0);
    App().SetPlaying(true);
    settings.Edit();
    EXPECT_EQ(changes, 1);
}

TEST_F(MeshSettingsTest, BuilderRebuildsWhenMovedOrNotifiedOnly) {
    auto settings = std::make_shared<EditableFrustumSettings>();
    settings->SetName("Pillar");
    settings->nCircleDivision = 5;
    settings->_lengthDivision = 2;
    auto* holder = Engine::SceneObject::Create("Holder");
    auto* builder = holder->AddComponent<MeshDefinitionBuilder>();
    // The settings are assigned before the first frame is advanced, because the builder looks for
    // them when it starts.
    builder->settings = settings;
    AdvanceFrames(1);
    Engine::SceneObject* first = builder->Last();
    ASSERT_NE(first, nullptr);
    // After a rebuild the raw pointer serves just for comparing addresses. The weak reference is
    // what can tell that the old object was destroyed.
    const Engine::WeakRef<Engine::SceneObject> firstRef(first);
    EXPECT_EQ(first->Name(), "Pillar");
    // The built object stands at the top level, not below the holder, so moving the holder does
    // not carry it along and a rebuild is needed.
    EXPECT_EQ(first->Parent(), nullptr);
    ASSERT_NE(first->FindChild("gfx"), nullptr);
    AdvanceFrames(3);
    // Idle frames must keep the same object. Rebuilding each frame would replace it.
    EXPECT_EQ(builder->Last(), first);

    holder->Transform().SetPosition({0.0F, 3.0F, 0.0F});
    AdvanceFrames(1);
    Engine::SceneObject* moved = builder->Last();
    EXPECT_NE(moved, first);
    EXPECT_FALSE(firstRef.IsAlive());
    // Baked in world space: the shape's mesh itself sits at the new place.
    const auto mesh = moved->FindChild("gfx")->GetComponent<Engine::MeshFilter>()->SharedMesh();
    EXPECT_NEAR(mesh->GetBounds().center.y, 3.0F, 1e-5F);

    // Settings announce edits just while playing, so this has to come before Edit(). The rebuild
    // itself shows after the next frame.
    App().SetPlaying(true);
    settings->Edit();
    AdvanceFrames(1);
    EXPECT_NE(builder->Last(), moved);
}

TEST_F(MeshSettingsTest, BuilderWithoutSettingsFailsToStartAndStopsListeningWhenDestroyed) {
    auto* holder = Engine::SceneObject::Create("Holder");
    holder->AddComponent<MeshDefinitionBuilder>();
    AdvanceFrames(1);
    // The failure at start is caught and logged by the engine loop, so it is looked up in the log
    // and not expected as a throw.
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "MeshDefinitionBuilder has no settings"));
    auto settings = std::make_shared<CurvedFrustumSettings>();
    auto* other = Engine::SceneObject::Create("Other");
    other->AddComponent<MeshDefinitionBuilder>()->settings = settings;
    AdvanceFrames(1);
    EXPECT_EQ(settings->OnChanged().SubscriberCount(), 1U);
    // The settings outlive the component here, so a subscription left behind would keep calling
    // into a destroyed builder. The count is read after one more frame, once the destruction has
    // taken place.
    Engine::SceneObject::Destroy(other);
    AdvanceFrames(1);
    EXPECT_EQ(settings->OnChanged().SubscriberCount(), 0U);
}

} // namespace
} // namespace Quorvanel::Common
