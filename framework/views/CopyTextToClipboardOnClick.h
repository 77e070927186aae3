#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/views/ITextView.h"

#include <optional>
#include <string>

namespace Quorvanel::Common {

// A button that puts a text view's text on the clipboard.
class CopyTextToClipboardOnClick : public Engine::Component {
public:
    // Editor references: the object carrying the source text view, and the button (the one on this object
    // when not set).
    Engine::WeakRef<Engine::SceneObject> textSourceObj;
    Engine::WeakRef<Engine::Button> button;

    ITextView* TextSource() const;
    // None raises Engine::ArgumentNullException for "TextSource".
    void SetTextSource(ITextView* source);
    // Raised with the copied text.
    Engine::EventSource<const std::string&>& Copied() { return _copied; }

    void Start() override;
    void OnDestroy() override;

private:
    void Button_OnClick();

    mutable ITextView* textSource_ = nullptr;
    Engine::Event<const std::string&> _copied;
    Engine::Subscription click_;
    Engine::WeakRef<Engine::Button> subscribed_;
};

} // namespace Quorvanel::Common
