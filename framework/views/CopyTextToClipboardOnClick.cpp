/*
 * On a click, copies the text of a view to the clipboard and then passes the same text to the
 * _copied subscribers.
 */
#include "framework/views/CopyTextToClipboardOnClick.h"

#include "engine/core/Exceptions.h"
#include "platform/Clipboard.h"

namespace Quorvanel::Common {

ITextView* CopyTextToClipboardOnClick::TextSource() const {
    // The lookup result is cached, but a miss is tried again next time. A source given to
    // SetTextSource wins over textSourceObj.
    if (textSource_ == nullptr && textSourceObj)
        textSource_ = textSourceObj->GetComponent<ITextView>();
    return textSource_;
}

void CopyTextToClipboardOnClick::SetTextSource(ITextView* source) {
    if (source == nullptr)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'TextSource')");
    textSource_ = source;
}

void CopyTextToClipboardOnClick::Start() {
    // An assigned button takes precedence over one on this object; with neither, nothing is
    // subscribed.
    subscribed_ = button ? button.Get() : Owner().GetComponent<Engine::Button>();
    if (subscribed_)
        click_ = subscribed_->OnClick().Subscribe([this] { Button_OnClick(); });
}

void CopyTextToClipboardOnClick::OnDestroy() { _copied.Clear(); }

void CopyTextToClipboardOnClick::Button_OnClick() {
    ITextView* source = TextSource();
    if (source == nullptr)
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'TextSource')");
    const std::string text = source->Text();
    Platform::Clipboard::SetText(text);
    _copied.Invoke(text);
}

} // namespace Quorvanel::Common
