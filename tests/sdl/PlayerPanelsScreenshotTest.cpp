// The players' in-run panels, the team resources panel and the level-up cards, seen
// through screenshots of the windowed game with one to four players on a 1280 x 720
// screen (in all seven languages), 1920 x 1080 and a 19.5:9 phone: every text inside
// the screen and its own rectangle, none over another, none too small; every card on
// the screen, none over another card or over a player's panel.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <algorithm>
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

class PlayerPanelsScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  PlayerPanelsScreenshotTest() : ScreenTest("player-panels-shot") {}
  void SetUp() override {
    if (!OpenWindowWithRun(GetParam(), "horde player panels", 1.5)) return;  // the weapons have started
    map = gm->mapManager.get();
  }
  void Shoot(const std::string& name) {
    const ScreenParam s = GetParam();
    ScreenTest::Shoot(name + "-" + std::to_string(map->playerObjects.size()) + "p-" + ScreenName(s, false));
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
    map->totalEssenceCollectedUponLevelUp = 9999999;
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
  bool OnTeamPanel(const Object* o) const {
    const Object* panel = gm->PlayersInfoCollectedStuffPanel.get();
    return panel && o != panel && o->IsChildOf(panel);
  }
  // The run panels' texts drawn in the last frame; the team panel's icons clear of
  // every text.
  void ExpectRunTextsLegible(const std::string& what) {
    ExpectTextsLegible(what, {.take = [this](const UiDrawItem& t) { return OnRunPanels(t.object, *gm); },
                              .least = 6,
                              .covers = [this](const UiDrawItem& p, const UiDrawItem&) { return OnTeamPanel(p.object); },
                              .slack = kSlack});
  }

  MapManager* map = nullptr;
};

// Fault guarded: names, health, ranks, counts or boost texts that run off a small or a
// phone screen, sit on each other, overflow in a longer language, or are too small,
// and rank numerals drawn over their weapons' pictures.
TEST_P(PlayerPanelsScreenshotTest, InRunPanels) {
  FillPanels();
  EachLanguage(GetParam().allLanguages ? kScreenLanguages : 1, [&](const std::string& inLanguage) {
    map->RefreshXP();
    for (const Handle<Object>& player : map->playerObjects) player->GetComponent<PlayerUISetup>()->UpdateHealthStatus();
    gm->RefreshCollectedStuff();
    Draw();
    ExpectRunTextsLegible("in-run panels" + inLanguage);
  });
  ExpectRanksClearOfPictures("in-run panels", kSlack);
  Shoot("in-run");
}

// Fault guarded: in play the weapon slots drawn as bare pictures (their frames hidden
// from the run's start), a cooldown shading a square around the frame, and player 1's
// boost buttons drawn as empty boxes while none is in stock or running.
TEST_P(PlayerPanelsScreenshotTest, SlotsAndBoostsInPlay) {
  gm->currentAdrenalineBoostCollected = gm->currentPillsBoostCollected = 0;
  gm->timeWithAdrenalineBoost = gm->timeWithPillsBoost = 0;
  gm->RefreshCollectedStuff();
  for (const Handle<Object>& player : map->playerObjects) {
    PlayerUISetup* ui = player->GetComponent<PlayerUISetup>();
    ASSERT_FALSE(ui->myCharacterStats->WeaponItems.empty());
    ui->SetWeaponCooldow(*ui->myCharacterStats->WeaponItems.front(), 30);
  }
  Run(0.5);
  Draw();
  const UiDrawList& list = backend->lastUiList();
  for (const Handle<Object>& player : map->playerObjects) {
    PlayerUISetup* ui = player->GetComponent<PlayerUISetup>();
    SCOPED_TRACE("player " + std::to_string(ui->myPlayerNumber));
    Object* slot = ui->MyPanelPosition()->GetChild(PlayerUISetup::kSlotRowChild)->GetChild(0);
    const UiDrawItem* frame = list.Find(slot);
    ASSERT_NE(frame, nullptr) << "the first weapon's slot has no frame";
    EXPECT_EQ(list.Sprite(*frame), gm->cardsRarity[PlayerUISetup::kPlainFrame]);
    const UiDrawItem* shade = list.Find(slot->GetChild(PlayerUISetup::kSlotCooldownChild));
    ASSERT_NE(shade, nullptr) << "no cooldown drawn";
    EXPECT_EQ(list.Sprite(*shade), list.Sprite(*frame)) << "the cooldown shades another shape than the slot's";
  }
  PlayerUISetup* first = map->playerObjects.front()->GetComponent<PlayerUISetup>();
  for (Object* boost : {first->ButtonAdrenaline.get(), first->ButtonPills.get()}) {
    const UiDrawItem* b = list.Find(boost);
    ASSERT_NE(b, nullptr) << boost->name;
    EXPECT_FALSE(list.Sprite(*b).empty()) << boost->name << " shows no picture of its boost";
  }
  Shoot("in-play");
}

// Fault guarded: level-up cards off the screen, over each other or over a player's
// panel or the team panel, with the most cards a level-up deals; rank numerals over
// their weapons' pictures while the slots take presses.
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
  const Rect screen = ScreenRect();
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
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(c, cards[j], kSlack)) << "card " << i << " over card " << j;
    for (const Rect& p : panels) EXPECT_FALSE(Overlap(c, p, kSlack)) << "card " << i << " over a panel";
  }
  ExpectRunTextsLegible("level-up");
  ExpectRanksClearOfPictures("level-up", kSlack);
  Shoot("level-up");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerPanelsScreenshotTest,
                         ::testing::Values(ScreenParam{1280, 720, "sheep:keyboard", true},
                                           ScreenParam{1280, 720, "porcupine:keyboard,wolf:gamepad,armadillo:gamepad,meerkat:gamepad", true},
                                           ScreenParam{1920, 1080, "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad", false},
                                           ScreenParam{2340, 1080, "rabbit:touch,wolf:gamepad,bear:gamepad,cat:gamepad", false}),
                         [](const auto& info) { return ScreenName(info.param, true); });

}  // namespace
}  // namespace horde
