/*
 * Holds the declared tools in one list that is created at its first use and shared by adding,
 * reading and clearing.
 */
#include "framework/ui/TesterTool.h"

#include "engine/core/ServiceResets.h"

#include <algorithm>

namespace Quorvanel::Common {

namespace {

std::vector<TesterTool>& Tools() {
    static std::vector<TesterTool> tools;
    // The static initialiser runs once, so Clear is registered a single time, however often the
    // list is fetched.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&TesterTools::Clear);
    return tools;
}

} // namespace

void TesterTools::Add(TesterTool tool) {
    auto& tools = Tools();
    const auto same = std::find_if(tools.begin(), tools.end(),
                                   [&](const TesterTool& other) { return other.name == tool.name; });
    if (same != tools.end())
        *same = std::move(tool);
    else
        tools.push_back(std::move(tool));
}

const std::vector<TesterTool>& TesterTools::All() { return Tools(); }

void TesterTools::Clear() { Tools().clear(); }

} // namespace Quorvanel::Common
