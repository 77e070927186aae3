#pragma once

#include "engine/core/Task.h"
#include "framework/tools/NamedList.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// An ordered list of named steps that features add to; the flow runs them in the order they were
// first added. A step that ends its match (the context's Alive() false) stops the steps after it.
template <typename Context>
class MatchFlowSteps {
public:
    using Run = std::function<Engine::Task<void>(Context&)>;

    // A step added again under its name replaces its run in place and keeps its turn.
    void Add(std::string name, Run run) { steps_.Install(name, std::move(run)); }

    std::vector<std::string> Names() const { return steps_.Names(); }

    Engine::Task<void> RunAll(Context& context) const {
        // a copy: a step may add steps for later matches
        const auto steps = steps_.Entries();
        for (const auto& step : steps) {
            if (!context.Alive())
                co_return;
            co_await step.value(context);
        }
    }

private:
    Common::NamedList<Run> steps_;
};

} // namespace Quorvanel::Zolto
