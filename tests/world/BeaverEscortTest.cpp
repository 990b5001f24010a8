// The business beaver's escort in the scene "gameplay": the beaver waiting on its
// tree, the accepted chat that hands out the following beaver and the shop tree, the
// following with its stop and start distances and speeds, the hits it takes, its
// death, its arrival at the shop and its reuse in a later run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "scenes/AnimalTemplates.h"
#include "tests/support/GameplayTest.h"
#include "weapons/WeaponManager.h"
#include "world/AllyCharacter.h"
#include "world/CharacterOnTree.h"
#include "world/TreeScript.h"
#include "world/TreeShop.h"

namespace horde {
namespace {

constexpr int kSheep = 0, kWolf = 1;
constexpr double kFrame = 1.0 / 60.0;

class BeaverEscortTest : public GameplayTest {
 protected:
  BeaverEscortTest() : GameplayTest({.seed = 3, .map = 1, .noHitValues = true}) {}

  CharacterObject* Join(int charId, Vec3 pos) {
    Object* player = engine_.CreateObject("Player");
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map_->playerObjects.size());
    map_->playerObjects.emplace_back(player);
    map_->playerInputTypes.emplace_back("Keyboard");
    Object* o = engine_.Instantiate(AnimalTemplate(charId), pos);
    auto* c = o->GetComponent<CharacterObject>();
    c->SetNewCharacter(charId);
    if (auto* loadout = o->GetComponent<WeaponManager>())
      while (!loadout->weapons.empty()) loadout->RemoveWeaponAt(0);
    c->myCharStats->MaxHealth = c->myCharStats->Health = 1e6f;
    o->SetParent(player);
    ui->MyCharacter = o;
    return c;
  }
  // The end of a run: players gone, pools cleared, as the return to the menu does it.
  void EndRun() {
    for (const Handle<Object>& p : map_->playerObjects)
      if (Object* o = p.get()) engine_.Destroy(o);
    map_->playerObjects.clear();
    map_->playerInputTypes.clear();
    map_->RemoveHideAllZombies();
    map_->DisableAllEffects();
    engine_.Advance(0.1);
  }
  AllyCharacter* HandOut(CharacterObject* follow, Vec3 at) {
    map_->GenerateBusinessOwnerBeaver(at.x, at.y, at.z, &follow->object());
    for (const Handle<Object>& h : map_->zombiePool)
      if (h && h->activeSelf())
        if (auto* a = h->GetComponent<AllyCharacter>()) return a;
    return nullptr;
  }
  // The player walks along +x at its own speed for seconds, each frame.
  void Walk(CharacterObject* c, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      c->MoveChar({1, 0});
      engine_.Advance(kFrame);
    }
  }
  void Stand(CharacterObject* c, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      c->MoveChar({});
      engine_.Advance(kFrame);
    }
  }
  // The shop pointers, which the scene leaves to the in-run panels.
  void MakeShopPointers() {
    for (Handle<Object>* field : {&gm_->ArrowPointer_Shop, &gm_->ArrowPointer_ShopIcon}) {
      Object* o = engine_.CreateObject("ShopPointer");
      o->SetActive(false);
      *field = o;
    }
  }
  static float Gap(const AllyCharacter* a, const CharacterObject* c) {
    return (c->object().position() - a->object().position()).xy().Length();
  }
};

// The waiting beaver sits on an active tree near the middle, which now holds it, and
// the shop pointers are on; accepting the chat takes it off and frees the tree, and
// the following beaver comes out at that tree.
TEST_F(BeaverEscortTest, AcceptedChatTakesTheBeaverOffItsTree) {
  MakeShopPointers();
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  map_->GenerateBusinessBeaver();
  ASSERT_EQ(ActiveEffects(EffectId::kWaitingBeaver), 1);
  Object* waiting = map_->effectManager->effectConfigs[EffectId::kWaitingBeaver].effectList[0].get();
  auto* onTree = waiting->GetComponent<CharacterOnTree>();
  Object* tree = onTree->treeUsing.get();
  ASSERT_NE(tree, nullptr);
  EXPECT_LE(std::fabs(tree->position().x), 2250);
  EXPECT_LE(std::fabs(tree->position().y), 2250);
  EXPECT_NEAR(waiting->position().y, tree->position().y + 15, 1e-3f);
  auto* script = tree->GetComponent<TreeScript>();
  EXPECT_TRUE(script->hasCharacterOnTree);
  EXPECT_EQ(script->typeOfCharEventOnTree, 0);
  EXPECT_EQ(script->charOnTree.get(), waiting);
  EXPECT_TRUE(gm_->ArrowPointer_Shop->activeSelf());

  player->currentCharTalking = waiting;  // what the bump does before the chat opens
  const Vec3 p = player->GetCharOnTreeLocation();
  EXPECT_EQ(p, tree->position());
  AllyCharacter* beaver = HandOut(player, p);
  map_->GenerateShopTree(p);
  player->RemoveCharOnTree();
  ASSERT_NE(beaver, nullptr);
  EXPECT_EQ(beaver->object().position(), p);
  EXPECT_EQ(beaver->playerTarget.get(), &player->object());
  EXPECT_FALSE(waiting->activeSelf());
  EXPECT_FALSE(script->hasCharacterOnTree);
  EXPECT_EQ(player->currentCharTalking.get(), nullptr);
  EXPECT_EQ(ActiveEffects(EffectId::kTreeShop), 1);
}

// The waiting beaver faces the nearest living character, the earlier player on a
// tie, keeps its turn with nobody alive, and in a later run faces that run's players.
TEST_F(BeaverEscortTest, WaitingBeaverFacesTheNearestLivingPlayer) {
  CharacterObject* first = Join(kSheep, {-300, 0, 0});
  CharacterObject* second = Join(kWolf, {300, 0, 0});
  map_->GenerateBusinessBeaver();
  Object* waiting = map_->effectManager->effectConfigs[EffectId::kWaitingBeaver].effectList[0].get();
  const Vec3 at = waiting->position();
  auto yaw = [&] { return std::lround(waiting->rotation().EulerAngles().y); };
  first->object().SetPosition({at.x - 300, at.y, 0});
  second->object().SetPosition({at.x + 300, at.y, 0});
  engine_.Advance(1.05);
  EXPECT_EQ(yaw(), 0) << "a tie goes to the player who joined first, on the left";
  second->object().SetPosition({at.x + 100, at.y, 0});
  engine_.Advance(1.0);
  EXPECT_EQ(yaw(), 180);
  first->myCharStats->Health = second->myCharStats->Health = 0;
  first->object().SetPosition({at.x - 50, at.y, 0});
  engine_.Advance(1.0);
  EXPECT_EQ(yaw(), 180) << "with nobody alive it keeps its turn";

  EndRun();
  CharacterObject* later = Join(kSheep, {0, 0, 0});
  map_->GenerateBusinessBeaver();
  Object* again = nullptr;
  for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kWaitingBeaver].effectList)
    if (h && h->activeSelf()) again = h.get();
  ASSERT_NE(again, nullptr);
  later->object().SetPosition({again->position().x + 200, again->position().y, 0});
  engine_.Advance(1.05);
  EXPECT_EQ(std::lround(again->rotation().EulerAngles().y), 180) << "it faces this run's player";
}

// The beaver stands while its standing player is within 140, catches up once the
// player is farther, and keeps 85 behind a walking one.
TEST_F(BeaverEscortTest, FollowsWithItsStopAndStartDistances) {
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  AllyCharacter* beaver = HandOut(player, {-100, 0, 0});
  ASSERT_NE(beaver, nullptr);
  Stand(player, 0.5);
  EXPECT_NEAR(Gap(beaver, player), 100, 1) << "it stands within 140";
  // Its own speed is its player's less 5 %: it keeps up only with a slower walker.
  beaver->speedBonus = 50;
  Walk(player, 2.0);
  EXPECT_NEAR(Gap(beaver, player), 85, 12) << "it keeps 85 behind a walker";
  player->object().SetPosition(player->object().position() + Vec3{300, 0, 0});
  Stand(player, 2.0);
  EXPECT_LE(Gap(beaver, player), 141);
  EXPECT_GE(Gap(beaver, player), 120) << "it stops once within 140 of a standing player";
}

// Its speed follows its player's speed total less 5, never below a fifth.
TEST_F(BeaverEscortTest, SpeedFollowsItsPlayersSpeedTotal) {
  struct Case { float speedTotal, expected; };
  const Case cases[] = {{10, 400 * 1.05f}, {5, 400}, {-90, 400 * 0.2f}};
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedTotal);
    player->myCharStats->MoveSpeed = c.speedTotal - player->myCharStats->GetCharacterTotalSpeed() + player->myCharStats->MoveSpeed;
    AllyCharacter* beaver = HandOut(player, {-1000, 0, 0});
    ASSERT_NE(beaver, nullptr);
    engine_.Advance(0.3);
    EXPECT_NEAR(beaver->myRigidBody->velocity().Length(), c.expected, 0.5f);
    beaver->object().SetActive(false);
  }
}

// A beaver whose player died follows the nearest living player instead.
TEST_F(BeaverEscortTest, FollowsALivingPlayerOnceItsPlayerDies) {
  CharacterObject* first = Join(kSheep, {0, 0, 0});
  CharacterObject* second = Join(kWolf, {0, 800, 0});
  AllyCharacter* beaver = HandOut(first, {-400, 0, 0});
  engine_.Advance(0.3);
  first->myCharStats->Health = 0;
  engine_.Advance(0.1);
  EXPECT_EQ(beaver->playerTarget.get(), &second->object());
  EXPECT_GT(beaver->myRigidBody->velocity().y, 0) << "it heads for the living player";
}

// A zombie's hit follows the player hit rule (at least 0.08) and shortens its bar;
// killed, it switches the shop pointers off, fades and leaves the shop ownerless.
TEST_F(BeaverEscortTest, TakesHitsAndDiesOnTheWay) {
  MakeShopPointers();
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  map_->GenerateShopTree({0, 0, 0});
  ASSERT_TRUE(gm_->ArrowPointer_Shop->activeSelf());
  AllyCharacter* beaver = HandOut(player, {-100, 0, 0});
  engine_.Advance(0.2);
  const float full = beaver->myCharStats->Health;
  const Vec3 barFull = beaver->initialHealthBarScale;
  CharacterStats zombie(100, [](int lo, int) { return lo; });
  zombie.zombieAttack = 5;
  beaver->myCharStats->Defense = 88 + 10;
  beaver->GetHit(zombie, nullptr);
  EXPECT_NEAR(full - beaver->myCharStats->Health, 0.08f, 1e-5f);
  beaver->myCharStats->Defense = 0;
  beaver->GetHit(zombie, nullptr);
  EXPECT_NEAR(beaver->healthBar->localScale().x,
              beaver->myCharStats->Health / beaver->myCharStats->GetCharacterMaxTotalHealth() * barFull.x, 1e-4f);
  zombie.zombieAttack = 1000;
  beaver->GetHit(zombie, nullptr);
  beaver->GetHit(zombie, nullptr);
  EXPECT_EQ(beaver->myCharStats->Health, 0) << "hits after its death keep it at 0";
  EXPECT_FALSE(beaver->healthBackground->activeSelf());
  EXPECT_FALSE(gm_->ArrowPointer_Shop->activeSelf());
  EXPECT_FALSE(beaver->myCollider->enabled());
  engine_.Advance(0.6);
  EXPECT_FALSE(beaver->object().activeSelf());
  for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kTreeShop].effectList) {
    if (h && h->activeSelf()) {
      EXPECT_FALSE(h->GetComponent<TreeShop>()->HasOwnerOnShop);
    }
  }
}

// Led to the shop, the beaver meets the entrance, heads into the tree and becomes
// the shop's owner, then fades and switches off.
TEST_F(BeaverEscortTest, ArrivesAtTheShopAndOwnsIt) {
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  map_->GenerateShopTree({-3000, -3000, 0});
  Object* shop = nullptr;
  for (const Handle<Object>& h : map_->effectManager->effectConfigs[EffectId::kTreeShop].effectList)
    if (h && h->activeSelf()) shop = h.get();
  ASSERT_NE(shop, nullptr);
  const Vec3 door = shop->position();
  // The player waits beside the tree; the beaver stops 140 short of it, at the door.
  player->object().SetPosition({door.x + 100, door.y + 40, 0});
  AllyCharacter* beaver = HandOut(player, {door.x, door.y + 600, 0});
  bool headedIn = false;
  for (int i = 0; i < 60 * 6 && beaver->object().activeSelf(); ++i) {
    player->MoveChar({});
    engine_.Advance(kFrame);
    headedIn = headedIn || beaver->playerTarget.get() == shop;
  }
  EXPECT_TRUE(headedIn) << "the entrance turned it to the shop";
  EXPECT_TRUE(shop->GetComponent<TreeShop>()->HasOwnerOnShop);
  EXPECT_FALSE(beaver->object().activeSelf());
}

// A beaver object handed out again in a later run blinks, shows its full health bar
// and keeps one renderer entry per renderer.
TEST_F(BeaverEscortTest, ReusedBeaverBlinksAndShowsItsBarAgain) {
  CharacterObject* player = Join(kSheep, {0, 0, 0});
  AllyCharacter* beaver = HandOut(player, {-100, 0, 0});
  engine_.Advance(0.2);
  CharacterStats killer(100, [](int lo, int) { return lo; });
  killer.zombieAttack = 1e6f;
  beaver->GetHit(killer, nullptr);
  engine_.Advance(1.0);
  ASSERT_FALSE(beaver->object().activeSelf());
  EndRun();

  CharacterObject* later = Join(kSheep, {0, 0, 0});
  AllyCharacter* again = HandOut(later, {-100, 0, 0});
  ASSERT_EQ(again, beaver) << "the pooled beaver is handed out again";
  engine_.Advance(kFrame);
  EXPECT_TRUE(again->healthBackground->activeSelf());
  EXPECT_TRUE(again->healthBar->activeSelf());
  EXPECT_EQ(again->healthBar->localScale(), again->initialHealthBarScale);
  EXPECT_EQ(again->spriteRenderersOfCharacter.size(), 9u);
  const float open = again->myEyes[0]->localScale().y;
  bool blinked = false;
  for (int i = 0; i < 60 * 9 && !blinked; ++i) {
    later->MoveChar({});
    engine_.Advance(kFrame);
    blinked = again->myEyes[0]->localScale().y < open - 0.1f;
  }
  EXPECT_TRUE(blinked);
}

}  // namespace
}  // namespace horde
