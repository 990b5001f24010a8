// The main menu and its exit confirmation seen through screenshots of the windowed
// game at 1280 x 720 in all seven languages: every text inside the screen and its
// own rectangle, no two texts over each other and no picture over a text, every
// text large enough to read. Set HORDE_KEEP_SHOTS to a folder to keep the shots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "scenes/GameScenes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

constexpr double kFrame = 1.0 / 60.0, kLongFrame = 0.1;
constexpr int kLanguages = 7, kWidth = 1280, kHeight = 720;
constexpr float kMinTextPixels = 18;

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

struct Shot {
  const char* name;
  void (*open)(GameManager&);  // from the main menu; none: the menu itself (a plain function: GCC's vptr check misreads member pointers)
};

class MainMenuScreenshotTest : public ::testing::TestWithParam<Shot> {
 protected:
  struct Size {
    int width, height;
  };
  static Size GetScreen() { return {kWidth, kHeight}; }
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (install xvfb to run the window tests under xvfb-run)";
    WindowedRunOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    o.fixedFrameSeconds = kFrame;
    o.title = "horde main menu";
    backend = std::make_unique<SdlBackend>(engine, o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.6);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    ASSERT_EQ(gm->currentMenuDisplaying, menu_state::kMainMenu);
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
  void Run(double seconds) { engine.Advance(seconds, kLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kFrame)); }
  void Shoot(const std::string& name) {
    std::string file = (shots / (name + "-1280x720.png")).string();
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"))
      file = (std::filesystem::path(keep) / std::filesystem::path(file).filename()).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kFrame));
    EXPECT_TRUE(backend->screenshotWritten());
  }
  void ExpectTextsLegible(const std::string& what) {
    const UiDrawList& ui = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(GetScreen().width), static_cast<float>(GetScreen().height)};
    std::vector<const UiDrawItem*> texts;
    for (const UiDrawItem& item : ui.items)
      if (item.kind == UiDrawKind::Text && item.object && !ui.PlainText(item).empty())
        texts.push_back(&item);
    ASSERT_GE(texts.size(), 3u) << what;
    sdl::TextBlock block;
    std::vector<sdl::TextSpan> spans;
    std::vector<Rect> glyphs;
    for (const UiDrawItem* t : texts) {
      const std::string name = t->object->parent()->name + "/" + t->object->name;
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
        EXPECT_FALSE(Overlap(drawn, glyphs[i])) << what << ": " << name << " over " << texts[i]->object->name;
      glyphs.push_back(drawn);
      // A picture drawn later over the glyphs hides them, unless it is the text's own
      // backing (a child of one of the text's ancestors drawn as a frame around it).
      for (const UiDrawItem* later = t + 1; later < ui.items.data() + ui.items.size(); ++later) {
        if (later->kind == UiDrawKind::Image && later->object && later->color.a > 0.05f &&
            !t->object->IsChildOf(later->object)) {
          EXPECT_FALSE(Overlap(drawn, later->screenRect)) << what << ": " << later->object->name << " covers " << name;
        }
      }
    }
  }

  TempProfileFolder profile{"main-menu-shot"};
  TempFolder shots{"main-menu-shot"};
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
};

// Fault guarded: menu buttons, the title or the exit question running off the
// screen, out of their buttons or over each other in some language.
TEST_P(MainMenuScreenshotTest, LegibleInEveryLanguage) {
  const Shot& shot = GetParam();
  if (shot.open) shot.open(*gm);
  for (int language = kLanguages - 1; language >= 0; --language) {
    gm->language = language;
    gm->ReloadLanguage();
    Run(0.2);
    Draw();
    ExpectTextsLegible(std::string(shot.name) + " in language " + std::to_string(language));
  }
  Shoot(shot.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuScreenshotTest,
                         ::testing::Values(Shot{"MainMenu", nullptr}, Shot{"ExitConfirmation", [](GameManager& g) { g.PressExit(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horde
