// One zombie of any kind (character ids 100 to 111): its body, its chase of the
// nearest living player, its contact hits, the hits it takes with their status
// effects (knockback, freeze, confusion, poison), its death with the kill, the
// essence orb and the loot, and its return 5.2 s later. Pooled by the run director,
// which hands one out with SetupMainVars, SetNewCharacter and RelocateZombie and
// then switches it on; it is never destroyed during a run.
//
// The template layout is read by position (scenes/ZombieTemplates.h):
//   zombie  tag "enemy", layer "zombies", RigidBody, CircleCollider, ZombieObject
//     0 BodyRoot
//       0 MainBody      Animator + torso sprite
//         0 Head        head sprite; children 0 and 1 the eyes, 2 the spitter's mouth
//         1.. parts
//     1 Shadow
//     2 HealthBackground > 0 HealthBar   (brute only)
//     3 BossIcon                         (brute only)
//
// Every reference to a player, a weapon or a manager is a weak handle, tested
// before use: a hit from a weapon whose character is gone is still taken.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/Item.h"
#include "core/RunConstants.h"
#include "core/SoundTable.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "world/ZombieKinds.h"

namespace horde {

class Animator;
class Camera;
class CharacterObject;
class CircleCollider;
class Collider;
class GameManager;
class MapManager;
class RigidBody;
class SpriteRenderer;

class ZombieObject : public Component {
 public:
  // Tuning values (the defaults the scene may override on the fields below).
  static constexpr float kStartDelay = 0.11f;      // seconds after switch-on before the loops run
  static constexpr float kLeadRange = 250;         // the angry kinds lead beyond this distance
  static constexpr float kSpitNear = 250, kSpitFar = 700;
  static constexpr float kNoDirection = 1e-5f;
  static constexpr float kFacingThreshold = 0.1f, kFacingToleranceDeg = 0.1f;
  static constexpr float kMinSpeedTotal = -95;
  static constexpr float kSortScale = -5;
  static constexpr int32_t kShadowOffset = -4;
  static constexpr float kVisibilityMin = 2, kVisibilityMax = 4;
  static constexpr float kStrayDistance = 1500;
  static constexpr float kBruteShoveFactor = 40;
  static constexpr float kBruteShoveHold = 0.46f;
  static constexpr float kEyeMin = 0.35f, kEyeMax = 1;
  static constexpr int32_t kWoodArmourLevel = 10, kMetalArmourLevel = 20;
  static constexpr int kWoodTorso = 3, kMetalTorso = 4;
  // Hits.
  static constexpr float kCriticalRollMax = 200;
  static constexpr float kStatusRollMax = 100;
  static constexpr float kKnockbackHoldMin = 0.1f, kKnockbackHoldRange = 0.9f, kKnockbackFull = 100;
  static constexpr float kFreezeCriticalSeconds = 4;
  static constexpr float kGroundSlamConfusion = 3, kQuackConfusion = 5;
  static constexpr float kConfusedDistance = 20;
  static constexpr float kQuillBase = 3, kQuillPerLevel = 0.2f;
  static constexpr float kPoisonTick = 1, kBlastDamage = 11, kFlamerDamage = 70, kRifleDamage = 40;
  static constexpr float kPoisonInterval = 1;
  static constexpr float kFadeDelay = 0.2f, kReturnDelay = 5;
  static constexpr float kOrbDrop = 20, kBloodPoolDrop = 27, kBloodPoolZ = -30;
  static constexpr float kFrozenOverlayDrop = 50, kConfusedOverlayRise = 100;
  static constexpr int32_t kOverlayOrder = 3;
  static constexpr int kStatusOverlayRoom = 4;  // overlays hung under one zombie before its child list grows
  static constexpr int kDeathCodeFixed = 115;  // the death-effect code of a fixed-damage kill
  // Character and item ids with a rule of their own.
  static constexpr int32_t kDuck = 3, kGorilla = 11, kRhino = 14, kPorcupine = 15, kKangaroo = 22;
  static constexpr int32_t kQuack = 103, kAcornArtillery = 110, kCarrotExplosive = 111,
                           kGroundSlam = 116, kCaltrops = 118, kHornedCharge = 120,
                           kIceShards = 136, kCactus = 138;

  ZombieObject();

  void Created() override;
  void Enabled() override;
  void Started() override;
  void Disabled() override;
  void OnCollisionEnter(const Contact& c) override;
  void OnCollisionStay(const Contact& c) override;

  // --- hand-out (the run director, in this order, then it switches the object on) ---
  // References, body sprites, shadow and main body; then the target.
  void SetupMainVars();
  // The kind, a new stat block, the armour of this hand-out, health and mass.
  void SetNewCharacter(int charNumber);
  // Resets the zombie for a new life and places it off screen; from team level 30
  // on it switches the zombie off.
  void RelocateZombie();

  // --- body and movement ------------------------------------------------------------
  // The nearest living player character (earlier player number on a tie), or none.
  void SetPlayerTarget();
  // No movement steps for duration seconds; overlapping holds end with the last.
  void DisableMovementFor(float duration);
  float GetCharacterSpeedIncrease() const;
  void SetMovingAnimation();
  // One chase step (every updateRate seconds of game time).
  void UpdateMovement();
  void UpdateSortingOrderAndOthers();
  void SetSortingOrderAccordingToCharacter(int32_t sortingValue);
  bool IsZombieOutOfBounds() const;

  // --- hits taken -------------------------------------------------------------------------
  // A weapon hit through a damage relay: wasAttackBy is the attacker's stat block,
  // other the collider that was hit, thisCharObject the attacking character (null
  // when it is gone: nothing is credited and there is no knockback). Returns the
  // damage dealt (at least 1), 0 when the zombie was already dead.
  float GetHit(const CharacterStats& wasAttackBy, const Item& itemUsed, Collider* other,
               CharacterObject* thisCharObject);
  // The fixed-damage hits; each returns its damage, 0 on a dead zombie.
  float GetHitPorcupineQuillBody(Object* attackByBy);
  float GetHitSnakePoison();
  float GetHitByExplosionGeneric();
  float GetHitFlamethrower(CharacterObject* wasAttackBy);
  float GetHitAssaultRifle(CharacterObject* wasAttackBy);
  bool IsAlive() const { return myCharStats && myCharStats->Health > 0; }
  void ApplyKnockback(const CharacterStats& wasAttackBy, const Item& itemUsed, Collider* enemy,
                      CharacterObject* thisCharObject);
  static float GetTotalKnockback(const CharacterStats& wasAttackBy, const Item& itemUsed);
  void BlackEyedPunch();
  // One poison chain; each venom hit sets timePoisoned and starts another.
  void StartPoisonEffect();
  // Health 0 and no movement (the bomber's own blast, with the calls below).
  void SetDeathValues();
  // The return after death: death animation, fade, and 5.2 s later a new life.
  void StartRelocateDelayer();
  void SetEssenceAfterDead();
  void SetLootAfterDead(const CharacterStats& wasAttackBy);
  void SetLootAfterDead();
  void SetDeathEffects(int itemId);
  void UpdateHealth();
  void GetHitNumber(float value, bool critical);
  // The ice (50 below) and the confusion marks (100 above) for duration seconds:
  // taken from the effect pool, hung under the zombie and drawn 3 above its sorting value.
  void SetFrozenEffect(float duration);
  void SetConfusedEffect(float duration);
  // Parked and still: no movement until the next hand-out.
  void SetZombieHibernating();

  // --- ranged attacks and hazards (ZombieAttacks.cpp; rules in ZombieAttackKinds.h) ---
  // One gunshot at the chased point, spread by up to 150 (pistol) or 200 (rifle).
  void ShootFromPistol();
  void ShootFromRifle();
  // The brute's ring of ten knives with its sound.
  void ShotKnivesBoss();
  // The fat kinds' ring at their burst: 6 fat balls for the elite, else 3.
  void ShotFatZombieFatBallsOnDeath();
  // The bomber's blast where it stands; it dies one frame later, credited to nobody.
  // A dead bomber sets off nothing.
  void SetExplodeGrenade();
  static constexpr float kSpitOffset = 150;       // the glob lands up to this far from the aim
  static constexpr float kSpitWindUp = 0.3f;      // seconds from the spit's start to the glob
  static constexpr float kSpitMoveAgain = 0.3f;   // seconds after the glob before it walks
  static constexpr float kSpitCooldown = 5;       // seconds between two spits
  static constexpr float kSpitMouthRise = 30;     // the glob leaves this far above the body
  static constexpr float kFatBurstDelay = 0.15f, kFatRingDelay = 0.1f, kFatRemainsDelay = 0.25f;
  static constexpr float kFatPuddleDrop = 20;
  static constexpr int32_t kFatRingsFromMap = 2;  // maps below throw no fat balls
  static constexpr int32_t kHelpersMap4 = 4, kHelpersMap5 = 5;

  // --- fields, in the order the game keeps them ------------------------------------------
  Handle<Camera> mainCamera;
  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  std::unique_ptr<CharacterStats> myCharStats;
  Handle<RigidBody> myRigidBody;
  Handle<Object> myMainBody;
  std::vector<Handle<SpriteRenderer>> spriteRenderersOfCharacter;
  Handle<SpriteRenderer> spriteRendererOfShadow;
  Handle<Object> healthBackground, healthBar, iconZombieBossType;
  int32_t myCharacterID = -1;
  Handle<Animator> animator;
  Handle<Object> playerTarget;  // the chased character; none when nobody lives
  Vec3 myTargetPosition;
  float stopDistance = 1.5f;
  float updateRate = 0.01f;  // seconds of game time between movement steps
  Vec2 moveDirection;
  float speed = 400;  // units per second
  bool canMove = true;
  bool isFrozen = false;
  bool isConfused = false;
  Vec3 confusedTarget;
  int32_t timePoisoned = 0;
  std::vector<Handle<Object>> myEyes;
  float lastDamageTime = 0;  // game time of the last contact hit
  float damageToTrees = 12;
  Vec3 initialHealthBarScale;
  bool hasWoodProtection = false, hasMetalProtection = false;
  bool firstTime = true;
  float predictionTime = 1.5f, predictionMultiplier = 10;
  bool isReadyToSpitt = true;
  float angleRandomization = 10;  // degrees
  int32_t currentSortingValue = 0;
  int32_t animationToUseToMove = 1;  // 1 to 3
  float flashDuration = 0.1f;                // scene data
  Color hitEffectColor{1, 0.3f, 0.3f, 1};    // scene data
  float KnockbackMultiplier = 40;
  bool hasSpecialDesire = false;
  bool isHibernating = false;

 private:
  Object* Head() const;
  const ZombieKindRow* Row() const { return FindZombieKind(myCharacterID); }
  bool IsBrute() const { return myCharacterID == kZombieBrute; }
  int32_t TeamLevel() const;
  void SetZombieHealthAccordingToStats();
  void SetMass();
  void ChooseArmour();
  void ApplyTorso();
  void RandomZombies();
  void SetEyesSizes();
  void ResetValues();
  void ResetVisuals();
  void SetBodyColor(Color c);
  void SetRedEyes();
  void PlayState(const std::string& suffix);
  void OnContact(const Contact& c);
  bool ContactReady() const;
  void ApplyDamage(CharacterObject& character);
  void ApplyKnockbackFromBrute(ZombieObject& other);
  void FreezeBody();
  // The shared flow of the fixed-damage hits.
  float TakeFixedHit(float damage, CharacterObject* credited, bool tellDirector);
  void StatusAfterHit(const CharacterStats& wasAttackBy, const Item& itemUsed, float criticalChance);
  Object* PlaceEffect(int number, Vec3 position);
  Object* PlacePickup(int number, Vec3 position, int32_t loot);
  int32_t FirstBodyOrder() const;
  void DropHelpWeapon(bool rifle);
  bool RollHelpWindow();

  Routine StartMoving();
  Routine UpdateMovementRoutine();
  Routine CheckVisibilityRoutine();
  Routine StopMovementTemporarily(float duration);
  Routine FlashRed();
  Routine ApplyFreeze(float timeOfFreeze);
  Routine ApplyConfused(float timeEffect);
  Routine PoisonChain();
  Routine RelocateDelayer();
  Routine FadeOutRenderes();
  Routine AttackLoop(int32_t kind);
  Routine ShootAllKnives(int count);
  Routine ShootAllFatBalls(int count);
  Routine ShootRing(int shotType, int count);
  Routine SetSpitterSpitAt(Vec3 target);
  Routine SetSpitterCooldown(float seconds);
  Routine AllowMoveAfterSpit(float seconds);
  Routine FatZombieExplosion();
  Routine AfterGrenadeExplosion();
  void Gunshot(int shotType, float spread);
  void FireFromLoop(int32_t kind);
  Object* LaunchShot(int shotType);

  // Calls into modules around the zombie (ZombieLinks.cpp), each in one place.
  int32_t NumberOfPlayers() const;
  bool OffScreenPosition(Vec3& out) const;
  void TellDirectorOfKill();
  bool WillDropLoot();
  int32_t CurrentZombies() const;
  bool* HelpWeaponFlag(int window, bool rifle) const;
  // The sprite name, "" for an entry outside the list; table text, so a look is
  // set without building a string.
  const char* LookSprite(ZombieSpriteList list, int entry) const;
  void HitBarrier(Object& barrier);
  void HitTree(Object& tree);
  void HitAlly(Object& ally);
  void ShowHitNumber(float value, bool critical);
  Object* PlaceStatusOverlay(int number, float yOffset);
  void ActivateStatusOverlay(Object& overlay, float duration);
  void SetOrbEssence(Object& orb, int32_t amount);
  void SetPickupLoot(Object& pickup, int32_t loot);
  void StartAttackLoop();
  void StartSpit(Vec3 at);
  void ResetGrenade();
  void BurstFatZombie();
  void ShowDesireBalloon();
  void PlaySoundGroup(SoundGroup GameManager::*group);

  Handle<CircleCollider> myCollider_;
  int movementHolds_ = 0;  // running StopMovementTemporarily routines
  Handle<CharacterObject> targetCharacter_;  // the character component of playerTarget
  std::string torsoSprite_;  // the plain torso chosen once; armour shows instead of it
  std::string standState_, moveState_, freezeState_;  // named once per hand-out
  std::string dieState_, spitState_;                  // named at each death or spit, in place
  static constexpr int kEyes = 2;                     // the head's first children
  static constexpr size_t kStateNameRoom = 40;        // a kind's name and a state's suffix
  // The renderers the step's sorting writes, with their offsets; gathered for the
  // kind in sortPartsOf_ (kNoSortParts: to gather at the next sorting).
  struct SortParts {
    static constexpr size_t kMostParts = 16;  // the longest offset row has 11
    SpriteRenderer* shadow = nullptr;
    std::array<SpriteRenderer*, kMostParts> body{};
    size_t count = 0;
    SpriteRenderer* mouth = nullptr;  // the spitter's
    std::span<const int32_t> offsets;
  };
  static constexpr int32_t kNoSortParts = INT32_MIN;
  SortParts sortParts_;
  int32_t sortPartsOf_ = kNoSortParts;
  void GatherSortParts();
};

}  // namespace horde
