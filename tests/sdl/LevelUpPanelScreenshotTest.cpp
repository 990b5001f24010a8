// Each player's level-up part seen through screenshots of the windowed game, with one
// and four players on a 1280 x 720 screen (in all seven languages) and on a 19.5:9
// phone: the stat sub-pages, the inventory page with counts and the remove-weapon
// confirmation. Every text of the parts inside the screen and its own rectangle, none
// over another, none too small; no part over a card, a panel position, player 1's
// boost buttons, the team panel or another part.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <memory>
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
    CheckEachLanguage(page < pages ? "stats page " + std::to_string(page) : "inventory");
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
