// The map's dressing and its trees: props made once and re-placed for each run, trees
// chopped by touch and by the brute, their fall, loot, fire and achievements, and the
// special trees at their levels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/GamesService.h"
#include "platform/services/Services.h"
#include "player/CharacterObject.h"
#include "scenes/GameplayScene.h"
#include "tests/support/JoinPlayers.h"
#include "tests/support/TempProfileFolder.h"
#include "world/LootScript.h"
#include "world/MapManager.h"
#include "world/TreeScript.h"
#include "world/TreeShop.h"

namespace horde {
namespace {

constexpr int32_t kSheep = 0;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kApple = EffectId::kApplePickup, kCoupon = EffectId::kFreeCouponPickup,
              kMagnet = EffectId::kMagnetPickup, kFire = EffectId::kBurningTreeFire,
              kSlotMachine = EffectId::kSlotMachineTree, kBank = EffectId::kBankTree, kShop = EffectId::kTreeShop,
              kButterfly = EffectId::kButterfly;

class TreesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedGameRandom(9);
    RegisterGameplayScene(engine_);
    engine_.LoadScene("gameplay");
    engine_.Advance(0.1);
    gm_ = engine_.FindWithTag("manager")->GetComponent<GameManager>();
    map_ = gm_->mapManager.get();
    ASSERT_NE(map_, nullptr);
    pool_ = map_->effectManager.get();
    gm_->currentMapChoose = 1;
  }
  void TearDown() override { GamesService::Set(std::make_unique<LocalGamesService>()); }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine_.Advance(kFrame);
  }
  TreeScript* Tree(size_t i) const { return map_->GroundTreeList[i]->GetComponent<TreeScript>(); }
  std::vector<Object*> ActiveOf(int effect) const {
    std::vector<Object*> out;
    for (const Handle<Object>& h : pool_->effectConfigs[static_cast<size_t>(effect)].effectList)
      if (h && h->activeSelf()) out.push_back(h.get());
    return out;
  }
  size_t ActivePickups() const { return ActiveOf(kApple).size() + ActiveOf(kCoupon).size() + ActiveOf(kMagnet).size(); }
  void ClearPickups() {
    for (int e : {kApple, kCoupon, kMagnet})
      for (Object* o : ActiveOf(e)) o->SetActive(false);
  }

  TempProfileFolder profile_{"trees"};
  Engine engine_;
  HeadlessBackend backend_{engine_};
  GameManager* gm_ = nullptr;
  MapManager* map_ = nullptr;
  EffectManager* pool_ = nullptr;
};

// The first frame dresses the map; a new run re-places those same props (no new
// object), stands every felled tree again at full health, forgets the beaver marks
// and frees the butterflies from the pool without making more.
TEST_F(TreesTest, ASecondRunReplacesTheSamePropsWithoutMakingNewOnes) {
  const struct {
    const std::vector<Handle<Object>>& list;
    size_t count;
    float edge;
  } kinds[] = {
      {map_->GroundVegationList, MapManager::kVegetationProps, 4220},
      {map_->GroundTreeList, MapManager::kTreeProps, 3400},
      {map_->TerrainDecorationList, MapManager::kDecorationProps, 3200},
      {map_->TerrainDecorationRuggedList, MapManager::kRuggedProps, 3200},
  };
  std::vector<std::vector<Object*>> before;
  std::vector<std::vector<Vec3>> placesBefore;
  for (const auto& k : kinds) {
    ASSERT_EQ(k.list.size(), k.count);
    before.emplace_back();
    placesBefore.emplace_back();
    for (const Handle<Object>& h : k.list) {
      before.back().push_back(h.get());
      placesBefore.back().push_back(h->position());
    }
  }
  const int holderChildren = map_->PropsHolder->childCount();
  EXPECT_EQ(holderChildren, 2400);

  // The last run: 40 trees felled, one carrying a waiting beaver.
  for (size_t i = 0; i < 40; ++i) map_->GroundTreeList[i]->SetActive(false);
  Object* beaver = engine_.CreateObject("WaitingBeaver");
  Tree(50)->SetCharacterOnTree(0);
  Tree(50)->charOnTree = beaver;
  Tree(51)->health = 4;
  Tree(51)->UpdateHealth();

  for (int run = 0; run < 2; ++run) {
    map_->DisableAllEffects();
    map_->RegenerateProps();
    engine_.Advance(kFrame);
    EXPECT_EQ(map_->PropsHolder->childCount(), holderChildren);
    EXPECT_EQ(pool_->effectConfigs[kButterfly].effectList.size(), static_cast<size_t>(MapManager::kButterflies));
    EXPECT_EQ(ActiveOf(kButterfly).size(), static_cast<size_t>(MapManager::kButterflies));
    for (size_t k = 0; k < std::size(kinds); ++k) {
      ASSERT_EQ(kinds[k].list.size(), kinds[k].count);
      int moved = 0;
      for (size_t i = 0; i < kinds[k].list.size(); ++i) {
        Object* o = kinds[k].list[i].get();
        EXPECT_EQ(o, before[k][i]);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_LE(std::fabs(o->position().x), kinds[k].edge);
        EXPECT_LE(std::fabs(o->position().y), kinds[k].edge);
        moved += o->position().x != placesBefore[k][i].x;
      }
      EXPECT_GT(moved, static_cast<int>(kinds[k].count) * 9 / 10);
    }
  }
  for (size_t i = 0; i < map_->GroundTreeList.size(); ++i) {
    TreeScript* t = Tree(i);
    EXPECT_FLOAT_EQ(t->health, t->maxHealth);
    EXPECT_FALSE(t->healthBackground->activeSelf());
    EXPECT_FALSE(t->hasCharacterOnTree);
    EXPECT_EQ(t->typeOfCharEventOnTree, -1);
    EXPECT_FALSE(t->charOnTree);
    EXPECT_EQ(t->Picture()->sortingOrder, TreeScript::SortingOrderAt(t->object().position().y));
  }
}

// Trees and special trees sort at 4 - 5 y, halves to the even neighbour.
TEST(TreeSorting, FourMinusFiveYRoundedHalfToEven) {
  const struct {
    float y;
    int32_t order;
  } cases[] = {{0.5f, 2}, {-0.5f, 6}, {100, -496}, {0, 4}, {-3400, 17004}};
  for (const auto& k : cases) EXPECT_EQ(TreeScript::SortingOrderAt(k.y), k.order) << k.y;
}

// Counted hits keep their gap; the third hit of 6 fells a tree of 15; a player's fall
// drops one pickup 25 below the tree (never a magnet below level 5), the brute's none;
// every fall counts.
TEST_F(TreesTest, AChoppedTreeFallsAndDropsItsPickup) {
  std::vector<CharacterObject*> c = JoinPlayers(engine_, *gm_, *map_, {kSheep});
  c[0]->object().SetPosition({5000, 5000, 0});  // off the map: it leans on no tree
  const struct {
    bool byPlayer;
    int32_t level;
  } cases[] = {{true, 1}, {true, 4}, {true, 5}, {true, 20}, {false, 1}, {false, 20}};
  size_t next = 0;
  for (const auto& k : cases) {
    map_->currentLevel = k.level;
    std::set<int> kinds;
    // Enough falls that the split shows, each tree hit the same way.
    for (int n = 0; n < 30; ++n, ++next) {
      TreeScript* tree = Tree(next);
      const int32_t trees = gm_->numberOfTreesTaken;
      auto hit = [&] {
        if (k.byPlayer) tree->GetHit(6, c[0]);
        else tree->GetHitByZombie(6, nullptr);
      };
      hit();
      Run(0.5);
      hit();  // too soon: no count
      EXPECT_FLOAT_EQ(tree->health, 9);
      Run(0.55);  // past both gaps, the player's 0.8 s and the brute's 1 s
      hit();
      EXPECT_FLOAT_EQ(tree->health, 3);
      EXPECT_TRUE(tree->healthBackground->activeSelf());
      Run(1.05);
      hit();
      EXPECT_EQ(gm_->numberOfTreesTaken, trees + 1);
      EXPECT_TRUE(tree->object().activeSelf());
      Run(0.5);
      EXPECT_FALSE(tree->object().activeSelf());
      const Vec3 at = tree->object().position();
      size_t dropped = 0;
      for (int e : {kApple, kCoupon, kMagnet})
        for (Object* p : ActiveOf(e)) {
          ++dropped;
          kinds.insert(e);
          EXPECT_NEAR(p->position().y, at.y + tree->YOffsetForLoot, 1e-3f);
          EXPECT_EQ(p->GetComponent<LootScript>()->lootAmmount, 1);
        }
      EXPECT_EQ(dropped, k.byPlayer ? 1u : 0u);
      ClearPickups();
    }
    if (!k.byPlayer) continue;
    EXPECT_TRUE(kinds.count(kApple)) << k.level;
    if (k.level < 5) {
      EXPECT_FALSE(kinds.count(kMagnet)) << k.level;
    }
  }
}

// A character leaning on a tree chops it by touch, step after step, at the tree's pace.
TEST_F(TreesTest, ACharacterLeaningOnATreeFellsIt) {
  std::vector<CharacterObject*> c = JoinPlayers(engine_, *gm_, *map_, {kSheep});
  TreeScript* tree = Tree(0);
  c[0]->object().SetPosition(tree->object().position() + Vec3{0, -20, 0});
  const int32_t trees = gm_->numberOfTreesTaken;
  // 15 health, 3 a counted hit, one every 0.8 s: the fifth hit at 3.2 s fells it.
  Run(3.0);
  EXPECT_TRUE(tree->object().activeSelf());
  EXPECT_LT(tree->health, tree->maxHealth);
  EXPECT_EQ(gm_->numberOfTreesTaken, trees);
  Run(0.35);
  EXPECT_EQ(gm_->numberOfTreesTaken, trees + 1) << "the fifth hit";
  c[0]->object().SetPosition(tree->object().position() + Vec3{0, -400, 0});  // steps back
  Run(0.6);
  EXPECT_FALSE(tree->object().activeSelf());
  EXPECT_EQ(ActivePickups(), 1u);
}

// What leaning on a tree does by who leans and what waits on it: the deer heals at
// most once a second and never chops; a tree with a waiting beaver is not chopped,
// its bump names the beaver for the chat.
TEST_F(TreesTest, LeaningOnATreeByAnimalAndWaitingCharacter) {
  constexpr int32_t kDeer = 18;
  const struct {
    int32_t animal;
    bool beaverWaits;
    bool chopped;
    int heals;  // at most, in 2.5 s
  } cases[] = {{kSheep, false, true, 0}, {kDeer, false, false, 3}, {kSheep, true, false, 0}};
  size_t next = 10;
  for (const auto& k : cases) {
    std::vector<CharacterObject*> c = JoinPlayers(engine_, *gm_, *map_, {k.animal});
    TreeScript* tree = Tree(next++);
    Object* beaver = engine_.CreateObject("WaitingBeaver");
    if (k.beaverWaits) {
      tree->SetCharacterOnTree(0);
      tree->charOnTree = beaver;
    }
    c[0]->myCharStats->Health = 1;
    c[0]->object().SetPosition(tree->object().position() + Vec3{0, -20, 0});
    Run(2.5);
    EXPECT_EQ(tree->health < tree->maxHealth, k.chopped) << k.animal;
    const float healed = c[0]->myCharStats->Health - 1;
    const float perHeal = 1 + 0.1f * static_cast<float>(map_->currentLevel);
    EXPECT_LE(healed, perHeal * static_cast<float>(k.heals) + 1e-3f) << k.animal;
    if (k.animal == kDeer) {
      EXPECT_GE(healed, perHeal * 2 - 1e-3f);
    }
    if (k.beaverWaits) {
      EXPECT_EQ(c[0]->currentCharTalking.get(), beaver);
    }
    gm_->ResetPlayers();
    engine_.Advance(kFrame);
  }
}

// The flame touches a tree on every step: it is lit once, burns to 1 health with its
// burned picture and falls at the next counted hit.
TEST_F(TreesTest, ABurningTreeIsLitOnceAndFallsAtTheNextHit) {
  std::vector<CharacterObject*> c = JoinPlayers(engine_, *gm_, *map_, {kSheep});
  c[0]->object().SetPosition({5000, 5000, 0});
  TreeScript* tree = Tree(3);
  for (int step = 0; step < 30; ++step) {
    tree->SetBurned();
    engine_.Advance(kFrame);
  }
  EXPECT_EQ(ActiveOf(kFire).size(), 1u);
  EXPECT_FLOAT_EQ(tree->health, 1);
  EXPECT_EQ(tree->Picture()->sprite, tree->BurnedTreeSprite);
  EXPECT_NEAR(tree->healthBar->localScale().x, TreeScript::kHealthBarWidth / 15, 1e-3f);
  tree->GetHit(3, c[0]);
  Run(0.5);
  EXPECT_FALSE(tree->object().activeSelf());
  map_->RegenerateProps();
  EXPECT_TRUE(tree->object().activeSelf());
  EXPECT_NE(tree->Picture()->sprite, tree->BurnedTreeSprite);
  EXPECT_FALSE(tree->IsBurning());
}

// Each tree band is reported once a launch, only to a signed-in player: play never
// starts a sign-in.
TEST_F(TreesTest, TreeAchievementsOncePerBandWithoutSigningIn) {
  auto owned = std::make_unique<LocalGamesService>();
  LocalGamesService* service = owned.get();
  GamesService::Set(std::move(owned));
  const ServiceSettings settings = LoadServiceSettings();
  map_->ReportTreeAchievements(1);
  engine_.Advance(0.1);
  EXPECT_FALSE(service->isSignedIn());
  EXPECT_EQ(service->Progress(settings.AchievementId("achievement_im_sorry")), 0);
  service->SignIn([](SignInStatus) {});
  engine_.Advance(0.1);
  const struct {
    int32_t trees;
    const char* key;
  } cases[] = {{1, "achievement_im_sorry"},
               {10, "achievement_just_a_few_more"},
               {100, "achievement_more_loot"},
               {500, "achievement_the_hell_with_trees"},
               {501, "achievement_the_hell_with_trees"}};
  log::Capture logs;
  for (const auto& k : cases) {
    map_->ReportTreeAchievements(k.trees);
    engine_.Advance(0.1);
    EXPECT_EQ(service->Progress(settings.AchievementId(k.key)), GamesService::kFullProgress) << k.trees;
  }
  int reports = 0;
  for (const LogEntry& e : logs.entries()) reports += e.text.find("report progress") != std::string::npos;
  EXPECT_EQ(reports, 4) << "one per band";
}

// The level events place the bank tree at level 2 and the slot machine at 8, within
// ±3000 and sorted like trees, with their pointers on; the tree shop goes at least
// 2000 from the beaver's tree within ±2800, or exactly 2000 away when no draw fits.
TEST_F(TreesTest, SpecialTreesArePlacedAtTheirLevels) {
  Object* bankArrow = engine_.CreateObject("ArrowPointer_Bank");
  Object* slotArrow = engine_.CreateObject("ArrowPointer_TreeSlotMachine");
  bankArrow->SetActive(false);
  slotArrow->SetActive(false);
  gm_->ArrowPointer_Bank = bankArrow;
  gm_->ArrowPointer_TreeSlotMachine = slotArrow;
  for (int32_t level = 2; level <= 9; ++level) {
    map_->currentLevel = level;
    map_->CheckForEvents();
    EXPECT_EQ(ActiveOf(kBank).size(), 1u) << level;
    EXPECT_EQ(ActiveOf(kSlotMachine).size(), level >= 8 ? 1u : 0u) << level;
  }
  EXPECT_TRUE(bankArrow->activeSelf());
  EXPECT_TRUE(slotArrow->activeSelf());
  for (int e : {kBank, kSlotMachine}) {
    Object* tree = ActiveOf(e)[0];
    EXPECT_LE(std::fabs(tree->position().x), 3000);
    EXPECT_LE(std::fabs(tree->position().y), 3000);
    EXPECT_EQ(tree->GetComponent<SpriteRenderer>()->sortingOrder, TreeScript::SortingOrderAt(tree->position().y));
  }

  const Vec3 beaverTree{1200, -800, 0};
  for (int i = 0; i < 50; ++i) {
    const Vec3 p = map_->GetRandomPosition(2800, beaverTree);
    EXPECT_GE(std::hypot(p.x - beaverTree.x, p.y - beaverTree.y), 2000 - 1e-3);
    EXPECT_LE(std::fabs(p.x), 2800);
    EXPECT_LE(std::fabs(p.y), 2800);
  }
  // No point of a ±500 square lies 2000 from its centre: 2000 away, then clamped.
  const Vec3 fallback = map_->GetRandomPosition(500, {0, 0, 7});
  EXPECT_LE(std::fabs(fallback.x), 500);
  EXPECT_LE(std::fabs(fallback.y), 500);
  EXPECT_FLOAT_EQ(fallback.z, 7);

  map_->GenerateShopTree(beaverTree);
  ASSERT_EQ(ActiveOf(kShop).size(), 1u);
  TreeShop* shop = ActiveOf(kShop)[0]->GetComponent<TreeShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->HasOwnerOnShop);
}

}  // namespace
}  // namespace horde
