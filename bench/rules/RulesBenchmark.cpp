// Speed of the dice rules' heavy parts: the expectation-table generator, the expectimax bot's
// start-up (tables and file loading) and one evaluation of the solver the bot decides with.
#include "bench/BenchmarkMain.h"
#include "engine/core/Application.h"
#include "game/bots/SmartPlayingBot.h"
#include "game/rules/ExpectimaxSolver.h"
#include "tools/exptables/ExpectationTableGenerator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

namespace {

using Quorvanel::Zolto::ExpectationTableGenerator;
using Quorvanel::Zolto::ExpectimaxSolver;
using Quorvanel::Zolto::SmartPlayingBot;

// Initialisation is an asynchronous task, so the application is run here until the task completes,
// and a benchmark can call this like an ordinary function. The result is read only after that
// wait.
void InitializeBot(SmartPlayingBot& bot) {
    auto task = bot.Initialize();
    Engine::Application::Instance().RunUntil([&] { return task.IsCompleted(); }, 60.0);
    task.Result();
}

void BM_GenerateExpectationTables(benchmark::State& state) {
    // The iterations share this one folder, which is removed after the timed loop, so the figure
    // covers generation and file writing but not the clean-up.
    const auto folder = std::filesystem::temp_directory_path() / "zolto-bench-exptables";
    for (auto _ : state) {
        ExpectationTableGenerator generator;
        generator.Generate();
        generator.WriteFiles(folder);
    }
    std::filesystem::remove_all(folder);
}
// Real time counts waiting for the disk as well as processor time.
BENCHMARK(BM_GenerateExpectationTables)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SmartPlayingBotInitialize(benchmark::State& state) {
    for (auto _ : state) {
        SmartPlayingBot bot;
        InitializeBot(bot);
        benchmark::DoNotOptimize(bot.InitializationState);
    }
}
BENCHMARK(BM_SmartPlayingBotInitialize)->Unit(benchmark::kMillisecond)->UseRealTime();

void ProcessFrom(benchmark::State& state, ExpectimaxSolver::State card) {
    SmartPlayingBot bot;
    InitializeBot(bot);
    // The bot is initialised before its solver is taken, and both steps stay outside the timed
    // loop.
    const ExpectimaxSolver solver = SmartPlayingBot::Solver();
    ExpectimaxSolver::ProcessResult result;
    for (auto _ : state) {
        solver.Process(card, result);
        // Exposing the output's address and then clobbering memory makes the compiler treat the
        // values as read, so the evaluation is not dropped as dead code.
        benchmark::DoNotOptimize(result.afterFirst.exps.data());
        benchmark::ClobberMemory();
    }
}

void BM_ProcessStartOfCard(benchmark::State& state) { ProcessFrom(state, {0, 0}); }
BENCHMARK(BM_ProcessStartOfCard)->Unit(benchmark::kMicrosecond);

// Ones, Threes, Fives, three of a kind, full house and chance filled.
void BM_ProcessMidCard(benchmark::State& state) {
    // The mask is 1 + 4 + 16 + 64 + 256 + 2048 = 2389, one bit for each filled box.
    ProcessFrom(state, {(1 << 0) | (1 << 2) | (1 << 4) | (1 << 6) | (1 << 8) | (1 << 11), 21});
}
BENCHMARK(BM_ProcessMidCard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return ZoltoBench::RunBenchmarks(argc, argv); }
