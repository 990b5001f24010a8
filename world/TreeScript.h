// A choppable tree of the map dressing (both tree looks carry one). Player
// characters and the brute chop it by touch, each with its own gap between counted
// hits; it shows a health bar, can burn (1 health and the burned picture), falls with
// a sound, an effect and the lifetime count, and drops an apple, a free coupon or a
// magnet when a player felled it. A waiting character (the business beaver) turns a
// bump into a chat instead. Felled trees stand again at the next run's re-scatter.
//
// Layout (scene data): child 0 the picture (sprite and animator), child 1 the health
// background with the bar as its child 0.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class Animator;
class CharacterObject;
class GameManager;
class MapManager;
class SpriteRenderer;
class ZombieObject;

class TreeScript : public Component {
 public:
  static constexpr float kPlayerHitGap = 0.8f;  // seconds of game time between counted hits
  static constexpr float kZombieHitGap = 1.0f;
  static constexpr float kFallDelay = 0.45f;    // from the fall to the loot and the switch-off
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kBurnStep = 0.2f;      // seconds to the burned picture, then to 1 health
  static constexpr float kBurnedHealth = 1;
  static constexpr float kHealthBarWidth = 140;  // the bar's x scale at full health
  static constexpr float kChipsX = -20, kChipsY = -15;
  static constexpr float kFallEffectDrop = 20;
  static constexpr float kFireY = -30, kFireZ = 500;
  // Loot of a tree felled by a player, by a real x in 0 to 100.
  static constexpr float kAppleBelow = 80, kCouponBelow = 93;
  static constexpr int32_t kMagnetFromLevel = 5;
  static constexpr const char* kTag = "tree";

  // Drawing order of trees and special trees at height y: 4 - 5 y, halves to even.
  static int32_t SortingOrderAt(float y);

  void Created() override;

  // A player character's hit (through its contact).
  void GetHit(float value, CharacterObject* thisCharObject);
  // The brute's hit.
  void GetHitByZombie(float value, ZombieObject* thisCharObject);
  // Sets the tree on fire; a tree that burns or has burned already stays as it is.
  void SetBurned();
  void SetCharacterOnTree(int typeOfCharOnTree);
  void RemoveCharacterOnTree();
  // Forgets any waiting character without redrawing the tree (a new run).
  void ClearCharacterOnTree();
  void StopTreeAnimation();
  bool GetHasCharacterOnTree() const { return hasCharacterOnTree; }
  int GetTypeOfCharEventOnTree() const { return typeOfCharEventOnTree; }
  // Full health, no bar, animator on, the first picture, opaque white, standing.
  void ResetTree();
  void UpdateHealth();
  // The picture's renderer (child 0).
  SpriteRenderer* Picture() const;
  bool IsBurning() const { return burning_; }

  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  float health = 15, maxHealth = 15;
  Handle<Object> healthBackground, healthBar;
  Handle<Animator> animator;
  float lastDamageTime = -1e9f;  // game time of the last counted hit
  std::string originalSprite;
  std::string BurnedTreeSprite = "tree_burned";
  bool hasCharacterOnTree = false;
  int typeOfCharEventOnTree = -1;  // 0: the business beaver waiting to be rescued
  Handle<Object> charOnTree;
  float YOffsetForLoot = -25;

 private:
  void TakeHit(float value, float gap, bool lumberAxe, bool byPlayer);
  Routine HitRoutine();
  Routine GetDestroyed(bool byPlayer);
  Routine FadeOut();
  Routine Burn();
  void DropLoot();
  Object* PlaceEffect(int number, Vec3 position);

  Handle<SpriteRenderer> picture_;
  bool falling_ = false;
  bool burning_ = false;  // set on fire in this run (burning or burned)
};

}  // namespace horde
