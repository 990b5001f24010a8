// Soak: a seeded four-player game played headless by the simulated players
// (app/sim/SimulatedPlayers) for a stretch of game time, a new run started the way
// `--players` starts one each time the last one has ended and its continue was
// taken. Prints the resident memory every so often (the curve), the runs and how
// they ended, and the heap allocations of the players' own steering during play (it
// should make none; in the panels the game's answers to a moved focus allocate).
// Fails (exit 1) when the resident memory at the end is more than 10 % above its
// value after the first run, beyond the growth of the largest scene (a later run that
// goes further builds a larger one; not judged under the address sanitizer),
// when the game stops advancing, or when the steering allocated during play.
//
//   build/release/bench/soak [game-seconds] [seed]
//
// CI runs the short form (600 s of game time, on the release and the asan builds);
// the two-hour soak is `soak 7200`.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim/SimulatedPlayers.h"
#include "bench/support/CountingAllocator.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "world/MapManager.h"

namespace {

namespace fs = std::filesystem;
using horde::sim::RunEnd;

constexpr const char* kPlayers = "sheep:keyboard,wolf:gamepad,rabbit:gamepad,duck:gamepad";
constexpr int kMap = 1;
constexpr double kDefaultSeconds = 600;   // game time of the short form
constexpr double kCurveEvery = 60;        // game seconds between two points of the curve
constexpr double kRestartAfter = 1.0;     // real seconds at the main menu before the next run
constexpr double kStandingLimit = 600;    // real seconds without game time passing: stuck
constexpr double kMaxGrowth = 0.10;       // resident memory growth allowed after the first run, beyond the scene's
// The sanitizer's quarantine holds freed memory back: there the curve is printed, not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeMemory = false;
#else
constexpr bool kJudgeMemory = true;
#endif

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double WallSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : kDefaultSeconds;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 7;
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: soak [game-seconds above 0] [seed]\n");
    return 2;
  }
  horde::log::SetMinimumLevel(horde::LogLevel::Warning);
  const fs::path dir = fs::temp_directory_path() / ("horde-soak-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  horde::SetProfileFolder(dir);

  int failures = 0;
  {
    horde::InputSystem input;  // outlives the scene, whose closing lets go of held controls
    horde::Engine engine({.seed = seed});
    horde::HeadlessBackend backend(engine);
    horde::HeadlessInput devices(input);
    horde::HeadlessRunner runner(engine);
    horde::RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    runner.Frames(1);
    if (!horde::StartDevelopmentRun(engine, kPlayers, kMap)) return 1;
    horde::sim::SimulatedPlayers bots(engine, devices, seed);

    std::printf("soak: %.0f s of game time, seed %llu, %s on map %d\n", seconds,
                static_cast<unsigned long long>(seed), kPlayers, kMap);
    std::printf("%10s %10s %8s %6s %6s %8s\n", "game s", "wall s", "rss MB", "runs", "level", "objects");
    const double wallStart = WallSeconds();
    double nextPoint = 0, menuSince = -1, lastGameTime = 0, lastAdvance = 0;
    double firstRunRss = 0;
    size_t mostObjects = 0, firstRunMostObjects = 0;  // the largest scene so far, and by the first run's end
    int ends[3] = {};
    uint64_t steeringAllocations = 0, panelAllocations = 0;
    const auto* manager = engine.FindWithTag("manager")->GetComponent<horde::GameManager>();
    while (engine.gameTime() < seconds) {
      // During play the steering only moves sticks and presses keys. In a panel it
      // moves a player's focus, and the game answers that (a card's tooltip is
      // written): those allocations are the game's reaction, counted apart.
      const bool playing = manager->currentMenuDisplaying == horde::menu_state::kGameplay;
      const horde::bench::AllocationTally before = horde::bench::Allocations();
      bots.Update();
      (playing ? steeringAllocations : panelAllocations) += horde::bench::Allocations().count - before.count;
      runner.Frame();
      mostObjects = std::max(mostObjects, engine.objectCount());

      if (bots.backAtMenu()) {
        if (menuSince < 0) {
          menuSince = engine.realTime();
          ++ends[static_cast<int>(bots.lastEnd())];
          if (bots.runsEnded() == 1) {
            firstRunRss = ResidentMegabytes();
            firstRunMostObjects = mostObjects;
          }
          std::printf("  run %d %s at level %d, %d gems\n", bots.runsEnded(), horde::sim::RunEndName(bots.lastEnd()),
                      bots.reachedLevel(), bots.rewardsPaid());
        } else if (engine.realTime() - menuSince >= kRestartAfter) {
          if (!horde::StartDevelopmentRun(engine, kPlayers, kMap)) return 1;
          menuSince = -1;
        }
      }
      if (engine.gameTime() > lastGameTime) {
        lastGameTime = engine.gameTime();
        lastAdvance = engine.realTime();
      } else if (engine.realTime() - lastAdvance > kStandingLimit) {
        std::printf("FAIL: the game stood still for %.0f s of real time at game time %.1f (menu state %d)\n",
                    kStandingLimit, engine.gameTime(),
                    manager->currentMenuDisplaying);
        ++failures;
        break;
      }
      if (engine.gameTime() >= nextPoint) {
        nextPoint += kCurveEvery;
        const auto* map = engine.FindWithTag("mapmanager")->GetComponent<horde::MapManager>();
        std::printf("%10.0f %10.1f %8.1f %6d %6d %8zu\n", engine.gameTime(), WallSeconds() - wallStart,
                    ResidentMegabytes(), bots.runsEnded(), map->currentLevel, engine.objectCount());
        std::fflush(stdout);
      }
    }
    const double endRss = ResidentMegabytes();
    const double wall = WallSeconds() - wallStart;
    std::printf("runs ended: %d (lost %d, won %d); cards bought %d, special-tree panels answered %d\n",
                bots.runsEnded(), ends[static_cast<int>(RunEnd::kLost)], ends[static_cast<int>(RunEnd::kWon)],
                bots.cardsBought(), bots.treesAnswered());
    std::printf("game time %.0f s in %.1f s of wall time: %.1f sim-s/wall-s\n", engine.gameTime(), wall,
                engine.gameTime() / wall);
    std::printf("steering heap allocations during play: %llu (in panels, with the game's answers: %llu)\n",
                static_cast<unsigned long long>(steeringAllocations), static_cast<unsigned long long>(panelAllocations));
    if (steeringAllocations > 0) {
      std::printf("FAIL: the simulated players allocated\n");
      ++failures;
    }
    if (firstRunRss > 0) {
      const double growth = endRss / firstRunRss - 1;
      // Freed memory stays with the process: a run that goes further than the first
      // builds a larger scene, and the memory it took is no leak.
      const double sceneGrowth =
          std::max(0.0, static_cast<double>(mostObjects) / static_cast<double>(firstRunMostObjects) - 1);
      const double allowed = kMaxGrowth + sceneGrowth;
      std::printf("resident memory: %.1f MB after the first run, %.1f MB at the end (%+.1f %%); the largest scene "
                  "%zu objects by then, %zu by the end (%+.1f %%); at most %+.0f %% allowed\n",
                  firstRunRss, endRss, growth * 100, firstRunMostObjects, mostObjects, sceneGrowth * 100,
                  allowed * 100);
      if (!kJudgeMemory) {
        std::printf("(the address sanitizer's quarantine keeps freed memory: growth not judged)\n");
      } else if (growth > allowed) {
        std::printf("FAIL: resident memory grew by more than %.0f %% beyond the scene's own growth\n", kMaxGrowth * 100);
        ++failures;
      }
    } else {
      std::printf("resident memory: %.1f MB at the end; no run ended, nothing to compare\n", endRss);
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return failures ? 1 : 0;
}
