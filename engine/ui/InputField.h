/*
 * Declares a single-line text field that is driven by the event handler interfaces it implements.
 * A click gives it focus, text and keys then change text_, and deselection ends the edit through
 * the same method that Return and Escape use. Public setters and typed input meet in Set, which
 * applies the length limit. Listeners attach through the three event accessors.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine {

class Text;

// A text box: focused by a click, it takes keyboard text (filtered by its content type and
// limited in length) into its text component; the placeholder shows while it is empty.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IKeyboardHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };

    // Read whenever text is typed or the label is refreshed; changing it neither filters the text
    // already held nor redraws the label.
    ContentType contentType = ContentType::Standard;
    // Counted in code points, not bytes, and applied at the next Set, so lowering it leaves the
    // present text alone until then.
    int characterLimit = 0; // 0: none
    EventSource<std::string>& OnValueChanged() { return onValueChanged_; }
    EventSource<std::string>& OnEndEdit() { return onEndEdit_; }
    EventSource<std::string>& OnSubmit() { return onSubmit_; }

    const std::string& GetText() const { return text_; }
    // Skips the content type filter, which is applied to typed input only; a number field can be
    // given letters this way.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(KeyCode key) override;
    void OnSelect() override {}
    void OnDeselect() override { DeactivateInputField(); }

private:
    void Set(std::string text, bool notify);
    std::string Filter(const std::string& current, const std::string& input) const;
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
    Event<std::string> onValueChanged_;
    Event<std::string> onEndEdit_;
    Event<std::string> onSubmit_;
    WeakRef<Text> textComponent_;
    WeakRef<Text> placeholder_;
};

} // namespace Engine
