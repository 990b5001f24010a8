// Each player's level-up part seen through screenshots of the windowed game, with one
// and four players on a 1280 x 720 screen (in all seven languages) and on a 19.5:9
// phone: the stat sub-pages, the inventory page with counts and the remove-weapon
// confirmation. Every text of the parts inside the screen and its own rectangle, none
// over another, none too small; no part over a card, a panel position, player 1's
// boost buttons, the team panel or another part.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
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
  return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

struct Screen {
  int width, height;
  const char* players;
  bool allLanguages;
};

class LevelUpPanelScreenshotTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (install xvfb to run the window tests under xvfb-run)";
    const Screen s = GetParam();
    WindowedRunOptions o;
    o.width = s.width;
    o.height = s.height;
    o.vsync = false;
    o.fixedFrameSeconds = kFrame;
    o.title = "horde level-up parts";
    backend = std::make_unique<SdlBackend>(engine, o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    Run(0.1);
    ASSERT_TRUE(StartDevelopmentRun(engine, s.players, 1));
    Run(kDevRunStartSeconds + 1.0);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    map = gm->mapManager.get();
    for (const Handle<Object>& player : map->playerObjects) ui.push_back(player->GetComponent<PlayerUISetup>());
    // The widest texts a part shows: large numbers, many free rerolls, a long inventory.
    map->totalEssenceCollectedUponLevelUp = 99999;
    map->totalLootCollectedUponLevelUp = 30;
    gm->currentFreeRerolls = 99;
    for (PlayerUISetup* p : ui)
      for (int k = 0; k < 60; ++k) p->myCharacterStats->BonusItems.push_back(std::make_shared<Item>(200 + k % 40));
    map->AddXP(map->RequiredXP(map->currentLevel));
    ASSERT_TRUE(gm->isLevelUpPause);
    Run(2.5);
    ASSERT_FALSE(gm->isRerolling);
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
  void Run(double seconds) { engine.Advance(seconds, kLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kFrame)); }
  void Shoot(const std::string& name) {
    const Screen s = GetParam();
    std::string file = (shots.path() / (name + "-" + std::to_string(ui.size()) + "p-" + std::to_string(s.width) + "x" +
                                        std::to_string(s.height) + ".png")).string();
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"))
      file = (std::filesystem::path(keep) / std::filesystem::path(file).filename()).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kFrame));
    EXPECT_TRUE(backend->screenshotWritten());
  }
  bool InAPart(const Object* o) const {
    for (const PlayerUISetup* p : ui) {
      const Object* part = p->MyLevelUpPart();
      const Object* confirmation = p->MyRemoveConfirmation();
      if ((part && (o == part || o->IsChildOf(part))) || (confirmation && (o == confirmation || o->IsChildOf(confirmation))))
        return true;
    }
    return false;
  }
  // The parts' texts in the last frame: legible, inside, apart.
  void ExpectTextsLegible(const std::string& what) {
    const UiDrawList& list = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    sdl::TextBlock block;
    std::vector<sdl::TextSpan> spans;
    std::vector<std::pair<Rect, std::string>> glyphs;
    int texts = 0;
    for (const UiDrawItem& t : list.items) {
      if (t.kind != UiDrawKind::Text || !t.object || !InAPart(t.object) || list.PlainText(t).empty()) continue;
      ++texts;
      const std::string name = t.object->name + " \"" + list.PlainText(t) + "\"";
      EXPECT_GE(t.fontSize, kMinTextPixels) << what << ": " << name;
      EXPECT_TRUE(t.screenRect.x >= 0 && t.screenRect.y >= 0 && t.screenRect.xMax() <= screen.width &&
                  t.screenRect.yMax() <= screen.height)
          << what << ": " << name << " leaves the screen";
      spans.clear();
      for (uint32_t i = 0; i < t.runCount; ++i) {
        const UiTextRunDraw& run = list.runs[t.firstRun + i];
        spans.push_back({list.RunText(run), run.color, run.bold});
      }
      text.Layout(spans.data(), static_cast<int>(spans.size()), t.fontSize, 1.0f, t.screenRect.width, block);
      EXPECT_LE(block.height, t.screenRect.height + 1) << what << ": " << name << " overflows its rectangle";
      EXPECT_LE(block.width, t.screenRect.width + 1) << what << ": " << name << " is wider than its rectangle";
      const Rect& r = t.screenRect;
      const Rect drawn{r.x + (r.width - block.width) * AlignmentX(t.alignment),
                       r.yMax() - block.height - (r.height - block.height) * AlignmentY(t.alignment), block.width,
                       block.height};
      for (const auto& [other, otherName] : glyphs)
        EXPECT_FALSE(Overlap(drawn, other)) << what << ": " << name << " over " << otherName;
      glyphs.emplace_back(drawn, name);
    }
    EXPECT_GE(texts, 5 * static_cast<int>(ui.size())) << what;
  }
  // Each part on the screen, over no card, panel, boost button or other part.
  void ExpectPartsApart() {
    const UiDrawList& list = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    std::vector<Rect> others, parts;
    for (int k = 0; k < GameManager::kMaxCards; ++k)
      if (const UiDrawItem* card = list.Find(gm->Card(k))) others.push_back(card->screenRect);
    for (const PlayerUISetup* p : ui) {
      for (Object* o : {p->MyPanelPosition(), p->ButtonAdrenaline.get(), p->ButtonPills.get()})
        if (const UiDrawItem* d = o ? list.Find(o) : nullptr) others.push_back(d->screenRect);
    }
    if (const UiDrawItem* team = list.Find(gm->PlayersInfoCollectedStuffPanel.get())) others.push_back(team->screenRect);
    for (const PlayerUISetup* p : ui) {
      const UiDrawItem* part = list.Find(p->MyLevelUpPart());
      ASSERT_NE(part, nullptr) << "player " << p->myPlayerNumber;
      const Rect& r = part->screenRect;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.width && r.yMax() <= screen.height)
          << "player " << p->myPlayerNumber << "'s part leaves the screen";
      for (const Rect& o : others) EXPECT_FALSE(Overlap(r, o)) << "player " << p->myPlayerNumber << "'s part";
      for (const Rect& o : parts) EXPECT_FALSE(Overlap(r, o)) << "player " << p->myPlayerNumber << "'s part over another";
      parts.push_back(r);
    }
  }
  void EachLanguage(const std::string& what) {
    const int languages = GetParam().allLanguages ? kLanguages : 1;
    for (int language = languages - 1; language >= 0; --language) {
      gm->language = language;
      gm->ReloadLanguage();
      for (PlayerUISetup* p : ui) {
        p->SetMyDisplayMyItemsOrStats();
        p->RefreshMyLevelButtons();
      }
      Draw();
      ExpectTextsLegible(what + " in language " + std::to_string(language));
    }
  }

  TempProfileFolder profile{"levelup-parts-shot"};
  TempFolder shots{"levelup-parts-shot"};
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
  std::vector<PlayerUISetup*> ui;
};

// Fault guarded: stat rows, buttons or the inventory's counts that run off a small or
// a phone screen, sit on each other or on the cards, or are too small to read.
TEST_P(LevelUpPanelScreenshotTest, PagesAndButtons) {
  Draw();
  ExpectPartsApart();
  // Every stat sub-page, then the inventory page.
  const int pages = (PlayerUISetup::kStatRows + ui[0]->StatRowsPerPage() - 1) / ui[0]->StatRowsPerPage();
  for (int page = 0; page <= pages; ++page) {
    EachLanguage(page < pages ? "stats page " + std::to_string(page) : "inventory");
    if (page == 0 || page == pages) Shoot(page == 0 ? "levelup-stats" : "levelup-inventory");
    for (PlayerUISetup* p : ui) {
      p->inventoryOrStatsButtonPressed = false;
      p->PressInventoryOrStatsButton();
    }
  }
  // A paid reroll's cost and the ready mark.
  gm->currentFreeRerolls = 0;
  for (PlayerUISetup* p : ui) p->RefreshMyLevelButtons();
  EachLanguage("paid reroll");
}

// Fault guarded: the remove-weapon question cut off or over the player's other texts.
TEST_P(LevelUpPanelScreenshotTest, RemoveConfirmation) {
  for (PlayerUISetup* p : ui) {
    p->myCharacterStats->WeaponItems.push_back(std::make_shared<Item>(101));
    p->RefreshWeaponsUI();
    gm->SetWeaponSelected(p->myPlayerNumber, 1);
    p->PressLockUnlockItem();
    ASSERT_TRUE(p->MyRemoveConfirmation()->activeInHierarchy());
  }
  EachLanguage("remove confirmation");
  Shoot("levelup-remove");
}

// Fault guarded: a Chinese or Japanese description laid out as one line far wider
// than its box (those scripts put no spaces between words), or a line ending in a
// space counted wider than the box.
TEST_P(LevelUpPanelScreenshotTest, IdeographLinesBreakWithinTheirWidth) {
  struct Case {
    const char* text;
    float maxWidth;
    size_t minLines;
  };
  for (const Case c : {Case{"丈夫で素早い。頭突きでゾンビを吹き飛ばす。", 200, 3}, Case{"结实又敏捷，用头槌把僵尸撞飞。", 150, 3},
                       Case{"按回车、 A 或开始键， 或轻触屏幕加入", 240, 2}, Case{"Sturdy and quick.", 2000, 1}}) {
    SCOPED_TRACE(c.text);
    const sdl::TextSpan span{c.text, Color::White(), false};
    sdl::TextBlock block;
    text.Layout(&span, 1, 28, 1.0f, c.maxWidth, block);
    EXPECT_GE(block.lineWidths.size(), c.minLines);
    for (float w : block.lineWidths) EXPECT_LE(w, c.maxWidth);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelUpPanelScreenshotTest,
                         ::testing::Values(Screen{1280, 720, "sheep:keyboard", true},
                                           Screen{1280, 720, "porcupine:keyboard,wolf:gamepad,armadillo:gamepad,meerkat:gamepad", true},
                                           Screen{2340, 1080, "rabbit:touch,wolf:gamepad", false},
                                           Screen{2340, 1080, "rabbit:touch,wolf:gamepad,bear:gamepad,cat:gamepad", false}),
                         [](const auto& info) {
                           std::string players = info.param.players;
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                  std::to_string(std::count(players.begin(), players.end(), ',') + 1) + "p";
                         });

}  // namespace
}  // namespace horde
