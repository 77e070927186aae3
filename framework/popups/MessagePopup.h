#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BasePopup.h"

#include <functional>
#include <string>

namespace Quorvanel::Common {

// A title, a text and one button with an optional callback.
class MessagePopup : public BasePopup {
public:
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<Engine::Text> content;
    Engine::WeakRef<Engine::Text> buttonLabel;

    // Each returns the popup, to chain between AddPopup and OpenAndWaitClose.
    MessagePopup* Init(const std::string& contentText);
    MessagePopup* Init(const std::string& contentText, const std::string& label,
                       std::function<void()> callback);
    MessagePopup* Init(const std::string& titleText, const std::string& contentText, const std::string& label,
                       std::function<void()> callback);

    void Start() override;
    virtual void RemoveListeners();
    void OnDestroy() override;

private:
    void OnClose();

    std::function<void()> callback_;
    Engine::Subscription closeSubscription_;
    bool bound_ = false;
};

} // namespace Quorvanel::Common
