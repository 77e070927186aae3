/*
 * Checks the gradient background from its colour keys up to the pixels drawn. A palette is turned
 * into keys, the keys into a mesh that is either a plane of rows or a disc of rings, and the mesh
 * is scaled to fill the camera's view. The first tests read keys, vertices and the rebuild counter
 * directly on a background set up by the fixture. The last two instantiate the windowed view from
 * its template and inspect the UI draw list and an offscreen frame.
 */
#include "framework/widgets/GradientBackground.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/widgets/GradientBackgroundView.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvanel::Common {
namespace {

// The same three colours as the fixture's palette, in the same order, so expected results can be
// written as A, B and C.
const Engine::Color A(1, 0, 0);
const Engine::Color B(0, 1, 0);
const Engine::Color C(0, 0, 1);

class GradientBackgroundTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* cameraObject = Engine::SceneObject::Create("Camera");
        _camera = cameraObject->AddComponent<Engine::Camera>();
        // The cover test derives its sizes from the field of view, which only a perspective camera
        // uses.
        _camera->orthographic = false;
        _palette = std::make_shared<ColorPalette>();
        _palette->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    }

    // Configured before its Awake, as the editor would.
    GradientBackground* Create(const std::function<void(GradientBackground&)>& configure) {
        auto* object = Engine::SceneObject::Create("Background");
        // While the object is inactive, Awake is held back. Activating it at the end runs Awake
        // with the mesh filter, camera and palette already in place, so the first mesh is built
        // from the configured values.
        object->SetActive(false);
        object->AddComponent<Engine::MeshFilter>();
        auto* background = object->AddComponent<GradientBackground>();
        background->camera = _camera;
        background->colorPalette = _palette;
        background->_useColorPalette = true;
        configure(*background);
        object->SetActive(true);
        return background;
    }

    // Gives the mesh the filter holds at the moment of the call. Call it again after changing a
    // setting, as the radial test does.
    static const Engine::Mesh& MeshOf(const GradientBackground& background) {
        return *background.meshFilter->SharedMesh();
    }

    Engine::Camera* _camera = nullptr;
    std::shared_ptr<ColorPalette> _palette;
};

TEST_F(GradientBackgroundTest, PaletteColoursBecomeKeysWithRepeatedEnds) {
    auto* background = Create([](GradientBackground&) {});
    const auto keys = background->GenerateColorKeys();
    // Three colours give five keys, because the first and the last colour appear twice. Colour i
    // starts at i/3, and the extra keys close the range at 0 and at 1.
    ASSERT_EQ(keys.size(), 5U);
    const std::vector<Engine::Color> colors{A, A, B, C, C};
    const std::vector<float> times{0, 0, 1.0F / 3, 2.0F / 3, 1};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].color, colors[i]) << i;
        EXPECT_NEAR(keys[i].time, times[i], 1e-6F) << i;
    }
    // Reversing swaps the colours only. The times stay in rising order, so the same list of times
    // is expected again.
    background->SetReverseGradient(true);
    const auto reversed = background->GenerateColorKeys();
    const std::vector<Engine::Color> reversedColors{C, C, B, A, A};
    for (size_t i = 0; i < reversed.size(); ++i) {
        EXPECT_EQ(reversed[i].color, reversedColors[i]) << i;
        EXPECT_NEAR(reversed[i].time, times[i], 1e-6F) << i;
    }
}

TEST_F(GradientBackgroundTest, WithoutWavesTheLinearBandsAreStraight) {
    auto* background = Create([](GradientBackground& b) {
        // Strength sets the height of the waves. At zero, each row is a straight line that can be
        // compared with exact coordinates.
        b.strength = 0;
        b._nPlaneDivision = 4;
    });
    const auto& mesh = MeshOf(*background);
    // One row for each of the 5 keys and 4 vertices across, so a division of 4 means 4 columns of
    // vertices and 3 quads.
    ASSERT_EQ(mesh.VertexCount(), 5U * 4U);
    const std::vector<float> times{0, 0, 1.0F / 3, 2.0F / 3, 1};
    for (size_t row = 0; row < 5; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            const auto& vertex = mesh.Vertices()[row * 4 + column];
            // Key times from 0 to 1 are centred on the origin: row 2, at time 1/3, lies at z =
            // -0.167.
            EXPECT_NEAR(vertex.z, times[row] - 0.5F, 1e-6F);
            // Height rises by a quarter with each row, which keeps rows 0 and 1 apart although
            // both have time 0.
            EXPECT_NEAR(vertex.y, static_cast<float>(row) / 4.0F, 1e-6F);
        }
    }
    // Index 8 is the first vertex of row 2, whose key has colour B.
    EXPECT_EQ(mesh.Colors()[2 * 4], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(mesh.GetIndexFormat(), Engine::IndexFormat::UInt16);
}

TEST_F(GradientBackgroundTest, FixedBandsTakeTheColourOfTheirUpperKey) {
    auto* background = Create([](GradientBackground& b) {
        // With fixed colours, neighbouring bands share no vertices, because a shared vertex would
        // blend the two colours across the edge.
        b._isFixed = true;
        b._nPlaneDivision = 3;
    });
    const auto& mesh = MeshOf(*background);
    // 4 bands of 2 quads, 6 vertices each.
    ASSERT_EQ(mesh.VertexCount(), 4U * 2U * 6U);
    // A band takes 12 vertices. Index 0 is in band 0 (upper key 1, A), index 12 opens band 1
    // (upper key 2, B), and index 47 closes band 3 (upper key 4, C).
    EXPECT_EQ(mesh.Colors()[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mesh.Colors()[12], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(mesh.Colors()[47], glm::vec4(0, 0, 1, 1));
}

TEST_F(GradientBackgroundTest, RadialGradientsUseRingsOfTheDisc) {
    auto* background = Create([](GradientBackground& b) {
        b._gradientType = GradientType::RADIAL;
        b._nCircleDivision = 8;
        b.strength = 0;
    });
    const auto& mesh = MeshOf(*background);
    // Key 0 is the single centre vertex, and each of the 8 spokes adds one vertex for each of keys
    // 1 to 4, giving 33 in all.
    ASSERT_EQ(mesh.VertexCount(), 8U * 4U + 1U);
    // Ring 4 (key 4, time 1) reaches the disc's edge; the centre keeps key 0.
    EXPECT_NEAR(glm::length(glm::vec2(mesh.Vertices()[4].x, mesh.Vertices()[4].z)), 0.5F, 1e-5F);
    EXPECT_EQ(mesh.Colors()[0], glm::vec4(1, 0, 0, 1));
    background->SetIsFixed(true);
    // Unshared vertices again: 6 for each of 8 sectors in 4 rings, 192 in total. The last vertex
    // has colour A, the upper key of the innermost ring.
    EXPECT_EQ(MeshOf(*background).VertexCount(), 6U * 8U * 4U);
    EXPECT_EQ(MeshOf(*background).Colors().back(), glm::vec4(1, 0, 0, 1));
}

TEST_F(GradientBackgroundTest, OnlyChangesAndPaletteEditsRebuild) {
    auto* background = Create([](GradientBackground&) {});
    // Taken as a baseline because building the background already counts. The test checks only the
    // increases.
    const int built = background->GenerationCount();
    // The angle is already 0, so setting it again must not cost a rebuild.
    background->SetAngle(0.0F);
    EXPECT_EQ(background->GenerationCount(), built);
    background->SetAngle(30.0F);
    EXPECT_EQ(background->GenerationCount(), built + 1);
    // The background listens to its palette: the edit is made on the palette alone, yet the mesh
    // is rebuilt exactly once.
    _palette->FillTilesWithColorLerp(0, 2);
    EXPECT_EQ(background->GenerationCount(), built + 2);
    // A disabled background stops reacting to palette edits.
    background->SetEnabled(false);
    _palette->FillTilesWithColorLerp(0, 2);
    EXPECT_EQ(background->GenerationCount(), built + 2);
}

TEST_F(GradientBackgroundTest, ThePlaneCoversTheViewAtTheFarPlane) {
    auto* background = Create([](GradientBackground&) {});
    // Height of the view at the far plane, 2 * tan(fov / 2) * far. A 60 degree view with a far
    // plane at 100 would be about 115.5 high.
    const float height = 2.0F * std::tan(glm::radians(_camera->fieldOfView) / 2.0F) * _camera->farClipPlane;
    const glm::vec3 scale = background->Owner().Transform().LocalScale();
    EXPECT_NEAR(scale.x, height * _camera->Aspect(), 1e-2F);
    EXPECT_NEAR(scale.z, height, 1e-2F);
    // The plane sits 0.001 nearer than the far plane, which keeps it inside the clip range.
    EXPECT_NEAR(background->Owner().Transform().Position().z, _camera->farClipPlane - 0.001F, 1e-3F);

    background->SetGradientType(GradientType::RADIAL);
    // A disc must reach the screen's corners, so its size starts from the diagonal. The edges of a
    // 12-sided disc lie closer to the centre than its corners by a factor of cos(pi / 12), about
    // 0.966, and dividing by that makes the edges reach far enough too.
    const float diagonal = std::hypot(height, height * _camera->Aspect()) / std::cos(3.1415927F / 12.0F);
    EXPECT_NEAR(background->Owner().Transform().LocalScale().x, diagonal, 1e-1F);
}

TEST_F(GradientBackgroundTest, TheWindowDrawsItBehindTheScreens) {
    GradientBackgroundView::RegisterTemplate();
    auto* root = Engine::Resources::Instantiate(GradientBackgroundView::TEMPLATE_PATH);
    AdvanceFrames(1);
    auto* view = root->GetComponentInChildren<GradientBackgroundView>();
    ASSERT_NE(view, nullptr);
    Engine::DrawList list;
    Engine::UISystem::BuildDrawList(list);
    // Draw commands record the component that issued them, which picks out this view's mesh among
    // the others.
    const auto command = std::find_if(list.commands.begin(), list.commands.end(),
                                      [&](const Engine::DrawCommand& c) { return c.source == view; });
    ASSERT_NE(command, list.commands.end());
    const auto& mesh = std::get<Engine::MeshCommand>(command->shape);
    EXPECT_FALSE(mesh.indices.empty());
    // The disc's outer ring lies beyond every screen corner.
    float farthest = 0.0F;
    const glm::vec2 centre(Engine::Screen::Width() / 2.0F, Engine::Screen::Height() / 2.0F);
    for (const auto& vertex : mesh.vertices) {
        farthest = std::max(farthest, glm::length(vertex.position - centre));
    }
    // The centre's length is also its distance to a corner, as one corner is the origin. For a 540
    // x 960 screen that is about 551.
    EXPECT_GT(farthest, glm::length(centre));
}

} // namespace
} // namespace Quorvanel::Common

namespace Quorvanel::Common {
namespace {

TEST_F(GradientBackgroundTest, AnOffscreenFrameShowsTheGradientCoveringTheScreen) {
    GradientBackgroundView::RegisterTemplate();
    Engine::Resources::Instantiate(GradientBackgroundView::TEMPLATE_PATH);
    AdvanceFrames(1);
    Engine::SdlOffscreen offscreen(Engine::Screen::Width(), Engine::Screen::Height());
    ASSERT_TRUE(offscreen.IsValid());
    offscreen.DrawUI();
    const Engine::Color centre = offscreen.PixelAt(Engine::Screen::Width() / 2, Engine::Screen::Height() / 2);
    // Two pixels in from the corner, where a disc that is too small would leave a gap first.
    const Engine::Color corner = offscreen.PixelAt(2, 2);
    // The disc's centre shows the first key; every pixel is covered (nothing is left black).
    EXPECT_NEAR(centre.b, 74.0F / 255.0F, 0.06F);
    EXPECT_GT(corner.r + corner.g + corner.b, 0.2F);
    // Rules out a flat fill, which would pass the brightness checks.
    EXPECT_NE(centre, corner);
    // A coarse grid is enough to find gaps: on a 540 x 960 screen these steps read 70 pixels
    // instead of half a million.
    for (int y = 0; y < Engine::Screen::Height(); y += 97) {
        for (int x = 0; x < Engine::Screen::Width(); x += 89) {
            const Engine::Color pixel = offscreen.PixelAt(x, y);
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 0.1F) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace Quorvanel::Common
