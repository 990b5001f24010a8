// Frame cost of the windowed build, in two parts, each per frame:
//
//  - the demo's full horde (walkers, props, orbs, bullets, targets) with its
//    interface canvas of 200 widgets and 50 texts, frames run back to back;
//  - the idle game: the start-up screen as the windowed game shows it, its frames
//    paced to the game's frame rate as the main loop paces them.
//
// Each prints the CPU milliseconds of the game's thread (engine frame, drawing,
// swap, and for the idle game the pacing wait), of the whole process (the
// software GL's own threads too) and the wall milliseconds: medians, and the CPU
// means. Run by hand under a virtual display (not part of ctest):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/frame_sdl [--screenshot FILE]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/backend/sdl/SdlAppPlatform.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/input/InputSystem.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kWarmupFrames = 120;
constexpr int kFrames = 600;
constexpr int kIdleFrames = 300;  // 5 s at 60 Hz: the start-up screen lasts 11.7 s
constexpr double kFrame = 1.0 / 60.0;

double Ms(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

struct Samples {
  std::vector<double> thread, process, wall;
  void Reserve(int n) {
    thread.reserve(n);
    process.reserve(n);
    wall.reserve(n);
  }
};

// Times one loop iteration on the three clocks.
template <class F>
bool Sample(Samples& s, F&& iteration) {
  const double c0 = Ms(CLOCK_THREAD_CPUTIME_ID), p0 = Ms(CLOCK_PROCESS_CPUTIME_ID), w0 = Ms(CLOCK_MONOTONIC);
  if (!iteration()) return false;
  s.thread.push_back(Ms(CLOCK_THREAD_CPUTIME_ID) - c0);
  s.process.push_back(Ms(CLOCK_PROCESS_CPUTIME_ID) - p0);
  s.wall.push_back(Ms(CLOCK_MONOTONIC) - w0);
  return true;
}

void Print(const char* what, const Samples& s) {
  std::printf("frame_sdl: %s: ms/frame over %zu frames: game thread cpu median %.3f (mean %.3f), process cpu "
              "median %.3f (mean %.3f), wall median %.3f\n",
              what, s.thread.size(), Median(s.thread), Mean(s.thread), Median(s.process), Mean(s.process),
              Median(s.wall));
}

int Horde(int width, int height, const std::string& screenshot) {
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
    double c0 = Ms(CLOCK_THREAD_CPUTIME_ID);
    draw();
    drawMs = Ms(CLOCK_THREAD_CPUTIME_ID) - c0;
  };
  for (int i = 0; i < kWarmupFrames; ++i) backend.Step(kFrame);
  Samples s;
  s.Reserve(kFrames);
  std::vector<double> drawCpu;
  drawCpu.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    if (!Sample(s, [&] { return backend.Step(kFrame); })) break;
    drawCpu.push_back(drawMs);
  }
  if (!screenshot.empty()) {
    backend.RequestScreenshot(screenshot);
    backend.Step(kFrame);
  }
  const auto& st = backend.stats();
  std::printf("frame_sdl: horde: %dx%d, %d sprites drawn (%d culled), %d particles, %d texts, %zu interface items, "
              "%d draw calls, drawing %.3f ms cpu of the frame\n",
              backend.pixelWidth(), backend.pixelHeight(), st.sprites, st.culled, st.particles, st.texts,
              backend.lastUiList().items.size(), st.drawCalls(), Median(drawCpu));
  Print("horde", s);
  return 0;
}

// The windowed game as `horde` starts it, on its start-up screen, each iteration
// the main loop's: step, then pace.
int Idle(int width, int height) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("horde-frame-sdl-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  horde::SetProfileFolder(dir);
  int status = 0;
  {
    horde::Engine engine({.seed = 7});
    horde::InputSystem input;
    horde::WindowedRunOptions o;
    o.width = width;
    o.height = height;
    o.title = "horde idle frame bench";
    horde::SdlBackend backend(engine, o);
    auto* app = dynamic_cast<horde::SdlAppPlatform*>(&horde::Application::platform());
    if (!backend.ok() || !app) {
      std::fprintf(stderr, "frame_sdl: %s\n", backend.ok() ? "no SDL application platform" : backend.error().c_str());
      status = 1;
    } else {
      horde::RegisterGameScenes(engine);
      engine.LoadScene(horde::kFirstScene);
      double dt = kFrame;
      auto iteration = [&] {
        const double w0 = Ms(CLOCK_MONOTONIC);
        const bool on = backend.Step(dt);
        app->PaceFrame();
        dt = (Ms(CLOCK_MONOTONIC) - w0) * 1e-3;
        return on;
      };
      for (int i = 0; i < kWarmupFrames; ++i) iteration();
      Samples s;
      s.Reserve(kIdleFrames);
      for (int i = 0; i < kIdleFrames && Sample(s, iteration); ++i) {}
      std::printf("frame_sdl: idle: scene %s, target frame %.3f ms, vsync %d\n", engine.sceneName().c_str(),
                  app->targetFrameSeconds() * 1e3, horde::Application::platform().state().vSyncCount);
      Print("idle", s);
    }
  }
  horde::SetProfileFolder({});
  fs::remove_all(dir);
  return status;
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
  if (int rc = Horde(width, height, screenshot)) return rc;
  return Idle(width, height);
}
