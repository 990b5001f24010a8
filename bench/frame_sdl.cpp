// Frame cost of the windowed build: the demo's full horde (walkers, props, orbs,
// bullets, targets) with its interface canvas of 200 widgets and 50 texts, drawn
// through the SDL backend. Prints the CPU milliseconds of the game's thread per
// frame (engine frame, drawing, swap), median over 600 frames, and the wall time
// beside it. Run by hand under a virtual display (not part of ctest):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/frame_sdl [--screenshot FILE]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ctime>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "scenes/DemoScene.h"

namespace {

constexpr int kWarmupFrames = 120;
constexpr int kFrames = 600;
constexpr double kFrame = 1.0 / 60.0;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  int width = 1280, height = 720;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--screenshot")) screenshot = argv[++i];
    else if (!std::strcmp(argv[i], "--size") && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) ++i;
  }
  horde::log::SetMinimumLevel(horde::LogLevel::Warning);
  horde::Engine engine({.seed = 7});
  horde::demo::DemoConfig cfg;
  cfg.walkers = 350;
  cfg.showcase = true;
  horde::demo::RegisterDemoScene(engine, cfg);
  engine.LoadScene("demo");
  horde::WindowedRunOptions o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.fixedFrameSeconds = kFrame;
  o.title = "horde frame bench";
  horde::SdlBackend backend(engine, o);
  if (!backend.ok()) {
    std::fprintf(stderr, "frame_sdl: %s\n", backend.error().c_str());
    return 1;
  }
  // The backend's draw hook timed on its own: drawing apart from the game's frame.
  double drawMs = 0;
  std::function<void()> draw = engine.drawHook;
  engine.drawHook = [&] {
    double c0 = ThreadCpuMs();
    draw();
    drawMs = ThreadCpuMs() - c0;
  };
  for (int i = 0; i < kWarmupFrames; ++i) backend.Step(kFrame);
  std::vector<double> cpu, wall, drawCpu;
  cpu.reserve(kFrames);
  wall.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    double c0 = ThreadCpuMs(), w0 = WallMs();
    if (!backend.Step(kFrame)) break;
    cpu.push_back(ThreadCpuMs() - c0);
    wall.push_back(WallMs() - w0);
    drawCpu.push_back(drawMs);
  }
  if (!screenshot.empty()) {
    backend.RequestScreenshot(screenshot);
    backend.Step(kFrame);
  }
  const auto& s = backend.stats();
  std::printf("frame_sdl: %dx%d, %d sprites drawn (%d culled), %d particles, %d texts, %zu interface items, "
              "%d draw calls\n",
              backend.pixelWidth(), backend.pixelHeight(), s.sprites, s.culled, s.particles, s.texts,
              backend.lastUiList().items.size(), s.drawCalls());
  std::printf("frame_sdl: cpu ms/frame median %.3f (drawing %.3f of it; wall %.3f) over %zu frames\n",
              Median(cpu), Median(drawCpu), Median(wall), cpu.size());
  return 0;
}
