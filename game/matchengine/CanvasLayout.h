#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Zolto::CanvasLayout {

// The rectangle of the root canvas above `object`, found once and kept in `cache`.
Engine::RectTransform* CanvasRectOf(Engine::SceneObject& object,
                                    Engine::WeakRef<Engine::RectTransform>& cache);
// Rebuilds the layout of the nearest vertical layout group above `object` at once.
void RebuildParentVerticalLayout(Engine::SceneObject& object);

} // namespace Quorvanel::Zolto::CanvasLayout
