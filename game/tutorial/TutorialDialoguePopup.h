#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <string>

namespace Quorvanel::Zolto {

// The tutorial's speech bubble at the top of the screen. It never blocks a touch: the tutorial's
// overlays decide what the player can reach. Every text it shows is typed in, character by
// character, from where the whole text will stand.
class TutorialDialoguePopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TutorialDialoguePopup"};
    static constexpr const char* UPDATE_TRIGGER = "UpdateDialogue";
    static constexpr float CHARACTERS_PER_SECOND = 45.0f;
    // A text change first squeezes the bubble for this long, then the new text types in.
    static constexpr float UPDATE_SECONDS = 0.15f;
    // The bubble's height from the screen's top (reference units): at the top, over the scorecard, or
    // low, between the player's header and the roll button.
    static constexpr float TOP_Y = -280.0f;
    static constexpr float LOW_Y = -1480.0f;
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Text> dialogueBox;
    std::string nextText;

    // `words`, when given, is the text in the current language: the bubble shows it again after each
    // language change (`text` being its words at the call).
    TutorialDialoguePopup* Init(const std::string& text, Common::LocalizedText::Words words = {});
    // An empty text closes the popup; another text replaces the shown one; the same text changes nothing.
    void UpdateTextOrClose(const std::string& text, bool playUpdateAnimation,
                           Common::LocalizedText::Words words = {});
    // The moment the shown text changes.
    void UpdateTextDuringAnimation();
    std::string Text() const;
    // Whether the shown text is still being typed in.
    bool IsTyping() const;
    // Shows the bubble low while a box's description covers the scorecard's top, so that the two never
    // hide each other's words; else at the top.
    void ShowLow(bool low);

    void OnDestroy() override;

private:
    void TypeIn();
    void StopTyping();
    void Show(const std::string& text, Common::LocalizedText::Words words);

    Engine::TweenPtr typing_;
    Engine::TweenPtr update_;
    Common::LocalizedText::Words nextWords_;
};

} // namespace Quorvanel::Zolto
