/*
 * Projects a backdrop mesh to window pixels on the CPU and hands it to the UI as one coloured
 * mesh. Draw runs each vertex of the background's mesh through ProjectToScreen, which applies the
 * backdrop's placement and then its camera's perspective. The template builder wires the pieces: a
 * low-sorted canvas, a camera, the backdrop that owns the mesh, and a view that refers to the
 * backdrop weakly.
 */
#include "framework/widgets/GradientBackgroundView.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"

#include <cmath>

namespace Quorvanel::Common {

// Goes from mesh to world to camera space, where z is the depth, then divides by depth. With a 90
// degree field of view (tanHalf 1), aspect 2 and a 1000 x 500 screen, the camera-space point (5,
// 2.5, 10) gives ndc (0.25, 0.25) and pixel (625, 312.5). Background and camera must be non-null;
// Draw checks both first.
glm::vec2 GradientBackgroundView::ProjectToScreen(const glm::vec3& meshPoint) const {
    const auto* back = background.Get();
    const auto& placement = back->Owner().Transform();
    const auto& view = back->camera->Owner().Transform();
    const glm::vec3 world =
        placement.Position() + placement.Rotation() * (placement.LocalScale() * meshPoint);
    const glm::vec3 relative = glm::inverse(view.Rotation()) * (world - view.Position());
    const float tanHalf = std::tan(glm::radians(back->camera->fieldOfView) / 2.0F);
    // Keeps the divisor positive for points at or behind the camera.
    const float depth = std::max(relative.z, 1e-4F);
    const glm::vec2 ndc(relative.x / (depth * tanHalf * back->camera->Aspect()),
                        relative.y / (depth * tanHalf));
    return {(ndc.x + 1.0F) * 0.5F * static_cast<float>(Engine::Screen::Width()),
            (ndc.y + 1.0F) * 0.5F * static_cast<float>(Engine::Screen::Height())};
}

void GradientBackgroundView::Draw(const Engine::DrawContext& context) const {
    const auto* back = background.Get();
    if (back == nullptr || back->camera == nullptr || back->meshFilter == nullptr ||
        !back->meshFilter->SharedMesh()) {
        return;
    }
    const auto& mesh = *back->meshFilter->SharedMesh();
    Engine::MeshCommand command;
    command.vertices.reserve(mesh.VertexCount());
    const auto& colors = mesh.Colors();
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        // Vertices without a colour of their own are drawn white.
        const glm::vec4 c = i < colors.size() ? colors[i] : glm::vec4(1.0F);
        command.vertices.push_back({ProjectToScreen(mesh.Vertices()[i]),
                                    Engine::Color(c.r, c.g, c.b, c.a * context.alpha), glm::vec2(0.0F)});
    }
    command.indices.assign(mesh.Triangles().begin(), mesh.Triangles().end());
    AddMesh(context, std::move(command));
}

void GradientBackgroundView::RegisterTemplate() {
    if (Engine::Resources::HasTemplate(TEMPLATE_PATH)) {
        return;
    }
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* root = Engine::UIFactory::CreateRootCanvas("GradientBackground");
        if (parent != nullptr) {
            root->SetParent(parent, false);
        }
        auto* canvas = root->GetComponent<Engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = SORTING_ORDER;
        // Looked up when the template is built, not when it is registered.
        Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr) {
            auto* cameraObject = Engine::SceneObject::Create("Main Camera", root);
            camera = cameraObject->AddComponent<Engine::Camera>();
            camera->orthographic = false;
        }
        auto* backdrop = Engine::SceneObject::Create("Backdrop", root);
        backdrop->AddComponent<Engine::MeshFilter>();
        // Inactive while the component is added and filled in, so that it is activated only once
        // its camera, colours and shape are set.
        backdrop->SetActive(false);
        auto* gradient = backdrop->AddComponent<GradientBackground>();
        gradient->camera = camera;
        gradient->gradient = {{Engine::Color::FromBytes(18, 32, 74), 0.0F},
                              {Engine::Color::FromBytes(44, 62, 140), 0.45F},
                              {Engine::Color::FromBytes(92, 54, 150), 1.0F}};
        gradient->_gradientType = GradientType::RADIAL;
        gradient->_nCircleDivision = 24;
        gradient->strength = 0.35F;
        backdrop->SetActive(true);
        auto* viewObject = Engine::UIFactory::CreateStretched("View", root);
        auto* view = viewObject->AddComponent<GradientBackgroundView>();
        view->raycastTarget = false;
        view->background = gradient;
        return root;
    });
}

} // namespace Quorvanel::Common
