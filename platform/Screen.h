// The screen and cursor facades over the installed AppPlatform (Application.h).
#pragma once

#include <vector>

#include "platform/Application.h"

namespace horde {

class Screen {
 public:
  // The game's screen in pixels.
  static int width() { return Application::platform().state().window.width; }
  static int height() { return Application::platform().state().window.height; }
  // The monitor's size and refresh rate.
  static Resolution currentResolution() { return Application::platform().state().display; }
  // The resolutions the monitor offers, smallest first.
  static const std::vector<Resolution>& resolutions() { return Application::platform().state().resolutions; }
  // Sets the screen's size and mode; sides below 1 are ignored with a warning.
  static void SetResolution(int width, int height, FullScreenMode mode, int refreshRate = 0);
  static FullScreenMode fullScreenMode() { return Application::platform().state().fullScreenMode; }
  static void SetFullScreenMode(FullScreenMode mode) { Application::platform().SetFullScreenMode(mode); }
  static bool fullScreen() { return fullScreenMode() != FullScreenMode::Windowed; }
  // On: a borderless full-screen window; off: a window.
  static void SetFullScreen(bool on) {
    SetFullScreenMode(on ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
  }
  static int vSyncCount() { return Application::platform().state().vSyncCount; }
  // 0 off, 1 every refresh, 2 every second; other values are clamped to 0..4.
  static void SetVSyncCount(int count);
  // kSleepNeverSleep keeps the screen from dimming; kSleepSystemSetting follows the system.
  static int sleepTimeout() { return Application::platform().state().sleepTimeout; }
  static void SetSleepTimeout(int timeout) { Application::platform().SetSleepTimeout(timeout); }
};

class Cursor {
 public:
  static CursorLockMode lockState() { return Application::platform().state().cursorLock; }
  static void SetLockState(CursorLockMode mode) { Application::platform().SetCursorLock(mode); }
  static bool visible() { return Application::platform().state().cursorVisible; }
  static void SetVisible(bool on) { Application::platform().SetCursorVisible(on); }
};

}  // namespace horde
