// Gems, loot boxes and animal unlocks between runs: every reward of the box by a
// seeded draw, the reward kept across a quit before collecting, one grant per box,
// the animal reward with nothing left to unlock, the reel and the gem count-up.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "core/GameManager.h"
#include "core/ProfileKeys.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

struct Launch {
  Engine engine;
  GameManager* gm = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
};

class LootBoxTest : public ::testing::Test {
 protected:
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }
  TempProfileFolder profile_{"lootbox"};
};

struct Wallet {
  int32_t gems, boxes, adrenaline, pills, unlocked;
};
Wallet Of(const GameManager& gm) {
  int32_t unlocked = 0;
  for (bool u : gm.hasUnlocked) unlocked += u ? 1 : 0;
  return {gm.totalGems, gm.totalLootBox, gm.startingBoostAdrenaline, gm.startingBoostPills, unlocked};
}

// Each of the seven rewards must give exactly what its kind says, and the box must be
// spent at the opening whatever it holds.
TEST_F(LootBoxTest, EverySeededRewardGivesItsKind) {
  Launch game;
  GameManager& gm = *game.gm;
  EXPECT_EQ(gm.totalLootBox, 1);  // first launch
  EXPECT_EQ(gm.totalGems, 0);
  // Change in gems, boxes (after the spent one), adrenaline, pills and unlocked animals.
  const std::array<Wallet, 7> expected{{
      {250, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {500, 0, 0, 0, 0}, {0, 0, 0, 0, 1},
      {0, 0, 1, 0, 0},   {750, 0, 0, 0, 0}, {0, 0, 0, 1, 0},
  }};
  std::set<int32_t> seen;
  for (uint64_t seed = 1; seed < 400 && seen.size() < expected.size(); ++seed) {
    gm.totalLootBox = 1;
    SeedGameRandom(seed);
    gm.PressOpenLootBox();
    const int32_t kind = gm.rewardFromLootBoxIs;
    ASSERT_TRUE(kind >= 0 && kind < 7);
    EXPECT_EQ(gm.totalLootBox, 0);
    EXPECT_EQ(Disk().GetInt("totalLootBox", -1), 0);
    const Wallet before = Of(gm);
    gm.PressCollectRewardFromLootBox();
    const Wallet after = Of(gm);
    const Wallet& want = expected[static_cast<size_t>(kind)];
    EXPECT_EQ(after.gems - before.gems, want.gems) << "kind " << kind;
    EXPECT_EQ(after.boxes - before.boxes, want.boxes) << "kind " << kind;
    EXPECT_EQ(after.adrenaline - before.adrenaline, want.adrenaline) << "kind " << kind;
    EXPECT_EQ(after.pills - before.pills, want.pills) << "kind " << kind;
    EXPECT_EQ(after.unlocked - before.unlocked, want.unlocked) << "kind " << kind;
    if (kind == 3) {
      EXPECT_TRUE(Disk().GetBool(AnimalUnlockKey(gm.characterThatWasInLootBox)));
    }
    seen.insert(kind);
  }
  EXPECT_EQ(seen.size(), expected.size());
}

// A box opened and the game closed before its reward was collected must not be lost;
// and collecting twice in one frame must grant once.
TEST_F(LootBoxTest, OpenedBoxIsNeverSpentWithoutItsReward) {
  int32_t kind = -1;
  {
    Launch game;
    SeedGameRandom(7);
    game.gm->PressOpenLootBox();
    kind = game.gm->rewardFromLootBoxIs;
    EXPECT_TRUE(game.gm->HasUnclaimedLootBoxReward());
  }
  {
    Launch game;
    GameManager& gm = *game.gm;
    EXPECT_EQ(gm.totalLootBox, kind == 1 ? 1 : 0);
    const Wallet w = Of(gm);
    EXPECT_EQ(w.gems + w.adrenaline + w.pills + (w.unlocked - 5) + w.boxes, kind == 0 ? 250 : kind == 2 ? 500 : kind == 5 ? 750 : 1);
    EXPECT_FALSE(gm.HasUnclaimedLootBoxReward());
  }
  {
    Launch game;  // granted once only
    GameManager& gm = *game.gm;
    const Wallet w = Of(gm);
    EXPECT_EQ(w.gems + w.adrenaline + w.pills + (w.unlocked - 5) + w.boxes, kind == 0 ? 250 : kind == 2 ? 500 : kind == 5 ? 750 : 1);
    gm.totalLootBox = 1;
    gm.PressOpenLootBox();
    const Wallet before = Of(gm);
    gm.PressCollectRewardFromLootBox();
    const Wallet once = Of(gm);
    gm.PressCollectRewardFromLootBox();
    const Wallet twice = Of(gm);
    EXPECT_NE(std::tie(before.gems, before.boxes, before.adrenaline, before.pills, before.unlocked),
              std::tie(once.gems, once.boxes, once.adrenaline, once.pills, once.unlocked));
    EXPECT_EQ(std::tie(once.gems, once.boxes, once.adrenaline, once.pills, once.unlocked),
              std::tie(twice.gems, twice.boxes, twice.adrenaline, twice.pills, twice.unlocked));
  }
}

// With every animal playable the animal reward has nothing to give: the box draws
// another kind instead, never an unlock of no animal; bad ids are refused.
TEST_F(LootBoxTest, AnimalRewardWithNothingLockedDrawsAnotherKind) {
  Launch game;
  GameManager& gm = *game.gm;
  for (int32_t id = 0; id < kAnimalCount; ++id) gm.UnlockCharacter(id, false);
  for (uint64_t seed = 1; seed < 40; ++seed) {
    gm.totalLootBox = 1;
    SeedGameRandom(seed);
    gm.PressOpenLootBox();
    EXPECT_EQ(gm.characterThatWasInLootBox, -1);
    EXPECT_NE(gm.rewardFromLootBoxIs, 3) << "seed " << seed;
    gm.PressCollectRewardFromLootBox();
  }
  for (int32_t bad : {-1, 24, 1000}) {
    gm.UnlockCharacter(bad, true);
    EXPECT_FALSE(gm.IsCharacterUnlocked(bad));
  }
  EXPECT_FALSE(Disk().HasKey("hasUnlocked"));
}

// With every lockable animal locked, each of the 19 can come out of a box.
TEST_F(LootBoxTest, EveryLockedAnimalCanBeDrawn) {
  Launch game;
  std::set<int32_t> drawn;
  SeedGameRandom(3);
  for (int i = 0; i < 2000; ++i) drawn.insert(game.gm->GetRandomCharacterFromLoot());
  EXPECT_EQ(drawn.size(), 19u);
  EXPECT_EQ(drawn.count(1) + drawn.count(5), 0u);
}

// The gem counter counts up from what it shows to the new total over two seconds of
// game time, reading the shown text by its digits alone.
TEST_F(LootBoxTest, GemCounterCountsUpFromWhatItShows) {
  Launch game;
  GameManager& gm = *game.gm;
  Text* counter = gm.Show_Gems->GetComponent<Text>();
  if (!counter) counter = gm.Show_Gems->AddComponent<Text>();
  counter->SetText("x1,000 gems");
  gm.totalGems = 1000;
  gm.AddGems(1000);
  game.engine.Advance(1.0);
  const int32_t half = GameManager::ParseGemsFromText(counter->text());
  EXPECT_GT(half, 1000);
  EXPECT_LT(half, 2000);
  game.engine.Advance(1.2);
  EXPECT_EQ(counter->text(), "2000");
  struct Case { const char* text; int32_t value; };
  for (const Case& c : {Case{"", 0}, Case{"abc", 0}, Case{"+1 2x3", 123}, Case{"99999999999", 0}}) {
    EXPECT_EQ(GameManager::ParseGemsFromText(c.text), c.value) << c.text;
  }
}

// The reel turns four times and ends with every cell where it began.
TEST_F(LootBoxTest, ReelEndsWhereItBegan) {
  Launch game;
  Object* reel = game.engine.CreateObject("Reel");
  for (int i = 0; i < 7; ++i) {
    Object* cell = game.engine.CreateObject("Cell", reel);
    cell->AddComponent<RectTransform>()->anchoredPosition = {100.0f * static_cast<float>(i), 0};
  }
  game.gm->StartRoutine(game.gm->AnimatedReel(reel, 5.0f));
  game.engine.Advance(2.0);
  bool moved = false;
  for (int i = 0; i < 7; ++i) moved |= reel->GetChild(i)->GetComponent<RectTransform>()->anchoredPosition.x != 100.0f * static_cast<float>(i);
  EXPECT_TRUE(moved);
  game.engine.Advance(3.5);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(reel->GetChild(i)->GetComponent<RectTransform>()->anchoredPosition.x, 100.0f * static_cast<float>(i));
  }
}

}  // namespace
}  // namespace horde
