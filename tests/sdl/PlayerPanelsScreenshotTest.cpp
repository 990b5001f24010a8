// The players' in-run panels, the team resources panel and the level-up cards, seen
// through screenshots of the windowed game with one to four players on a 1280 x 720
// screen (in all seven languages), 1920 x 1080 and a 19.5:9 phone: every text inside
// the screen and its own rectangle, none over another, none too small; every card on
// the screen, none over another card or over a player's panel.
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
constexpr float kMinTextPixels = 18;  // the smallest readable glyph size on a phone held at arm's length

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

class PlayerPanelsScreenshotTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (install xvfb to run the window tests under xvfb-run)";
    const Screen s = GetParam();
    WindowedRunOptions o;
    o.width = s.width;
    o.height = s.height;
    o.vsync = false;
    o.fixedFrameSeconds = kFrame;
    o.title = "horde player panels";
    backend = std::make_unique<SdlBackend>(engine, o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    Run(0.1);
    ASSERT_TRUE(StartDevelopmentRun(engine, s.players, 1));
    Run(kDevRunStartSeconds + 1.5);  // the weapons have started
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    map = gm->mapManager.get();
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
  void Run(double seconds) { engine.Advance(seconds, kLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kFrame)); }
  void Shoot(const std::string& name) {
    const Screen s = GetParam();
    const std::string players = std::to_string(map->playerObjects.size());
    std::string file = (shots.path() / (name + "-" + players + "p-" + std::to_string(s.width) + "x" +
                                        std::to_string(s.height) + ".png")).string();
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"))
      file = (std::filesystem::path(keep) / std::filesystem::path(file).filename()).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kFrame));
    EXPECT_TRUE(backend->screenshotWritten());
  }
  // The worst case a panel shows: a long loadout at the top rank, three-digit health,
  // large purses and both boosts in stock, one running.
  void FillPanels() {
    for (const Handle<Object>& player : map->playerObjects) {
      PlayerUISetup* ui = player->GetComponent<PlayerUISetup>();
      std::vector<ItemRef> weapons;
      for (int k = 0; k < 8; ++k) {
        weapons.push_back(MakeItem(100 + 3 * k));
        weapons.back()->WeaponLevel = k == 7 ? 8 : 10;  // "VIII" is the widest numeral
      }
      ui->RefreshWeaponsUI(weapons);
      ui->myCharacterStats->Health = 188;
    }
    map->totalEssenceCollectedUponLevelUp = 99999;
    map->totalLootCollectedUponLevelUp = 999;
    gm->currentFreeRerolls = 99;
    gm->currentAdrenalineBoostCollected = 10;
    gm->timeWithAdrenalineBoost = 12.5f;
    gm->currentPillsBoostCollected = 10;
    map->currentLevel = 29;
    map->RefreshXP();
  }
  static bool OnRunPanels(const Object* o, const GameManager& gm) {
    return o->GetComponentInParent<PlayerUISetup>() ||
           (gm.PlayersInfoCollectedStuffPanel && o->IsChildOf(gm.PlayersInfoCollectedStuffPanel.get()));
  }
  // The run panels' texts drawn in the last frame.
  void ExpectTextsLegible(const std::string& what) {
    const UiDrawList& ui = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    sdl::TextBlock block;
    std::vector<sdl::TextSpan> spans;
    std::vector<std::pair<Rect, std::string>> glyphs;
    int texts = 0;
    for (const UiDrawItem& t : ui.items) {
      if (t.kind != UiDrawKind::Text || !t.object || !OnRunPanels(t.object, *gm) || ui.PlainText(t).empty()) continue;
      ++texts;
      const std::string name = t.object->name + " \"" + ui.PlainText(t) + "\"";
      EXPECT_GE(t.fontSize, kMinTextPixels) << what << ": " << name;
      EXPECT_TRUE(t.screenRect.x >= 0 && t.screenRect.y >= 0 && t.screenRect.xMax() <= screen.width &&
                  t.screenRect.yMax() <= screen.height)
          << what << ": " << name << " leaves the screen";
      spans.clear();
      for (uint32_t i = 0; i < t.runCount; ++i) {
        const UiTextRunDraw& run = ui.runs[t.firstRun + i];
        spans.push_back({ui.RunText(run), run.color, run.bold});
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
    EXPECT_GE(texts, 6) << what;
  }

  TempProfileFolder profile{"player-panels-shot"};
  TempFolder shots{"player-panels-shot"};
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
};

// Fault guarded: names, health, ranks, counts or boost texts that run off a small or a
// phone screen, sit on each other, overflow in a longer language, or are too small.
TEST_P(PlayerPanelsScreenshotTest, InRunPanels) {
  FillPanels();
  const int languages = GetParam().allLanguages ? kLanguages : 1;
  for (int language = languages - 1; language >= 0; --language) {
    gm->language = language;
    gm->ReloadLanguage();
    map->RefreshXP();
    for (const Handle<Object>& player : map->playerObjects) player->GetComponent<PlayerUISetup>()->UpdateHealthStatus();
    gm->RefreshCollectedStuff();
    Draw();
    ExpectTextsLegible("in-run panels in language " + std::to_string(language));
  }
  Shoot("in-run");
}

// Fault guarded: level-up cards off the screen, over each other or over a player's
// panel or the team panel, with the most cards a level-up deals.
TEST_P(PlayerPanelsScreenshotTest, LevelUpCards) {
  FillPanels();
  map->currentLevel = 3;
  map->totalLootCollectedUponLevelUp = 30;
  map->AddXP(map->RequiredXP(map->currentLevel));
  ASSERT_TRUE(gm->isLevelUpPause);
  Run(2.0);
  ASSERT_FALSE(gm->isRerolling);
  Draw();
  const UiDrawList& ui = backend->lastUiList();
  const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  std::vector<Rect> cards, panels;
  for (int k = 0; k < GameManager::kMaxCards; ++k)
    if (const UiDrawItem* card = ui.Find(gm->Card(k))) cards.push_back(card->screenRect);
  EXPECT_GE(cards.size(), static_cast<size_t>(GameManager::kMaxCards));
  for (const Handle<Object>& player : map->playerObjects) {
    PlayerUISetup* p = player->GetComponent<PlayerUISetup>();
    if (const UiDrawItem* panel = ui.Find(p->MyPanelPosition())) panels.push_back(panel->screenRect);
    for (Object* boost : {p->ButtonAdrenaline.get(), p->ButtonPills.get()})
      if (const UiDrawItem* b = ui.Find(boost)) cards.push_back(b->screenRect);  // nothing may cover them either
  }
  if (const UiDrawItem* team = ui.Find(gm->PlayersInfoCollectedStuffPanel.get())) panels.push_back(team->screenRect);
  EXPECT_EQ(panels.size(), map->playerObjects.size() + 1);
  for (size_t i = 0; i < cards.size(); ++i) {
    const Rect& c = cards[i];
    EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.xMax() <= screen.width && c.yMax() <= screen.height) << "card " << i;
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(c, cards[j])) << "card " << i << " over card " << j;
    for (const Rect& p : panels) EXPECT_FALSE(Overlap(c, p)) << "card " << i << " over a panel";
  }
  ExpectTextsLegible("level-up");
  Shoot("level-up");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerPanelsScreenshotTest,
                         ::testing::Values(Screen{1280, 720, "sheep:keyboard", true},
                                           Screen{1280, 720, "porcupine:keyboard,wolf:gamepad,armadillo:gamepad,meerkat:gamepad", true},
                                           Screen{1920, 1080, "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad", false},
                                           Screen{2340, 1080, "rabbit:touch,wolf:gamepad,bear:gamepad,cat:gamepad", false}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                  std::to_string(std::count(info.param.players, info.param.players + std::char_traits<char>::length(info.param.players), ',') + 1) + "p";
                         });

}  // namespace
}  // namespace horde
