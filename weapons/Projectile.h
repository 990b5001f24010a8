// A pooled missile of a player's weapon. The launcher takes the object from the
// effect pool, places it, fills its kind and references, calls
// SetProjectileWeaponStats and then one launch; from then on the projectile flies
// on its own routines (game time, one step a frame) until it switches itself off,
// which hands it back to the pool. A touched zombie is hurt only through the
// damage relay of the weapon that fired it (or the rifle bullet's fixed hit).
//
// The firing weapon and character are weak handles: a projectile whose weapon was
// removed, or whose character is gone, skips its hit and goes back to the pool.
#pragma once

#include <cstdint>

#include "core/SoundTable.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class Collider;
class GameManager;
class MapManager;
class RigidBody;
class SpriteRenderer;
class WeaponMelee;
class WeaponRanged;

class Projectile : public Component {
 public:
  // Projectile kinds (projectileWeaponType).
  static constexpr int32_t kCarrot = 0, kSlingshot = 1, kLaser = 2, kFeather = 3, kAcornShell = 4, kShell = 5,
                           kQuill = 6, kFish = 7, kAntler = 8, kSpike = 9, kEffigyDart = 10, kBanana = 11,
                           kEgg = 12, kSpear = 13, kBoomerang = 14, kIceShard = 15, kSunflowerPetal = 16,
                           kRifleBullet = 200;
  // Tuning of the flights.
  static constexpr float kNoDistance = 0.00001f;    // a target nearer than this gives no direction
  static constexpr float kNoVelocity = 1e-10f;      // squared speed of a fish that stands
  static constexpr float kFeatherArc = 0.8f;        // arc height per unit of flight length
  static constexpr float kFeatherLookAhead = 0.01f; // seconds ahead the feather turns toward
  static constexpr float kFeatherHitsFrom = 0.9f;   // of the flight, before which it cannot hit
  static constexpr float kShellPlayerGrace = 0.15f; // seconds before a shell bounces off a player
  static constexpr float kShellTurnDeg = 25;        // random turn of a shell's bounce either way
  static constexpr int32_t kShellOrderBelow = 4;
  static constexpr float kFishDyingTime = 0.35f, kFishBurstTime = 0.05f;
  static constexpr float kFishTurnFromDeg = 100, kFishTurnToDeg = 170, kFishJitterDeg = 25;
  static constexpr float kBananaSlowFrom = 2, kBananaSlowTo = 3;  // percent lost per hit
  static constexpr float kBananaSlowest = 0.2f;     // of its launch speed and animation speed
  static constexpr float kAntlerAxisX = 250, kAntlerAxisY = 160, kAntlerDrop = 20;
  static constexpr float kAntlerDash = 0.3f, kAntlerFadeIn = 0.15f, kAntlerFadeOut = 0.2f;
  static constexpr float kSpikeRise = 0.1f, kSpikeShow = 0.15f, kSpikeHold = 0.5f, kSpikeGone = 0.11f;
  static constexpr int32_t kSpikeOrderBelow = 10;
  static constexpr float kRifleRange = 600;         // the assault rifle's reach

  Projectile();
  void Created() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;

  // --- launches (world positions; a 2D target ignores z) ---------------------------------
  // Speed from the kind and weaponLevel (the spear also its pierces); an unknown kind
  // keeps its speed.
  void SetProjectileWeaponStats();
  // Straight to target, at most maxRadius long.
  void Shoot(Vec2 target, float maxRadius);
  // Straight through target for maxTravelDistance; maxRadius does not shorten it.
  void ShootWithPierce(Vec2 target, float maxRadius);
  // The feather's arc to target, at most maxRadius long; it hits only at its end.
  void ShootFeather(Vec2 target, float maxRadius);
  // The shell's and the fish's physics flights toward target for projectileLife.
  void ShootIndefinitely(Vec2 target);
  void ShootIndefinitelyFish(Vec2 target);
  // The banana's free flight for projectileLife.
  void ShootBanana(Vec2 target);
  // Out to target along an arc and back to the firing character.
  void ShootBoomerang(Vec2 target);
  // The egg's arc to target, ending in a splash.
  void ThrowEggAt(Vec2 target);
  // The antler's dash toward a zombie, then its orbit round the firing character.
  void StartMagicAntlerMoving(Vec3 shootFirstAt);
  // The spike's eruption where the launcher placed it.
  void SpikeEruptionHere(Vec3 atTarget);

  // What a touched zombie gets: the kind's relay, sound and end.
  void ApplyProjectileEffect(Collider* enemy);
  // Collider off, hasHitSomething set, switched off (back to the pool).
  void GenericDisable();
  void DisableEgg();
  void RicocheteShell();
  void FishNewRandomMove();
  void BananaBoomerangEffect();
  void OnFishEnding();

  // --- fields, in the order the game keeps them -------------------------------------------
  Handle<MapManager> mapManager;                  // found by the tag "mapmanager" when created
  Handle<CharacterObject> characterObjectAttacking;  // set by the antler, spike, boomerang, fish, rifle
  int32_t projectileWeaponType = 0;
  float projectileSpeed = 450;                    // units per second
  int32_t weaponLevel = 1;
  float fadeDuration = 0.1f;                      // seconds
  float projectileLife = 0;                       // seconds, the timed kinds' life
  Vec2 startPosition, targetPosition;
  Vec2 direction;
  float maxTravelDistance = 1000;
  float travelTime = 0;                           // seconds of the current leg
  bool isMoving = false;
  Handle<SpriteRenderer> spriteRenderer;          // the object's own sprite
  Handle<WeaponMelee> thisWeapon;                 // the placed weapon of a dart or petal
  Handle<WeaponRanged> thisWeaponRanged;          // every other weapon kind
  bool hasHitSomething = false;
  Handle<GameManager> manager;                    // found by the tag "manager" when created
  float currentSpeed = 0, currentAnimSpeed = 1;   // the banana's
  Vec2 currentDirection;
  float elapsedTime = 0;                          // seconds, the shell's, fish's and banana's clock
  float boomerangArcHeight = 60;
  bool isFadingOut = false;
  float arcHeight = 100;                          // the egg's
  float colliderActivationPercent = 25;           // the last part of the egg's flight that hits
  int32_t spearNumberOfPierces = 1;

 private:
  // True when whoever owns the hit (the firing weapon, or the character of a rifle
  // bullet) still exists.
  bool HitOwnerExists() const;
  void SetCollider(bool on);
  Object* FirstChild() const;
  SpriteRenderer* FirstChildSprite() const;
  RigidBody* Body() const;
  void PlayHitSound();
  void PlayRandomOf(SoundGroup GameManager::*group);
  Object* TakeEffect(int number) const;
  static Vec2 DirectionTo(Vec2 from, Vec2 to);
  // No speed: the flight ends where it stands instead of dividing by zero.
  bool Stands() const { return !(projectileSpeed > 0); }
  void RotateTowardsTarget(Vec2 towards);
  void RotateTowardsTarget(Object& part);
  void ResetLaunch();
  float LegTime(float distance) const;

  Routine MoveProjectile();
  Routine MoveProjectilePierce();
  Routine MoveProjectileArc();
  Routine MoveProjectileIndefinitely();
  Routine MoveProjectileIndefinitelyFish();
  Routine StartFishEnding();
  Routine BananaMaxTime();
  Routine MoveProjectileBanana();
  Routine MoveBoomerang();
  Routine MoveEggArcProjectile();
  Routine MagicAntlerOrbit(Vec3 shootFirstAt);
  Routine SpikeEruptionAt(Vec3 atTarget);
  Routine FadeOutAndDisable(Handle<SpriteRenderer> sprite);
  Routine FadeIn(Handle<SpriteRenderer> sprite, float duration);
  Routine FadeOut(Handle<SpriteRenderer> sprite, float duration);
  Routine ScaleIn(Handle<SpriteRenderer> sprite, float x, float y, float duration);
  Routine ScaleOut(Handle<SpriteRenderer> sprite, float x, float y, float duration);

  Handle<Collider> collider_;
  bool fadeStarted_ = false;
};

}  // namespace horde
