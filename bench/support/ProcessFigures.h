#pragma once

#include <string_view>

namespace ZoltoBench {

// Figures of this process, read from the kernel and the allocator.
struct ProcessFigures {
    // A value of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 when unreadable.
    static double StatusMiB(std::string_view field);
    static double ResidentMiB() { return StatusMiB("VmRSS"); }
    static double PeakResidentMiB() { return StatusMiB("VmHWM"); }
    // The heap the allocator has handed out and not taken back, in MiB.
    static double HeapInUseMiB();
    // Seconds of processor time the process used so far (user and system, every thread).
    static double CpuSeconds();
};

} // namespace ZoltoBench
