#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Dropdown.h"

namespace Quorvanel::Zolto {

// The settings' language choice: one option per language of the localization service, the current one
// chosen. Choosing a known language makes it current; an unknown one is ignored.
class LanguageDropdown : public Engine::Component {
public:
    void Start() override;

private:
    void Choose(int index);
    // Shows the current language: its option, else its name on the caption.
    void ShowCurrent();

    Engine::WeakRef<Engine::Dropdown> dropdown_;
    Engine::Subscription valueSubscription_;
};

} // namespace Quorvanel::Zolto
