// The run's end panels on the screen fader, seen through screenshots of the windowed
// game: each panel at 1280 x 720 (in all seven languages), 1920 x 1080 and a 19.5:9
// phone screen, with one to four players: every text inside the screen and inside its
// own rectangle, no two texts and no picture over each other, every text large enough
// to read, and the panel's title drawn in its colour.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Item.h"
#include "core/ItemCatalogue.h"
#include "core/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlPlaceholder.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiText.h"
#include "run/BlackfaderScript.h"
#include "scenes/DevStart.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr double kFrame = 1.0 / 60.0, kLongFrame = 0.1;
constexpr int kLanguages = 7;
constexpr float kMinTextPixels = 18;  // the smallest readable glyph size on a phone held at arm's length

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct Screen {
  int width, height;
  const char* players;
  bool allLanguages;
};

class RunPanelsScreenshotTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (install xvfb to run the window tests under xvfb-run)";
    const Screen s = GetParam();
    WindowedRunOptions o;
    o.width = s.width;
    o.height = s.height;
    o.vsync = false;
    o.fixedFrameSeconds = kFrame;
    o.title = "horde panels";
    backend = std::make_unique<SdlBackend>(engine, o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    Run(0.1);
    ASSERT_TRUE(StartDevelopmentRun(engine, s.players, 1));
    Run(kDevRunStartSeconds + 1.0);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    fader = gm->BackfaderTransition->GetComponent<BlackfaderScript>();
    ASSERT_NE(fader, nullptr);
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
  // Plays in long frames: each frame is drawn, and drawing is what makes window tests slow.
  void Run(double seconds) { engine.Advance(seconds, kLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kFrame)); }
  std::string Shoot(const std::string& name) {
    const Screen s = GetParam();
    std::string file = (shots / (name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png")).string();
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"))
      file = (std::filesystem::path(keep) / std::filesystem::path(file).filename()).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kFrame));
    EXPECT_TRUE(backend->screenshotWritten());
    return file;
  }
  // The fader's texts drawn in the last frame, each fitting its rectangle and the
  // screen, none over another, none too small.
  void ExpectTextsLegible(const char* what) {
    const UiDrawList& ui = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    std::vector<const UiDrawItem*> texts;
    for (const UiDrawItem& item : ui.items) {
      if (item.kind != UiDrawKind::Text || !item.object) continue;
      if (item.object->GetComponentInParent<BlackfaderScript>() == nullptr) continue;
      if (ui.PlainText(item).empty()) continue;
      texts.push_back(&item);
    }
    ASSERT_GE(texts.size(), 3u) << what;
    sdl::TextBlock block;
    std::vector<sdl::TextSpan> spans;
    std::vector<Rect> glyphs;  // where each text's glyphs are drawn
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
      for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_FALSE(Overlap(drawn, glyphs[i])) << what << ": " << name << " over " << texts[i]->object->name;
      }
      glyphs.push_back(drawn);
      // Nothing drawn later covers the glyphs (a picture over a number).
      for (const UiDrawItem* later = t + 1; later < ui.items.data() + ui.items.size(); ++later) {
        if (later->kind == UiDrawKind::Image && later->object &&
            later->object->GetComponentInParent<BlackfaderScript>()) {
          EXPECT_FALSE(Overlap(drawn, later->screenRect)) << what << ": " << later->object->name << " covers " << name;
        }
      }
    }
  }
  // How many pixels of the shot lie near colour c inside a screen rectangle.
  static int PixelsNear(const std::string& file, const Rect& r, Color c) {
    sdl::Picture picture;
    if (!sdl::LoadPicture(file, picture)) return -1;
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        const uint8_t* px = &picture.rgba[(static_cast<size_t>(picture.height - 1 - y) * picture.width + x) * 4];
        if (std::abs(px[0] - c.r * 255) < 40 && std::abs(px[1] - c.g * 255) < 40 && std::abs(px[2] - c.b * 255) < 40) ++n;
      }
    return n;
  }
  // The panel laid out legibly (in every language on the 16:9 screen, whose canvas is
  // the narrowest; in English on the others); then a shot in English with its title drawn.
  void CheckPanel(const char* name, int titleChild) {
    const int languages = GetParam().allLanguages ? kLanguages : 1;
    for (int language = languages - 1; language >= 0; --language) {
      gm->language = language;
      gm->ReloadLanguage();
      Draw();
      ExpectTextsLegible((std::string(name) + " in language " + std::to_string(language)).c_str());
    }
    const std::string file = Shoot(name);
    Object* title = gm->BackfaderTransition->GetChild(titleChild);
    const UiDrawItem* drawn = backend->lastUiList().Find(title);
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(PixelsNear(file, drawn->screenRect, title->GetComponent<Text>()->color), 200) << name << " title";
  }

  TempProfileFolder profile{"panels-shot"};
  TempFolder shots{"panels-shot"};
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
  BlackfaderScript* fader = nullptr;
};

// Fault guarded: a lose panel whose texts run off a small or a phone screen, sit
// on each other, overflow in a longer language, or are too small to read.
TEST_P(RunPanelsScreenshotTest, LosePanel) {
  gm->mapManager->totalEssenceCollectedUponLevelUp = 12345.5f;
  fader->ShowLosePanel(0);
  Object* gems = gm->BackfaderTransition->GetChild(BlackfaderScript::kGemsChild);
  gems->SetActive(true);
  gems->GetChild(0)->GetComponent<Text>()->SetText("+300");
  Run(0.7);
  CheckPanel("lose", BlackfaderScript::kLoseChild);
}

// Fault guarded: the same for the win panel with every part it can show: the
// golden pin with its name and tooltip, and the gem reward.
TEST_P(RunPanelsScreenshotTest, WinPanel) {
  gm->mapManager->totalEssenceCollectedUponLevelUp = 98765;
  fader->ShowWinPanel(0);
  Object* root = gm->BackfaderTransition.get();
  Object* pin = root->GetChild(BlackfaderScript::kGoldenPinChild);
  pin->SetActive(true);
  pin->GetChild(0)->GetComponent<Text>()->SetText(Translate(Item(ItemCatalogue::kFirstGoldenPin).Name));
  pin->GetChild(2)->GetComponent<Text>()->SetText("<b>Defense:</b> <color=#FFD500>5</color>");
  Object* gems = root->GetChild(BlackfaderScript::kGemsChild);
  gems->SetActive(true);
  gems->GetChild(0)->GetComponent<Text>()->SetText("+1200");
  Run(0.7);
  CheckPanel("win", BlackfaderScript::kWinChild);
}

INSTANTIATE_TEST_SUITE_P(Screens, RunPanelsScreenshotTest,
                         ::testing::Values(Screen{1280, 720, "sheep:keyboard", true},
                                           Screen{1920, 1080, "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad", false},
                                           Screen{2340, 1080, "rabbit:touch,wolf:gamepad", false}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace horde
