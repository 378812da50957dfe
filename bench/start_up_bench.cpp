// Start-up cost: StartUp on the in-memory store and on the SQLite store holding every library
// key (100 group names, 2500 chord names, 2500 chord rows), opening that store, and the cost
// of one settings write to the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "desktop/store/sqlite_store.h"
#include "library/data_script.h"
#include "library/stored_settings.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

namespace fs = std::filesystem;
using desktop::SqliteStore;

// Every library key, as a user who has saved every group would have them.
void fillLibraryKeys(PreferenceStore& store) {
  for (int g = 0; g < kGroupCount; ++g)
    store.setString(groupNameKey(g), "Group " + std::to_string(g));
  for (int i = 0; i < kLibraryChordCount; ++i) {
    store.setString(chordNamesKey(i), "Chord " + std::to_string(i));
    store.setString(chordNotesKey(i), "-1|0|2|2|2|0");
  }
}

// One settings file with the library keys, made once for the whole run.
class LibraryFile {
 public:
  LibraryFile() {
    std::string pattern = (fs::temp_directory_path() / "plectrum-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    SqliteStore store(path());
    fillLibraryKeys(store);
  }
  ~LibraryFile() { fs::remove_all(dir_); }
  fs::path path() const { return dir_ / "settings.db"; }

 private:
  fs::path dir_;
};

const LibraryFile& libraryFile() {
  static LibraryFile file;
  return file;
}

// A fresh rig for each StartUp, built outside the timed part; store replaces the rig's own.
void timeStartUps(benchmark::State& state, PreferenceStore* store, bool fillRigStore) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<fake::TestRig>(1280, 720);
    if (store) rig->script->platform.prefs = store;
    if (fillRigStore) fillLibraryKeys(rig->prefs);
    state.ResumeTiming();
    rig->startUp();
    benchmark::DoNotOptimize(rig->data.allChordNames.data());
    state.PauseTiming();
    rig.reset();
    state.ResumeTiming();
  }
}

void BM_StartUpInMemoryStore(benchmark::State& state) {
  timeStartUps(state, nullptr, state.range(0) != 0);
}
BENCHMARK(BM_StartUpInMemoryStore)
    ->ArgName("libraryKeys")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_StartUpOnSqliteStore(benchmark::State& state) {
  SqliteStore store(libraryFile().path());
  timeStartUps(state, &store, false);
}
BENCHMARK(BM_StartUpOnSqliteStore)->Unit(benchmark::kMicrosecond);

// Opening is part of a real start: checking the file and loading all 5100 keys.
void BM_OpenSqliteStore(benchmark::State& state) {
  fs::path path = libraryFile().path();
  for (auto _ : state) {
    auto store = std::make_unique<SqliteStore>(path);
    benchmark::DoNotOptimize(store->size());
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSqliteStore)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetInt(benchmark::State& state) {
  SqliteStore store(libraryFile().path());
  int value = 0;
  for (auto _ : state) store.setInt("groupId", ++value % kGroupCount);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plectrum
