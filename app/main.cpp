// horde: the windowed game by default; --headless runs the same game on the
// headless backend with a fixed frame, a seed and an input script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/sim/SimulatedPlayers.h"
#include "core/GameManager.h"
#include "player/CharacterObject.h"
#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "scenes/DemoScene.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "world/MapManager.h"
#ifdef HORDE_HAS_SDL
#include "platform/backend/sdl/SdlAppPlatform.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlPaths.h"
#endif

namespace {

using horde::app::Options;
using horde::app::kDefaultHeadlessSeconds;

// Exit codes: a run that failed, and a command line (or a file it names) that was refused.
constexpr int kRunFailed = 1;
constexpr int kRefused = 2;

void RegisterScenes(horde::Engine& engine, const Options& opt) {
  horde::RegisterGameScenes(engine);
  horde::demo::DemoConfig demo;
  demo.showcase = !opt.headless;
  horde::demo::RegisterDemoScene(engine, demo);
}

// A development start (--players) skips the start-up screen and the menus.
std::string StartScene(const Options& opt) {
  if (!opt.scene.empty()) return opt.scene;
  return opt.players.empty() ? horde::kFirstScene : "gameplay";
}

// False, with the names there are, when --scene names no registered scene.
bool KnownScene(const horde::Engine& engine, const std::string& name) {
  if (engine.HasScene(name)) return true;
  std::string names;
  for (const std::string& n : engine.SceneNames()) names += (names.empty() ? "" : ", ") + n;
  std::fprintf(stderr, "horde: --scene: no scene named '%s' (scenes: %s)\n", name.c_str(), names.c_str());
  return false;
}

// A script with any bad line is refused whole: half a script replays a different run.
bool LoadScript(horde::InputScript& script, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "horde: --script: '%s' is not a file\n", path.c_str());
    return false;
  }
  if (script.LoadFile(path)) return true;
  std::fprintf(stderr, "horde: --script: the input script '%s' was refused (its bad lines are listed above)\n",
               path.c_str());
  return false;
}

// Joins the --players list once the scene has shown its first frame (its start
// steps open the main menu, which the development run then replaces).
bool DevelopmentStart(horde::Engine& engine, const Options& opt) {
  if (opt.players.empty()) return true;
  // Simulated players mark themselves ready: no automatic ready behind them.
  if (horde::StartDevelopmentRun(engine, opt.players, opt.map, opt.headless && !opt.bots)) return true;
  std::fprintf(stderr, "horde: the development start failed (see the log)\n");
  return false;
}

// With simulated players: how the run ended, the team level it reached and the gems
// it paid ("timeout" when the time ran out first).
std::string RunEndFields(const horde::sim::SimulatedPlayers* bots) {
  if (!bots) return {};
  const bool ended = bots->runsEnded() > 0;
  return std::string(" end=") + (ended ? horde::sim::RunEndName(bots->lastEnd()) : "timeout") +
         " team=" + std::to_string(bots->team()) +
         " reached=" + std::to_string(ended ? bots->reachedLevel() : 0) +
         " rewards=" + std::to_string(ended ? bots->rewardsPaid() : 0) + " cards=" + std::to_string(bots->cardsBought()) +
         " trees=" + std::to_string(bots->treesAnswered());
}

// One line of what happened, for scripts and tests to read.
void PrintSummary(horde::Engine& engine, uint64_t hash, const horde::sim::SimulatedPlayers* bots = nullptr) {
  int level = 0, players = 0;
  float essence = 0;
  long kills = 0;
  if (horde::Object* o = engine.FindWithTag("mapmanager"))
    if (auto* map = o->GetComponent<horde::MapManager>()) {
      level = map->currentLevel;
      essence = map->totalEssenceCollectedUponLevelUp;
      players = static_cast<int>(map->playerObjects.size());
    }
  if (horde::Object* o = engine.FindWithTag("manager"))
    if (auto* gm = o->GetComponent<horde::GameManager>()) kills = gm->GetNumberOfZombiesKilled();
  std::vector<horde::Object*> zombies;
  engine.FindAllWithTag("enemy", zombies);
  int alive = 0;
  if (horde::Object* o = engine.FindWithTag("mapmanager"))
    if (auto* map = o->GetComponent<horde::MapManager>())
      for (const horde::Handle<horde::Object>& p : map->playerObjects)
        if (auto* c = p ? p->GetComponentInChildren<horde::CharacterObject>() : nullptr)
          alive += c->GetCharacterStats() && c->GetCharacterStats()->Health > 0;
  if (engine.sceneName() == "demo") {
    const auto& s = horde::demo::Stats();
    std::printf("summary: scene=demo time=%.2f objects=%zu steerings=%lld orb_touches=%lld bullets=%lld "
                "bullet_hits=%lld hash=%016llx\n",
                engine.gameTime(), engine.objectCount(), static_cast<long long>(s.steerings),
                static_cast<long long>(s.orbTouches), static_cast<long long>(s.bulletsFired),
                static_cast<long long>(s.bulletHits), static_cast<unsigned long long>(hash));
    return;
  }
  std::printf("summary: scene=%s time=%.2f level=%d kills=%ld players=%d alive=%d zombies=%zu essence=%.0f hash=%016llx%s\n",
              engine.sceneName().c_str(), engine.gameTime(), level, kills, players, alive, zombies.size(),
              essence, static_cast<unsigned long long>(hash), RunEndFields(bots).c_str());
}

int RunHeadless(const Options& opt) {
  horde::log::SetMinimumLevel(horde::LogLevel::Warning);
  // The devices outlive the scene: closing it lets go of held controls, and their
  // last notices read the devices.
  horde::InputSystem input;
  horde::Engine engine({.seed = opt.seed});
  horde::HeadlessBackend backend(engine);
  horde::HeadlessInput devices(input);
  horde::InputScript script;
  horde::HeadlessRunner runner(engine);
  if (!opt.script.empty()) {
    if (!LoadScript(script, opt.script)) return kRefused;
    runner.SetScript(&script, &devices);
  }
  RegisterScenes(engine, opt);
  if (!KnownScene(engine, StartScene(opt))) return kRefused;
  engine.LoadScene(StartScene(opt));
  runner.Frames(1);
  if (!DevelopmentStart(engine, opt)) return kRunFailed;
  if (!opt.bots) {
    runner.Advance(opt.seconds.value_or(kDefaultHeadlessSeconds) - runner.frameSeconds());
    PrintSummary(engine, runner.StateHash());
    return 0;
  }
  // The simulated players queue their events before each frame, until the run has
  // ended and its continue is taken, or the time is up.
  horde::sim::SimulatedPlayers bots(engine, devices, opt.seed);
  const auto frames = static_cast<int64_t>(opt.seconds.value_or(horde::app::kMaxSeconds) / runner.frameSeconds());
  for (int64_t f = 1; f < frames && !bots.backAtMenu(); ++f) {
    bots.Update();
    runner.Frame();
  }
  PrintSummary(engine, runner.StateHash(), &bots);
  return 0;
}

#ifdef HORDE_HAS_SDL
constexpr const char* kWindowAdvice =
    "run with --headless, or give the window a virtual display: xvfb-run -a horde ...";

int RunWindow(const Options& opt) {
  horde::InputSystem input;  // outlives the scene, as in RunHeadless
  horde::Engine engine({.seed = opt.seed});
  RegisterScenes(engine, opt);
  if (!KnownScene(engine, StartScene(opt))) return kRefused;
  if (const std::string why = horde::NoDisplayReason(); !why.empty()) {
    std::fprintf(stderr, "horde: cannot open the window: %s; %s\n", why.c_str(), kWindowAdvice);
    return kRunFailed;
  }
  horde::WindowedRunOptions win;
  win.seconds = opt.seconds.value_or(0);  // none: until the window is closed
  win.screenshotFile = opt.screenshot;
  win.screenshotAfter = opt.after;
  horde::SdlBackend backend(engine, win);
  if (!backend.ok()) {
    std::fprintf(stderr, "horde: cannot open the window: %s; %s\n", backend.error().c_str(), kWindowAdvice);
    return kRunFailed;
  }
  engine.LoadScene(StartScene(opt));
  backend.Step(1.0 / 60.0);
  if (!DevelopmentStart(engine, opt)) return kRunFailed;
  return backend.Run();
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opt = horde::app::ParseOptions(args, error);
  if (!opt) {
    std::fprintf(stderr, "horde: %s (horde --help lists the options)\n", error.c_str());
    return kRefused;
  }
  if (opt->help) {
    std::fputs(horde::app::HelpText().c_str(), stdout);
    return 0;
  }
  if (!opt->players.empty()) {
    if (!horde::ParseDevPlayers(opt->players, error)) {
      std::fprintf(stderr, "horde: --players: %s\nanimals: %s\ndevices: keyboard, gamepad, touch, joystick\n"
                   "maps: %d to %d (--map N)\n",
                   error.c_str(), horde::app::AnimalNames().c_str(), horde::kDevFirstMap, horde::kDevLastMap);
      return kRefused;
    }
  }
  if (!opt->profileDir.empty()) {
    horde::SetProfileFolder(opt->profileDir);
  } else if (!opt->headless && !std::getenv("HORDE_PROFILE_DIR")) {
#ifdef HORDE_HAS_SDL
    // The windowed game keeps its profile in the platform's user data folder.
    if (std::string folder = horde::SdlUserDataFolder(); !folder.empty()) horde::SetProfileFolder(folder);
#endif
  }
#ifdef HORDE_HAS_SDL
  if (!opt->headless) return RunWindow(*opt);
#else
  if (!opt->headless) std::fprintf(stderr, "horde: built without the window; running headless\n");
#endif
  return RunHeadless(*opt);
}
