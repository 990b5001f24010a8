// The lobby's screens seen through screenshots of the windowed game: the joining
// screen, the animal choice with one to four players (full and limited character
// sheets, the unlock panel) and the map choice, at 1280 x 720 in all seven languages
// and at 1920 x 1080 and a 19.5:9 phone screen: every text inside the screen and its
// own rectangle, no two texts over each other and no picture over a text, every
// text large enough to read.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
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
#include "run/PlayerUISetup.h"
#include "scenes/GameScenes.h"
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
  return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

struct Screen {
  int width, height;
  bool allLanguages;
};

class LobbyScreenshotTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (install xvfb to run the window tests under xvfb-run)";
    const Screen s = GetParam();
    WindowedRunOptions o;
    o.width = s.width;
    o.height = s.height;
    o.vsync = false;
    o.fixedFrameSeconds = kFrame;
    o.title = "horde lobby";
    backend = std::make_unique<SdlBackend>(engine, o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.6);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    gm->OpenJoiningScreen();
    Run(kFrame);
    ASSERT_EQ(gm->currentMenuDisplaying, menu_state::kNewGame);
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
  void Run(double seconds) { engine.Advance(seconds, kLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kFrame)); }
  // Players 1 to n on the keyboard and gamepads.
  void Join(int n) {
    for (int i = 0; i < n; ++i) {
      InputDevice* d = InputSystem::Current().AddDevice(i == 0 ? DeviceKind::Keyboard : DeviceKind::Gamepad);
      if (i == 0) InputSystem::Current().AddDevice(DeviceKind::Mouse);
      gm->JoinManually(d);
    }
    ASSERT_EQ(gm->GetNumberOfPlayers(), n);
  }
  void OpenGrids(int players) {
    Join(players);
    gm->PressNextToPlayerChooseChars();
    Run(0.2);
  }
  void UnlockAll() {
    for (bool& unlocked : gm->hasUnlocked) unlocked = true;
  }
  PlayerUISetup* Player(int n) const {
    return gm->mapManager->playerObjects[static_cast<size_t>(n)]->GetComponent<PlayerUISetup>();
  }
  void Shoot(const std::string& name) {
    const Screen s = GetParam();
    std::string file = (shots / (name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png")).string();
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"))
      file = (std::filesystem::path(keep) / std::filesystem::path(file).filename()).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kFrame));
    EXPECT_TRUE(backend->screenshotWritten());
  }
  // The lobby's texts drawn in the last frame: each fitting its rectangle and the
  // screen, none over another, none covered by a later picture, none too small.
  void ExpectTextsLegible(const std::string& what) {
    const UiDrawList& ui = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    // A limited sheet's weapon part lies over the sheet while X is held: what it
    // covers is out of sight.
    std::vector<const UiDrawItem*> overlays;
    for (const UiDrawItem& item : ui.items)
      if (item.kind == UiDrawKind::Image && item.object && item.object->name == "WeaponPart") overlays.push_back(&item);
    auto hidden = [&](const UiDrawItem& t) {
      for (const UiDrawItem* o : overlays)
        if (o > &t && !t.object->IsChildOf(o->object) && Overlap(t.screenRect, o->screenRect)) return true;
      return false;
    };
    std::vector<const UiDrawItem*> texts;
    for (const UiDrawItem& item : ui.items)
      if (item.kind == UiDrawKind::Text && item.object && !ui.PlainText(item).empty() && !hidden(item))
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
            !t->object->IsChildOf(later->object) && later->object->name != "WeaponPart") {
          EXPECT_FALSE(Overlap(drawn, later->screenRect)) << what << ": " << later->object->name << " covers " << name;
        }
      }
    }
  }
  // Legible in every language on the 16:9 screen (its canvas is the narrowest), in
  // English on the others; then a shot in English.
  void Check(const std::string& name, const std::function<void()>& refill = {}) {
    const int languages = GetParam().allLanguages ? kLanguages : 1;
    for (int language = languages - 1; language >= 0; --language) {
      gm->language = language;
      gm->ReloadLanguage();
      if (refill) refill();
      Run(0.2);
      Draw();
      ExpectTextsLegible(name + " in language " + std::to_string(language));
    }
    Shoot(name);
  }
  // Every player picks an animal: the full sheets with one or two, the limited with more.
  void PickAll(std::initializer_list<int32_t> positions) {
    int n = 0;
    for (int32_t p : positions) Player(n++)->PressThisButton(p);
  }
  std::function<void()> Repick(std::initializer_list<int32_t> positions) {
    std::vector<int32_t> list(positions);
    return [this, list] {
      for (size_t n = 0; n < list.size(); ++n) Player(static_cast<int>(n))->PressThisButton(list[n]);
    };
  }

  TempProfileFolder profile{"lobby-shot"};
  TempFolder shots{"lobby-shot"};
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
};

// Fault guarded: a joining screen whose slots, prompts or labels run off the screen or
// over each other, with none and with four players in.
TEST_P(LobbyScreenshotTest, JoiningScreen) {
  Check("joining-empty");
  Join(4);
  Check("joining-four");
}

// Fault guarded: animal grids and character sheets that overflow or overlap for
// one, two, three and four players.
TEST_P(LobbyScreenshotTest, AnimalChoiceOneAndTwoPlayers) {
  UnlockAll();
  OpenGrids(1);
  Check("animals-one", Repick({7}));  // the bear: many stats, a long weapon text
  gm->PressBackFromPlayerChooseChar();
  Run(0.5);
  OpenGrids(2);
  Check("animals-two", Repick({0, 20}));
}

TEST_P(LobbyScreenshotTest, AnimalChoiceFourPlayers) {
  UnlockAll();
  OpenGrids(4);
  Check("animals-four", Repick({22, 0, 9, 20}));  // the kanguru, wolf, turtle and meerkat have the most stats
  // The weapon part of a limited sheet while X is held.
  Player(1)->Press_HoldActionX(1);
  Check("animals-four-weapon");
}

TEST_P(LobbyScreenshotTest, UnlockPanel) {
  OpenGrids(3);
  Check("unlock-three", Repick({1, 2, 6}));  // the sheep is locked on a first launch
}

// Fault guarded: the map choice's buttons, information and winners overlapping.
TEST_P(LobbyScreenshotTest, MapChoice) {
  OpenGrids(1);
  PickAll({0});
  gm->charsBeatMap[0][1] = 3;
  gm->charsBeatMap[0][7] = 1;
  gm->PressNextFromChooseCharacters();
  gm->PressThisMap(1);
  Check("maps", [this] { gm->SetMapSelection(1); });
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyScreenshotTest,
                         ::testing::Values(Screen{1280, 720, true}, Screen{1920, 1080, false}, Screen{2340, 1080, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace horde
