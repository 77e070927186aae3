/*
 * Forwards button clicks as the component's own event and rebinds the localized label when its
 * kind changes. Update compares the kind with the last one applied, so the text is bound once per
 * change and not every frame.
 */
#include "framework/widgets/ContinueButton.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizedText.h"

namespace Quorvanel::Common {

namespace {

struct Label {
    const char* term;
    const char* fallback;
};

// Maps a kind to its localization term and English fallback. None and unknown values give null
// pointers, which Update checks before binding.
Label LabelOf(ContinueButton::LabelTypes type) {
    switch (type) {
        case ContinueButton::LabelTypes::TouchToContinue:
            return {"Touch To Continue", "Touch to Continue"};
        case ContinueButton::LabelTypes::TouchToCollect:
            return {"TouchToCollect", "Touch to Collect"};
        case ContinueButton::LabelTypes::TouchToActivate:
            return {"Touch To Activate", "Touch to Activate"};
        case ContinueButton::LabelTypes::TouchToSkip:
            return {"TouchToSkip", "Touch to Skip"};
        default:
            return {nullptr, nullptr};
    }
}

} // namespace

void ContinueButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        click_ = button->OnClick().Subscribe([this] { onContinue_.Invoke(*this); });
}

// The previous kind starts as None, so the default kind is bound on the first update. Switching to
// None leaves the last label in place but is still recorded, so switching back binds again.
void ContinueButton::Update() {
    if (LabelType == previousLabelType_)
        return;
    const Label label = LabelOf(LabelType);
    if (label.term != nullptr) {
        LocalizedText::Bind(text.Get(), label.term, label.fallback);
    }
    previousLabelType_ = LabelType;
}

void ContinueButton::OnDestroy() { click_.Reset(); }

} // namespace Quorvanel::Common
