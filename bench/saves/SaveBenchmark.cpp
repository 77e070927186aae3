// Save and load of a store of 1,000 keys through the default back end: the ring of hashed files in a
// temporary persistent data folder. A save includes both serialisations, the hash, the atomic write
// and its flush to the disk.
#include "bench/BenchmarkMain.h"
#include "framework/saves/BackupedJsonSaveSystem.h"
#include "framework/saves/SaveManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Quorvanel::Common;
namespace fs = std::filesystem;

constexpr int kKeys = 1000;

// 400 texts (some of them records as JSON), 300 integers, 200 floats and 100 booleans.
void Fill() {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "feature_" + std::to_string(i);
        if (i % 10 < 4) {
            SaveManager::SetString(key, R"({"id":)" + std::to_string(i) + R"(,"name":"item number )" +
                                            std::to_string(i) + R"("})");
        } else if (i % 10 < 7) {
            SaveManager::SetInt(key, i * 37);
        } else if (i % 10 < 9) {
            SaveManager::SetFloat(key, static_cast<float>(i) * 0.37F);
        } else {
            SaveManager::SetBool(key, i % 3 == 0);
        }
    }
    SaveManager::Save();
}

void BM_Save1000Keys(benchmark::State& state) {
    Fill();
    int counter = 0;
    for (auto _ : state) {
        SaveManager::SetInt("feature_4", ++counter);
        SaveManager::Save();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Save1000Keys)->Unit(benchmark::kMillisecond);

void BM_LoadRing1000Keys(benchmark::State& state) {
    Fill();
    for (auto _ : state) {
        BackupedJsonSaveSystem store;
        store.Load();
        benchmark::DoNotOptimize(store.Data().Strings().size());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_LoadRing1000Keys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "zolto-bench-saves-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    ::setenv("ZOLTO_DATA_DIR", pattern.c_str(), 1);
    const int status = ZoltoBench::RunBenchmarks(argc, argv);
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return status;
}
