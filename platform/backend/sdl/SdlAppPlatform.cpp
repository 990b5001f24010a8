/*
 * Keeps the application's screen, vsync, cursor and sleep settings in state_ and carries them out
 * through SDL. Each setter first records the request through BasicAppPlatform and then applies it;
 * what needs a window or GL context waits until SetWindow applies it. HandleEvent tracks focus,
 * minimizing and background, from which shouldRunFrames decides whether to run. PaceFrame does the
 * waiting that the buffer swap does not.
 */
#include "platform/backend/sdl/SdlAppPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/Log.h"

namespace horde {
namespace {

// Pacing sleeps to this many seconds before the deadline (the system may wake a
// sleeper late by about that much), then takes the rest in naps of half what is
// left, and only the last sliver waiting awake.
constexpr double kSleepMargin = 0.001;
constexpr double kAwakeMargin = 0.0001;

// SDL gives 0 for a rate it does not know, so the fallback constant takes its place.
int RefreshOf(const SDL_DisplayMode& m) { return m.refresh_rate > 0 ? m.refresh_rate : SdlAppPlatform::kUnknownRefreshRate; }

}  // namespace

// "en" with "US" gives "en-US", and "en" without a country gives "en". A missing language gives an
// empty tag, which the constructor takes as a reason to keep the default language.
std::string LanguageTag(const char* language, const char* country) {
  if (!language || !*language) return {};
  std::string tag = language;
  if (country && *country) tag += std::string("-") + country;
  return tag;
}

// Starts video just to probe it. An empty result means a display was found; SDL's windowless
// drivers count as none unless SDL_VIDEODRIVER is set, since then the choice was deliberate.
std::string NoDisplayReason() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display (") + SDL_GetError() + ")";
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string reason;
  if (driver && !(asked && *asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
    reason = std::string("no display (only SDL's \"") + driver + "\" video driver started)";
  // SDL counts subsystem starts, so this undoes only the start above and leaves video running for
  // other users.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return reason;
}

SdlAppPlatform::SdlAppPlatform() {
  urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
  // The list is one allocation that ends with an entry whose language is null, so reading the
  // first entry is valid even when the list is empty, and one SDL_free releases it all.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string tag = LanguageTag(locales[0].language, locales[0].country);
    if (!tag.empty()) state_.systemLanguage = tag;
    SDL_free(locales);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("App: no video ({}); the display is not known", SDL_GetError());
    return;
  }
  // Must be set before the calls below, because RefreshDisplay returns at once without it. The
  // destructor also relies on it to stop only what was started.
  videoStarted_ = true;
  RefreshDisplay();
  // SDL keeps the screen awake while video runs; our default is the system's setting.
  ApplySleep();
}

SdlAppPlatform::~SdlAppPlatform() {
  // Unregisters only while this object is the current platform, so one installed later stays in
  // place.
  if (&Application::platform() == this) Application::SetPlatform(nullptr);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Adopts the window in two steps: settings nobody asked for are read from it, then the whole state
// is applied to it. Reading must come first, or the defaults in state_ would override how the
// window was made. Null only detaches.
void SdlAppPlatform::SetWindow(SDL_Window* window) {
  window_ = window;
  if (!window_) return;
  RefreshDisplay();
  // The window as made gives the screen size and mode, unless they were asked for before it.
  if (!sizeAsked_) ReadWindowSize();
  if (!modeAsked_) {
    Uint32 flags = SDL_GetWindowFlags(window_);
    // The desktop full-screen value includes the SDL_WINDOW_FULLSCREEN bit, so the whole mask is
    // compared, and first; a plain bit test would take exclusive full screen for it.
    state_.fullScreenMode = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP
                                ? FullScreenMode::FullScreenWindow
                            : (flags & SDL_WINDOW_FULLSCREEN) ? FullScreenMode::ExclusiveFullScreen
                            : (flags & SDL_WINDOW_MAXIMIZED)  ? FullScreenMode::MaximizedWindow
                                                              : FullScreenMode::Windowed;
  }
  ApplyScreenMode();
  // Likewise the context's swap interval, unless vsync was asked for before.
  if (!vsyncAsked_ && SDL_GL_GetCurrentContext()) {
    int interval = SDL_GL_GetSwapInterval();
    state_.vSyncCount = interval == 0 ? 0 : std::abs(interval);  // -1 is adaptive vsync: every refresh
  }
  ApplyVSync();
  ApplyCursor();
  ApplySleep();
  ReadWindowSize();
}

void SdlAppPlatform::RefreshDisplay() {
  if (!videoStarted_) return;
  // The index is negative on failure, which falls back to display 0, as having no window does.
  int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(display, &m) != 0) {
    log::Warning("App: the display cannot be read: {}", SDL_GetError());
    return;
  }
  state_.display = {m.w, m.h, RefreshOf(m)};
  std::vector<Resolution> modes;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i)
    if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back({m.w, m.h, RefreshOf(m)});
  // SDL lists modes per pixel format, largest first.
  std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.refreshRate < b.refreshRate;
  });
  // unique drops only neighbours, hence the sort: the same size and rate in two pixel formats
  // becomes one entry.
  modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
  if (modes.empty()) modes.push_back(state_.display);
  state_.resolutions = std::move(modes);
}

void SdlAppPlatform::ReadWindowSize() {
  if (!window_) return;
  int w = 0, h = 0;
  // An OpenGL window is measured in pixels: 800 points wide at double density reads as 1600.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) SDL_GL_GetDrawableSize(window_, &w, &h);
  else SDL_GetWindowSize(window_, &w, &h);
  // A size with a zero side is ignored, and the last usable one stays.
  if (w > 0 && h > 0) {
    state_.window.width = w;
    state_.window.height = h;
  }
}

void SdlAppPlatform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      background_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      break;
    case SDL_DISPLAYEVENT:
      RefreshDisplay();
      break;
    case SDL_WINDOWEVENT:
      // Events of other windows are skipped; before SetWindow, those of any window count.
      if (window_ && e.window.windowID != SDL_GetWindowID(window_)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: ReadWindowSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED: minimized_ = false; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: RefreshDisplay(); break;
        default: break;
      }
      break;
    default:
      break;
  }
}

// Being in the background stops frames even when runInBackground is set; that setting only
// overrides lost focus and minimizing.
bool SdlAppPlatform::shouldRunFrames() const {
  if (background_) return false;
  return state_.runInBackground || (focused_ && !minimized_);
}

// --- frame pacing ---------------------------------------------------------------------

double SdlAppPlatform::targetFrameSeconds() const {
  // Vsync takes precedence over the target frame rate. Zero means no pacing: with vsync active the
  // swap already waits. Otherwise a count of 2 at 60 Hz gives 2/60 s, about 33 ms.
  if (state_.vSyncCount > 0) {
    if (vsyncActive_) return 0;
    return static_cast<double>(state_.vSyncCount) / std::max(state_.display.refreshRate, 1);
  }
  return state_.targetFrameRate > 0 ? 1.0 / state_.targetFrameRate : 0;
}

void SdlAppPlatform::PaceFrame() {
  const double target = targetFrameSeconds();
  const uint64_t now = SDL_GetPerformanceCounter();
  if (target <= 0) {
    deadline_ = 0;
    return;
  }
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t step = static_cast<uint64_t>(target * freq);
  // Steps from the last deadline and not from now, so waking late does not add up: with 10 ms
  // frames, waking 1 ms late leaves 9 ms for the next.
  deadline_ = deadline_ == 0 ? now + step : deadline_ + step;
  // With 10 ms steps, a deadline of 30 ms and a time of 45 ms, the deadline becomes 45 and this
  // frame does not wait, so missed frames are not made up in a burst.
  if (deadline_ + step < now) deadline_ = now;  // more than a frame late: start over
  for (uint64_t t = now; t < deadline_; t = SDL_GetPerformanceCounter()) {
    const double left = static_cast<double>(deadline_ - t) / freq;
    // With 5 ms left this sleeps 4 ms; the naps then halve the remaining 1 ms until under 0.1 ms
    // is left to yield through.
    if (left > kSleepMargin) std::this_thread::sleep_for(std::chrono::duration<double>(left - kSleepMargin));
    else if (left > kAwakeMargin) std::this_thread::sleep_for(std::chrono::duration<double>(left * 0.5));
    else std::this_thread::yield();
  }
}

// --- requests ---------------------------------------------------------------------------

void SdlAppPlatform::SetTargetFrameRate(int fps) {
  BasicAppPlatform::SetTargetFrameRate(fps);
  // Drops the old schedule, so the next frame is timed from its own start at the new rate.
  deadline_ = 0;
}

void SdlAppPlatform::SetVSyncCount(int count) {
  BasicAppPlatform::SetVSyncCount(count);
  // Set before ApplyVSync, which keeps an adaptive interval only while nobody has asked for a
  // count.
  vsyncAsked_ = true;
  ApplyVSync();
}

void SdlAppPlatform::ApplyVSync() {
  // True only when the swap itself gives the full wait; otherwise targetFrameSeconds makes
  // PaceFrame supply it.
  vsyncActive_ = false;
  if (!window_ || !SDL_GL_GetCurrentContext()) return;  // applied by SetWindow
  int n = state_.vSyncCount;
  if (n > 0 && SDL_GL_GetSwapInterval() == -1 && !vsyncAsked_) {
    vsyncActive_ = true;  // keeps the adaptive vsync the window chose
  } else if (SDL_GL_SetSwapInterval(n) == 0) {
    vsyncActive_ = n > 0;
  } else if (n > 1 && SDL_GL_SetSwapInterval(1) == 0) {
    // If an interval of 2 is refused but 1 works, the swap waits for each refresh and PaceFrame
    // stretches the frame to two.
    vsyncActive_ = false;  // every refresh only: pacing adds the skipped ones
  } else {
    log::Warning("App: vsync {} is not available: {}", n, SDL_GetError());
  }
}

void SdlAppPlatform::SetRunInBackground(bool run) {
  BasicAppPlatform::SetRunInBackground(run);
  // Controllers keep reporting while the window is in the background only when the game runs there.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, run ? "1" : "0");
}

bool SdlAppPlatform::OpenURL(std::string_view url) {
  BasicAppPlatform::OpenURL(url);
  std::string link(url);
  // Without an opener the link counts as not opened.
  if (urlOpener && urlOpener(link)) return true;
  log::Warning("App: the link {} cannot be opened: {}", link, SDL_GetError());
  return false;
}

void SdlAppPlatform::SetFullScreenMode(FullScreenMode mode) {
  BasicAppPlatform::SetFullScreenMode(mode);
  modeAsked_ = true;
  ApplyScreenMode();
}

void SdlAppPlatform::SetResolution(int width, int height, FullScreenMode mode, int refreshRate) {
  BasicAppPlatform::SetResolution(width, height, mode, refreshRate);
  // Marks both as asked for, so a later SetWindow applies them and does not read them from the
  // window.
  sizeAsked_ = modeAsked_ = true;
  ApplyScreenMode();
}

void SdlAppPlatform::ApplyScreenMode() {
  if (!window_) return;  // applied by SetWindow
  const Resolution want = state_.window;
  switch (state_.fullScreenMode) {
    case FullScreenMode::ExclusiveFullScreen: {
      SDL_DisplayMode asked{0, want.width, want.height, want.refreshRate, nullptr}, got;
      int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
      // The mode is chosen before the switch so that the switch uses it. When no mode is large
      // enough the result is null and the window keeps its earlier mode.
      if (SDL_GetClosestDisplayMode(display, &asked, &got)) SDL_SetWindowDisplayMode(window_, &got);
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
        log::Warning("App: full screen is not available: {}", SDL_GetError());
      break;
    }
    case FullScreenMode::FullScreenWindow:
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::Warning("App: full screen is not available: {}", SDL_GetError());
      break;
    case FullScreenMode::MaximizedWindow:
      SDL_SetWindowFullscreen(window_, 0);
      SDL_MaximizeWindow(window_);
      break;
    case FullScreenMode::Windowed: {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_RestoreWindow(window_);
      // The size asked is in pixels; the window takes points (they differ on high-density screens).
      int pw = 0, ph = 0, ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) SDL_GL_GetDrawableSize(window_, &pw, &ph);
      // A drawable 1600 pixels wide in an 800 point window gives 2, so a width of 1280 pixels is
      // set as 640 points. Without OpenGL pw stays 0 and the scale is 1.
      float scale = (pw > 0 && ww > 0) ? static_cast<float>(pw) / ww : 1.0f;
      SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(want.width / scale))),
                        std::max(1, static_cast<int>(std::lround(want.height / scale))));
      break;
    }
  }
  // Records the size the window really has, which may differ from the one asked for.
  ReadWindowSize();
}

void SdlAppPlatform::SetSleepTimeout(int timeout) {
  BasicAppPlatform::SetSleepTimeout(timeout);
  ApplySleep();
}

void SdlAppPlatform::ApplySleep() {
  // Only the never-sleep value keeps the screen awake; for any other timeout the system's own
  // setting decides.
  if (state_.sleepTimeout == kSleepNeverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void SdlAppPlatform::SetCursorLock(CursorLockMode mode) {
  BasicAppPlatform::SetCursorLock(mode);
  ApplyCursor();
}

void SdlAppPlatform::SetCursorVisible(bool visible) {
  BasicAppPlatform::SetCursorVisible(visible);
  ApplyCursor();
}

void SdlAppPlatform::ApplyCursor() {
  if (!videoStarted_) return;
  SDL_ShowCursor(state_.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
  if (!window_) return;  // lock needs the window: applied by SetWindow
  bool locked = state_.cursorLock == CursorLockMode::Locked;
  // Relative mode holds the pointer in place and hides it; confined only keeps it inside.
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  // Grab and relative mode are set on each call, so leaving a lock mode also releases the pointer.
  SDL_SetWindowGrab(window_, state_.cursorLock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

}  // namespace horde
