// Permanent upgrades and the unlock shop: every price at every level from the gem
// tables, refusals one gem short and at the top level, the value texts, and an unlock
// that can never be charged twice.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/UpgradePrices.h"
#include "platform/Engine.h"
#include "platform/Store.h"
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

class UpgradeShopTest : public ::testing::Test {
 protected:
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }
  TempProfileFolder profile_{"upgrades"};
};

// Each level must cost its table's price, be refused one gem short, and stop at the
// top level; gems and level must be on disk together after each purchase.
TEST_F(UpgradeShopTest, EveryLevelCostsItsTablePrice) {
  Launch game;
  GameManager& gm = *game.gm;
  for (int32_t k = 0; k < static_cast<int32_t>(Upgrades().size()); ++k) {
    const UpgradeRow& row = Upgrades()[static_cast<size_t>(k)];
    for (size_t level = 0; level < row.builtInPrices.size(); ++level) {
      const int32_t price = row.builtInPrices[level];
      ASSERT_EQ(gm.GetUpgradePrice(k), price) << row.key << " level " << level;
      gm.totalGems = price - 1;
      gm.PressUpgradeBoost(k);
      EXPECT_EQ(gm.*row.level, static_cast<int32_t>(level)) << row.key;
      EXPECT_EQ(gm.totalGems, price - 1);
      gm.totalGems = price;
      gm.PressUpgradeBoost(k);
      EXPECT_EQ(gm.*row.level, static_cast<int32_t>(level) + 1) << row.key;
      EXPECT_EQ(gm.totalGems, 0);
      const Store disk = Disk();
      EXPECT_EQ(disk.GetInt(row.key, -1), static_cast<int32_t>(level) + 1);
      EXPECT_EQ(disk.GetInt("totalGems", -1), 0);
    }
    gm.totalGems = 100000;
    gm.PressUpgradeBoost(k);  // at the top level
    EXPECT_EQ(gm.*row.level, static_cast<int32_t>(row.builtInPrices.size())) << row.key;
    EXPECT_EQ(gm.totalGems, 100000);
    EXPECT_EQ(gm.GetUpgradePrice(k), -1);
  }
}

// The library rows read each upgrade's value in its own form.
TEST_F(UpgradeShopTest, ValueTexts) {
  struct Case { int32_t index, level; const char* text; };
  const Case cases[] = {{0, 1, "1"}, {2, 2, "2s"}, {3, 4, "+4s"}, {4, 2, "+4 HP"}, {5, 2, "6"},
                        {10, 3, "+30"}, {11, 5, "+10%"}, {7, 0, "0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameManager::UpgradeValueText(c.index, c.level), c.text) << c.index;
  }
}

// An unlock pressed twice in one frame must charge once, and survive a restart.
TEST_F(UpgradeShopTest, UnlockChargesOnceAndIsKept) {
  {
    Launch game;
    GameManager& gm = *game.gm;
    gm.PressUnlockAbilityOrBonus();  // nothing selected: nothing happens
    gm.totalGems = 2000;
    gm.PressAbilitiesAndBonus();
    gm.PressAbilityToBuy(3);  // kickback, 750
    gm.PressUnlockAbilityOrBonus();
    gm.PressUnlockAbilityOrBonus();
    EXPECT_EQ(gm.totalGems, 1250);
    EXPECT_EQ(Disk().GetString("hasPurchasableAbilityToBuy"), "0;0;0;1;0");
    EXPECT_EQ(Disk().GetInt("totalGems"), 1250);
    gm.PressBonusToBuy(0);  // 250
    gm.totalGems = 249;
    gm.PressUnlockAbilityOrBonus();
    EXPECT_EQ(gm.hasPurchasableBonusToBuy[0], 0);
    EXPECT_EQ(gm.totalGems, 249);
  }
  Launch game;
  EXPECT_EQ(game.gm->hasPurchasableAbilityToBuy[3], 1);
  EXPECT_EQ(game.gm->totalGems, 1250);  // as last written
}

}  // namespace
}  // namespace horde
