// The run's end and pause as a player sees them at 1280 x 720 with one and with four
// players: the loss and the win after their whole sequences with each player's end
// statistics, and the pause menu in every language; every text drawn inside the
// screen and its own rectangle, none over another, none too small.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiText.h"
#include "scenes/DevStart.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr double kFrame = 1.0 / 60.0, kLongFrame = 0.1;
constexpr int kLanguages = 7;
constexpr float kMinTextPixels = 18;

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct Setup {
  const char* name;
  const char* players;
};

class RunEndScreenshotTest : public ::testing::TestWithParam<Setup> {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (install xvfb to run the window tests under xvfb-run)";
    WindowedRunOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    o.fixedFrameSeconds = kFrame;
    o.title = "horde run end";
    backend = std::make_unique<SdlBackend>(engine, o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    Run(0.1);
    ASSERT_TRUE(StartDevelopmentRun(engine, GetParam().players, 1));
    Run(kDevRunStartSeconds + 1.0);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
  void Run(double seconds) { engine.Advance(seconds, kLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kFrame)); }
  void Shoot(const std::string& name) {
    std::string file = (shots / (name + "-" + GetParam().name + ".png")).string();
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"))
      file = (std::filesystem::path(keep) / std::filesystem::path(file).filename()).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kFrame));
    EXPECT_TRUE(backend->screenshotWritten());
  }
  // Every text of the interface drawn in the last frame (at least `least`), each
  // inside the screen and its own rectangle, none over another, none too small.
  void ExpectTextsLegible(const std::string& what, size_t least) {
    const UiDrawList& ui = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    std::vector<const UiDrawItem*> texts;
    for (const UiDrawItem& item : ui.items)
      if (item.kind == UiDrawKind::Text && item.object && !ui.PlainText(item).empty()) texts.push_back(&item);
    ASSERT_GE(texts.size(), least) << what;
    sdl::TextBlock block;
    std::vector<sdl::TextSpan> spans;
    std::vector<Rect> glyphs;
    for (const UiDrawItem* t : texts) {
      const std::string name = t->object->name;
      EXPECT_GE(t->fontSize, kMinTextPixels) << what << ": " << name;
      EXPECT_TRUE(t->screenRect.x >= 0 && t->screenRect.y >= 0 && t->screenRect.xMax() <= screen.width &&
                  t->screenRect.yMax() <= screen.height)
          << what << ": " << name << " leaves the screen";
      spans.clear();
      for (uint32_t i = 0; i < t->runCount; ++i) {
        const UiTextRunDraw& run = ui.runs[t->firstRun + i];
        spans.push_back({ui.RunText(run), run.color, run.bold});
      }
      text.Layout(spans.data(), static_cast<int>(spans.size()), t->fontSize, 1.0f, t->screenRect.width, block);
      EXPECT_LE(block.height, t->screenRect.height + 1) << what << ": " << name << " \"" << ui.PlainText(*t)
                                                          << "\" overflows its rectangle";
      EXPECT_LE(block.width, t->screenRect.width + 1) << what << ": " << name << " is wider than its rectangle";
      const Rect& r = t->screenRect;
      const Rect drawn{r.x + (r.width - block.width) * AlignmentX(t->alignment),
                       r.yMax() - block.height - (r.height - block.height) * AlignmentY(t->alignment), block.width,
                       block.height};
      for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_FALSE(Overlap(drawn, glyphs[i])) << what << ": " << name << " \"" << ui.PlainText(*t) << "\" over "
                                                << texts[i]->object->name << " \"" << ui.PlainText(*texts[i]) << "\"";
      glyphs.push_back(drawn);
    }
  }
  void CheckAllLanguages(const std::string& what, size_t least) {
    for (int language = kLanguages - 1; language >= 0; --language) {
      gm->language = language;
      gm->ReloadLanguage();
      Draw();
      ExpectTextsLegible(what + " in language " + std::to_string(language), least);
    }
  }

  TempProfileFolder profile{"runend-shot"};
  TempFolder shots{"runend-shot"};
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
};

// Fault guarded: the lose screen's panel, reward and players' statistics running off
// the screen, over each other or over the players' own panels.
TEST_P(RunEndScreenshotTest, Loss) {
  gm->mapManager->currentLevel = 17;
  gm->mapManager->totalEssenceCollectedUponLevelUp = 4321.5f;
  gm->SetLosePanel();
  Run(3.5);
  CheckAllLanguages("loss", 8);
  Shoot("loss");
}

// Fault guarded: the same for the win with its golden pin and reward.
TEST_P(RunEndScreenshotTest, Win) {
  gm->mapManager->currentLevel = 30;
  gm->mapManager->totalEssenceCollectedUponLevelUp = 98765;
  gm->SetWinPanel();
  Run(3.5);
  CheckAllLanguages("win", 9);
  Shoot("win");
}

// Fault guarded: a pause menu whose title or buttons overflow in a longer language.
TEST_P(RunEndScreenshotTest, Pause) {
  gm->PressPauseGame();
  Run(0.3);
  CheckAllLanguages("pause", 4);
  Shoot("pause");
}

// Fault guarded: the animal-unlock banner's title overflowing in a longer language.
TEST_P(RunEndScreenshotTest, UnlockBanner) {
  gm->mapManager->currentLevel = 13;  // the sheep's rule of level 13 unlocks the cat
  gm->hasUnlocked[12] = false;
  gm->CheckForCharactersUnlock();
  Run(0.5);
  CheckAllLanguages("unlock banner", 1);
  Shoot("unlock");
}

INSTANTIATE_TEST_SUITE_P(Players, RunEndScreenshotTest,
                         ::testing::Values(Setup{"one", "sheep:keyboard"},
                                           Setup{"four", "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horde
