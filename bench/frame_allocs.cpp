// Heap allocations per frame of a headless four-player run, started the way
// `horde --headless --players ...` starts one (development start, no menus): the
// global operator new is counted (bench/support/CountingAllocator), and the
// measured frames follow a warm-up that fills the pools. The players stand where
// they were dropped and outlast the measurement, so the run stays in play with
// the map's zombies on them. A steady frame should allocate nothing.
//
// A second stretch of as many frames kills a zombie every half second through
// the damage relay, as a weapon hit does, so deaths, drops, returns and the new
// zombies that kills bring are counted too.
//
//   build/release/bench/frame_allocs [frames] [--break]
//
// --break calls horde_bench_counted_allocation for every allocation of the
// measured frames, for a breakpoint under gdb (see CountingAllocator.h); with
// HORDE_ALLOC_STACKS=1 in the environment, each stretch prints the call stacks
// that allocated, the frames of play that made no object apart.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "bench/support/FrameKinds.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "player/CharacterObject.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

// The measured frame under way, for a debugger's breakpoint script (--break): the
// frames of play that allocated are listed at the end.
long horde_bench_frame = -1;

namespace {

constexpr const char* kPlayers = "sheep:keyboard,wolf:gamepad,rabbit:gamepad,duck:gamepad";
constexpr int kMap = 1;
constexpr int kWarmupFrames = 600;  // 10 s: the run started, loops and pools running
constexpr int kDefaultFrames = 10000;
constexpr float kImmortal = 1e9f;  // health: the players outlast the measurement
constexpr int kKillEvery = 30;      // frames between two kills of the second stretch
constexpr int kStarterWeapon = 100;  // any weapon: the hit only has to kill
constexpr float kKillingDamage = 1e7f;

// The joined players' characters, made to outlast the measurement; how many.
// first receives player 1's stat block.
int KeepPlayersAlive(horde::Engine& engine, horde::CharacterStats*& first) {
  int n = 0;
  horde::Object* o = engine.FindWithTag("mapmanager");
  auto* map = o ? o->GetComponent<horde::MapManager>() : nullptr;
  if (!map) return n;
  for (const horde::Handle<horde::Object>& p : map->playerObjects)
    if (auto* c = p ? p->GetComponentInChildren<horde::CharacterObject>() : nullptr)
      if (horde::CharacterStats* stats = c->GetCharacterStats()) {
        stats->MaxHealth = stats->Health = kImmortal;
        if (n++ == 0) first = stats;
      }
  return n;
}

struct Stretch {
  uint64_t count = 0, bytes = 0, most = 0;
  long quiet = 0;
  int frames = 0;
  // The steady frames of play (the gameplay screen before and after, so no level-up
  // drawing its cards or pause showing them; see FrameKinds.h), and their
  // allocations: what steady play costs. Apart: the frames of play that met a
  // milestone (one-time).
  long steadyFrames = 0, oneTimeFrames = 0;
  uint64_t steadyCount = 0, oneTimeCount = 0;
  int levelUps = 0;
};

// Counts the allocations of frames frames; beforeFrame(i) runs as part of frame i
// (the kills of the second stretch, as a weapon's hit would).
int stretch_ = 0;  // the stretches measured so far

template <class F>
Stretch Measure(horde::Engine& engine, horde::HeadlessRunner& runner, int frames, bool breaks, F&& beforeFrame) {
  Stretch s;
  s.frames = frames;
  horde::Object* director = engine.FindWithTag("mapmanager");
  const horde::MapManager* map = director ? director->GetComponent<horde::MapManager>() : nullptr;
  horde::Object* managerObject = engine.FindWithTag("manager");
  const horde::GameManager* gm = managerObject ? managerObject->GetComponent<horde::GameManager>() : nullptr;
  horde::bench::FrameSorter kinds(engine);
  const horde::bench::AllocationTally before = horde::bench::Allocations();
  horde::bench::SetAllocationBreaks(breaks);
  horde::bench::SetAllocationStacks(horde::bench::AllocationStacksWanted());
  for (int i = 0; i < frames; ++i) {
    horde::bench::KeepFrameStacks(-1);  // the bench's own, between frames
    const uint64_t c0 = horde::bench::Allocations().count;
    kinds.Before();
    const int32_t level = map ? map->currentLevel : 0;
    const bool playing = gm && gm->currentMenuDisplaying == horde::menu_state::kGameplay;
    horde_bench_frame = s.frames * (stretch_ + 1) + i;
    beforeFrame(i);
    runner.Frame();
    const uint64_t n = horde::bench::Allocations().count - c0;
    s.most = std::max(s.most, n);
    s.quiet += n == 0;
    const bool levelUp = map && map->currentLevel != level;
    s.levelUps += levelUp;
    const horde::bench::FrameKind kind = kinds.After();
    const bool ofPlay = playing && gm->currentMenuDisplaying == horde::menu_state::kGameplay;
    const bool steady = kind == horde::bench::FrameKind::Steady && ofPlay;
    horde::bench::KeepFrameStacks(steady ? 0 : 1);
    if (kind == horde::bench::FrameKind::OneTime && ofPlay) {
      ++s.oneTimeFrames;
      s.oneTimeCount += n;
    }
    if (steady) {
      ++s.steadyFrames;
      s.steadyCount += n;
      if (breaks && n > 0) std::printf("frame_allocs: frame of play %ld allocated %llu\n", horde_bench_frame,
                                       static_cast<unsigned long long>(n));
    }
  }
  horde::bench::SetAllocationBreaks(false);
  horde::bench::SetAllocationStacks(false);
  ++stretch_;
  const horde::bench::AllocationTally after = horde::bench::Allocations();
  s.count = after.count - before.count;
  s.bytes = after.bytes - before.bytes;
  return s;
}

void Print(const char* what, const Stretch& s) {
  std::printf("frame_allocs: %s: %.3f allocations per frame (%llu in %d frames, %llu bytes), %ld frames without "
              "any, at most %llu in one frame\n",
              what, static_cast<double>(s.count) / s.frames, static_cast<unsigned long long>(s.count), s.frames,
              static_cast<unsigned long long>(s.bytes), s.quiet, static_cast<unsigned long long>(s.most));
  std::printf("frame_allocs:   in the %ld steady frames of play (no object made in them or the frame before, no "
              "milestone; %d level-ups in the stretch): %.3f allocations per frame (%llu)\n",
              s.steadyFrames, s.levelUps, s.steadyFrames ? static_cast<double>(s.steadyCount) / s.steadyFrames : 0.0,
              static_cast<unsigned long long>(s.steadyCount));
  std::printf("frame_allocs:   in the %ld one-time frames of play (the profile saved or a key sent to the games "
              "service): %llu allocations\n",
              s.oneTimeFrames, static_cast<unsigned long long>(s.oneTimeCount));
  if (horde::bench::AllocationStacksWanted()) {
    horde::bench::PrintAllocationStacks(stdout, 0, "frame_allocs:   allocations of the steady frames of play");
    horde::bench::PrintAllocationStacks(stdout, 1, "frame_allocs:   allocations of the other frames");
  }
}

// The first zombie still alive takes a killing hit from player 1's stats.
bool KillOne(horde::Engine& engine, const horde::CharacterStats& attacker, const horde::Item& weapon) {
  static std::vector<horde::Object*> enemies = [] {
    std::vector<horde::Object*> v;
    v.reserve(1024);  // the bench's own list: only the kill's allocations count
    return v;
  }();
  enemies.clear();
  engine.FindAllWithTag("enemy", enemies);
  for (horde::Object* o : enemies)
    if (auto* z = o->GetComponent<horde::ZombieObject>(); z && z->IsAlive()) {
      z->GetHit(attacker, weapon, nullptr, nullptr);
      return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = kDefaultFrames;
  bool breaks = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--break")) breaks = true;
    else frames = std::max(1, std::atoi(argv[i]));
  }
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("horde-allocs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  horde::SetProfileFolder(dir);
  horde::log::SetMinimumLevel(horde::LogLevel::Error);
  int status = 0;
  {
    horde::Engine engine({.seed = 7});
    horde::InputSystem input;
    horde::HeadlessBackend backend(engine);
    horde::HeadlessRunner runner(engine);
    horde::RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    runner.Frames(1);
    // Marked ready by themselves after each level-up, as a headless run is: play goes on.
    if (!horde::StartDevelopmentRun(engine, kPlayers, kMap, /*autoReady=*/true)) {
      std::fprintf(stderr, "frame_allocs: the development start failed\n");
      status = 1;
    } else {
      // The run starts behind its fade: the players are placed during the warm-up.
      runner.Frames(kWarmupFrames);
      horde::CharacterStats* attacker = nullptr;
      const int players = KeepPlayersAlive(engine, attacker);
      const Stretch standing = Measure(engine, runner, frames, breaks, [](int) {});
      std::vector<horde::Object*> enemies;
      engine.FindAllWithTag("enemy", enemies);
      std::printf("frame_allocs: %d players on map %d, %zu zombies, %d frames after a %d-frame warm-up\n", players,
                  kMap, enemies.size(), frames, kWarmupFrames);
      Print("standing", standing);

      horde::ItemRef weapon = horde::MakeItem(kStarterWeapon);
      weapon->WeaponDamage = kKillingDamage;
      int kills = 0;
      const Stretch killing = Measure(engine, runner, frames, breaks, [&](int i) {
        if (attacker && i % kKillEvery == 0) kills += KillOne(engine, *attacker, *weapon);
      });
      enemies.clear();
      engine.FindAllWithTag("enemy", enemies);
      char what[96];
      std::snprintf(what, sizeof what, "a kill every %d frames (%d kills, %zu zombies after)", kKillEvery, kills,
                    enemies.size());
      Print(what, killing);
    }
  }
  horde::SetProfileFolder({});
  fs::remove_all(dir);
  return status;
}
