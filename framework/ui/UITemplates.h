#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIElementAnimations.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

// Builders of the framework's templates and the common shape of a screen or popup template.
struct UITemplates {
    // Registers "UIManager" (the root canvas) and "LoadingScreen".
    static void RegisterDefaults();

    // An element object built inactive (so that its components wake once wired): stretched over
    // its parent, with its own canvas, raycaster, canvas group, the standard element animator and
    // the T component. Call Finish once the tree is wired.
    template <class T>
    static T* BeginElement(const std::string& name, Engine::SceneObject* parent,
                           std::shared_ptr<const Engine::AnimatorController> controller) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
        object->SetActive(false);
        object->AddComponent<Engine::RectTransform>()->Stretch();
        object->AddComponent<Engine::Canvas>();
        object->AddComponent<Engine::GraphicRaycaster>();
        object->AddComponent<Engine::CanvasGroup>();
        object->AddComponent<Engine::Animator>()->SetController(std::move(controller));
        return object->AddComponent<T>();
    }

    static Engine::SceneObject* Finish(Engine::Component* element) {
        element->Owner().SetActive(true);
        return &element->Owner();
    }

    // The loading screen's look: background, title, progress track with its filled image and text.
    static Engine::SceneObject* BuildLoadingScreen(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Common
