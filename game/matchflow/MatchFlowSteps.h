#pragma once

#include "engine/core/Task.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// An ordered list of named steps that features add to; the flow runs them in the order they were
// added. A step that ends its match (the context's Alive() false) stops the steps after it.
template <typename Context>
class MatchFlowSteps {
public:
    using Run = std::function<Engine::Task<void>(Context&)>;
    struct Step {
        std::string name;
        Run run;
    };

    void Add(std::string name, Run run) { steps_.push_back({std::move(name), std::move(run)}); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& step : steps_)
            names.push_back(step.name);
        return names;
    }

    Engine::Task<void> RunAll(Context& context) const {
        // a copy: a step may add steps for later matches
        const std::vector<Step> steps = steps_;
        for (const auto& step : steps) {
            if (!context.Alive())
                co_return;
            co_await step.run(context);
        }
    }

private:
    std::vector<Step> steps_;
};

} // namespace Quorvanel::Zolto
