/*
 * Builds the tutorial's speech bubble and runs its text changes: the label gets its whole text at
 * once, then a tween raises the number of characters it shows. Init puts its text up directly,
 * while UpdateTextOrClose stores the new words and lets a delayed call show them halfway through a
 * squeeze. Both paths end in Show followed by TypeIn, and in that order, because TypeIn measures
 * the text the label holds at that moment. The label's maxVisibleCharacters doubles as the typing
 * state: 0 or more during a reveal, -1 once the whole text shows.
 */
#include "game/tutorial/TutorialDialoguePopup.h"

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>

namespace Quorvanel::Zolto {

void TutorialDialoguePopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<TutorialDialoguePopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* bubble = Engine::UIFactory::CreateObject("Bubble", &popup->Owner());
        auto* rect = bubble->GetComponent<Engine::RectTransform>();
        // Both anchors lie on the parent's top edge, from 4% to 96% of its width, so a width delta
        // of 0 leaves the bubble at 92% of the parent, and TOP_Y and LOW_Y count down from that
        // edge.
        rect->SetAnchors({0.04f, 1}, {0.96f, 1});
        rect->SetSizeDelta({0, 230});
        rect->SetAnchoredPosition({0, TOP_Y});
        Engine::Image* background = Engine::UIFactory::AddImage(bubble, Engine::Color(1, 1, 1, 0.96f), 36);
        // Background and label both opt out of raycasts; either one left on would take the touches
        // meant for the controls under the bubble.
        background->raycastTarget = false;
        Engine::Text* text = Engine::UIFactory::AddText(bubble, "Dialogue", "", 44, UiTheme::Navy());
        text->raycastTarget = false;
        text->Owner().GetComponent<Engine::RectTransform>()->SetOffsetMin({40, 20});
        text->Owner().GetComponent<Engine::RectTransform>()->SetOffsetMax({-40, -20});
        // Only the label is kept. Later calls reach the bubble as the parent of the label's owner,
        // so the label has to stay a direct child of it.
        popup->dialogueBox = Engine::WeakRef<Engine::Text>(text);
        return Common::UITemplates::Finish(popup);
    });
}

TutorialDialoguePopup* TutorialDialoguePopup::Init(const std::string& text,
                                                   Common::LocalizedText::Words words) {
    Show(text, std::move(words));
    TypeIn();
    return this;
}

// A language change while the text types in replaces the words; the typing still ends on the whole text.
void TutorialDialoguePopup::Show(const std::string& text, Common::LocalizedText::Words words) {
    Engine::Text* label = dialogueBox.Get();
    if (label == nullptr)
        return;
    // With words given, `text` is not used here: the label is filled through the binding alone.
    if (words)
        Common::LocalizedText::Bind(label, std::move(words));
    else
        label->SetText(text);
}

void TutorialDialoguePopup::UpdateTextOrClose(const std::string& text, bool /*playUpdateAnimation*/,
                                              Common::LocalizedText::Words words) {
    if (text.empty()) {
        Close();
        return;
    }
    // Text() is the full string even while it is half revealed, so asking again for the current
    // text does not restart the typing.
    if (text == Text())
        return;
    // The delayed call reads these two when it fires and carries no copy of its own, so the latest
    // request is the one shown.
    nextText = text;
    nextWords_ = std::move(words);
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetTrigger(UPDATE_TRIGGER);
    // The update look: the bubble squeezes, and at its middle the text changes and types in.
    if (update_ && update_->IsActive())
        update_->Kill();
    Engine::SceneObject* bubble = dialogueBox ? dialogueBox.Get()->Owner().Parent() : nullptr;
    // Without a bubble to squeeze, the text changes right away.
    if (bubble == nullptr) {
        UpdateTextDuringAnimation();
        return;
    }
    Engine::WeakRef<TutorialDialoguePopup> self(this);
    // A punch killed midway can leave the bubble out of shape, and the next one would start from
    // there.
    bubble->Transform().SetLocalScale({1, 1, 1});
    // The punch lasts 0.15 * 2 = 0.3 s and the change below comes at 0.15 s, its halfway point.
    update_ = Engine::UITweens::PunchScale(*bubble, {-0.06f, 0.04f, 0}, UPDATE_SECONDS * 2, 1, 0);
    Engine::Tweens::Link(*update_, this);
    auto change = Engine::Tweens::DelayedCall(UPDATE_SECONDS, [self] {
        if (auto* popup = self.Get())
            popup->UpdateTextDuringAnimation();
    });
    Engine::Tweens::Link(*change, this);
}

void TutorialDialoguePopup::UpdateTextDuringAnimation() {
    Show(nextText, nextWords_);
    TypeIn();
}

void TutorialDialoguePopup::TypeIn() {
    // An earlier reveal has to end first, or two tweens would write the same label's character
    // limit.
    StopTyping();
    Engine::Text* label = dialogueBox.Get();
    if (label == nullptr)
        return;
    const int characters = label->VisibleCharacterCount();
    label->maxVisibleCharacters = 0;
    Engine::WeakRef<Engine::Text> typed(label);
    // The duration follows the length: 90 characters at 45 a second take 2 s, and the linear ease
    // keeps that pace even.
    typing_ = Engine::Tweens::To<float>(
        [typed] {
            const auto* text = typed.Get();
            return text ? static_cast<float>(std::max(0, text->maxVisibleCharacters)) : 0.0f;
        },
        [typed](const float& shown) {
            // The cast cuts the fraction off, so at 12.9 only 12 characters show.
            if (auto* text = typed.Get())
                text->maxVisibleCharacters = static_cast<int>(shown);
        },
        static_cast<float>(characters), static_cast<float>(characters) / CHARACTERS_PER_SECOND);
    typing_->SetEase(Engine::Ease::Linear);
    // the whole text shows at the end, also when the tween is cut short
    typing_->OnComplete([typed] {
        if (auto* text = typed.Get())
            text->maxVisibleCharacters = -1;
    });
    Engine::Tweens::Link(*typing_, this);
}

// Lifts the limit as well as ending the tween, since a killed reveal would otherwise leave the
// text cut off where it stood.
void TutorialDialoguePopup::StopTyping() {
    if (typing_ && typing_->IsActive())
        typing_->Kill();
    typing_.reset();
    if (auto* label = dialogueBox.Get())
        label->maxVisibleCharacters = -1;
}

// Moves the bubble at once, without a tween; a reveal in progress goes on.
void TutorialDialoguePopup::ShowLow(bool low) {
    Engine::SceneObject* bubble = dialogueBox ? dialogueBox.Get()->Owner().Parent() : nullptr;
    if (auto* rect = bubble != nullptr ? bubble->GetComponent<Engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({0, low ? LOW_Y : TOP_Y});
}

bool TutorialDialoguePopup::IsTyping() const {
    const auto* label = dialogueBox.Get();
    return label != nullptr && label->maxVisibleCharacters >= 0;
}

void TutorialDialoguePopup::OnDestroy() {
    StopTyping();
    if (update_ && update_->IsActive())
        update_->Kill();
    BasePopup::OnDestroy();
}

std::string TutorialDialoguePopup::Text() const {
    const auto* label = dialogueBox.Get();
    return label ? label->GetText() : std::string();
}

} // namespace Quorvanel::Zolto
