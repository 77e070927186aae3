/*
 * Builds the full-screen touch catcher that lets the player skip an animation, and registers its
 * builder function so that the object is created only when the template is instantiated.
 */
#include "game/matchengine/GameScreenEffects.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ContinueButton.h"
#include "framework/widgets/SkipButton.h"
#include "game/matchengine/MatchLayout.h"

namespace Quorvanel::Zolto {

namespace {

// The whole screen listens for the touch that speeds the XP animation up.
Engine::SceneObject* BuildSkipButton(Engine::SceneObject* parent) {
    Engine::SceneObject* root =
        Engine::UIFactory::CreateStretched(GameScreenEffects::SKIP_BUTTON_PATH, parent);
    // Switched off while its components are added and linked, then on at the end, so that they
    // wake with their references already set.
    root->SetActive(false);
    auto* hit = Engine::UIFactory::AddImage(root, Engine::Color::Clear());
    hit->raycastTarget = true;
    root->AddComponent<Engine::Button>();
    auto* continueButton = root->AddComponent<Common::ContinueButton>();
    Engine::Text* label =
        MatchLayout::Label(root, "Label", "", 40, MatchLayout::TextMuted, {0.5f, 0.0f}, {0, 36}, {900, 60});
    // The label must not take touches itself, or it would cover part of the root's clear image,
    // which is what receives them.
    label->raycastTarget = false;
    continueButton->text = Engine::WeakRef<Engine::Text>(label);
    continueButton->LabelType = Common::ContinueButton::LabelTypes::TouchToSkip;
    auto* skip = root->AddComponent<Common::SkipButton>();
    skip->continueButton = Engine::WeakRef<Common::ContinueButton>(continueButton);
    root->SetActive(true);
    return root;
}

} // namespace

void GameScreenEffects::RegisterTemplates() {
    Engine::Resources::RegisterTemplate(SKIP_BUTTON_PATH, &BuildSkipButton);
}

} // namespace Quorvanel::Zolto
