// The level-up pause on the shared state's side: what stands still and what runs
// while it is open, the cards dealt face down and turned face up (also in long
// frames), locks and owner colours, markers of shared picks and carried weapons, the
// reroll, the countdown, and the one resume of each level-up with what it restores.
#include <array>
#include <string>
#include <vector>

#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "platform/Log.h"
#include "run/CardNumber.h"
#include "run/WeaponCooldownUI.h"
#include "scenes/DevReady.h"
#include "tests/run/PanelsTest.h"

namespace horde {
namespace {

constexpr int32_t kSheep = 0, kWolf = 1, kBear = 7, kCat = 12;

// Counts the steps of one game-time and one real-time routine.
class Ticker : public Component {
 public:
  int gameTicks = 0, realTicks = 0;
  void Started() override {
    StartRoutine(GameTicks());
    StartRoutine(RealTicks());
  }

 private:
  Routine GameTicks() {
    for (;;) {
      co_await Wait{0.1f};
      ++gameTicks;
    }
  }
  Routine RealTicks() {
    for (;;) {
      co_await WaitReal{0.1f};
      ++realTicks;
    }
  }
};

class LevelUpFlowTest : public PanelsTest {
 protected:
  // The team level rises as a collected orb would raise it.
  void LevelUp() { map_->AddXP(map_->RequiredXP(map_->currentLevel)); }
  Object* Card(int k) const { return gm_->Card(k); }
  std::string Picture(int k) const { return SpriteOf(Card(k)->GetChild(GameManager::kCardPictureChild)); }
  // The picture a card shows face up for offer k.
  std::string Face(int k) const {
    const Item& item = *map_->lootedItemsToBePicked[static_cast<size_t>(k)];
    if (item.TypeOfItem == Item::kWeapon || item.TypeOfItem == Item::kExplosiveItem)
      return gm_->GetItemWeaponAccordingToItem(item.ItemID);
    if (item.TypeOfItem == Item::kCharacterItem) return gm_->GetCharDisplayUISprites(item.ItemID);
    return gm_->GetItemImageAccordingToItem(item.ItemID);
  }
  int ShownCards() const {
    int n = 0;
    for (int k = 0; k < GameManager::kMaxCards; ++k) n += Card(k)->activeSelf() ? 1 : 0;
    return n;
  }
  static void ReadyAll(const std::vector<PlayerUISetup*>& ui) {
    for (PlayerUISetup* p : ui) p->isReadyToPlay = true;
  }
};

// Fault guarded: physics or gameplay routines moving on under the level-up panel, or
// the panel's own real-time routines (the card flips) standing still with them.
TEST_F(LevelUpFlowTest, PauseStopsPlayWhileTheInterfaceRuns) {
  std::vector<PlayerUISetup*> ui = Join({kSheep});
  map_->GenerateStartingZombies(1);
  Run(1.5);
  auto* ticker = engine_.CreateObject("Ticker")->AddComponent<Ticker>();
  Run(0.5);
  ItemRef w = ui[0]->myCharacterStats->WeaponItems[0];
  ui[0]->SetWeaponCooldow(*w, 5);  // may already run from the weapon's own attack
  Run(0.2);
  LevelUp();
  ASSERT_TRUE(gm_->isLevelUpPause);
  EXPECT_EQ(gm_->currentMenuDisplaying, menu_state::kLevelUp);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  std::vector<Vec3> before;
  for (const Handle<Object>& z : map_->zombiePool)
    if (z && z->activeSelf()) before.push_back(z->position());
  ASSERT_FALSE(before.empty());
  const Vec3 sheepAt = ui[0]->MyCharacter->position();
  const int gameTicks = ticker->gameTicks, realTicks = ticker->realTicks;
  const float fill = Child(ui[0]->MyPanelPosition(), {PlayerUISetup::kSlotRowChild, 0, PlayerUISetup::kSlotCooldownChild})
                         ->GetComponent<Image>()->fillAmount;

  Run(2.0);
  size_t i = 0;
  for (const Handle<Object>& z : map_->zombiePool)
    if (z && z->activeSelf() && i < before.size()) {
      EXPECT_EQ(z->position(), before[i++]) << "a zombie moved";
    }
  EXPECT_EQ(ui[0]->MyCharacter->position(), sheepAt);
  EXPECT_EQ(ticker->gameTicks, gameTicks) << "a game-time routine ran in the pause";
  EXPECT_GE(ticker->realTicks, realTicks + 18) << "real-time routines run on";
  EXPECT_EQ(Child(ui[0]->MyPanelPosition(), {PlayerUISetup::kSlotRowChild, 0, PlayerUISetup::kSlotCooldownChild})
                ->GetComponent<Image>()->fillAmount,
            fill);
  EXPECT_FALSE(gm_->isRerolling) << "the opening flip ended in real time";
  EXPECT_EQ(Picture(0), Face(0));
  EXPECT_TRUE(ui[0]->Panel_PlayerChooseItems->activeSelf());

  DevReady::MarkAllReady(*gm_);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Run(0.5);
  EXPECT_GT(ticker->gameTicks, gameTicks);
}

// Fault guarded: two ready presses in one frame resumed twice: bank interest paid
// twice and the level's event placed twice; with the protection countdown, two
// countdowns. One resume per level-up.
TEST_F(LevelUpFlowTest, TwoReadyPressesTogetherResumeOnce) {
  for (int32_t protection : {0, 2}) {
    SCOPED_TRACE("protection " + std::to_string(protection));
    gm_->ResetPlayers();
    map_->ResetGameStats();
    gm_->levelUpProtection = protection;
    std::vector<PlayerUISetup*> ui = Join({kSheep, kWolf});
    map_->currentBalanceOnBank = 100;
    const int treesBefore = [&] {
      int n = 0;
      for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kBankTree].effectList)
        if (h && h->activeSelf()) ++n;
      return n;
    }();
    map_->currentLevel = 1;
    LevelUp();
    ASSERT_EQ(map_->currentLevel, 2);
    ReadyAll(ui);
    ASSERT_TRUE(gm_->GetAllAvailablePlayersAreReady());
    gm_->ContinueGameAfterAllReady();  // the first press
    gm_->ContinueGameAfterAllReady();  // the second, in the same frame
    Run(protection + 1.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(map_->currentBalanceOnBank, 110) << "interest paid once";
    int trees = 0;
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kBankTree].effectList)
      if (h && h->activeSelf()) ++trees;
    EXPECT_EQ(trees, treesBefore + 1) << "the bank tree placed once";
    gm_->ContinueGameAfterAllReady();  // a stray call in play
    EXPECT_EQ(map_->currentBalanceOnBank, 110);
  }
}

// Fault guarded: a flip still running when every player is ready finished on the
// closed display and showed the players' card buttons during play.
TEST_F(LevelUpFlowTest, FlipCutShortByTheResumeShowsNoCardButtons) {
  for (double readyAfter : {0.3, 0.8}) {  // while the backs show, while the cards turn
    std::vector<PlayerUISetup*> ui = Join({kSheep});
    LevelUp();
    Run(readyAfter);
    ASSERT_TRUE(gm_->isRerolling);
    DevReady::MarkAllReady(*gm_);
    Run(2.0);
    EXPECT_EQ(gm_->currentMenuDisplaying, menu_state::kGameplay);
    EXPECT_FALSE(ui[0]->Panel_PlayerChooseItems->activeSelf()) << readyAfter;
    EXPECT_FALSE(gm_->isRerolling);
    for (int k = 0; k < GameManager::kMaxCards; ++k) EXPECT_EQ(Card(k)->localScale(), Vec3::One()) << k;
    gm_->ResetPlayers();
  }
}

// Fault guarded: a frame long enough to carry a card past its face's angle window
// left it showing its back (the face is drawn on the first frame at or past its turn).
// Frames of 100 ms, begun at several points of the turn, step over windows of 40 degrees.
TEST_F(LevelUpFlowTest, LongFramesStillTurnEveryCardFaceUp) {
  Join({kSheep});
  const double kLongFrame = 0.1;
  for (double phase : {0.0, 0.02, 0.04, 0.06, 0.08}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    map_->totalLootCollectedUponLevelUp = 6;
    LevelUp();
    Run(GameManager::kDealWait + phase);  // the turn has begun in short frames
    Run(2.0, kLongFrame);
    ASSERT_FALSE(gm_->isRerolling);
    const int shown = ShownCards();
    ASSERT_EQ(shown, static_cast<int>(map_->lootedItemsToBePicked.size()));
    for (int k = 0; k < shown; ++k) EXPECT_EQ(Picture(k), Face(k)) << "opening, card " << k;
    gm_->RandomNewItems();
    Run(GameManager::kRerollWait + phase);
    Run(3.0, kLongFrame);
    ASSERT_FALSE(gm_->isRerolling);
    for (int k = 0; k < shown; ++k) EXPECT_EQ(Picture(k), Face(k)) << "reroll, card " << k;
    DevReady::MarkAllReady(*gm_);
    Run(0.1);
  }
}

// Fault guarded: the opening showing the wrong backs, more than 24 cards, or a card
// locked at the last level-up turning or losing its lock colour.
TEST_F(LevelUpFlowTest, OpeningDealsBacksThenFacesAndKeepsLockedCardsUp) {
  std::vector<PlayerUISetup*> ui = Join({kSheep});
  map_->totalLootCollectedUponLevelUp = 3;
  LevelUp();
  const int fromDraw = map_->GetLevelUpItemsNumber();
  const int offered = static_cast<int>(map_->lootedItemsToBePicked.size());  // a draw of a duplicate adds none
  ASSERT_GT(offered, fromDraw);
  ASSERT_EQ(ShownCards(), offered);
  for (int k = 0; k < offered; ++k)
    EXPECT_EQ(Picture(k), k < fromDraw ? gm_->uiDisplay_back_of_item : gm_->uiDisplay_loot_icon_item) << k;
  EXPECT_FALSE(ui[0]->Panel_PlayerChooseItems->activeSelf()) << "no card buttons while the cards turn";
  Run(1.5);
  EXPECT_TRUE(ui[0]->Panel_PlayerChooseItems->activeSelf());
  gm_->LockItemByPlayer(0, 2);
  const ItemRef locked = map_->lootedItemsToBePicked[2];
  DevReady::MarkAllReady(*gm_);
  ASSERT_EQ(map_->lootedItemsLocked.size(), 1u);

  map_->totalLootCollectedUponLevelUp = 30;
  LevelUp();
  EXPECT_EQ(ShownCards(), GameManager::kMaxCards) << "30 loot: the display stops at 24";
  EXPECT_EQ(map_->lootedItemsToBePicked[0], locked) << "the kept card comes first";
  EXPECT_EQ(Picture(0), Face(0)) << "face up from the first frame";
  Object* lock = Card(0)->GetChild(GameManager::kCardLockChild);
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_EQ(lock->GetComponent<Image>()->color, gm_->playerColors[0]);
  Run(0.9);
  EXPECT_EQ(Card(0)->localScale(), Vec3::One()) << "a locked card does not turn";
  EXPECT_NE(Card(1)->localScale(), Vec3::One()) << "the others do";
}

// Fault guarded: a lock without an owner (-1) or with an owner outside the colour
// table indexed past the table; it shows the mark in its own colour.
TEST_F(LevelUpFlowTest, LockMarkColourComesOnlyFromAKnownOwner) {
  Join({kSheep, kWolf});
  const Color plain = Card(0)->GetChild(GameManager::kCardLockChild)->GetComponent<Image>()->color;
  const struct {
    int32_t owner;
    Color shown;
  } cases[] = {{-1, plain}, {7, plain}, {1, gm_->playerColors[1]}, {-1, gm_->playerColors[1]}};
  for (const auto& c : cases) {
    ItemRef item = MakeItem(201);
    item->tempLock = true;
    item->tempPlayerLock = c.owner;
    gm_->SetItemInfo(Card(0), *item);
    Object* lock = Card(0)->GetChild(GameManager::kCardLockChild);
    EXPECT_TRUE(lock->activeSelf()) << c.owner;
    EXPECT_EQ(lock->GetComponent<Image>()->color, c.shown) << c.owner;  // an unknown owner leaves it as it was
  }
  ItemRef bought = MakeItem(105);
  bought->wasBough = true;
  gm_->SetItemInfo(Card(1), *bought);
  EXPECT_FALSE(Card(1)->GetChild(GameManager::kCardPictureChild)->activeSelf()) << "two players: a blank frame";
}

// Fault guarded: players pointing at the same card getting the wrong markers.
TEST_F(LevelUpFlowTest, SharedPickMarkersByGroup) {
  using A = std::array<int32_t, 4>;
  const struct {
    A cursors;
    int players;
    std::array<int, 4> markers;
  } cases[] = {
      {{3, 0, 0, 0}, 1, {0, 0, 0, 0}},  {{1, 2, 0, 0}, 2, {0, 0, 0, 0}},  {{1, 1, 0, 0}, 2, {1, 2, 0, 0}},
      {{1, 1, 2, 0}, 3, {1, 2, 0, 0}},  {{1, 2, 1, 0}, 3, {1, 0, 2, 0}},  {{2, 1, 1, 0}, 3, {0, 1, 2, 0}},
      {{4, 4, 4, 0}, 3, {3, 4, 5, 0}},  {{1, 2, 3, 2}, 4, {0, 1, 0, 2}},  {{1, 2, 1, 2}, 4, {1, 1, 2, 2}},
      {{5, 2, 2, 2}, 4, {0, 3, 4, 5}},  {{-1, -1, -1, -1}, 4, {3, 4, 5, 6}},
  };
  for (const auto& c : cases) EXPECT_EQ(GameManager::SharedPickMarkers(c.cursors, c.players), c.markers);
}

// Fault guarded: the head marker of a weapon card naming a later player, or showing
// on a locked card.
TEST_F(LevelUpFlowTest, WeaponCardShowsTheHeadOfItsFirstCarrier) {
  std::vector<PlayerUISetup*> ui = Join({kSheep, kWolf, kBear});
  LevelUp();
  Run(1.5);
  const int32_t weapon = 133;
  for (int p : {1, 2}) ui[p]->myCharacterStats->WeaponItems.push_back(MakeItem(weapon));
  map_->lootedItemsToBePicked[0] = MakeItem(weapon);
  map_->lootedItemsToBePicked[1] = MakeItem(weapon);
  map_->lootedItemsToBePicked[1]->tempLock = true;
  gm_->DisplayMatchingWeapons();
  Object* head0 = Card(0)->GetChild(GameManager::kCardPictureChild)->GetChild(0);
  EXPECT_TRUE(head0->activeSelf());
  EXPECT_EQ(SpriteOf(head0), gm_->GetCharHeadAccordingToId(kWolf));
  EXPECT_FALSE(Card(1)->GetChild(GameManager::kCardPictureChild)->GetChild(0)->activeSelf());
  EXPECT_EQ(gm_->GetCharHeadAccordingToId(99), "");
}

// Fault guarded: a countdown of the wrong length or texts, or play resuming before
// it ends.
TEST_F(LevelUpFlowTest, ProtectionCountdownThenPlay) {
  std::vector<PlayerUISetup*> ui = Join({kSheep});
  gm_->levelUpProtection = 3;
  LevelUp();
  Run(1.0);
  DevReady::MarkAllReady(*gm_);
  Object* text = gm_->GamePausedBackground->GetChild(0);
  const struct {
    double after;
    const char* shown;
    float timeScale;
  } steps[] = {{0.05, "3", 0}, {1.0, "2", 0}, {1.0, "1", 0}, {1.0, "Go!", 0}, {0.4, "Go!", 0}, {0.2, nullptr, 1}};
  for (const auto& s : steps) {
    Run(s.after);
    EXPECT_EQ(Time::timeScale(), s.timeScale) << s.after;
    if (s.shown) {
      EXPECT_TRUE(Shown(text));
      EXPECT_EQ(TextOf(text), s.shown);
      EXPECT_FALSE(gm_->ChooseUpgradesPanel->activeSelf());
    }
  }
  EXPECT_EQ(gm_->currentMenuDisplaying, menu_state::kGameplay);
}

// Fault guarded: play resuming with dead characters, team loot kept, locks lost or
// the team XP bar still hidden.
TEST_F(LevelUpFlowTest, ResumeRevivesClearsLootKeepsLocks) {
  std::vector<PlayerUISetup*> ui = Join({kSheep, kWolf});
  Run(0.5);
  CharacterObject* wolf = CharacterOf(ui[1]);
  wolf->myCharStats->Health = 0;
  wolf->SetDeathStuff();
  CharacterOf(ui[0])->myCharStats->Health = 3;
  map_->totalLootCollectedUponLevelUp = 4;
  LevelUp();
  Object* xpBar = gm_->PlayersInfoCollectedStuffPanel->GetChild(GameManager::kXpBarChild);
  EXPECT_FALSE(xpBar->activeSelf());
  Run(1.5);
  gm_->LockItemByPlayer(1, 0);
  ReadyAll(ui);
  gm_->ContinueGameAfterAllReady();
  EXPECT_EQ(map_->totalLootCollectedUponLevelUp, 0);
  for (PlayerUISetup* p : ui)
    EXPECT_FLOAT_EQ(p->myCharacterStats->Health, p->myCharacterStats->GetCharacterMaxTotalHealth());
  EXPECT_TRUE(xpBar->activeSelf());
  EXPECT_FALSE(gm_->ChooseUpgradesPanel->activeSelf());
  ASSERT_EQ(map_->lootedItemsLocked.size(), 1u);
  EXPECT_EQ(map_->lootedItemsLocked[0]->tempPlayerLock, 1);
  for (PlayerUISetup* p : ui) EXPECT_TRUE(p->Show_SettingsOnGame->activeSelf());
}

// Fault guarded: the full-screen advertisement requested on the wrong levels or
// at once instead of a second into the pause.
TEST_F(LevelUpFlowTest, EveryFifthLevelRequestsTheAdvertisementASecondLater) {
  Join({kSheep});
  for (int32_t level : {9, 10}) {
    log::Capture log;
    map_->currentLevel = level;
    LevelUp();
    const bool fifth = map_->currentLevel % 5 == 0;
    Run(0.9);
    EXPECT_FALSE(log.Contains(LogLevel::Message, "advertisement requested")) << level;
    Run(0.2);
    EXPECT_EQ(log.Contains(LogLevel::Message, "advertisement requested"), fifth) << map_->currentLevel;
    DevReady::MarkAllReady(*gm_);
  }
}

// Fault guarded: a reroll keeping locks, or leaving cards turned.
TEST_F(LevelUpFlowTest, RerollClearsLocksAndDealsAsManyCards) {
  Join({kSheep});
  LevelUp();
  Run(1.5);
  const size_t count = map_->lootedItemsToBePicked.size();
  gm_->LockItemByPlayer(0, 1);
  gm_->SaveLockedItems();
  gm_->RandomNewItems();
  EXPECT_TRUE(gm_->isRerolling);
  EXPECT_TRUE(map_->lootedItemsLocked.empty());
  EXPECT_FALSE(Card(1)->GetChild(GameManager::kCardLockChild)->activeSelf());
  Run(2.5);
  EXPECT_FALSE(gm_->isRerolling);
  EXPECT_EQ(map_->lootedItemsToBePicked.size(), count);
  for (const ItemRef& card : map_->lootedItemsToBePicked) EXPECT_FALSE(card->tempLock);
  for (int k = 0; k < GameManager::kMaxCards; ++k) EXPECT_EQ(Card(k)->localScale(), Vec3::One()) << k;
}

}  // namespace
}  // namespace horde
