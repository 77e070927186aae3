#pragma once

#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <string>

namespace Quorvanel::Zolto {

// One die drawn inside the UI in a dice skin by its id; an id the bot-users loader lacks shows its
// default skin. The die keeps animating while off screen.
class SimpleDiceSkinView : public Engine::Component {
public:
    Engine::WeakRef<Engine::MeshRenderer> diceSkinMeshRenderer;

    void UpdateDiceSkinMeshRenderer(const std::string& diceSkinId);
};

} // namespace Quorvanel::Zolto
