// The windowed backend: installs into an engine, for its lifetime, the SDL
// application platform, SDL_mixer sound, the service queue and the GL drawing
// (world, screen effects, interface), which run from the engine's draw hook each
// frame; it owns the window and runs the main loop. No SDL type shows here, so the
// app needs no SDL include.
//
//   Engine engine;  ... register and load a scene ...
//   return RunWindowed(engine, {.screenshotFile = "shot.png", .screenshotAfter = 3});
//
// A loop iteration: poll events (window, app platform, input devices, then
// onEvent), InputSystem::Update, Engine::Frame (whose draw hook pumps the service
// queue, draws and swaps), a screenshot when due, frame pacing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/Services.h"
#include "platform/ui/UiDrawList.h"
#include "platform/backend/sdl/SdlRenderer.h"

union SDL_Event;

namespace horde {

struct WindowedRunOptions {
  double seconds = 0;             // quit after this much play (0: until the window closes)
  std::string screenshotFile;     // write a PNG of the window, then quit (empty: none)
  double screenshotAfter = 0;     // ... after this many seconds of play
  int width = 1280;               // window size in pixels
  int height = 720;
  bool vsync = true;
  std::string title = "horde";
  // Above 0: every frame advances this many seconds, whatever the wall clock
  // says, and frames are not paced (tests and benchmarks run as fast as drawing).
  double fixedFrameSeconds = 0;
};

class SdlBackend {
 public:
  // Opens the window and installs everything; check ok() (no display, no GL 3.3).
  SdlBackend(Engine& engine, const WindowedRunOptions& options = {});
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool ok() const;
  // Why the window could not open (empty when ok()).
  const std::string& error() const;

  // Runs the main loop until the window closes, Application::Quit, the seconds
  // limit or the screenshot. Returns the process exit code: 0, or 1 when the
  // window is not open or the screenshot could not be written.
  int Run();
  // One iteration of dt seconds; false once the loop should stop.
  bool Step(double dt);
  // Writes the next drawn frame to a PNG (before it is shown).
  void RequestScreenshot(std::string path);
  // True once the requested screenshot was written (false when it failed).
  bool screenshotWritten() const;

  // Every SDL event polled, after the backend's own handling (a seam for tools).
  std::function<void(const SDL_Event&)> onEvent;

  Engine& engine();
  ServiceQueue& services();
  // Drawing of the last frame.
  const sdl::RenderStats& stats() const;
  const std::vector<DrawItem>& lastDrawList() const;
  const UiDrawList& lastUiList() const;
  // The window's drawable in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  // Seconds of play the loop has run (fixed or real frames).
  double playedSeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Opens the window on engine, runs it with options, closes it. Returns the exit code.
int RunWindowed(Engine& engine, const WindowedRunOptions& options);

}  // namespace horde
