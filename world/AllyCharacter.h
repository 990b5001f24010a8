// The following business beaver (character id 200): pooled with the zombies, handed
// out when a player accepts its chat, it follows that player (keeping 85 units behind
// a walking one, catching up once a standing one is more than 140 away), turns to the
// shop tree once it reaches the shop's entrance and walks in, which gives the shop
// its owner. Zombies can hurt and kill it on the way; it does not come back in that
// run. A beaver whose player died follows the nearest living player instead.
//
// Its template has a zombie's layout (scenes/BeaverTemplate.h):
//   beaver  tag "ally", RigidBody, CircleCollider, AllyCharacter
//     0 BodyRoot > 0 MainBody (Animator, body sprite) > 0 Head (0, 1 the eyes), parts
//     1 Shadow
//     2 HealthBackground > 0 HealthBar
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class Animator;
class CharacterObject;
class CircleCollider;
class GameManager;
class MapManager;
class RigidBody;
class SpriteRenderer;

class AllyCharacter : public Component {
 public:
  static constexpr int32_t kBusinessBeaver = 200;
  static constexpr float kStartDelay = 0.11f;          // seconds after switch-on before it walks
  static constexpr float kStopDistance = 85, kStartDistance = 140;  // behind a player character
  static constexpr float kMinSpeedBonus = -80;         // keeps a fifth of its speed
  static constexpr float kSpeedBonusOffset = 5;        // off the followed character's speed total
  static constexpr float kNoDirection = 1e-5f;
  static constexpr float kFacingThreshold = 0.1f, kFacingToleranceDeg = 0.1f;
  static constexpr float kSortScale = -5;
  static constexpr int32_t kShadowOffset = -4;
  static constexpr float kBlinkMin = 4, kBlinkMax = 8, kBlinkClosedY = 0.1f, kBlinkHold = 0.05f;
  static constexpr float kDeathFadeDelay = 0.1f;
  static constexpr float kBloodPoolDrop = 27, kBloodPoolZ = -30;

  void Enabled() override;
  void Started() override;
  void Disabled() override;
  void OnCollisionEnter(const Contact& c) override;

  // --- hand-out (MapManager::GenerateBusinessOwnerBeaver, in this order) ---------------
  // References and parts from the layout; follows character; its speed bonus.
  void SetupMainVars(Object* character);
  // The kind and a new stat block; mass 1.
  void SetNewCharacter(int32_t charNumber);
  // A new life: full health, collider on, opaque white with its half-dark shadow.
  void ResetCharacter();

  // A zombie's contact hit (the player hit rule).
  void GetHit(const CharacterStats& characterAttackingMe, Object* objectAttacker);
  // The damage number of a hit, by the display option.
  void GetHitNumber(float value, bool critical);
  // One movement step (every updateRate seconds).
  void UpdateMovement();
  // Its own health bar: off at 0, else filled by health over its maximum.
  void UpdateHealth();
  bool IsAlive() const { return myCharStats && myCharStats->Health > 0; }
  // Parked and still at the actors' park position until its next hand-out.
  void SetHibernating();

  // --- fields, in the order the game keeps them ------------------------------------------
  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  std::unique_ptr<CharacterStats> myCharStats;
  Handle<RigidBody> myRigidBody;
  Handle<CircleCollider> myCollider;
  Handle<Object> myMainBody;
  std::vector<Handle<SpriteRenderer>> spriteRenderersOfCharacter;
  Handle<SpriteRenderer> spriteRendererOfShadow;
  Handle<Object> healthBackground, healthBar;
  Vec3 initialHealthBarScale;  // the bar's full scale, recorded once
  int32_t myCharacterID = -1;
  Handle<Animator> animator;
  Handle<Object> playerTarget;  // the followed character, later the shop tree
  Vec3 myTargetPosition;
  float updateRate = 0.01f;  // seconds of game time between two steps
  Vec2 moveDirection;
  float speed = 400;       // units per second
  float speedBonus = 0;    // percent, from the followed character's speed total
  bool isMoving = false;   // whether the followed character walks
  bool canMove = true;
  std::array<Handle<Object>, 2> myEyes;
  std::array<Vec3, 2> originalScales;
  float blinkDuration = 0.1f;  // seconds, one half of a blink
  float blinkInterval = 10;    // the last drawn wait between blinks
  int32_t currentSortingValue = 0;
  bool alreadyDead = false;
  float flashDuration = 0.1f;                 // scene data
  Color hitEffectColor{1, 0.3f, 0.3f, 1};     // scene data
  bool isHibernating = false;

 private:
  const std::string& StateName(bool moving);
  void PlayState(bool moving);
  // The followed object's character, after a dead one gave way to a living player.
  CharacterObject* FollowedCharacter();
  void Go(Vec3 followed, float v);
  void Stop();
  void Face();
  void SetSortingOrder(int32_t s);
  void SetBodyColor(Color c);
  void SetDeathStuff();
  void EnterShop();
  void PlaceEffect(int number, Vec3 at, bool sorted, int32_t order);
  Routine StartMoving();
  Routine UpdateMovementRoutine();
  Routine BlinkRoutine();
  Routine Blink();
  Routine FlashRed();
  Routine DeathEffects();
  Routine FadeOutRenderes();

  std::string moveState_, standState_;
  bool started_ = false;
  bool inShop_ = false;
};

}  // namespace horde
