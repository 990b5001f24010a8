/*
 * Routes the static facades to the installed platform, or to a built-in one that only records.
 * Some facades check or clamp their arguments before passing them on, so a platform called
 * directly gets them raw. Each setter of BasicAppPlatform stores the value first and then calls
 * Requested, so an override already finds the new value in the state.
 */
#include "platform/Application.h"

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Screen.h"

namespace horde {
namespace {
AppPlatform* g_platform = nullptr;

BasicAppPlatform& BuiltIn() {
  // Created on first use and kept for the rest of the run; its values are not carried over when
  // another platform is installed.
  static BasicAppPlatform platform;
  return platform;
}
}  // namespace

void BasicAppPlatform::SetTargetFrameRate(int fps) {
  state_.targetFrameRate = fps;
  Requested(Request::TargetFrameRate, fps, 0, 0, {});
}

void BasicAppPlatform::SetVSyncCount(int count) {
  state_.vSyncCount = count;
  Requested(Request::VSyncCount, count, 0, 0, {});
}

void BasicAppPlatform::SetRunInBackground(bool run) {
  state_.runInBackground = run;
  Requested(Request::RunInBackground, run, 0, 0, {});
}

void BasicAppPlatform::Quit() {
  state_.quitRequested = true;
  Requested(Request::Quit, 0, 0, 0, {});
}

bool BasicAppPlatform::OpenURL(std::string_view url) {
  // Nothing is opened or stored here: the link goes only to Requested, and the answer is true
  // whatever that does.
  Requested(Request::OpenURL, 0, 0, 0, url);
  return true;
}

void BasicAppPlatform::SetFullScreenMode(FullScreenMode mode) {
  state_.fullScreenMode = mode;
  Requested(Request::FullScreenMode, static_cast<int>(mode), 0, 0, {});
}

void BasicAppPlatform::SetResolution(int width, int height, FullScreenMode mode, int refreshRate) {
  // A rate of 0 or less takes the display's: 1280 by 720 at 0 on a 60 Hz display is stored as 60
  // Hz. Requested is not passed the rate, so an override reads it from the state.
  state_.window = {width, height, refreshRate > 0 ? refreshRate : state_.display.refreshRate};
  state_.fullScreenMode = mode;
  Requested(Request::Resolution, width, height, static_cast<int>(mode), {});
}

void BasicAppPlatform::SetSleepTimeout(int timeout) {
  state_.sleepTimeout = timeout;
  Requested(Request::SleepTimeout, timeout, 0, 0, {});
}

void BasicAppPlatform::SetCursorLock(CursorLockMode mode) {
  state_.cursorLock = mode;
  Requested(Request::CursorLock, static_cast<int>(mode), 0, 0, {});
}

void BasicAppPlatform::SetCursorVisible(bool visible) {
  state_.cursorVisible = visible;
  Requested(Request::CursorVisible, visible, 0, 0, {});
}

// --- facades -------------------------------------------------------------------

void Application::SetPlatform(AppPlatform* platform) { g_platform = platform; }

AppPlatform& Application::platform() { return g_platform ? *g_platform : BuiltIn(); }

void Application::SetTargetFrameRate(int fps) { platform().SetTargetFrameRate(fps < -1 ? -1 : fps); }

bool Application::OpenURL(std::string_view url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    log::Warning("OpenURL: not a web link: '{}'", url);
    return false;
  }
  return platform().OpenURL(url);
}

void Screen::SetResolution(int width, int height, FullScreenMode mode, int refreshRate) {
  if (width < 1 || height < 1) {
    log::Warning("Screen::SetResolution: bad size {}x{}", width, height);
    return;
  }
  Application::platform().SetResolution(width, height, mode, refreshRate);
}

void Screen::SetVSyncCount(int count) { Application::platform().SetVSyncCount(math::Clamp(count, 0, 4)); }

}  // namespace horde
