#pragma once

#include "engine/core/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// One named start-up step: its work and the ids of the steps it waits for. Steps are equal when
// their ids are.
struct LoadStep {
    std::string id;
    std::function<Engine::Task<void>()> funcTask;
    std::vector<std::string> requiredSteps;

    friend bool operator==(const LoadStep& a, const LoadStep& b) { return a.id == b.id; }
};

} // namespace Quorvanel::Common

template <>
struct std::hash<Quorvanel::Common::LoadStep> {
    size_t operator()(const Quorvanel::Common::LoadStep& step) const noexcept {
        return std::hash<std::string>{}(step.id);
    }
};
