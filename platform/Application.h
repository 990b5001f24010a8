// Application settings behind one settable platform: frame rate, vsync, running
// in the background, quitting, opening links, the system language, the screen
// mode and resolution, sleep and the cursor. Game code uses the Application,
// Screen and Cursor facades; a backend installs its AppPlatform (the windowed
// one applies each request to the window, the headless one records it).
// BasicAppPlatform keeps every value and reports a settable fake display; it is
// in use when no backend installed one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

enum class FullScreenMode : uint8_t { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };
enum class CursorLockMode : uint8_t { None, Locked, Confined };

struct Resolution {
  int width = 0;        // pixels
  int height = 0;       // pixels
  int refreshRate = 0;  // Hz
  constexpr bool operator==(const Resolution&) const = default;
};

// Screen sleep: never dim, or follow the system's setting.
constexpr int kSleepNeverSleep = -1;
constexpr int kSleepSystemSetting = -2;

// The settings an AppPlatform holds.
struct AppState {
  int targetFrameRate = -1;  // frames a second; -1: the platform's default
  int vSyncCount = 0;        // 0 off, 1 every refresh, 2 every second one
  bool runInBackground = false;
  bool quitRequested = false;
  std::string systemLanguage = "en";  // BCP 47 tag as the system gives it: "en-US", "zh-Hans", ...
  FullScreenMode fullScreenMode = FullScreenMode::Windowed;
  int sleepTimeout = kSleepSystemSetting;
  Resolution display{1920, 1080, 60};  // the monitor
  std::vector<Resolution> resolutions{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
  Resolution window{1920, 1080, 60};   // the game's screen (what the camera renders)
  CursorLockMode cursorLock = CursorLockMode::None;
  bool cursorVisible = true;
};

class AppPlatform {
 public:
  virtual ~AppPlatform() = default;
  virtual const AppState& state() const = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual void SetVSyncCount(int count) = 0;
  virtual void SetRunInBackground(bool run) = 0;
  virtual void Quit() = 0;
  virtual bool OpenURL(std::string_view url) = 0;
  virtual void SetFullScreenMode(FullScreenMode mode) = 0;
  virtual void SetResolution(int width, int height, FullScreenMode mode, int refreshRate) = 0;
  virtual void SetSleepTimeout(int timeout) = 0;
  virtual void SetCursorLock(CursorLockMode mode) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
};

// Keeps each request's value in its AppState; Requested is told of every request.
class BasicAppPlatform : public AppPlatform {
 public:
  // What a request asked, for a recording platform.
  enum class Request : uint8_t {
    TargetFrameRate, VSyncCount, RunInBackground, Quit, OpenURL, FullScreenMode, Resolution,
    SleepTimeout, CursorLock, CursorVisible
  };

  const AppState& state() const override { return state_; }
  // The fake display and system language a test or the headless runner sets.
  AppState& mutableState() { return state_; }

  void SetTargetFrameRate(int fps) override;
  void SetVSyncCount(int count) override;
  void SetRunInBackground(bool run) override;
  void Quit() override;
  bool OpenURL(std::string_view url) override;
  void SetFullScreenMode(FullScreenMode mode) override;
  void SetResolution(int width, int height, FullScreenMode mode, int refreshRate) override;
  void SetSleepTimeout(int timeout) override;
  void SetCursorLock(CursorLockMode mode) override;
  void SetCursorVisible(bool visible) override;

 protected:
  // a, b, c hold the request's numbers (bools as 0/1, enums as their value).
  virtual void Requested(Request what, int a, int b, int c, std::string_view text) {}
  AppState state_;
};

class Application {
 public:
  // Uses platform from now on (not owned; null: back to the built-in BasicAppPlatform).
  static void SetPlatform(AppPlatform* platform);
  static AppPlatform& platform();

  static int targetFrameRate() { return platform().state().targetFrameRate; }
  // Frames a second to aim for; -1 for the platform's default. Values below -1 are taken as -1.
  static void SetTargetFrameRate(int fps);
  static bool runInBackground() { return platform().state().runInBackground; }
  static void SetRunInBackground(bool run) { platform().SetRunInBackground(run); }
  // Asks the application to end after this frame.
  static void Quit() { platform().Quit(); }
  static bool quitRequested() { return platform().state().quitRequested; }
  // Opens a web link in the system's browser; false (with a warning) for an empty
  // link or one that is not http(s).
  static bool OpenURL(std::string_view url);
  // The system's language tag as given ("en-US", "zh-TW", "zh-Hans", "ja").
  static const std::string& systemLanguage() { return platform().state().systemLanguage; }
};

}  // namespace horde
