// The parse of a large outside answer (a batch answer of small records, as the game server sends)
// through the depth-limited parse every outside JSON takes, beside the library's plain parse: both grow
// linearly with the size (1, 4 and 16 MiB; 16 MiB is the largest answer the client accepts).
#include "bench/BenchmarkMain.h"
#include "engine/core/ExternalJson.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An array of small records, some with brackets and escaped quotes inside their texts.
std::string BatchAnswer(std::size_t bytes) {
    std::string text = "[";
    for (int i = 0; text.size() < bytes; ++i) {
        if (i > 0)
            text += ',';
        text += R"({"status":200,"contenttype":"application/json","response":{"id":)" + std::to_string(i) +
                R"(,"name":"player [)" + std::to_string(i) + R"(] \"{x}\"","scores":[1,2,3],"meta":{}}})";
    }
    return text + "]";
}

void BM_ParseExternalJson(benchmark::State& state) {
    const std::string text = BatchAnswer(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::ParseExternalJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseExternalJson)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_PlainParse(benchmark::State& state) {
    const std::string text = BatchAnswer(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainParse)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// 200,000 empty objects in one list: the shape that made a callback parse quadratic.
void BM_ParseExternalJsonEmptyObjects(benchmark::State& state) {
    std::string text = "[";
    for (int i = 0; i < state.range(0); ++i)
        text += i == 0 ? "{}" : ",{}";
    text += "]";
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::ParseExternalJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseExternalJsonEmptyObjects)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ZoltoBench::RunBenchmarks(argc, argv); }
