// horde: the windowed game by default; --headless runs the same game on the
// headless backend with a fixed frame, a seed and an input script.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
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
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlPaths.h"
#endif

namespace {

using horde::app::Options;

constexpr double kDefaultHeadlessSeconds = 15.0;  // the start-up screen hands over at 11.7 s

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

// Joins the --players list once the scene has shown its first frame (its start
// steps open the main menu, which the development run then replaces).
bool DevelopmentStart(horde::Engine& engine, const Options& opt) {
  if (opt.players.empty()) return true;
  if (horde::StartDevelopmentRun(engine, opt.players, opt.map)) return true;
  std::fprintf(stderr, "horde: the development start failed (see the log)\n");
  return false;
}

// One line of what happened, for scripts and tests to read.
void PrintSummary(horde::Engine& engine, uint64_t hash) {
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
  std::printf("summary: scene=%s time=%.2f level=%d kills=%ld players=%d alive=%d zombies=%zu essence=%.0f hash=%016llx\n",
              engine.sceneName().c_str(), engine.gameTime(), level, kills, players, alive, zombies.size(),
              essence, static_cast<unsigned long long>(hash));
}

int RunHeadless(const Options& opt) {
  horde::log::SetMinimumLevel(horde::LogLevel::Warning);
  horde::Engine engine({.seed = opt.seed});
  horde::InputSystem input;
  horde::HeadlessBackend backend(engine);
  horde::HeadlessInput devices(input);
  horde::InputScript script;
  horde::HeadlessRunner runner(engine);
  if (!opt.script.empty()) {
    if (!script.LoadFile(opt.script)) return 1;
    runner.SetScript(&script, &devices);
  }
  RegisterScenes(engine, opt);
  engine.LoadScene(StartScene(opt));
  runner.Frames(1);
  if (!DevelopmentStart(engine, opt)) return 1;
  runner.Advance(opt.seconds.value_or(kDefaultHeadlessSeconds) - runner.frameSeconds());
  PrintSummary(engine, runner.StateHash());
  return 0;
}

#ifdef HORDE_HAS_SDL
int RunWindow(const Options& opt) {
  horde::Engine engine({.seed = opt.seed});
  horde::InputSystem input;
  horde::WindowedRunOptions win;
  win.seconds = opt.seconds.value_or(0);
  win.screenshotFile = opt.screenshot;
  win.screenshotAfter = opt.after;
  horde::SdlBackend backend(engine, win);
  if (!backend.ok()) {
    std::fprintf(stderr, "horde: cannot open the window: %s (try --headless)\n", backend.error().c_str());
    return 1;
  }
  RegisterScenes(engine, opt);
  engine.LoadScene(StartScene(opt));
  backend.Step(1.0 / 60.0);
  if (!DevelopmentStart(engine, opt)) return 1;
  return backend.Run();
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opt = horde::app::ParseOptions(args, error);
  if (!opt) {
    std::fprintf(stderr, "horde: %s\n%s", error.c_str(), horde::app::HelpText());
    return 2;
  }
  if (opt->help) {
    std::fputs(horde::app::HelpText(), stdout);
    return 0;
  }
  if (!opt->players.empty()) {
    if (!horde::ParseDevPlayers(opt->players, error)) {
      std::fprintf(stderr, "horde: --players: %s\n", error.c_str());
      return 2;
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
