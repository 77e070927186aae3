#pragma once

// The main of every benchmark program: runs the selected benchmarks and fails the program (exit
// status 1) when one of them could not measure (skipped with an error) or when none ran, so a
// skipped row is never read as a figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ZoltoBench {

// The chosen output format's reporter, noting every run that ended with an error.
template <class Base>
class FailureNotingReporter : public Base {
public:
    using Base::Base;

    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) {
                failures.push_back(run.benchmark_name() + ": " + run.error_message);
            }
        }
        Base::ReportRuns(runs);
    }

    std::vector<std::string> failures;
};

template <class Reporter>
int RunWith(Reporter& reporter) {
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) {
        std::fprintf(stderr, "No benchmark ran. Action: check the --benchmark_filter pattern\n");
        return 1;
    }
    for (const auto& failure : reporter.failures) {
        std::fprintf(stderr, "Could not measure %s\n", failure.c_str());
    }
    return reporter.failures.empty() ? 0 : 1;
}

inline bool HasArgument(int argc, char** argv, std::string_view argument) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == argument) {
            return true;
        }
    }
    return false;
}

// Colours only on a terminal, and never when --benchmark_color=false asks so.
inline benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
    const bool color = ::isatty(STDOUT_FILENO) != 0 && !HasArgument(argc, argv, "--benchmark_color=false");
    return color ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular;
}

inline int RunBenchmarks(int argc, char** argv) {
    const bool json = HasArgument(argc, argv, "--benchmark_format=json");
    const auto consoleOptions = ConsoleOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (json) {
        FailureNotingReporter<benchmark::JSONReporter> reporter;
        return RunWith(reporter);
    }
    FailureNotingReporter<benchmark::ConsoleReporter> reporter(consoleOptions);
    return RunWith(reporter);
}

} // namespace ZoltoBench
