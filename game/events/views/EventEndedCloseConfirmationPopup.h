#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

// Asks before the ended event's points are reset while some pack could still be bought with them.
class EventEndedCloseConfirmationPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"EventEndedCloseConfirmationPopup"};
    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> confirmButton;
    Engine::WeakRef<Engine::Button> cancelButton;
    Engine::WeakRef<Engine::Text> eventPointAmountText;

    // True when the player confirms; false when they cancel or the popup goes first.
    [[nodiscard]] Engine::Task<bool> OpenAndWaitAnswer(const std::string& eventID);
    // Always raises: the popup needs the event's id.
    Engine::Task<bool> OpenAndWaitClose() override;

    void Start() override;
    void OnDestroy() override;

private:
    void Finish(bool confirmed);

    Engine::TaskCompletionSource<bool> taskCompletionSource_;
    Engine::Subscription confirmClicked_;
    Engine::Subscription cancelClicked_;
};

} // namespace Quorvanel::Zolto
