#include "scenes/ZombieHazards.h"

#include <initializer_list>
#include <iterator>

#include "core/EffectId.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/TemplateParts.h"
#include "world/CharacterOnTree.h"
#include "world/GrenadeBomber.h"
#include "world/PukeScript.h"
#include "world/SpitScript.h"
#include "world/TreeShopEntrance.h"
#include "world/ZombieKinds.h"
#include "world/ZombieProjectile.h"

namespace horde {

namespace {

// The glob's flight: fast enough to be dodged only by moving, far enough to reach
// the spitter's farthest aim (700 plus the 150 spread).
constexpr float kSpitSpeed = 700, kSpitReach = 900;
constexpr int kDefaultLayer = 0;
constexpr float kShopEntranceReach = 230;

// Picture sizes of the entries, world units.
struct EntrySize { int number; Vec2 size; };
constexpr EntrySize kSizes[] = {
    {EffectId::kFatBallSplash, {90, 70}},   {EffectId::kPukePuddle, {130, 64}},
    {EffectId::kPukeSplash, {60, 44}},      {EffectId::kFatZombieRemains, {80, 40}},
    {EffectId::kSpit, {24, 18}},            {EffectId::kTargetMark, {44, 24}},
    {EffectId::kPistolBullet, {12, 6}},     {EffectId::kRifleBullet, {14, 6}},
    {EffectId::kBulletEnd, {14, 14}},       {EffectId::kBulletEndSpark, {10, 10}},
    {EffectId::kKnife, {30, 10}},           {EffectId::kFatBall, {28, 28}},
    {EffectId::kGrenadeBlast, {190, 190}},
};
constexpr int kShotEntries[] = {EffectId::kPistolBullet, EffectId::kRifleBullet, EffectId::kKnife,
                                EffectId::kFatBall, EffectId::kGrenadeBlast};

// The bomber's grenade, held up in front of it and drawn over the body.
constexpr Vec3 kGrenadeAt{-22, 18, 0};
constexpr Vec2 kGrenadeSize{18, 18};
constexpr const char* kOverlayLayer = "Foreground";
constexpr int kHeadSpitMouth = 2;

// Puts root on layer `name`, which meets only the layers named (set once per world).
void UseLayer(Object& root, const char* name, std::initializer_list<int> meets) {
  PhysicsWorld& physics = root.engine().physics();
  const int layer = physics.NameToLayer(name);
  if (layer < 0) return;
  for (int other = 0; other < PhysicsWorld::kMaxLayers; ++other) {
    bool wanted = false;
    for (int m : meets) wanted = wanted || m == other;
    if (physics.LayerCollision(layer, other) != wanted) physics.SetLayerCollision(layer, other, wanted);
  }
  root.SetLayer(layer);
}

}  // namespace

void AddZombieHazardParts(int effectNumber, Object& root) {
  for (const EntrySize& e : kSizes)
    if (e.number == effectNumber)
      if (auto* sprite = root.GetComponent<SpriteRenderer>()) sprite->SetSize(e.size);
  for (int shot : kShotEntries) {
    if (shot != effectNumber) continue;
    root.AddComponent<ZombieProjectile>();
    if (shot != EffectId::kGrenadeBlast) {
      // A flying shot looks up what it touches; its collider only gives its reach.
      if (auto* reach = root.GetComponent<Collider>()) reach->SetEnabled(false);
      continue;
    }
    // The blast meets the players, the placed objects and the zombies; a body of its
    // own lets it meet the static placed barriers too.
    auto* body = root.AddComponent<RigidBody>();
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    UseLayer(root, kGrenadeBlastLayer, {kDefaultLayer, root.engine().physics().NameToLayer("zombies")});
  }
  if (effectNumber == EffectId::kSpit) {
    auto* spit = root.AddComponent<SpitScript>();
    spit->projectileSpeed = kSpitSpeed;
    spit->maxRadius = kSpitReach;
    UseLayer(root, kHazardsLayer, {kDefaultLayer});
  }
  if (effectNumber == EffectId::kWaitingBeaver) root.AddComponent<CharacterOnTree>();
  if (effectNumber == EffectId::kTreeShop) {
    // The entrance reaches well past the tree's solid trunk: a beaver that stops 140
    // short of a player waiting beside the tree still stands in it.
    if (Object* entrance = root.GetChild(0)) {
      entrance->AddComponent<TreeShopEntrance>();
      if (auto* trigger = entrance->GetComponent<CircleCollider>()) trigger->SetRadius(kShopEntranceReach);
    }
  }
  if (effectNumber == EffectId::kPukePuddle) {
    root.AddComponent<PukeScript>();
    UseLayer(root, kHazardsLayer, {kDefaultLayer});
  }
}

void AddZombieAttackParts(int kind, Object& root) {
  const ZombieKindRow* row = FindZombieKind(kind);
  Object* bodyRoot = root.GetChild(0);
  if (!row || !bodyRoot) return;
  if (row->spits) {
    // The mouth opens only while the spitter spits.
    Object* main = bodyRoot->GetChild(0);
    Object* head = main ? main->GetChild(0) : nullptr;
    if (Object* mouth = head ? head->GetChild(kHeadSpitMouth) : nullptr) mouth->SetActive(false);
  }
  if (!row->throwsGrenades) return;
  Object* grenade = AddChild(*bodyRoot, "Grenade", kGrenadeAt);
  auto* bomber = root.AddComponent<GrenadeBomber>();
  bomber->myGrenade = AddSprite(*grenade, "zombie_grenade", kGrenadeSize, kOverlayLayer);
}

}  // namespace horde
