/*
 * Collects the probe functions of the seams and calls them on demand, so an answer reflects the
 * moment of the call. Slots add their probes from static initialisers; the start-up check then
 * reads the states through All, which Unsettled filters.
 */
#include "framework/tools/SlotRegistry.h"

#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {

namespace {

// Being function-local, the list exists by the first Add, whichever file's statics are initialised
// first.
std::vector<SlotRegistry::Probe>& Probes() {
    static std::vector<SlotRegistry::Probe> probes;
    return probes;
}

} // namespace

bool SlotRegistry::Add(Probe probe) {
    auto& probes = Probes();
    // Equal pointers mean the same probe, so a repeated Add leaves one entry.
    if (std::find(probes.begin(), probes.end(), probe) == probes.end())
        probes.push_back(probe);
    return true;
}

std::vector<SlotState> SlotRegistry::All() {
    std::vector<SlotState> states;
    for (const Probe probe : Probes())
        states.push_back(probe());
    std::sort(states.begin(), states.end(),
              [](const SlotState& a, const SlotState& b) { return a.name < b.name; });
    return states;
}

std::vector<SlotState> SlotRegistry::Unsettled() {
    std::vector<SlotState> unsettled;
    // The vector from All is a temporary that lives for the whole loop, so its elements can be
    // moved out.
    for (SlotState& state : All()) {
        if (!state.Settled())
            unsettled.push_back(std::move(state));
    }
    return unsettled;
}

std::string SlotRegistry::UnfilledMessage(std::string_view name, std::string_view installer) {
    return fmt::format(
        "The seam {0} is used but neither filled nor declared off: it is filled by {1}. "
        "Action: apply {1} at start-up, or declare the seam off",
        name, installer);
}

void SlotRegistry::ReportUnfilled(std::string_view name, std::string_view installer) {
    Log::Warning(UnfilledMessage(name, installer));
}

} // namespace Quorvanel::Common
