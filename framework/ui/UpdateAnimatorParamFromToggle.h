#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace Quorvanel::Common {

// Mirrors the toggle on the same object into a bool parameter of the animator on that object.
class UpdateAnimatorParamFromToggle : public Engine::Component {
public:
    static constexpr const char* DEFAULT_PARAM_NAME = "IsOn";

    const std::string& OverrideDefaultParamName() const { return overrideDefaultParamName_; }
    void SetOverrideDefaultParamName(std::string name);
    std::string ParamName() const {
        return overrideDefaultParamName_.empty() ? DEFAULT_PARAM_NAME : overrideDefaultParamName_;
    }

    void Start() override;
    void Update() override { Refresh(); }

private:
    void Refresh();

    std::string overrideDefaultParamName_;
    Engine::WeakRef<Engine::Toggle> toggle_;
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
