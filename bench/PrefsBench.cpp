// Preferences store: a durable flush of a store the size the game keeps (50 keys), and the in-memory reads
// and writes the game does between flushes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Prefs.h"

namespace {

// Each benchmark makes a temporary folder, opens the store there, fills it, runs its timed loop
// and closes the store. The store is shared state reached without an object, so one benchmark must
// close it before the next opens its own. Folder is declared first, so its directory outlives the
// store's use and goes when the function returns.
struct Folder {
    Folder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "shelfmatch-prefsbench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so tmpl then holds the real name.
        path = ::mkdtemp(tmpl.data()) ? tmpl : ".";
    }
    ~Folder() {
        // With an error code, remove_all reports filesystem errors instead of throwing out of a
        // destructor, which would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Makes 1 + 24 + 24 + 1 = 50 distinct keys.
void Fill() {
    std::string model = "{\"Level\":12,\"Cash\":1450,\"Stars\":310,\"IsVibration\":true,\"GoodsPurchased\":[";
    for (int i = 0; i < 60; ++i) model += std::to_string(i) + (i + 1 < 60 ? "," : "]}");
    Engine::Prefs::SetString("model", model);
    for (int i = 0; i < 24; ++i) Engine::Prefs::SetInt("product" + std::to_string(i) + "scenarioIndex", i);
    for (int i = 0; i < 24; ++i)
        Engine::Prefs::SetString("product" + std::to_string(i) + "scenarioDate", "-8584592543012345678");
    Engine::Prefs::SetInt("Cash", 800);
}

void BM_Flush50Keys(benchmark::State& state) {
    Folder folder;
    Engine::Prefs::Open(folder.path);
    Fill();
    int n = 0;
    for (auto _ : state) {
        Engine::Prefs::SetInt("Cash", ++n);  // a flush only writes when something changed
        if (!Engine::Prefs::Save()) state.SkipWithError("flush failed");
    }
    state.counters["keys"] = double(Engine::Prefs::Entries().size());
    state.counters["bytes"] = double(std::filesystem::file_size(Engine::Prefs::FilePath()));
    Engine::Prefs::Close();
}
BENCHMARK(BM_Flush50Keys)->Unit(benchmark::kMicrosecond);

void BM_GetAndSetInMemory(benchmark::State& state) {
    Folder folder;
    Engine::Prefs::Open(folder.path);
    Fill();
    const std::string key = "Cash";
    int n = 0;
    for (auto _ : state) {
        Engine::Prefs::SetInt(key, ++n);
        // Keeps the compiler from dropping the unused read.
        benchmark::DoNotOptimize(Engine::Prefs::GetInt(key, 0));
    }
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Close();
}
BENCHMARK(BM_GetAndSetInMemory);

}  // namespace

BENCHMARK_MAIN();
