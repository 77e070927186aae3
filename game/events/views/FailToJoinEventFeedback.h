#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"

namespace Quorvanel::Common {
class TemporaryMessage;
}

namespace Quorvanel::Zolto {

// The one message shown over everything when joining an event failed.
class FailToJoinEventFeedback : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_NAME{"FailToJoinEventFeedback"};
    static constexpr float DISPLAY_SECONDS = 5;

    static void RegisterTemplate();
    // Never throws: a missing template is only logged.
    static void Display();
    Common::TemporaryMessage* GetTemporaryMessage();

    void OnDestroy() override;

private:
    static inline Engine::WeakRef<FailToJoinEventFeedback> instance_;
    Engine::WeakRef<Common::TemporaryMessage> temporaryMessage_;
};

} // namespace Quorvanel::Zolto
