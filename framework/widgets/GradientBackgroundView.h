#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "framework/tools/TemplateKey.h"
#include "framework/widgets/GradientBackground.h"

namespace Quorvanel::Common {

// Draws a gradient background's mesh in the window: each vertex is placed by the background's
// transform and projected through its camera (perspective, the camera's field of view), so the
// mesh covers the screen as the camera sees it. Put it on a canvas sorted below the screens.
class GradientBackgroundView : public Engine::Graphic {
public:
    static inline const TemplateKey TEMPLATE_PATH{"GradientBackground"};
    static constexpr int SORTING_ORDER = -1000;

    Engine::WeakRef<GradientBackground> background;

    void Draw(const Engine::DrawContext& context) const override;
    bool Raycast(glm::vec2 /*screenPoint*/) const override { return false; }
    // Screen pixels (origin bottom left) of a point of the background mesh.
    glm::vec2 ProjectToScreen(const glm::vec3& meshPoint) const;

    // Registers "GradientBackground": a canvas below everything with the view, and the background
    // in front of the main camera (one is made when there is none), in the game's colours.
    static void RegisterTemplate();
};

} // namespace Quorvanel::Common
