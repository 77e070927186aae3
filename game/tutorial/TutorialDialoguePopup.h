#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/ui/BasePopup.h"

#include <string>

namespace Quorvanel::Zolto {

// The tutorial's speech bubble at the top of the screen. It never blocks a touch: the tutorial's
// overlays decide what the player can reach.
class TutorialDialoguePopup : public Common::BasePopup {
public:
    static constexpr const char* TEMPLATE_PATH = "TutorialDialoguePopup";
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Text> dialogueBox;
    std::string nextText;

    TutorialDialoguePopup* Init(const std::string& text);
    // An empty text closes the popup; another text replaces the shown one; the same text changes nothing.
    void UpdateTextOrClose(const std::string& text, bool playUpdateAnimation);
    // The moment the shown text changes.
    void UpdateTextDuringAnimation();
    std::string Text() const;
};

} // namespace Quorvanel::Zolto
