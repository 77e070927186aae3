#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

#include <string>

namespace Quorvanel::Common {

// Tester buttons that ask a number in an input popup and set the level or the cumulated XP with it.
class ProgressionCheatButtonHandler : public Engine::Component {
public:
    void Start() override;

protected:
    virtual std::string Title() const = 0;
    virtual std::string Placeholder() const = 0;
    virtual int CurrentValue() const = 0;
    virtual void Apply(int value) = 0;

private:
    Engine::Task<void> AskAndApply();

    Engine::Subscription subscription_;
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
