// Each player's level-up part seen through screenshots of the windowed game, with one
// and four players on a 1280 x 720 screen (in all seven languages) and on a 19.5:9
// phone: the stat sub-pages, the inventory page with counts and the remove-weapon
// confirmation. Every text of the parts inside the screen and its own rectangle, none
// over another, none too small; no part over a card, a panel position, player 1's
// boost buttons, the team panel or another part.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "run/PlayerUISetup.h"
#include "tests/support/ScreenCheck.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr float kSlack = 0.5f;  // pixels two rectangles may share

class LevelUpPanelScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  LevelUpPanelScreenshotTest() : ScreenTest("levelup-parts-shot") {}
  void SetUp() override {
    if (!OpenWindowWithRun(GetParam(), "horde level-up parts", 1.0)) return;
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
  }
  void Shoot(const std::string& name) {
    ScreenTest::Shoot(name + "-" + std::to_string(ui.size()) + "p-" + ScreenName(GetParam(), false));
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
  void ExpectPartTextsLegible(const std::string& what) {
    ExpectTextsLegible(what, {.take = [this](const UiDrawItem& t) { return InAPart(t.object); },
                              .least = 5 * ui.size(),
                              .slack = kSlack});
  }
  // Each part on the screen, over no card, panel, boost button or other part.
  void ExpectPartsApart() {
    const UiDrawList& list = backend->lastUiList();
    const Rect screen = ScreenRect();
    std::vector<Rect> others, parts;
    for (int k = 0; k < GameManager::kMaxCards; ++k)
      if (const UiDrawItem* card = list.Find(gm->Card(k))) others.push_back(card->screenRect);
    for (const PlayerUISetup* p : ui) {
      if (const UiDrawItem* d = list.Find(p->MyPanelPosition())) others.push_back(d->screenRect);
      for (Object* o : {p->ButtonAdrenaline.get(), p->ButtonPills.get()})
        if (const std::optional<Rect> d = o ? DrawnBounds(list, o) : std::nullopt) others.push_back(*d);
    }
    if (const UiDrawItem* team = list.Find(gm->PlayersInfoCollectedStuffPanel.get())) others.push_back(team->screenRect);
    for (const PlayerUISetup* p : ui) {
      const std::optional<Rect> part = DrawnBounds(list, p->MyLevelUpPart());
      ASSERT_TRUE(part) << "player " << p->myPlayerNumber;
      const Rect& r = *part;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.width && r.yMax() <= screen.height)
          << "player " << p->myPlayerNumber << "'s part leaves the screen";
      for (const Rect& o : others) EXPECT_FALSE(Overlap(r, o, kSlack)) << "player " << p->myPlayerNumber << "'s part";
      for (const Rect& o : parts) EXPECT_FALSE(Overlap(r, o, kSlack)) << "player " << p->myPlayerNumber << "'s part over another";
      parts.push_back(r);
    }
  }
  void CheckEachLanguage(const std::string& what) {
    EachLanguage(GetParam().allLanguages ? kScreenLanguages : 1, [&](const std::string& inLanguage) {
      for (PlayerUISetup* p : ui) {
        p->SetMyDisplayMyItemsOrStats();
        p->RefreshMyLevelButtons();
      }
      Draw();
      ExpectPartTextsLegible(what + inLanguage);
    });
  }

  // On a sub-page with a whole page of rows, the last row ends just above the
  // buttons: the column keeps no empty band under its rows.
  void ExpectRowsFillTheColumn(const std::string& what) {
    const UiDrawList& list = backend->lastUiList();
    for (const PlayerUISetup* p : ui) {
      Object* part = p->MyLevelUpPart();
      Object* rows = part->GetChild(PlayerUISetup::kStatsPageChild)->GetChild(0);
      std::vector<Rect> shown;
      for (Object* row : rows->children())
        if (const std::optional<Rect> d = row->activeSelf() ? DrawnBounds(list, row) : std::nullopt) shown.push_back(*d);
      if (static_cast<int>(shown.size()) < p->StatRowsPerPage()) continue;
      const UiDrawItem* ready = list.Find(part->GetChild(PlayerUISetup::kReadyChild));
      ASSERT_NE(ready, nullptr) << what;
      const float lowest = std::min_element(shown.begin(), shown.end(), [](const Rect& a, const Rect& b) {
                             return a.y < b.y;
                           })->y;  // y up: the lowest row's bottom
      EXPECT_LT(lowest - ready->screenRect.yMax(), shown.front().height)
          << what << ": player " << p->myPlayerNumber << "'s column is empty under its stat rows";
    }
  }
  // Each shown count stands in the lower right corner of its entry and leaves most of
  // the picture to be seen.
  void ExpectCountsInCorners(const std::string& what) {
    const UiDrawList& list = backend->lastUiList();
    int counts = 0;
    sdl::TextBlock block;
    for (const UiDrawItem& t : list.items) {
      if (t.kind != UiDrawKind::Text || !t.object || t.object->name != "Count" || !InAPart(t.object)) continue;
      const UiDrawItem* entry = list.Find(t.object->parent());
      ASSERT_NE(entry, nullptr) << what;
      const Rect e = entry->screenRect, g = GlyphRect(list, t, block);
      ++counts;
      EXPECT_TRUE(g.x >= e.x - 1 && g.y >= e.y - 1 && g.xMax() <= e.xMax() + 1 && g.yMax() <= e.yMax() + 1)
          << what << ": a count leaves its entry " << g.x << "," << g.y << " " << g.width << "x" << g.height << " in " << e.x
          << "," << e.y << " " << e.width << "x" << e.height;
      EXPECT_GT(g.x, e.center().x - e.width * 0.25f) << what << ": a count reaches across its picture";
      EXPECT_LE(g.width * g.height, kMostCountCover * e.width * e.height) << what << ": a count covers its picture";
    }
    EXPECT_GT(counts, 0) << what << ": no count shown";
  }

  static constexpr float kMostCountCover = 0.4f;  // of an entry's area
  static constexpr size_t kLongLoadout = 5;      // every starting place taken
  MapManager* map = nullptr;
  std::vector<PlayerUISetup*> ui;
};

// Fault guarded: stat rows, buttons or the inventory's counts that run off a small or
// a phone screen, sit on each other or on the cards, or are too small to read; the
// weapon slots' rank numerals over their weapons' pictures.
TEST_P(LevelUpPanelScreenshotTest, PagesAndButtons) {
  for (PlayerUISetup* p : ui) {
    std::vector<ItemRef>& weapons = p->myCharacterStats->WeaponItems;
    while (weapons.size() < kLongLoadout) weapons.push_back(MakeItem(100 + 3 * static_cast<int>(weapons.size())));
    for (const ItemRef& w : weapons) w->WeaponLevel = 8;  // "VIII", the widest numeral
    p->RefreshWeaponsUI();
  }
  Draw();
  ExpectPartsApart();
  ExpectRanksClearOfPictures("level-up slots", kSlack);
  // Every stat sub-page, then the inventory page.
  const int pages = (PlayerUISetup::kStatRows + ui[0]->StatRowsPerPage() - 1) / ui[0]->StatRowsPerPage();
  for (int page = 0; page <= pages; ++page) {
    const std::string what = page < pages ? "stats page " + std::to_string(page) : "inventory";
    CheckEachLanguage(what);
    if (page < pages) ExpectRowsFillTheColumn(what);
    else ExpectCountsInCorners(what);
    if (page == 0 || page == pages) Shoot(page == 0 ? "levelup-stats" : "levelup-inventory");
    for (PlayerUISetup* p : ui) {
      p->inventoryOrStatsButtonPressed = false;
      p->PressInventoryOrStatsButton();
    }
  }
  // A paid reroll's cost and the ready mark.
  gm->currentFreeRerolls = 0;
  for (PlayerUISetup* p : ui) p->RefreshMyLevelButtons();
  CheckEachLanguage("paid reroll");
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
  CheckEachLanguage("remove confirmation");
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
                         ::testing::Values(ScreenParam{1280, 720, "sheep:keyboard", true},
                                           ScreenParam{1280, 720, "porcupine:keyboard,wolf:gamepad,armadillo:gamepad,meerkat:gamepad", true},
                                           ScreenParam{2340, 1080, "rabbit:touch,wolf:gamepad", false},
                                           ScreenParam{2340, 1080, "rabbit:touch,wolf:gamepad,bear:gamepad,cat:gamepad", false}),
                         [](const auto& info) { return ScreenName(info.param, true); });

}  // namespace
}  // namespace horde
