#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "framework/ui/AnimatedUIElement.h"

#include <optional>
#include <string>

namespace Quorvanel::Common {

// An animated text shown for a few seconds; a newer message replaces the older one and its time.
class TemporaryMessage : public AnimatedUIElement {
public:
    Engine::WeakRef<Engine::Text> messageText;

    void Open(const std::string& message);
    // Closes after the whole seconds (the fraction is dropped) unless a newer message came meanwhile.
    void OpenWaitAndClose(const std::string& message, float seconds);
    // Shows "This is a test" for 7 seconds, 300 ms from now.
    void Test();

    void OnDestroy() override;

    // The message's look shared by the feedback templates: a rounded `background` banner in the middle of
    // `parent` with one bold white line; answers the closed message, ready to open.
    static TemporaryMessage* BuildBanner(Engine::SceneObject* parent, Engine::Color background);

private:
    void CancelWait();

    std::optional<Engine::CancellationTokenSource> waitCancellationTokenSource_;
};

} // namespace Quorvanel::Common
