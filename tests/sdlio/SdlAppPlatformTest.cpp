// Application settings applied through SDL on the dummy video driver: screen
// mode and size, cursor, sleep, links, quitting, the display and the language.
#ifdef HORDE_HAS_SDL
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/backend/sdl/SdlAppPlatform.h"

namespace horde {
namespace {

class SdlAppPlatformTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
  void SetUp() override {
    app.urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return openSucceeds;
    };
    Application::SetPlatform(&app);
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
  }
  void MakeWindow() {
    window = SDL_CreateWindow("test", 0, 0, 640, 480, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    app.SetWindow(window);
  }

  SdlAppPlatform app;
  SDL_Window* window = nullptr;
  std::vector<std::string> opened;
  bool openSucceeds = true;
};

// Fault guarded: the settings menu's choices must change the real window, and
// what the screen reports must follow the window, not the request alone.
TEST_F(SdlAppPlatformTest, ScreenModeAndSizeReachTheWindow) {
  Screen::SetFullScreenMode(FullScreenMode::Windowed);  // asked before the window: applied when it comes
  MakeWindow();
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 480);

  Screen::SetFullScreenMode(FullScreenMode::FullScreenWindow);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  EXPECT_TRUE(Screen::fullScreen());

  Screen::SetResolution(800, 600, FullScreenMode::Windowed);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_FALSE(Screen::fullScreen());
}

// Fault guarded: SDL keeps the screen awake by default, so "follow the system"
// must switch that off; the cursor must hide; quitting and links must go through.
TEST_F(SdlAppPlatformTest, SleepCursorLinksAndQuitReachSdl) {
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  Screen::SetSleepTimeout(kSleepNeverSleep);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Screen::SetSleepTimeout(kSleepSystemSetting);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());

  Cursor::SetVisible(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  Cursor::SetVisible(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  EXPECT_TRUE(Application::OpenURL("https://example.com/game"));
  openSucceeds = false;
  EXPECT_FALSE(Application::OpenURL("https://example.com/down"));
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));  // refused before the platform
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/game", "https://example.com/down"}));

  EXPECT_FALSE(Application::quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  app.HandleEvent(quit);
  EXPECT_TRUE(Application::quitRequested());
}

// Fault guarded: the resolution list must be the display's modes, smallest
// first without repeats, and the display's refresh never 0.
TEST_F(SdlAppPlatformTest, DisplayAndResolutionsComeFromSdl) {
  SDL_DisplayMode m;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &m), 0);
  Resolution d = Screen::currentResolution();
  EXPECT_EQ(d.width, m.w);
  EXPECT_EQ(d.height, m.h);
  EXPECT_EQ(d.refreshRate, m.refresh_rate > 0 ? m.refresh_rate : SdlAppPlatform::kUnknownRefreshRate);
  const auto& list = Screen::resolutions();
  ASSERT_FALSE(list.empty());
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_FALSE(list[i] == list[i - 1]);
    EXPECT_LE(list[i - 1].width, list[i].width);
  }
}

// Fault guarded: the frame cap must follow the target rate while vsync is off,
// and vsync that the driver refused (no GL context here) must still pace frames.
TEST_F(SdlAppPlatformTest, TargetFrameTimeFollowsRateAndVsync) {
  const double refresh = Screen::currentResolution().refreshRate;
  struct Case {
    int fps, vsync;
    double seconds;
  } cases[] = {{60, 0, 1.0 / 60}, {30, 0, 1.0 / 30}, {-1, 0, 0}, {60, 1, 1 / refresh}, {-1, 2, 2 / refresh}};
  for (const Case& c : cases) {
    Application::SetTargetFrameRate(c.fps);
    Screen::SetVSyncCount(c.vsync);
    EXPECT_DOUBLE_EQ(app.targetFrameSeconds(), c.seconds) << c.fps << " fps, vsync " << c.vsync;
  }
}

// Fault guarded: the game picks its language from the system's tag.
TEST_F(SdlAppPlatformTest, SystemLanguageIsTheSystemsTag) {
  EXPECT_EQ(LanguageTag("en", "US"), "en-US");
  EXPECT_EQ(LanguageTag("zh", "TW"), "zh-TW");
  EXPECT_EQ(LanguageTag("ja", nullptr), "ja");
  EXPECT_EQ(LanguageTag("", "US"), "");

  const char* keep[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
  std::vector<std::string> saved;
  for (const char* k : keep) saved.push_back(getenv(k) ? getenv(k) : std::string("\x01"));
  for (const char* k : keep) unsetenv(k);
  setenv("LANG", "pt_BR.UTF-8", 1);
  {
    SdlAppPlatform fresh;
    EXPECT_EQ(fresh.state().systemLanguage, "pt-BR");
  }
  for (size_t i = 0; i < saved.size(); ++i) {
    if (saved[i] == "\x01") unsetenv(keep[i]);
    else setenv(keep[i], saved[i].c_str(), 1);
  }
  Application::SetPlatform(&app);
}

}  // namespace
}  // namespace horde
#endif
