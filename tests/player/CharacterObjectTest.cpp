// The player character in the scene "gameplay": drawing order against other
// characters, movement and facing, the hit rules, regeneration, death and return,
// and the move notice's listeners. Characters are copied from the animal templates
// under joined player objects, the way a run sets them up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/render/Animator.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "player/CharacterObject.h"
#include "player/CharacterParts.h"
#include "run/PlayerUISetup.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/GameplayScene.h"
#include "tests/support/GameplayTest.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr int kSheep = 0, kWolf = 1, kEagle = 6, kTurtle = 9, kArmadillo = 19;
constexpr double kStep = 0.02;

class CharacterObjectTest : public GameplayTest {
 protected:
  // A joined player with the animal charId made under it at pos, as a run starts.
  CharacterObject* Spawn(int charId, Vec3 pos = {}) {
    Object* player = engine_.CreateObject("Player");
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map_->playerObjects.size());
    map_->playerObjects.emplace_back(player);
    Object* o = engine_.Instantiate(AnimalTemplate(charId), pos);
    auto* c = o->GetComponent<CharacterObject>();
    c->SetNewCharacter(charId);
    o->SetParent(player);
    ui->MyCharacter = o;
    return c;
  }
  // One physics step of steering, as the controls do it.
  void Steer(CharacterObject* c, Vec2 direction) {
    c->MoveChar(direction);
    engine_.Advance(kStep, kStep);
  }
  static int32_t Order(const CharacterObject* c, size_t sprite = 0) {
    return c->spriteRenderersOfCharacter[sprite]->sortingOrder;
  }
  static float Health(const CharacterObject* c) { return c->myCharStats->Health; }
};

// Every template must hold the child layout and at least the sprites its part
// offsets address, or the re-sort writes the wrong parts.
TEST_F(CharacterObjectTest, EveryAnimalTemplateKeepsTheLayoutItsCharacterReads) {
  for (const AnimalTemplateRow& row : AnimalTemplateRows()) {
    SCOPED_TRACE(row.name);
    CharacterObject* c = Spawn(row.id, {row.id * 300.0f, 0, 0});
    Object& o = c->object();
    EXPECT_TRUE(o.CompareTag("Player"));
    EXPECT_EQ(o.name, row.name);
    ASSERT_TRUE(c->myEssenceMagnet);
    EXPECT_TRUE(c->myEssenceMagnet->object().CompareTag("collector"));
    EXPECT_EQ(c->myHightlight.get(), o.GetChild(2));
    EXPECT_EQ(c->healthBar.get(), o.GetChild(3)->GetChild(0));
    EXPECT_EQ(c->myAnimalDeathEffect.get(), o.GetChild(4));
    EXPECT_EQ(c->spriteRendererOfShadow->object().name, "Shadow");
    EXPECT_EQ(c->spriteRenderersOfCharacter.size(), CharacterParts::PartOffsets(row.id).size());
    EXPECT_EQ(c->myCharStats->Name, row.name);
    engine_.Advance(kStep, kStep);
    ASSERT_TRUE(c->myEyes[0] && c->myEyes[1]);
    EXPECT_EQ(c->myEyes[1]->parent()->name, "Head");
    EXPECT_FALSE(c->healthBackground->activeSelf()) << "hidden at full health";
  }
}

// Sorting value -5 × y rounds half to even in float; the parts follow their offsets
// and the shadow sits 3 lower.
TEST_F(CharacterObjectTest, SortingValueRoundsHalfToEvenAndAppliesPartOffsets) {
  CharacterObject* sheep = Spawn(kSheep);
  const struct { float y; int32_t value; } cases[] = {{0.5f, -2}, {1.5f, -8}, {0.1f, 0}, {100, -500}};
  for (auto [y, value] : cases) {
    sheep->object().SetPosition({0, y, 0});
    sheep->UpdateSortingOrderAndOthers();
    EXPECT_EQ(Order(sheep, 0), value) << y;
    EXPECT_EQ(Order(sheep, 1), value + 1) << y;
    EXPECT_EQ(Order(sheep, 3), value + 2) << y;
    EXPECT_EQ(Order(sheep, 4), value - 2) << y;
    EXPECT_EQ(sheep->spriteRendererOfShadow->sortingOrder, value - 3) << y;
  }
}

// One character walking down past another must end up drawn in front of it, and
// the standing one is re-sorted by the walker's notice alone.
TEST_F(CharacterObjectTest, DrawOrderSwapsAsOneWalksBelowTheOther) {
  CharacterObject* stander = Spawn(kSheep, {0, 0, 0});
  CharacterObject* walker = Spawn(kWolf, {120, 60, 0});  // beside it, not through it
  Steer(walker, {0, 0});
  EXPECT_LT(Order(walker), Order(stander)) << "higher up is drawn behind";

  for (int i = 0; i < 50 && walker->object().position().y > -60; ++i) Steer(walker, {0, -1});
  ASSERT_LT(walker->object().position().y, -40.0f);
  Steer(walker, {0, 0});
  EXPECT_GT(Order(walker), Order(stander));
  EXPECT_GT(walker->spriteRendererOfShadow->sortingOrder, stander->spriteRendererOfShadow->sortingOrder);

  // The stander moved by something else: the walker's notice re-sorts it too.
  stander->object().SetPosition({0, -200, 0});
  Steer(walker, {0, 0});
  EXPECT_EQ(Order(stander), 1000);
  EXPECT_GT(Order(stander), Order(walker));
}

// Only the direction reaches the character: speed is 400 × (1 + speed total / 100)
// along it, with the floor at -80 and the adrenaline's +75.
TEST_F(CharacterObjectTest, MoveCharKeepsSpeedAlongTheDirection) {
  CharacterObject* wolf = Spawn(kWolf);  // speed total +6
  const Vec2 diagonal = Vec2{1, 1}.Normalized();
  wolf->MoveChar(diagonal);
  Vec2 v = wolf->myRigidBody->velocity();
  EXPECT_NEAR(v.Length(), 424.0f, 0.01f);
  EXPECT_NEAR(v.x, v.y, 1e-3f);

  wolf->MoveChar({0.05f, 0.05f});
  v = wolf->myRigidBody->velocity();
  EXPECT_NEAR(v.x, 424.0f / 20, 1e-3f);
  EXPECT_NEAR(v.y, 424.0f / 20, 1e-3f);
  EXPECT_FALSE(wolf->IsMoving());
  engine_.Advance(kStep, kStep);
  EXPECT_TRUE(wolf->animator->IsInState("wolf_stand"));

  wolf->MoveChar({0.05f, 0.5f});
  EXPECT_TRUE(wolf->IsMoving());
  engine_.Advance(kStep, kStep);
  EXPECT_TRUE(wolf->animator->IsInState("wolf_move"));

  wolf->myCharStats->MoveSpeed = -150;
  wolf->MoveChar({1, 0});
  EXPECT_NEAR(wolf->myRigidBody->velocity().x, 400 * 0.2f, 1e-3f);
  gm_->timeWithAdrenalineBoost = 5;
  wolf->MoveChar({1, 0});
  EXPECT_NEAR(wolf->myRigidBody->velocity().x, 400 * 0.95f, 1e-3f);
}

// Facing: x beyond ±0.1 turns the body root to 180° (right) or 0° (left); a
// mostly vertical direction leaves it as it was.
TEST_F(CharacterObjectTest, FacingFlipsTheBodyRoot) {
  CharacterObject* wolf = Spawn(kWolf);
  Object* bodyRoot = wolf->object().GetChild(0);
  const Quat right = Quat::Euler(0, 180, 0), left = Quat::Euler(0, 0, 0);
  wolf->MoveChar({1, 0});
  EXPECT_NEAR(Quat::Angle(bodyRoot->localRotation(), right), 0.0f, 0.01f);
  wolf->MoveChar({0.05f, 0.5f});
  EXPECT_NEAR(Quat::Angle(bodyRoot->localRotation(), right), 0.0f, 0.01f);
  wolf->MoveChar({-0.8f, 0.6f});
  EXPECT_NEAR(Quat::Angle(bodyRoot->localRotation(), left), 0.0f, 0.01f);
  EXPECT_NEAR(Quat::Angle(wolf->object().localRotation(), left), 0.0f, 0.01f) << "only the body root turns";
}

// The hit rules: defense scales the attack down to at least 0.08; the armadillo
// counts its defense twice except under adrenaline, which adds 80 instead; shots
// scale by the shooter's kind; puke ignores defense and has its own guards.
TEST_F(CharacterObjectTest, HitRulesFollowDefenseShooterAndPukeGuards) {
  const CharacterStats zombie(100, [](int lo, int) { return lo; });  // attack 1
  const CharacterStats brute(108, [](int lo, int) { return lo; });   // attack 15
  const CharacterStats bomber(111, [](int lo, int) { return lo; });  // attack 0
  struct Case {
    const char* what;
    int animal;
    float defense;
    bool adrenaline;
    const CharacterStats* attacker;
    bool shot;
    float damage;
  };
  const Case cases[] = {
      {"no defense", kWolf, 0, false, &brute, false, 15},
      {"defense 88", kWolf, 88, false, &brute, false, 0.08f},
      {"defense 44", kWolf, 44, false, &brute, false, 7.5f},
      {"armadillo doubles", kArmadillo, 30, false, &brute, false, 15 * (1 - 60 / 88.0f)},
      {"adrenaline adds 80", kArmadillo, 30, true, &brute, false, 0.08f},
      {"floor of 0.08", kWolf, 87, false, &zombie, false, 0.08f},
      {"brute shot × 1.1", kWolf, 0, false, &brute, true, 16.5f},
      {"bomber shot fixed", kWolf, 44, false, &bomber, true, 5.5f},
      {"shot ignores adrenaline", kWolf, 44, true, &brute, true, 8.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CharacterObject* c = Spawn(k.animal);
    c->myCharStats->Health = 100;
    c->myCharStats->Defense = k.defense;
    gm_->timeWithAdrenalineBoost = k.adrenaline ? 5.0f : 0.0f;
    if (k.shot)
      c->GetHitByProjectileFromZombie(*k.attacker, nullptr);
    else
      c->GetHit(*k.attacker, nullptr);
    EXPECT_NEAR(100 - Health(c), k.damage, 1e-4f);
    EXPECT_NEAR(c->GetTotalDmgTaken(), k.damage, 1e-4f);
  }
  gm_->timeWithAdrenalineBoost = 0;

  CharacterObject* eagle = Spawn(kEagle, {500, 0, 0});
  eagle->myCharStats->Health = 10;
  eagle->MoveChar({1, 0});
  eagle->GetHitByPuke();
  EXPECT_EQ(Health(eagle), 10.0f) << "a moving eagle never takes puke";
  eagle->MoveChar({0, 0});
  eagle->GetHitByPuke();
  EXPECT_EQ(Health(eagle), 7.0f);
  engine_.Advance(0.3);
  eagle->GetHitByPuke();
  EXPECT_EQ(Health(eagle), 7.0f) << "0.3 s later it is still protected";
  engine_.Advance(0.3);
  eagle->myCharStats->BonusItems.push_back(MakeItem(311));
  eagle->myCharStats->BonusItems.push_back(MakeItem(311));
  eagle->GetHitByPuke();
  EXPECT_NEAR(Health(eagle), 7.0f - 1.8f, 1e-5f);
}

// Regeneration ticks every 0.1 s of game time by total / 200, stops at the maximum
// and stands still at time scale 0.
TEST_F(CharacterObjectTest, RegenerationTicksEveryTenthOfASecond) {
  CharacterObject* turtle = Spawn(kTurtle);  // regeneration 12: 0.06 a tick, maximum 27
  turtle->myCharStats->Health = 10;
  constexpr double kFrame = 0.01;
  std::vector<double> ticks;
  float last = Health(turtle);
  for (int i = 0; i < 100; ++i) {
    engine_.Advance(kFrame, kFrame);
    if (Health(turtle) == last) continue;
    EXPECT_NEAR(Health(turtle) - last, 0.06f, 1e-5f);
    ticks.push_back(engine_.gameTime());
    last = Health(turtle);
  }
  ASSERT_GE(ticks.size(), 8u);
  for (size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i] - ticks[i - 1], 0.1 - 1e-6);
    EXPECT_LE(ticks[i] - ticks[i - 1], 0.1 + kFrame + 1e-6);
  }
  EXPECT_TRUE(turtle->healthBackground->activeSelf());
  EXPECT_NEAR(turtle->healthBar->localScale().x, Health(turtle) / 27, 1e-5f);

  engine_.SetTimeScale(0);
  const float frozen = Health(turtle);
  engine_.Advance(1.0);
  EXPECT_EQ(Health(turtle), frozen);
  engine_.SetTimeScale(1);

  turtle->myCharStats->Health = 26.99f;
  engine_.Advance(0.25);
  EXPECT_EQ(Health(turtle), 27.0f);
  EXPECT_FALSE(turtle->healthBackground->activeSelf());
}

// A character taking hits down to 0 runs its death once: collider off, death
// effects and picture, fade-out; later hits and heals do nothing. Brought back, it
// stands on the first living player with full health and fades in.
TEST_F(CharacterObjectTest, DiesOnceAtZeroHealthAndIsRevivedOnALivingPlayer) {
  CharacterObject* alive = Spawn(kSheep, {300, -100, 0});
  CharacterObject* wolf = Spawn(kWolf, {0, 0, 0});
  const CharacterStats fat(101, [](int lo, int) { return lo; });  // attack 7
  engine_.Advance(0.1);
  const int poolsBefore = ActiveEffects(EffectId::kBloodPool);

  wolf->GetHit(fat, nullptr);
  wolf->GetHit(fat, nullptr);
  EXPECT_FALSE(wolf->alreadyDead);
  EXPECT_NEAR(wolf->healthBar->localScale().x, 6.0f / 20, 1e-5f);
  wolf->GetHit(fat, nullptr);
  EXPECT_TRUE(wolf->alreadyDead);
  EXPECT_NEAR(Health(wolf), -1.0f, 1e-5f);
  EXPECT_FALSE(wolf->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(wolf->myAnimalDeathEffect->activeSelf());
  EXPECT_EQ(ActiveEffects(EffectId::kBloodPool), poolsBefore + 1);
  EXPECT_FALSE(wolf->healthBackground->activeSelf());

  wolf->GetHit(fat, nullptr);
  wolf->GetHitByProjectileFromZombie(fat, nullptr);
  wolf->GetHitByPuke();
  wolf->ApplyLifeSteamFromBiteWolf(50);
  wolf->AddEssence(10);
  EXPECT_NEAR(Health(wolf), -1.0f, 1e-5f) << "a dead character ignores hits and heals";
  EXPECT_NEAR(wolf->GetTotalDmgTaken(), 21.0f, 1e-5f);
  EXPECT_EQ(wolf->GetEssenceCollected(), 0.0f);
  EXPECT_EQ(ActiveEffects(EffectId::kBloodPool), poolsBefore + 1) << "the death ran once";

  engine_.Advance(1.0);
  EXPECT_EQ(wolf->spriteRenderersOfCharacter[0]->color.a, 0.0f);
  EXPECT_EQ(wolf->spriteRendererOfShadow->color.a, 0.0f);
  EXPECT_EQ(wolf->myAnimalDeathEffect->GetComponent<SpriteRenderer>()->color.a, 1.0f);

  wolf->RessurrectCharacter();
  EXPECT_FALSE(wolf->alreadyDead);
  EXPECT_TRUE(wolf->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(wolf->myAnimalDeathEffect->activeSelf());
  EXPECT_EQ(Health(wolf), 20.0f);
  EXPECT_EQ(wolf->object().position(), alive->object().position());
  EXPECT_EQ(Order(wolf), 500) << "re-sorted where it stands";
  engine_.Advance(1.0);
  EXPECT_EQ(wolf->spriteRenderersOfCharacter[0]->color, Color::White());
  EXPECT_EQ(wolf->spriteRendererOfShadow->color, (Color{0, 0, 0, 0.5f}));

  wolf->GetHit(fat, nullptr);
  EXPECT_NEAR(Health(wolf), 13.0f, 1e-5f) << "alive again, it takes hits";
}

// Fault guarded: a character killed at full run kept its velocity and slid across
// the map, and came back still sliding. Death stops the body; a return starts still.
TEST_F(CharacterObjectTest, DeathStopsTheBodyAndAReturnStartsStill) {
  CharacterObject* wolf = Spawn(kWolf, {0, 0, 0});
  for (int i = 0; i < 5; ++i) Steer(wolf, {1, 0});
  ASSERT_GT(wolf->myRigidBody->velocity().x, 400.0f);
  wolf->myCharStats->Health = 0.5f;
  wolf->GetHit(CharacterStats(101, [](int lo, int) { return lo; }), nullptr);
  ASSERT_TRUE(wolf->alreadyDead);
  const Vec3 died = wolf->object().position();
  engine_.Advance(2.0, kStep);
  EXPECT_EQ(wolf->object().position(), died);

  wolf->myRigidBody->SetVelocity({300, -200});  // shoved while it lay there
  wolf->RessurrectCharacter();
  const Vec3 back = wolf->object().position();
  engine_.Advance(1.0, kStep);
  EXPECT_EQ(wolf->myRigidBody->velocity(), Vec2{});
  EXPECT_EQ(wolf->object().position(), back);
}

// Fault guarded: a blink closed both eyes to the first eye's width and depth, so a
// pair of unlike eyes came out of every blink alike. Each eye keeps its own shape.
TEST_F(CharacterObjectTest, BlinkClosesEachEyeToItsOwnShape) {
  CharacterObject* sheep = Spawn(kSheep);
  Object* head = sheep->object().GetChild(0)->GetChild(0)->GetChild(0);
  const Vec3 resting[] = {{1.2f, 1, 0.9f}, {0.7f, 1.3f, 0.5f}};
  for (int i = 0; i < 2; ++i) head->GetChild(i)->SetLocalScale(resting[i]);
  engine_.Advance(kStep, kStep);  // resting scales taken before the first frame
  sheep->BlinkOnce();
  const double frame = 1.0 / 60.0;
  bool sawClosed = false;
  for (int f = 0; f < 40; ++f) {
    for (int i = 0; i < 2; ++i) {
      const Vec3 s = sheep->GetEyes()[static_cast<size_t>(i)]->localScale();
      EXPECT_NEAR(s.x, resting[i].x, 1e-6f) << "eye " << i << " frame " << f;
      EXPECT_NEAR(s.z, resting[i].z, 1e-6f) << "eye " << i << " frame " << f;
      if (i == 1 && s.y == CharacterObject::kBlinkClosedY) sawClosed = true;
    }
    engine_.Advance(frame, frame);
  }
  EXPECT_TRUE(sawClosed);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(sheep->GetEyes()[static_cast<size_t>(i)]->localScale(), resting[i]);
}

// With nobody alive a returning character stays where it died.
TEST_F(CharacterObjectTest, ReturnWithNobodyAliveStaysInPlace) {
  CharacterObject* wolf = Spawn(kWolf, {120, 40, 0});
  wolf->myCharStats->Health = 0.5f;
  wolf->GetHit(CharacterStats(101, [](int lo, int) { return lo; }), nullptr);
  ASSERT_TRUE(wolf->alreadyDead);
  wolf->RessurrectCharacter();
  EXPECT_EQ(wolf->object().position(), (Vec3{120, 40, 0}));
}

// A character switched off or destroyed leaves the move notice, so nobody re-sorts
// it and no notice reaches a stale listener.
TEST_F(CharacterObjectTest, MoveNoticeListenersLeaveWhenDisabled) {
  const int before = CharacterObject::CharacterMoved.listenerCount();
  CharacterObject* a = Spawn(kSheep, {0, 0, 0});
  CharacterObject* b = Spawn(kWolf, {0, 0, 0});
  EXPECT_EQ(CharacterObject::CharacterMoved.listenerCount(), before + 2);
  b->MoveChar({0, 0});
  ASSERT_EQ(Order(a), 0);

  a->object().SetActive(false);
  EXPECT_EQ(CharacterObject::CharacterMoved.listenerCount(), before + 1);
  a->object().SetPosition({0, 100, 0});
  b->MoveChar({0, 0});
  EXPECT_EQ(Order(a), 0) << "a switched-off character is not re-sorted";

  a->object().SetActive(true);
  b->MoveChar({0, 0});
  EXPECT_EQ(Order(a), -500);
  engine_.Destroy(b->object().parent());
  engine_.Advance(kStep, kStep);
  EXPECT_EQ(CharacterObject::CharacterMoved.listenerCount(), before + 1);
  a->MoveChar({0, 0});
}

}  // namespace
}  // namespace horde
