#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/popups/TemporaryMessage.h"
#include "framework/tools/TemplateKey.h"

namespace Quorvanel::Common {

// The one message shown over everything when a rewarded ad failed or was cancelled.
class FailToGetRewardFromAdsFeedback : public Engine::Component {
public:
    static inline const TemplateKey TEMPLATE_NAME{"FailToGetRewardFromAdsFeedback"};
    static constexpr float DISPLAY_SECONDS = 5;

    // The template: the message's banner over everything.
    static void RegisterTemplate();
    // Never throws: a missing template is only logged. The text is the localized term of the cause.
    static void Display(bool cancelledByUser);
    TemporaryMessage* GetTemporaryMessage();

    void OnDestroy() override;

private:
    static inline Engine::WeakRef<FailToGetRewardFromAdsFeedback> instance_;
    Engine::WeakRef<TemporaryMessage> temporaryMessage_;
};

} // namespace Quorvanel::Common
