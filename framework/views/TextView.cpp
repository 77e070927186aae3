/*
 * Forwards text reads and writes to the object's text component, found on first use through
 * TextComponent.
 */
#include "framework/views/TextView.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

Engine::Text& TextView::TextComponent() const {
    // Runs again whenever the weak reference is empty, so a failed lookup is retried on the next
    // call.
    if (!_textComponent)
        _textComponent = Owner().GetComponent<Engine::Text>();
    if (!_textComponent)
        throw Engine::MissingReferenceException("There is no Text on " + Owner().HierarchyPath());
    return *_textComponent;
}

std::string TextView::Text() const { return TextComponent().GetText(); }

void TextView::SetText(std::string text) { TextComponent().SetText(std::move(text)); }

void RichTextView::Awake() {
    if (auto* text = Owner().GetComponent<Engine::Text>())
        text->richText = true;
}

} // namespace Quorvanel::Common
