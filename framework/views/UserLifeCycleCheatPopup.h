#pragma once

#include "engine/core/Event.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "framework/lifecycle/UserLifeCycle.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// A tester's popup that edits the current life cycle: the two counters, the two dates and, per game type
// chosen in a dropdown, the ended-games counts (all time and in the session). Its task completes only through
// the validate button, with the edited record.
class UserLifeCycleCheatPopup : public BasePopup {
public:
    static inline const TemplateKey TEMPLATE_PATH{"UserLifeCycleCheatPopup"};

    Engine::WeakRef<Engine::InputField> appLaunchCountText;
    Engine::WeakRef<Engine::InputField> playedDayCountText;
    Engine::WeakRef<Engine::InputField> firstPlayedDateTimeText;
    Engine::WeakRef<Engine::InputField> lastPlayedDateTimeText;
    Engine::WeakRef<Engine::InputField> endedGameCountsText;
    Engine::WeakRef<Engine::InputField> endedGameInSessionCountsText;
    Engine::WeakRef<Engine::Dropdown> gameTypesDropBoxForEndedGameCounts;
    Engine::WeakRef<Engine::Dropdown> gameTypesDropBoxForEndedGameInSessionCounts;
    Engine::WeakRef<Engine::Button> validateButton;

    UserLifeCycle userLifeCycle;

    void Start() override;

    // Shows the record and opens the popup; completes with the record as validated.
    Engine::Task<UserLifeCycle> OpenAndWaitClose(UserLifeCycle lifeCycle);
    // The popup needs a record: raises Engine::NotImplementedException.
    Engine::Task<bool> OpenAndWaitClose() override;

    void UpdateView();
    void ExtractFromFields();

    // The template at TEMPLATE_PATH: the six fields, the two dropdowns and the "Validate" button.
    static void RegisterTemplate();

private:
    void Input_OnSubmit(const std::string& text);
    void ValidateButton_OnClick();
    void RemoveAllListeners();
    std::vector<Engine::InputField*> Fields() const;

    Engine::TaskCompletionSource<UserLifeCycle> completionSource;
    Engine::Subscription validateClick_;
    std::vector<Engine::Subscription> submits_;
};

} // namespace Quorvanel::Common
