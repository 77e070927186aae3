#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <vector>

namespace Quorvanel::Zolto {

// Testers' tool: adds an event id, with the year typed or bare, to the joined history. It checks the
// tester status itself: for anyone else it does nothing and closes.
class JoinedEventCheatPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"JoinedEventCheatPopup"};
    static constexpr int YEAR_CHARACTER_LIMIT = 4;

    static void RegisterTemplate();

    Engine::WeakRef<Engine::Dropdown> dropDown;
    Engine::WeakRef<Engine::Text> joinedEventsText;
    Engine::WeakRef<Engine::InputField> yearInputField;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Button> validateButton;

    void Start() override;
    void OnDestroy() override;

    void Validate();

private:
    void RefreshJoinedEvents();

    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
