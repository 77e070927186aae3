#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// What one seam says of itself: its name, who fills it, and whether it is filled or declared off.
struct SlotState {
    std::string name;
    std::string installer;
    bool filled = false;
    // Set when the seam was declared off; the reason says why the game runs without it.
    std::optional<std::string> offReason;

    bool Settled() const { return filled || offReason.has_value(); }
};

// The list of every `Slot` of the program, for the start-up check: a slot adds itself before main runs
// in any program that uses it. The list is the non-template half of `Slot`. Main thread only.
class SlotRegistry {
public:
    using Probe = SlotState (*)();

    // Adds the slot's probe once; returns true so that a static can register.
    static bool Add(Probe probe);
    // Every registered slot, by name.
    static std::vector<SlotState> All();
    // The slots neither filled nor declared off.
    static std::vector<SlotState> Unsettled();

    // The warning of a lookup of a slot that nobody filled or declared off, naming its installer.
    static void ReportUnfilled(std::string_view name, std::string_view installer);
    // The text of that warning.
    static std::string UnfilledMessage(std::string_view name, std::string_view installer);
};

} // namespace Quorvanel::Common
