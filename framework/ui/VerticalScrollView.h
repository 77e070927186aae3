#pragma once

namespace Engine {
class SceneObject;
class ScrollRect;
} // namespace Engine

namespace Quorvanel::Common {

// The vertical list look shared by code-built views: the object becomes the viewport (masked, touchable
// everywhere through a transparent image) of a clamped vertical scroll, whose content is a new child
// "Content" pinned to the top edge at full width and no height; the caller sizes or fills it.
class VerticalScrollView {
public:
    static Engine::ScrollRect* MakeScrollable(Engine::SceneObject* viewport);
};

} // namespace Quorvanel::Common
