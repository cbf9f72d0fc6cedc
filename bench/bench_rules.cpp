// Cost of saving the player record (every coin pickup and upgrade pays it) and of one post on the
// event bus with ten listeners (every enemy death pays it).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/core/EventDispatcher.h"
#include "game/data/UserData.h"
#include "game/data/UserDataJson.h"

namespace {

// Two of the three benchmarks here start from the same partly filled record: one only turns it
// into text in memory, the other changes it and calls Save with a preferences store open on a
// temporary file. The third needs no record; it binds ten components to one event and posts that
// event repeatedly. Each does its setup before the timed loop, so only the repeated operation is
// measured.
UserData PlayedRecord() {
  UserData record;
  record.coin = 123456;
  record.petCoin = 789;
  record.curentLevelNum = 12;
  record.listSupportUnlocked = {SupportType::Type_1, SupportType::Type_2, SupportType::Main};
  record.Guns[1].HasUnlock = true;
  record.Guns[1].GunData.GunLevel = GunLevel::gun_lv4;
  record.Guns[1].GunData.GunRank = GunRank::gun_rank_2;
  return record;
}

void BM_UserDataSerialise(benchmark::State& state) {
  const UserData record = PlayedRecord();
  std::string text;
  for (auto _ : state) {
    // Clearing keeps the capacity the string has already grown, so later passes time the writing
    // and not the buffer's growth.
    text.clear();
    UserDataJson::WriteTo(record, text);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_UserDataSerialise)->Repetitions(5)->ReportAggregatesOnly(true);

// Serialise and store: one committed write to the settings store per call.
void BM_UserDataSave(benchmark::State& state) {
  // The process id keeps two runs at the same time from sharing one database file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("railwarden_bench_rules_" + std::to_string(::getpid()) + ".sqlite");
  engine::PlayerPrefs::Open(file);
  UserData record = PlayedRecord();
  for (auto _ : state) {
    ++record.coin;  // a real change each time, as in play
    record.Save();
  }
  engine::PlayerPrefs::Close();
  // SQLite may leave -wal and -shm files beside the database; removing one that does not exist is
  // no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}
BENCHMARK(BM_UserDataSave)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

class Listener : public engine::Behaviour {
 public:
  int calls = 0;
  void OnEvent(engine::Component*, void*) { ++calls; }
};

void BM_PostEventTenListeners(benchmark::State& state) {
  engine::Engine engine;
  EventDispatcher* bus = EventDispatcher::Instance();
  std::vector<Listener*> listeners;
  for (int i = 0; i < 10; ++i) {
    Listener* l = engine::GameObject::Create("listener")->AddComponent<Listener>();
    bus->RegisterListener(EventID::ENEMY_DIE, EventListener::Bind<&Listener::OnEvent>(l));
    listeners.push_back(l);
  }
  // The sender is never registered, so a post has exactly the ten listeners above to reach.
  Listener* sender = engine::GameObject::Create("sender")->AddComponent<Listener>();
  for (auto _ : state) bus->PostEvent(EventID::ENEMY_DIE, sender);
  benchmark::DoNotOptimize(listeners.front()->calls);
  // Items are listener calls, not posts: 1,000 iterations count as 10,000 items.
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_PostEventTenListeners)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
