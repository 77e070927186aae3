// The parse of a large outside answer (a batch answer of small records, as the game server sends)
// through the depth-limited parse every outside JSON takes, beside the library's plain parse: both grow
// linearly with the size (1, 4 and 16 MiB; 16 MiB is the largest answer the client accepts). Then one object
// of many members, read in order and not.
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

// One object of small members ("k0":0,"k1":1,...), as a hostile answer or save may be: the members an
// object keeps in their order (ordered_json) are found by an index while it is read, so the parse grows
// linearly (1, 4 and 16 MiB); the library's own ordered parse walks the members at every key and grows with
// the square of their number (64 and 256 KiB, 1 MiB: about 6,000, 23,000 and 87,000 members).
std::string ObjectOfSmallMembers(std::size_t bytes) {
    std::string text = "{";
    for (int i = 0; text.size() < bytes; ++i)
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i % 10);
    return text + "}";
}

void BM_ParseExternalOrderedJsonManyMembers(benchmark::State& state) {
    const std::string text = ObjectOfSmallMembers(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::ParseExternalJson<nlohmann::ordered_json>(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseExternalOrderedJsonManyMembers)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ParseExternalJsonManyMembers(benchmark::State& state) {
    const std::string text = ObjectOfSmallMembers(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::ParseExternalJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseExternalJsonManyMembers)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_LibraryOrderedParseManyMembers(benchmark::State& state) {
    const std::string text = ObjectOfSmallMembers(static_cast<std::size_t>(state.range(0)) << 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryOrderedParseManyMembers)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ZoltoBench::RunBenchmarks(argc, argv); }
