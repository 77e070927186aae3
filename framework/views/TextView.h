#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/views/ITextView.h"

namespace Quorvanel::Common {

// The text view over the plain UI text of its object (looked up once).
class TextView : public Engine::Component, public ITextView {
public:
    std::string Text() const override;
    void SetText(std::string text) override;

protected:
    Engine::Text& TextComponent() const;

private:
    mutable Engine::WeakRef<Engine::Text> _textComponent;
};

// The text view over the rich text of its object: the same text component, with its tags read.
class RichTextView : public TextView {
public:
    void Awake() override;
};

} // namespace Quorvanel::Common
