/*
 * Places a clear, stretched image under the UI root and keeps only a weak reference to it.
 * Dispose, the destructor and move assignment share one removal path, which empties the reference
 * so that repeating it is harmless.
 */
#include "game/app/InputBlockerForCurrentUI.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"

namespace Quorvanel::Zolto {

InputBlockerForCurrentUI::InputBlockerForCurrentUI() {
    Engine::RectTransform* root = Common::UIManager::Root();
    if (root == nullptr)
        throw Engine::InvalidOperationException("Work only when UIManager has been initialized");
    Engine::SceneObject* blocker = Engine::UIFactory::CreateStretched(OBJECT_NAME, &root->Owner());
    // Moves it after the root's present children; a child appended later comes after it.
    blocker->SetAsLastSibling();
    auto* image = Engine::UIFactory::AddImage(blocker, Engine::Color::Clear());
    // The image is invisible, so catching raycasts is its whole effect.
    image->raycastTarget = true;
    blocker_ = Engine::WeakRef<Engine::SceneObject>(blocker);
}

InputBlockerForCurrentUI::~InputBlockerForCurrentUI() { Dispose(); }

InputBlockerForCurrentUI::InputBlockerForCurrentUI(InputBlockerForCurrentUI&& other) noexcept
    : blocker_(other.blocker_) {
    // Without this, the source's destructor would destroy the blocker that now belongs to this
    // object.
    other.blocker_ = {};
}

InputBlockerForCurrentUI& InputBlockerForCurrentUI::operator=(InputBlockerForCurrentUI&& other) noexcept {
    if (this != &other) {
        Dispose();
        blocker_ = other.blocker_;
        other.blocker_ = {};
    }
    return *this;
}

void InputBlockerForCurrentUI::Dispose() {
    // The scene can destroy the object first, so a dead or dying one is left alone.
    if (Engine::SceneObject* blocker = blocker_.Get(); blocker != nullptr && !blocker->IsDestroying())
        Engine::SceneObject::Destroy(blocker);
    blocker_ = {};
}

} // namespace Quorvanel::Zolto
