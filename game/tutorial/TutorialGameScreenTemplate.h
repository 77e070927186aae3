#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// The builder of the "TutorialGameScreen" template: the game screen's match without an opponent, the
// scripted dice of the tutorial's scenario, the next and skip buttons, the two highlight overlays, the
// touch blocker and the tutorial controller wired to them.
struct TutorialGameScreenTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
