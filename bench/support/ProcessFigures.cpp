/*
 * Measures the process by scanning a text file of the kernel, asking glibc's allocator and calling
 * getrusage.
 */
#include "bench/support/ProcessFigures.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace ZoltoBench {

double ProcessFigures::StatusMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon must follow the name directly, so a longer name with the same start is not
        // taken. The value is in kB: 204800 gives 200 MiB.
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() &&
            line[field.size()] == ':')
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    }
    return 0.0;
}

double ProcessFigures::HeapInUseMiB() {
    const struct mallinfo2 info = ::mallinfo2();
    // Blocks the allocator maps separately are not in uordblks, hence the sum.
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double ProcessFigures::CpuSeconds() {
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0.0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace ZoltoBench
