// horde: the windowed game by default; --headless runs the same game on the
// headless backend with a fixed frame, a seed and an input script.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "scenes/DemoScene.h"

namespace {

int RunHeadless(const horde::app::Options& opt) {
  horde::Engine engine({.seed = opt.seed});
  horde::demo::RegisterDemoScene(engine);
  engine.LoadScene(opt.scene.empty() ? "demo" : opt.scene);
  horde::HeadlessRunner runner(engine);
  double seconds = opt.seconds.value_or(10.0);
  runner.Advance(seconds);
  const auto& s = horde::demo::Stats();
  std::printf("summary: scene=%s time=%.2f frames=%llu objects=%zu steerings=%lld orb_touches=%lld "
              "bullets=%lld bullet_hits=%lld hash=%016llx\n",
              engine.sceneName().c_str(), engine.gameTime(),
              static_cast<unsigned long long>(engine.frameCount()), engine.objectCount(),
              static_cast<long long>(s.steerings), static_cast<long long>(s.orbTouches),
              static_cast<long long>(s.bulletsFired), static_cast<long long>(s.bulletHits),
              static_cast<unsigned long long>(runner.StateHash()));
  return 0;
}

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
  // Until the window exists every run is the headless one.
  return RunHeadless(*opt);
}
