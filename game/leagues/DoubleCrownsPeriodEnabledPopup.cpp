/*
 * Builds a one-button popup in code, fills in the length of the bonus period and closes on the
 * button. The builder stored by RegisterTemplate leaves weak references to the text and the button
 * in the popup. Initialize then binds the text, and Start subscribes to the button and plays the
 * sound.
 */
#include "game/leagues/DoubleCrownsPeriodEnabledPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/tools/StringExtension.h"
#include "framework/ui/UITemplates.h"
#include "game/app/SoundsList.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/DoubleCrownsPopupPanel.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

void DoubleCrownsPeriodEnabledPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<DoubleCrownsPeriodEnabledPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        auto* panelObject =
            DoubleCrownsPopupPanel::Add(root, {820, 620}, "Leagues/DoubleCrowns", "Double crowns!", 80, 200);
        // Left empty here because the duration is only put in by Initialize.
        auto* text = Engine::UIFactory::AddText(panelObject, "Description", "", 48, Engine::Color::White());
        Engine::UIFactory::PlaceCentered(text, {0, 40}, {740, 180});
        popup->description = Engine::WeakRef<Engine::Text>(text);
        auto* button = Common::LocalizedText::Localize(
            Engine::UIFactory::CreateButton(panelObject, "Continue", "Continue", UiTheme::Gold(),
                                            UiTheme::Ink(), 56),
            "Common/Continue");
        Engine::UIFactory::PlaceCentered(button, {0, -190}, {560, 150});
        popup->continueButton = Engine::WeakRef<Engine::Button>(button);
        return Common::UITemplates::Finish(popup);
    });
}

DoubleCrownsPeriodEnabledPopup* DoubleCrownsPeriodEnabledPopup::Initialize() {
    // The duration in whole minutes replaces {time}: with a setting of 15 the fallback reads "in
    // the next 15 minutes."
    Common::LocalizedText::Bind(
        description.Get(), descLocalizationKey, descFallbackText,
        Common::TemplateValues{{"time", std::to_string(DoubleCrownsPeriodManager::BonusDuration())}});
    // Returning the popup lets the caller chain the opening onto this call.
    return this;
}

void DoubleCrownsPeriodEnabledPopup::Start() {
    if (auto* button = continueButton.Get())
        continueSubscription_ = button->OnClick().Subscribe([this] {
            // Dropped before closing, so another tap while the popup goes away does not call Close
            // again.
            Unsubscribe();
            Close();
        });
    // The sound is optional: a null one is skipped and a failure is only logged, with the button
    // already wired above.
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDLeaguesBonusEnabled())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void DoubleCrownsPeriodEnabledPopup::Unsubscribe() { continueSubscription_.Reset(); }

// Covers a popup destroyed without a tap, whose subscription still holds this.
void DoubleCrownsPeriodEnabledPopup::OnDestroy() {
    Unsubscribe();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
