#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// Congratulates once per save store on reaching the last level and points the player to the
// tournament. Its description is a format whose {0} becomes the last level's number.
class CongratsLevelPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CongratsLevelPopup"};
    static constexpr const char* SAVE_KEY = "CongratsLevelPopup";
    static constexpr const char* DESCRIPTION =
        "You reached level {0}, the highest level.\nThe tournament awaits the best players!";
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> playTournamentsButton;
    Engine::WeakRef<Engine::Text> description;

    static bool HasBeenDisplayed();
    // Adds the popup from its template, marks it shown and completes when it starts closing.
    static Engine::Task<void> Show();
    Engine::Task<bool> OpenAndWaitClose() override;

    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayTournaments();

    Engine::Subscription playSubscription_;
};

} // namespace Quorvanel::Zolto
