#include "game/tutorial/TutorialDialoguePopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

void TutorialDialoguePopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<TutorialDialoguePopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* bubble = Engine::UIFactory::CreateObject("Bubble", &popup->Owner());
        auto* rect = bubble->GetComponent<Engine::RectTransform>();
        rect->SetAnchors({0.04f, 1}, {0.96f, 1});
        rect->SetSizeDelta({0, 230});
        rect->SetAnchoredPosition({0, -280});
        Engine::Image* background = Engine::UIFactory::AddImage(bubble, Engine::Color(1, 1, 1, 0.96f), 36);
        background->raycastTarget = false;
        Engine::Text* text = Engine::UIFactory::AddText(bubble, "Dialogue", "", 44, UiTheme::Navy());
        text->raycastTarget = false;
        text->Owner().GetComponent<Engine::RectTransform>()->SetOffsetMin({40, 20});
        text->Owner().GetComponent<Engine::RectTransform>()->SetOffsetMax({-40, -20});
        popup->dialogueBox = Engine::WeakRef<Engine::Text>(text);
        return Common::UITemplates::Finish(popup);
    });
}

TutorialDialoguePopup* TutorialDialoguePopup::Init(const std::string& text) {
    if (auto* label = dialogueBox.Get())
        label->SetText(text);
    return this;
}

void TutorialDialoguePopup::UpdateTextOrClose(const std::string& text, bool /*playUpdateAnimation*/) {
    if (text.empty()) {
        Close();
        return;
    }
    if (text == Text())
        return;
    nextText = text;
    // The dialogue has no animation of its own: the change happens at once.
    UpdateTextDuringAnimation();
}

void TutorialDialoguePopup::UpdateTextDuringAnimation() {
    if (auto* label = dialogueBox.Get())
        label->SetText(nextText);
}

std::string TutorialDialoguePopup::Text() const {
    const auto* label = dialogueBox.Get();
    return label ? label->GetText() : std::string();
}

} // namespace Quorvanel::Zolto
