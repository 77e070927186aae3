#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <string>

namespace Quorvanel::Zolto {

// Explains why the game would like to post notifications, for one placement, before the system is
// asked. The answer is the first button pressed; a popup destroyed before any press answers no, so
// no caller waits forever.
class AskForNotifPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"AskForNotifPopup"};
    static constexpr const char* LOCALIZATION_PREFIX = "AskForNotifPopup/";
    static constexpr const char* DEFAULT_LOCALIZATION_KEY = "AskForNotifPopup/Default";

    static void RegisterTemplate();

    Engine::WeakRef<Engine::Text> descriptionText;
    Engine::WeakRef<Engine::Button> yesButton;
    Engine::WeakRef<Engine::Button> noButton;

    // Yes is true. Opens the popup without waiting for the opening.
    Engine::Task<bool> OpenAndWaitClose(std::string placement);
    // The popup needs its placement: throws Engine::InvalidOperationException.
    Engine::Task<bool> OpenAndWaitClose() override;

    static bool HasLocalizationForPlacement(const std::string& placement);
    static std::string GetLocalizationKeyForPlacement(const std::string& placement);

    void OnDestroy() override;

private:
    void Answer(bool yes);

    std::string placement_;
    Engine::TaskCompletionSource<bool> result_;
    Engine::Subscription yesSubscription_;
    Engine::Subscription noSubscription_;
};

} // namespace Quorvanel::Zolto
