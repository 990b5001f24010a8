// One melee weapon object of a loadout, driven by its weapon id: an attack loop
// paced by the effective cooldown, contact attacks on the nearest living enemy in
// the object's trigger area (with a short hit guard), one attack cycle per id that
// places pooled effects and opens their damage zones, the perks of particular
// animals, and the damage relays through which melee weapons, their zones and the
// placed objects' darts and petals hurt a zombie. Game time throughout.
//
// Every reference to an enemy, the carrier or a manager is a weak handle: a zombie
// handed back to its pool or a carrier that is gone reads as none and is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/Item.h"
#include "core/SoundTable.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class AreaDamage;
class CharacterObject;
class Collider;
class GameManager;
class MapManager;
class ZombieObject;

class WeaponMelee : public Component {
 public:
  // Weapon ids with a rule of their own.
  static constexpr int32_t kHeadBump = 100, kBite = 101, kStomp = 104, kTailWhip = 107, kMudToss = 108,
                           kMaul = 112, kNeckSwing = 113, kGroundSlam = 116, kFurySwipe = 117,
                           kCaltrops = 118, kBarrier = 119, kHornedCharge = 120, kToxicCloud = 122,
                           kSentinelEffigy = 126, kPawPunch = 128, kKickback = 129, kPepperScent = 130,
                           kArcaneRunes = 134, kSunflower = 137, kCactus = 138;
  // Character ids with a perk or an animation of their own.
  static constexpr int32_t kSheep = 0, kWolf = 1, kElephant = 4, kBear = 7, kGiraffe = 8, kGorilla = 11,
                           kCat = 12, kRhino = 14;
  // Effect numbers of the pool.
  static constexpr int kEffectHeadBump = EffectId::kHeadBump, kEffectBite = EffectId::kBite,
                       kEffectStomp = EffectId::kStomp, kEffectMudCone = EffectId::kMudCone,
                       kEffectMaul = EffectId::kMaul, kEffectStompSplash = EffectId::kStompSplash,
                       kEffectNeckSwing = EffectId::kNeckSwing, kEffectGroundSlam = EffectId::kGroundSlam,
                       kEffectScratch = EffectId::kFurySwipeScratch, kEffectHornedCharge = EffectId::kHornedCharge,
                       kEffectToxicCone = EffectId::kToxicCloudCone, kEffectToxicCloud = EffectId::kToxicCloud,
                       kEffectPawPunch = EffectId::kPawPunch, kEffectKickback = EffectId::kKickback,
                       kEffectPepperScent = EffectId::kPepperScent;
  // Tuning values.
  static constexpr float kNoDirection = 1e-10f;        // squared length of "not moving"
  static constexpr float kHeadBumpVisualAhead = 30;    // the visual beyond the hitbox
  static constexpr float kHeadBumpHold = 0.1f;         // seconds the hitbox stays on
  static constexpr float kTailWhipHold = 0.2f;
  static constexpr float kTailWhipDrop = 10;           // below the character
  static constexpr float kTailWhipFromDeg = 80, kTailWhipToDeg = -80;
  static constexpr float kHornedChargeHold = 0.1f;
  static constexpr float kHornedOffsetBase = 90, kHornedOffsetPerLevel = 55;
  static constexpr float kHornedScalePerLevel = 1.5f;
  static constexpr float kPepperGrowth = 0.1f, kPepperHold = 0.15f;
  static constexpr float kPepperDrop = 30, kPepperDepth = 200;
  static constexpr float kPepperCloudBase = 12, kPepperCloudPerLevel = 12;
  static constexpr float kJitterDeg = 30;              // random turn of a placed visual
  static constexpr float kMaulScaleFrom = 0.7f, kMaulScaleTo = 1.5f;
  static constexpr float kNeckSwingScalePerLevel = 0.75f;
  static constexpr float kPawPunchScalePerLevel = 0.3f, kKickbackScalePerLevel = 0.7f;
  static constexpr float kTargetDrop = 15;             // a punch aims this far below the enemy
  static constexpr float kConeDrop = 15;               // a cone leaves this far below the thrower
  static constexpr float kCloudReach = 0.7f;           // of the way from the cone to the enemy
  static constexpr float kSlamDrop = 36, kSlamStride = 0.89f;
  static constexpr float kSlamWindow = 0.02f, kSlamGap = 0.01f;
  static constexpr float kStompSplashRollMax = 200;
  static constexpr float kQuickStrikeFrom = 20, kQuickStrikeRise = 50;  // percent
  static constexpr int32_t kQuickStrikeLastLevel = 30;
  static constexpr float kQuickWait = 0.01f;           // the perks' short wait
  static constexpr int32_t kMaulsForPerk = 5;
  static constexpr int32_t kBitesForPerk = 9;          // the bite after this many heals
  static constexpr float kWolfBiteHeal = 2;
  static constexpr float kEnterGuard = 0.1f;           // seconds an enter hit guards its zombie
  static constexpr float kAnimalPoseHold = 0.19f;
  static constexpr int32_t kCloudDurationExtra = 3;    // the cloud lasts WeaponLevel + this
  static constexpr float kSortScale = -5;              // the actors' drawing order per unit of y
  static constexpr int32_t kVisualAboveActors = 20;    // a hit visual covers what it hits

  // Zone codes this weapon opens.
  static constexpr int32_t kZoneStomp = 4, kZoneMaul = 5, kZoneStompSplash = 6, kZoneNeckSwing = 7,
                           kZoneMudToss = 8, kZoneGroundSlam = 11, kZoneHornedCharge = 13;

  WeaponMelee();
  void Created() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;
  void OnTriggerStay(const Contact& c) override;

  // Stores the item, its id, the carrier's stat block and the carrier, takes the
  // carrier's parent as the player object and starts the attack loop.
  void StartWeapon(const ItemRef& setWithWeaponItem, std::shared_ptr<CharacterStats> thisCharacterAttacking,
                   Object* thisCharacter, CharacterObject* thisCharacterObject);
  // True once StartWeapon ran.
  bool HasStarted() const { return thisWeapon != nullptr; }

  // --- damage relays: each takes the zombie's collider ----------------------------------
  void HitWithBite(Collider* enemy);
  void HitWithStomp(Collider* enemy);
  void HitWithStompSplash(Collider* enemy);
  void HitWithMudToss(Collider* enemy);
  void HitWithBearMaul(Collider* enemy);
  void HitWithNeckSwing(Collider* enemy);
  void HitWithGroundSlam(Collider* enemy);
  void HitWithCatScratch(Collider* enemy);
  void HitWithCaltrops(Collider* enemy);
  void HitHornedRampage(Collider* enemy);
  void HitWithToxicGas(Collider* enemy);
  void HitWithSentinelEffigy(Collider* enemy);
  void HitWithPawPunch(Collider* enemy);
  void HitWithQuickback(Collider* enemy);
  void HitWithArcaneRune(Collider* enemy);
  void HitWithSunflowerPetal(Collider* enemy);
  void HitWithCactus(Collider* enemy);

  // Tells the player's panel that the weapon is ready again (living carrier only).
  void SetForCooldownReadyOnChar();
  // A manual deploy by action button (the placed kinds): refused while the setting
  // autoDeployAllAbilities is on and while an earlier press's deploy waits out its
  // cooldown.
  void InitiateWeaponByPressAction();

  // --- the placed kinds' deploys (WeaponMeleeDeploys.cpp) ---------------------------------
  Routine SetCaltrops();
  Routine SetBarrier();
  Routine SetSentinelEffigy();
  Routine SetArcaneRunes();
  Routine SetSunflowerPlant();
  Routine SetCactus();
  // Lays one arcane rune there, armed.
  void SpawnArcaneRuneHere(Vec3 thisPos);
  // Whether the weapon id deploys placed things instead of striking.
  static bool IsDeployKind(int32_t weaponId);
  struct DeployRow;  // the placed kinds' table

  // --- fields, in the order the game keeps them ----------------------------------------
  Handle<GameManager> manager;      // found by the tag "manager" when created
  Handle<MapManager> mapManager;    // found by the tag "mapmanager" when created
  Handle<Collider> attackHitbox;    // the object's own trigger collider
  Handle<Object> playerObject;      // the carrier's parent, whose interface shows cooldowns
  bool isAttacking = false;
  ItemRef thisWeapon;
  int32_t weaponID = 0;
  std::shared_ptr<CharacterStats> characterAttacking;
  Handle<CharacterObject> characterObjectAttacking;
  float effectOffset = 70;          // units ahead of the body root the head bump strikes
  Handle<Collider> closestEnemy;    // the next contact attack's target; none at first
  int32_t hasToBePlaced = -1;       // the placeable weapon's action number, -1 for none
  float weaponCooldownValueForAction = 0;
  int32_t currentMaulGiven = 0, currentBitesGiven = 0;
  std::vector<Handle<Collider>> hitEnemies;  // the hit guard
  float removeHitValue = 0.1f;      // seconds a contact target stays guarded

 private:
  bool CarrierAlive() const;
  int32_t CarrierId() const;
  float Cooldown() const;
  float LevelFactor() const;
  Object* TakeEffect(int number) const;
  // The same, drawn just above the actors standing at the height of drawnAt.
  Object* TakeEffect(int number, Vec3 drawnAt) const;
  Object* BodyRoot() const;
  Object* AttackPose() const;
  Vec3 CarrierPosition() const;
  float AngleFromCarrier(Vec3 to) const;
  static float Jitter();
  static ZombieObject* ZombieOf(Collider* c);
  static bool IsAliveEnemy(Collider* c);
  bool InHitGuard(const Collider* c) const;
  void Guard(Collider* c, float seconds);
  // d = the zombie's hit with this weapon and carrier; 0 without a zombie or carrier.
  float HitZombie(Collider* enemy);
  void LifeSteal(float damageDealt);
  // The plain relay: hit, then life steal.
  void Relay(Collider* enemy);
  void StartContactCycle(Collider* target);
  void PlayHitVisual(Object& effect);

  Routine AutoAttack();
  Routine RemoveFromHitGuard(Handle<Collider> guarded, float seconds);
  // Looped cycles.
  Routine HeadBumpAttackCycle();
  Routine TailWhipAttackCycle();
  Routine AnimateTailWhip(Handle<Object> whip);
  Routine HornedRampageCycle();
  Routine PepperScentCycle();
  Routine DisablePepperScent(float seconds);
  // Contact cycles on the enemy at e.
  Routine BiteAttackCycle(Vec3 e);
  Routine StompAttackCycle(Vec3 e);
  Routine StompSplash(Vec3 e);
  Routine MudTossAttackCycle(Vec3 e);
  Routine MaulBearAttackCycle(Vec3 e);
  Routine NeckSwingAttackCycle(Vec3 e);
  Routine GroundSlamCycle(Vec3 e);
  Routine CatScratchAttackCycle(Vec3 e);
  Routine ToxicCloudAttackCycle(Vec3 e);
  Routine PawPunchCycle(Vec3 e);
  Routine KickbackCycle(Vec3 e);
  // The shared end of a contact cycle: show c (or the perk's wait), wait, clear.
  Routine EndContactCycle(float shown, float wait);
  // The animals' poses during attacks.
  Routine BearMaulAnimation();
  Routine WolfBiteAnimation();
  Routine RhinoAngryAttackAnimation();

  // Starts the deploy routine of weaponID; none for another id.
  RoutineHandle StartDeploy();
  Routine Deploy(const DeployRow& row);
  RoutineHandle pressDeploy_;  // the deploy of the last accepted press

  // Calls into the modules around the weapon (WeaponLinks.cpp), each in one place.
  void ShowCooldown(float seconds);
  void PlaySoundGroup(SoundGroup GameManager::*group);
};

}  // namespace horde
