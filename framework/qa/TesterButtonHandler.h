#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

#include <string>

namespace Quorvanel::Common {

// A testers' tool on a button: a click runs `OnTesterClick` on a tester's device only. On any other device
// the click is refused with a warning, whatever the template that carries the button shows.
class TesterButtonHandler : public Engine::Component {
public:
    // The button; the one on this object when not set.
    Engine::WeakRef<Engine::Button> _button;

    void Start() override;

protected:
    // The button in use: `_button`, else the one on this object (null without either).
    Engine::Button* Button() const;
    virtual void OnTesterClick() = 0;
    // Names the tool in the refusal's warning.
    virtual std::string ToolName() const = 0;

private:
    void OnClick();

    Engine::Subscription click_;
};

} // namespace Quorvanel::Common
