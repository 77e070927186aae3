/*
 * Turns clicks, typed UTF-8 and key presses into edits of one string and mirrors that string into
 * a label. Typed text passes Filter, is appended at the end and goes through SetText into Set, the
 * one place where text_ changes; Backspace takes the same road with a shortened copy. Set
 * refreshes the label before it raises the change event, so listeners see both in step. Focus
 * gates typing and keys, and giving it up raises the end-edit event.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace Engine {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three bytes 61 C3 A9
// count as two characters.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Drops trailing continuation bytes up to and including their lead byte, so a multi-byte character
// goes as a whole: 61 C3 A9 becomes 61.
void PopCodePoint(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80)
            break;
    }
}

} // namespace

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

std::string InputField::Filter(const std::string& current, const std::string& input) const {
    std::string out;
    for (char ch : input) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (ch == '\n' || ch == '\r')
            continue;
        // Each byte is judged against the current text plus what this call has already accepted,
        // so "-1-2" typed into an empty integer field gives "-12".
        const std::string sofar = current + out;
        bool accept = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                accept = std::isdigit(c) || (ch == '-' && sofar.empty());
                break;
            case ContentType::DecimalNumber:
                accept = std::isdigit(c) || (ch == '-' && sofar.empty()) ||
                         ((ch == '.' || ch == ',') && sofar.find_first_of(".,") == std::string::npos);
                break;
            case ContentType::Pin:
                accept = std::isdigit(c);
                break;
            case ContentType::Alphanumeric:
                // Bytes from 0x80 up are parts of multi-byte characters, which isalnum cannot
                // judge one byte at a time.
                accept = std::isalnum(c) || c >= 0x80;
                break;
            default:
                break;
        }
        if (accept)
            out += ch;
    }
    return out;
}

void InputField::Set(std::string text, bool notify) {
    if (characterLimit > 0) {
        while (CodePoints(text) > static_cast<size_t>(characterLimit))
            PopCodePoint(text);
    }
    // Compared after trimming, so typing into a full field ends here without an event.
    if (text == text_)
        return;
    text_ = std::move(text);
    UpdateLabel();
    if (notify)
        onValueChanged_.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        label->richText = false;
        label->SetText(contentType == ContentType::Password || contentType == ContentType::Pin
                           ? std::string(CodePoints(text_), '*')
                           : text_);
    }
    if (Text* placeholder = placeholder_.Get())
        placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    focused_ = true;
    if (auto* events = EventSystem::Current(); events && events->CurrentSelectedGameObject() != &Owner())
        events->SetSelectedGameObject(&Owner());
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the event, so a listener that deactivates the field again returns at the
    // guard and the end of one edit is reported once.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_ || !IsInteractable())
        return;
    const std::string accepted = Filter(text_, utf8);
    if (!accepted.empty())
        SetText(text_ + accepted);
}

void InputField::OnKey(KeyCode key) {
    if (!focused_)
        return;
    switch (key) {
        case KeyCode::Backspace:
            if (!text_.empty()) {
                std::string shorter = text_;
                PopCodePoint(shorter);
                SetText(shorter);
            }
            break;
        case KeyCode::Return:
            // Submit comes before the end of the edit; if a submit listener changes the text, the
            // end-edit event carries the changed text.
            onSubmit_.Invoke(text_);
            DeactivateInputField();
            break;
        case KeyCode::Escape:
            DeactivateInputField();
            break;
        default:
            break;
    }
}

} // namespace Engine
