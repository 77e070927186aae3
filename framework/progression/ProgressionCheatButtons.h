#pragma once

#include "engine/core/Task.h"
#include "framework/qa/TesterButtonHandler.h"

#include <string>

namespace Quorvanel::Common {

// Tester buttons that ask a number in an input popup and set the level or the cumulated XP with it; on a
// player's device the click is refused.
class ProgressionCheatButtonHandler : public TesterButtonHandler {
protected:
    void OnTesterClick() override;
    std::string ToolName() const override { return Title() + " cheat button"; }

    virtual std::string Title() const = 0;
    virtual std::string Placeholder() const = 0;
    virtual int CurrentValue() const = 0;
    virtual void Apply(int value) = 0;

private:
    Engine::Task<void> AskAndApply();
};

// "Set Level": the XP of the row at that position, and that level counted as rewarded.
class SetLevelCheatButtonHandler final : public ProgressionCheatButtonHandler {
protected:
    std::string Title() const override { return "Set Level"; }
    std::string Placeholder() const override { return "Level #"; }
    int CurrentValue() const override;
    void Apply(int level) override;
};

// "Set Cumulated XP".
class SetXPCheatButtonHandler final : public ProgressionCheatButtonHandler {
protected:
    std::string Title() const override { return "Set Cumulated XP"; }
    std::string Placeholder() const override { return "XP amount"; }
    int CurrentValue() const override;
    void Apply(int xp) override;
};

} // namespace Quorvanel::Common
