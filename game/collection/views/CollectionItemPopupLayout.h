#pragma once

#include "engine/scene/WeakRef.h"
#include "game/collection/model/CollectionModels.h"

#include <string>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

class DieFaceGraphic;

// The panel the item popups share: a dimmed backdrop, a card with a close cross, an avatar preview and
// a die preview (each with its text), and an action button.
struct CollectionItemPopupLayout {
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Button> actionButton;
    Engine::WeakRef<Engine::SceneObject> avatarPreviewContainer;
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Text> avatarDescription;
    Engine::WeakRef<Engine::SceneObject> dicePreviewContainer;
    Engine::WeakRef<DieFaceGraphic> diceRenderer;
    Engine::WeakRef<Engine::Text> diceDescription;

    // Words shown in the current language: the term's translation, `text` its fallback (no term: as is).
    struct Words {
        std::string term;
        std::string text;
    };

    // Under the popup's root: the title, the action's name and label, and the texts' templates.
    static CollectionItemPopupLayout Build(Engine::SceneObject* root, const Words& title,
                                           const std::string& actionName, const Words& actionLabel,
                                           const Words& descriptionTemplate);

    // Shows the group of `kind` with `description` and the item's picture; false for another kind
    // (both groups then stay as they are).
    bool Show(const std::string& kind, const CollectionItemModel& item, const std::string& description) const;
};

} // namespace Quorvanel::Zolto
