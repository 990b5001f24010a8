// The animal one local player steers during a run, made from the animal's template
// (scenes/AnimalTemplates.h) under the player object. Owns the run's stat block and
// run statistics; moves the body each physics step, keeps the body parts in drawing
// order, takes the zombies' hits, heals, blinks, dies and is brought back; opens the
// special-tree panels it bumps into. Every other module acts on a player character
// through this component.
//
// The template is addressed by child position: child 0 the body root (turned 0° or
// 180° about the vertical axis to face left or right), its child 0 the animated body
// (animator and every body sprite; its child 0 the head, whose children 0 and 1 are
// the eyes), its child 1 the shadow; child 1 the essence magnet, child 2 the highlight,
// child 3 the health background with the filled bar as its child 0, child 4 the death
// picture.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/SoundTable.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class Animator;
class AudioSource;
class BoxCollider;
class CircleCollider;
class GameManager;
class MapManager;
class RigidBody;
class SpriteRenderer;
class TreeScript;
class WeaponManager;

class CharacterObject : public Component {
 public:
  // Tuning values.
  static constexpr float kBaseSpeed = 400;           // units per second at speed total 0
  static constexpr float kMinSpeedTotal = -80;        // keeps at least a fifth of the speed
  static constexpr float kAdrenalineSpeed = 75;       // added to the speed total
  static constexpr float kAdrenalineDefense = 80;     // added to the defense total (contact hits)
  static constexpr float kFacingThreshold = 0.1f;     // |x| of the direction that turns the body
  static constexpr float kMovingThreshold = 0.1f;     // |y| that counts as moving
  static constexpr float kFacingToleranceDeg = 0.1f;
  static constexpr float kSortScale = -5;             // sorting value per unit of y
  static constexpr float kRegenInterval = 0.1f;       // seconds of game time
  static constexpr float kRegenDivisor = 200;         // regeneration total 20 heals 1 per second
  static constexpr float kLifeStealDivisor = 2500;
  static constexpr float kPukeDamage = 3;
  static constexpr float kPukeProtection = 0.5f;      // seconds without puke hits after one
  static constexpr float kMagnetBase = 40, kMagnetPerPoint = 3.6f, kMagnetMax = 400;
  static constexpr float kPanelGap = 2;               // seconds between two special-tree openings
  static constexpr float kBlinkMin = 4, kBlinkMax = 8;  // seconds between blinks
  static constexpr float kBlinkClosedY = 0.1f;        // y scale of a closed eye
  static constexpr float kBlinkHold = 0.05f;          // seconds the eyes stay closed
  static constexpr float kDeathFadeDelay = 0.1f;
  static constexpr float kDeathPictureFade = 0.15f;
  static constexpr int32_t kDeathPictureOrder = -15;  // below the body's own sprite
  static constexpr int32_t kHitSplashOrder = 2;       // above the body's own sprite
  static constexpr float kBloodPoolDrop = 27, kBloodPoolZ = -30;

  // Character ids with a rule of their own.
  static constexpr int kEagle = 6, kTurtle = 9, kDeer = 18, kArmadillo = 19, kMeerkat = 20;
  // Scene tags of the special trees.
  static constexpr const char* kTagSlotMachine = "slotMachine";
  static constexpr const char* kTagBank = "bank";
  static constexpr const char* kTagTree = "tree";
  static constexpr const char* kTagTreeShop = "treeShop";
  // Trees: the lumber axe adds a third of the hit per axe; the deer heals instead, at
  // most once a second.
  static constexpr int kLumberAxeId = 310;
  static constexpr float kLumberAxeBonus = 0.33f;
  static constexpr float kDeerTreeGap = 1;
  static constexpr int kCharacterEventBeaver = 0;  // a tree's waiting business beaver

  // The move notice shared by every character (the no-argument event OnMove):
  // raised inside MoveChar, heard by every switched-on character in the order they
  // were switched on, each re-sorting itself. Listeners join in Enabled and leave
  // in Disabled; raising it allocates nothing.
  class OnMove {
   public:
    void Subscribe(CharacterObject* c);
    void Unsubscribe(CharacterObject* c);
    void Raise();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

   private:
    std::vector<Handle<CharacterObject>> listeners_;
  };
  static OnMove CharacterMoved;

  CharacterObject();

  void Created() override;
  void Enabled() override;
  void Started() override;
  void Disabled() override;
  void Destroyed() override;
  void OnCollisionEnter(const Contact& c) override;
  void OnCollisionStay(const Contact& c) override;

  // --- set-up and movement ------------------------------------------------------
  // Makes the character the animal charNumber: a new stat block, mass, starting
  // weapons, essence magnet. Right after the template is copied, before its first frame.
  void SetNewCharacter(int charNumber);
  // Body mass by animal; 20 while the adrenaline boost runs.
  void SetMass();
  // Each physics step with a unit vector or zero: velocity, facing, animation, then
  // CharacterMoved.
  void MoveChar(Vec2 direction);
  // Keeps the flag and plays Name + "_move" or "_stand".
  void SetMovingAnimation(bool isMovingChar);
  // Re-sorts from the current y: sorting value -5 × y rounded half to even.
  void UpdateSortingOrderAndOthers();
  // Body sprite k gets sortingValue + its part offset.
  void SetSortingOrderAccordingToCharacter(int sortingValue);
  // Magnet radius clamp(40 + 3.6 × max(EssenseMagnet total, 0), 40, 400).
  void SetEssenceMagnetSize();

  // --- hits -----------------------------------------------------------------------
  // A zombie's contact hit with its zombieAttack; objectAttacker is not used.
  void GetHit(const CharacterStats& characterAttackingMe, Object* objectAttacker);
  // A zombie shot; objectAttacker is the zombie that fired it (may be null).
  void GetHitByProjectileFromZombie(const CharacterStats& characterAttackingMe, Object* objectAttacker);
  // A puke puddle: 3 less 0.6 per pair of protective boots, no defense.
  void GetHitByPuke();

  // --- health ---------------------------------------------------------------------
  void ApplyLifeSteal(float damageDealt);
  void ApplyLifeSteamFromBiteWolf(float healthToRegen);
  // The deer at a tree: 1 + 0.1 × team level.
  void RestoreHealthDeerAbility();
  // Health to the maximum total; refreshes the player's panel only.
  void SetFullHP();
  // The world-space bar, hidden at full health and at 0 or below.
  void UpdateHealth();

  // --- death and return -------------------------------------------------------------
  void SetDeathStuff();
  void RessurrectCharacter();
  // Puts the character on the first living player in joining order (stays when
  // nobody lives), then re-sorts.
  void RelocateNearAlivePlayer();
  // Freezes the character for good: no controls, no velocity, magnet, weapons and
  // body collider off.
  void PauseCharacter();

  // --- essence, loot and run statistics ------------------------------------------------
  void AddEssence(float essenceAmount);
  void AddEssenceNotCountable(float essenceAmount);
  void AddLoot(int lootAmount);
  void AddToStatsEssenceAndItem(float essenceValue);
  void IncreaseKills() { ++zombiesKilled; }
  void IncreaseTotalDmgDone(float value) { totalDmgDone += value; }

  // --- weapons ----------------------------------------------------------------------------
  // Seconds a weapon waits between two attacks: 0.2 while pills run, else the item's
  // cooldown less the cooldown total in percent, at least 0.2.
  float GetTotalCooldown(const Item& weaponUsed) const;
  void AddWeapon(const ItemRef& item);
  // Deploys placeable weapon 0 to 3 while alive.
  void PressedActioA();
  void PressedActioB();
  void PressedActioX();
  void PressedActioY();

  // --- pickups, boosts and help weapons (CharacterPickups.cpp) -----------------------------
  // Durations in seconds of game time: the upgrade level plus these.
  static constexpr float kSuperMagnetBase = 6, kAdrenalineBase = 6, kPillsBase = 6, kFlamethrowerBase = 7;
  static constexpr int32_t kRifleRoundsBase = 100, kRifleRoundsPerLevel = 10;
  static constexpr float kSuperMagnetRise = 20;       // the visual above the character
  static constexpr float kPillsEyeGrowth = 0.5f;      // added to each eye's resting x and y scale
  static constexpr int32_t kOvereatingFactor = 3;     // essence per overeating level
  static constexpr float kApplePerUpgrade = 2;        // health per apple upgrade level
  // Picked up (LootScript); the instant ones act only on a living character.
  void RestoreHealthApple();
  void RestoreHealthMedkit();
  void PickUpFreeCoupon();
  void PickUpMagneticGrab();
  void PickAdrenaline();
  void PickUpPills();
  void PickFlameThrower();
  void PickAssaultRifle();
  // The boost buttons: one boost from the team's stock, refused with none in stock,
  // while that boost runs or when this character is dead.
  void UseAdrenaline();
  void UsePills();
  // The won run: every running effect of this character ends at its next frame.
  void DisableAllEffectsEnding();
  float GetTimeWithMagneticGrab() const { return timeWithMagneticGrab; }
  float GetTimeWithFlamethrower() const { return timeWithFlamethrower; }
  float GetAssaultRifleRounds() const { return static_cast<float>(roundWithAssaultRifle); }
  void TakeOutRoundAssaultRifle() { --roundWithAssaultRifle; }
  // Whether this character's routine drives the running team boost.
  bool DrivesAdrenaline() const { return drivesAdrenaline_; }
  bool DrivesPills() const { return drivesPills_; }

  // --- trees -----------------------------------------------------------------------------------
  // A bumped tree: the deer heals by it, every other animal chops it.
  void HitTree(TreeScript& tree);
  // The accepted shop-owner chat (CharacterObjectTree.cpp): the position of the tree
  // on which the character in currentCharTalking waits (zero without one), and taking
  // that character off its tree (its tree freed, it switched off, currentCharTalking cleared).
  Vec3 GetCharOnTreeLocation() const;
  void RemoveCharOnTree();
  // damageToTrees, raised by a third for each lumber axe carried.
  float GetTreeHitValue() const;

  // --- visual cues and level-up -------------------------------------------------------------
  void BlinkOnce();
  void HeadRhinoAnimation();
  void HeadSheepAnimation();
  // When play resumes after a level-up panel.
  void UpdateAfterUpgradePanel();

  // --- accessors ------------------------------------------------------------------------------
  CharacterStats* GetCharacterStats() const { return myCharStats.get(); }
  float GetEssenceCollected() const { return essenceCollected; }
  int GetLootCollected() const { return lootCollected; }
  bool IsMoving() const { return isMoving; }
  const std::array<Handle<Object>, 2>& GetEyes() const { return myEyes; }
  float GetEssenceCollectedInRun() const { return essenceCollectedInRun; }
  float GetEssenceSpentInRun() const { return essenceSpentInRun; }
  int GetZombiesKilled() const { return zombiesKilled; }
  float GetTotalDmgDone() const { return totalDmgDone; }
  float GetTotalDmgTaken() const { return totalDmgTaken; }
  int GetItemsCollected() const { return itemsCollected; }
  Object& GetCharacterTransform() const { return object(); }

  // --- fields, in the order the game keeps them --------------------------------------------------
  Handle<GameManager> manager;     // found by the tag "manager" when created
  Handle<MapManager> mapManager;   // found by the tag "mapmanager" when created
  // The run's stat block; its Health is the current health. Shared with the
  // player's interface, which reads the same block.
  std::shared_ptr<CharacterStats> myCharStats;
  float speed = kBaseSpeed;
  float essenceCollected = 0;  // all essence of the run, with or without experience
  int lootCollected = 0;
  Handle<RigidBody> myRigidBody;
  // Every sprite under the animated body, depth first, the body's own first: the
  // index of the part offsets.
  std::vector<Handle<SpriteRenderer>> spriteRenderersOfCharacter;
  Handle<SpriteRenderer> spriteRendererOfShadow;
  Handle<Object> myHightlight;
  Handle<Object> myAnimalDeathEffect;
  Handle<Object> healthBackground, healthBar;
  Handle<CircleCollider> myEssenceMagnet;
  int myCharacterID = -1;
  Handle<Animator> animator;
  bool isMoving = false;
  Vec2 directionMoving;  // last direction given to MoveChar
  std::array<Handle<Object>, 2> myEyes;
  float blinkDuration = 0.1f;  // seconds, one half of a blink
  float blinkInterval = 10;    // the last random wait between blinks
  std::array<Vec3, 2> originalScales;
  float damageToTrees = 3;
  float appleHP_Restore = 10;
  float medkitHP_Restore = 100;
  float essenceCollectedInRun = 0;  // with experience
  float essenceSpentInRun = 0;      // bought items and paid rerolls
  int zombiesKilled = 0;
  float totalDmgDone = 0;
  float totalDmgTaken = 0;
  int itemsCollected = 0;
  // Game time of the last opening of each panel, for the 2 s gaps.
  float lastTimeSlotMachineHit = 0, lastTimeCharacterOnTree = 0, lastTimeShop = 0, lastTimeBank = 0;
  Handle<Object> currentCharTalking;  // the waiting business beaver of the last chat
  float lastTreeHitTime = 0;
  float flashDuration = 0.1f;                // seconds of the red hit flash (scene data)
  Color hitEffectColor{1, 0.25f, 0.25f, 1};  // scene data
  bool alreadyDead = false;
  bool canBeHitByPuke = true;
  // Super magnet and help weapons; ended by a death.
  float timeWithMagneticGrab = 0;
  float superMagnetRadius = 1200;
  float timeWithFlamethrower = 0;
  int roundWithAssaultRifle = 0;
  Vec3 initialHealthBarScale = Vec3::One();
  // The loadout beside the character; none until the weapons are in.
  Handle<WeaponManager> weaponManager;

 private:
  Object* BodyRoot() const;
  Object* AnimatedBody() const;
  bool IsAlive() const { return myCharStats && myCharStats->Health > 0; }
  bool AdrenalineRuns() const;
  bool PillsRun() const;
  bool RunWon() const;
  float MaxHealth() const { return myCharStats->GetCharacterMaxTotalHealth(); }
  void Heal(float amount);
  int32_t BodySortingOrder() const;
  void SetBodyColor(Color c);
  void SetBodyAlpha(float bodyAlpha, float shadowAlpha);
  // Every eye between its resting scale (0) and closed (1).
  void SetEyeScales(float closed);
  Object* PlaceEffect(int number, Vec3 position);
  Object* PlaceEffect(int number, Vec3 position, int32_t sortOrder);
  void OpenPanelOnce(float& lastTime, void (GameManager::*open)(int32_t));

  Routine CheckForHealthRegen();
  Routine BlinkRoutine();
  Routine Blink();
  Routine FlashRed();
  Routine SetCharDeath();
  void SetDeathEffects();
  Routine FadeOutRenderes();
  Routine FadeInRenderes();
  Routine FadeIn(Handle<SpriteRenderer> sprite, float duration);
  Routine RemovePukeDmgProtector();
  // Pickups and boosts (CharacterPickups.cpp).
  Routine StartSuperMagneticGrab();
  Routine StartAdrenalineBoost();
  Routine StartPillsBoost();
  Routine SetUseFlameThrower();
  void EndAdrenalineBoost();
  void EndPillsBoost();
  // A character that goes away (death, end of run, exit) ends the boosts it drives:
  // nobody else lowers their timers.
  void EndDrivenBoosts();
  void SetEyesScale(float growth);
  Object* PlaceUnderMe(int number);
  void ReportAchievement(int pickupBand, const char* key);

  // Calls into the modules around the character (CharacterLinks.cpp), each in one place.
  void RefreshPlayerPanel();
  void RefreshTeamPanel();
  void SetReadyToPlay(bool ready);
  using SoundField = Handle<AudioSource> GameManager::*;
  void PlaySoundGroup(SoundGroup GameManager::*group);
  void PlaySingleSound(SoundField sound);
  void StopSoundIfPlaying(SoundField sound);
  void ResumeSound(SoundField sound);
  void AddTeamXP(float amount);
  void AddTeamLoot(int amount);
  void OpenLoseScreenWhenAllDead();
  void RefreshTeamHighlights();
  void LoadoutAdd(const ItemRef& item);
  void LoadoutAction(int placeable);
  void LoadoutUpdateRange();
  void MarkEssenceGrab(Object& effect);
  bool ShopOwnerChatOpen() const;
  void OpenShopOwnerChat();
  void SetEssenceMagnetOn(bool on);

  std::string moveState_, standState_;  // the animation states, named once per animal
  bool drivesAdrenaline_ = false, drivesPills_ = false;
  Handle<Object> adrenalineAura_;
  Handle<BoxCollider> bodyCollider_;
};

}  // namespace horde
