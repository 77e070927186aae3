#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/views/IUrlContainer.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// A button that opens the URL of its container.
class OpenLinkButton : public Engine::Component {
public:
    // The button clicked; the one on this object when not set.
    Engine::WeakRef<Engine::Button> button;

    const std::shared_ptr<IUrlContainer>& UrlContainer() const { return _urlContainer; }
    // None raises Engine::ArgumentNullException for "UrlContainer".
    void SetUrlContainer(std::shared_ptr<IUrlContainer> container);
    // The container's URL; empty without a container.
    std::string Url() const;

    void Start() override;

protected:
    // Records the click under the button object's name, then opens the URL.
    virtual void Button_OnClick();

private:
    std::shared_ptr<IUrlContainer> _urlContainer;
    Engine::Subscription click_;
    Engine::WeakRef<Engine::Button> subscribed_;
};

} // namespace Quorvanel::Common
