#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace Engine {
class Canvas;
class Graphic;
} // namespace Engine

namespace Quorvanel::Common {

// A rectangular mask whose culling of hidden children can be turned off. The drawing of the UI clips its
// children to the rectangle in every case; with culling on, the children that lie wholly outside the clip
// rectangle are also marked culled after each pass (long lists read it to skip work on hidden rows).
// The clip rectangle is the mask's screen rectangle within the active rectangular masks above it; under
// a screen-space root canvas it becomes empty and invalid when it leaves the canvas.
class RectMaskCulling : public Engine::RectMask2D {
public:
    bool useCulling = false;
    bool forceClip = true;
    bool useSoftness = false;
    // Rebuild the list of enclosing masks at the next pass (the list is built at the first one).
    bool shouldRecalculateClipRects = false;

    // The clipping pass; run each frame after the layout.
    void PerformClipping();

    Engine::UIRect ClipRect() const { return lastClipRect_; }
    bool ClipRectIsValid() const { return lastClipRectValid_; }
    bool IsCulled(const Engine::Graphic& graphic) const;
    const std::vector<Engine::RectMask2D*>& Clippers() const { return clippers_; }

    void LateUpdate() override;

private:
    Engine::Canvas* RootCanvas();
    void RebuildClippers();
    void Cull(bool onlyMoved);

    Engine::WeakRef<Engine::Canvas> canvas_;
    std::vector<Engine::RectMask2D*> clippers_;
    bool clippersBuilt_ = false;
    Engine::UIRect lastClipRect_;
    bool lastClipRectValid_ = false;
    bool hasLastClipRect_ = false;
    std::vector<const Engine::Graphic*> culled_;
    std::vector<std::pair<const Engine::Graphic*, Engine::UIRect>> lastPlaces_;
};

} // namespace Quorvanel::Common
