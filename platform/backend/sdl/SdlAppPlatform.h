// The windowed application platform: every request of the Application, Screen
// and Cursor facades is kept in the state (as BasicAppPlatform does) and applied
// through SDL: the screen mode and resolution to the window, vsync to the GL
// context, the cursor's lock and visibility, never dimming the screen, links to
// the system's browser. It reads the system language and the display's size,
// refresh rate and modes, and paces frames to the target frame rate.
//
// Main loop (the backend owns the window and its GL context):
//   SdlAppPlatform app;  Application::SetPlatform(&app);
//   after SDL_GL_MakeCurrent:  app.SetWindow(window);
//   each iteration: every polled event also goes to app.HandleEvent(e);
//     if (!app.shouldRunFrames()) wait for events instead of running a frame;
//     ... input, engine frame, draw, swap ...;  app.PaceFrame();
//   stop when Application::quitRequested().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Application.h"

struct SDL_Window;
union SDL_Event;

namespace horde {

// "en-US" from SDL's language and country ("en", "US"); the language alone when
// there is no country; empty for no language.
std::string LanguageTag(const char* language, const char* country);

// Why the game has no display to open its window on, empty when it has one. With
// no display SDL falls back to its "offscreen" or "dummy" video driver, which runs
// an invisible window; that counts as no display unless SDL_VIDEODRIVER asked for it.
std::string NoDisplayReason();

class SdlAppPlatform : public BasicAppPlatform {
 public:
  static constexpr int kUnknownRefreshRate = 60;  // Hz, taken when the display does not say

  // Starts SDL's video subsystem (for the display's modes; the backend may have
  // started it already) and reads the system language and the display. A failure
  // is logged and leaves the defaults of AppState.
  SdlAppPlatform();
  ~SdlAppPlatform() override;
  SdlAppPlatform(const SdlAppPlatform&) = delete;
  SdlAppPlatform& operator=(const SdlAppPlatform&) = delete;

  // The game's window (null: none; requests are then only kept). Call it once the
  // window's GL context is current: it applies what was asked so far (screen mode,
  // vsync, cursor, sleep). A size, screen mode or vsync never asked for is taken
  // from the window and its context as they were made.
  void SetWindow(SDL_Window* window);
  SDL_Window* window() const { return window_; }

  // Quit, window size, focus and display changes, the app going to the background.
  // Every polled event may be passed; others are ignored.
  void HandleEvent(const SDL_Event& event);

  // False while the game should stand still: in the background (window without
  // focus, or minimized) with runInBackground off, or sent to the background by
  // the system (mobile). The main loop then waits for events without running frames.
  bool shouldRunFrames() const;

  // Seconds a frame should last, 0 for no wait: 1 / targetFrameRate while vsync
  // is off, none while vsync paces the swaps. If vsync was asked but the driver
  // refused it, frames are paced to the refresh rate / vSyncCount instead.
  double targetFrameSeconds() const;
  // Waits until the current frame has lasted targetFrameSeconds (call once a loop
  // iteration, after the swap). Deadlines follow one another, so the average rate
  // holds; a frame that ran late starts a fresh deadline instead of rushing after it.
  // The wait sleeps (no busy wait): an idle game leaves the processor alone.
  void PaceFrame();

  // Reads the display's desktop size, refresh rate and modes again.
  void RefreshDisplay();

  // Opens a link; SDL_OpenURL unless a test replaces it. True on success.
  std::function<bool(const std::string& url)> urlOpener;

  void SetTargetFrameRate(int fps) override;
  void SetVSyncCount(int count) override;
  void SetRunInBackground(bool run) override;
  bool OpenURL(std::string_view url) override;
  void SetFullScreenMode(FullScreenMode mode) override;
  void SetResolution(int width, int height, FullScreenMode mode, int refreshRate) override;
  // SDL can only keep the screen awake or leave it to the system: a timeout in
  // seconds follows the system's setting.
  void SetSleepTimeout(int timeout) override;
  void SetCursorLock(CursorLockMode mode) override;
  void SetCursorVisible(bool visible) override;

 private:
  void ApplyScreenMode();
  void ApplyVSync();
  void ApplyCursor();
  void ApplySleep();
  void ReadWindowSize();

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool sizeAsked_ = false;    // SetResolution was called: the window takes that size
  bool modeAsked_ = false;    // ... or SetFullScreenMode: the window takes that mode
  bool vsyncAsked_ = false;   // SetVSyncCount was called: the context takes that interval
  bool vsyncActive_ = false;  // the swap interval the driver accepted is > 0
  bool focused_ = true;       // until the window says otherwise (a display without a window manager never does)
  bool minimized_ = false;
  bool background_ = false;   // the system sent the app away
  uint64_t deadline_ = 0;     // performance counter ticks; 0: no frame paced yet
};

}  // namespace horde
