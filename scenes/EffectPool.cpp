/*
 * Holds a table with one row per effect number and turns it into the entries that the effect
 * manager pools. BuildEffectPool copies a row's settings into the entry at its number and stores a
 * template that goes back to the same row when it builds an object. A build has a fixed order: the
 * shape's sprites and children, the root's collider, the behaviours, the hazard parts, the drawing
 * layer and the fade, because later steps look up what earlier ones made. A compile-time check
 * keeps the table complete and in order.
 */
#include "scenes/EffectPool.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "core/EffectFadeOut.h"
#include "core/EffectId.h"
#include "weapons/AreaDamage.h"
#include "weapons/ArtilleryScript.h"
#include "weapons/EffectParticlesEnd.h"
#include "weapons/FrozenEffect.h"
#include "weapons/MeleeEffect.h"
#include "weapons/MudEffect.h"
#include "weapons/Projectile.h"
#include "platform/render/Animator.h"
#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "run/HitNumbersScript.h"
#include "scenes/ZombieHazards.h"
#include "world/ZombieChatWindow.h"

namespace horde {

namespace {

// The parts an entry's object is made of, in the child order the game addresses.
enum class Shape : uint8_t {
  // BuildShape has a case for each value, and a child's index comes from the order of the Part
  // calls there: what is listed here as child 1 must be made second. Changing that order, or
  // leaving out a part that some effect does not use, moves the later children to other indices.
  kSprite,     // its own sprite
  kHitVisual,  // own sprite; children 0 (on), 1 and 2 (off) sprites the hit visual plays
  kHitPair,    // as kHitVisual with child 1 on: the bite scales both jaws
  kRing,       // own sprite; child 0 (off) the burst, child 1 the growing ring
  kPickup,     // child 0 the picture, child 1 its shadow
  kFlash,      // own sprite; child 0 the collection sparkle
  kCone,       // child 0 the particles of the thrown cone
  kParticles,  // its own particle system
  kSplash,     // child 0 (off) holds the splash particles
  kPlaced,     // own sprite; 0 shadow, 1 health background > bar, 2 turret (off),
               // 3 body with animator, 4 plant with animator
  kExplosive,  // own sprite; child 0 sprite, child 1 the countdown text
  kWave,       // own sprite; children 0 and 1 sprites, child 2 the growing zone
  kText,       // a world text label (the damage number)
  kFirstChild, // draws on child 0 (with an animator), the root carries the trigger
  kShell,      // own sprite, child 0 turned along the flight, a physics body
  kFish,       // child 0 sprite with animator, child 1 sprite, a physics body
  kTree,       // own sprite with animator
  kShopTree,   // as kTree, plus child 0 the entrance trigger
  kBeaver,     // own sprite; children 0 and 1 sprites
  kBalloon,    // own sprite; child 0 the desired food
  kButterfly,  // child 0 sprite with animator
};

// The collider on the root (the wave's and turret's are on their children).
enum class Body : uint8_t {
  // AddBody makes at most one collider from a value and sizes it by the row's reach. kTrigger and
  // kZone give the same circle, and kConeOn and kConeOff the same cone; each pair differs only in
  // whether the collider starts enabled.
  kNone,
  kTrigger,  // circle trigger, on
  kZone,     // circle trigger, off until a hit window opens it
  kCapsule,  // capsule trigger, on
  kConeOff,  // polygon trigger pointing along +x, off until the hit window
  kConeOn,   // polygon trigger pointing along +x, on
  kSolid,    // box that actors bump into
};

// The behaviour an entry's object carries (its parts are the shape's).
enum Kit : uint8_t {
  // Each value is one bit, so a row can combine them: the toxic cloud's kZoneKit | kParticlesKit
  // is 1 + 16 = 17, and AddKit adds both components. The row keeps the set in a uint8_t, which has
  // room for one more bit, 128.
  kNoKit = 0,
  kZoneKit = 1,       // AreaDamage on the root, which carries the collider
  kWaveZoneKit = 2,   // AreaDamage on child 2, the repulse wave's growing zone
  kMudKit = 4,        // MudEffect: the thrown cone
  kOverlayKit = 8,    // FrozenEffect: the status overlay
  kParticlesKit = 16, // EffectParticlesEnd: off once the root's particles end
  kProjectileKit = 32, // Projectile: a player's missile
  kArtilleryKit = 64,  // ArtilleryScript: the falling acorn shell
};

// A template that ends itself: shown for startIn, then faded over fade seconds.
struct Fade {
  // Zero is a valid start, a fade that begins at once, so only a negative value leaves the object
  // without an EffectFadeOut. The blood pool's {4.0f, 1.0f} means 4 s in full view and 1 s of
  // fading, 5 s in all.
  float startIn = -1.0f;  // negative: the effect is ended by whoever drives it
  float fade = 0.0f;
};

// The rows below set these fields by name, and C++ wants such initializers in declaration order,
// so moving a field here means moving it in the rows that use it. A field that a row leaves out
// takes the default given here, which is why a plain sprite effect needs only a number, a name and
// a sprite.
struct EffectRow {
  int number;
  const char* name;
  // For shapes with several parts this is also the stem of the children's sprite names: "fx_bite"
  // on a hit pair brings in "fx_bite_0", "fx_bite_1" and "fx_bite_2" as well, so a new row of such
  // a shape needs those sprites too. Parts that look alike everywhere, such as the pickup shadow,
  // have fixed names in BuildShape.
  const char* sprite;
  Shape shape = Shape::kSprite;
  Body body = Body::kNone;
  // What it measures depends on the body: the radius of a circle, the length of a cone along +x,
  // or half the width of a capsule or box, whose height is then equal to reach. A barrier with 60
  // is thus 120 wide and 60 high, while a venom puddle with 60 is a circle 120 across.
  float reach = 0.0f;  // world units: collider radius (or half size)
  Fade ends{};
  const char* tag = "Untagged";
  bool unparentOnDisable = false;  // hangs under an actor while in use
  bool stopRoutines = false;
  const char* routineComponent = "";
  uint8_t kit = kNoKit;
  // Zero is a real number here, the head bump's, so "none" has to be negative. It is independent
  // of kit: the stomp has kZoneKit and hit visual 4, and its root gets both an AreaDamage and a
  // MeleeEffect.
  int hitVisual = -1;      // MeleeEffect number, -1 for none
  float spriteSide = 0;    // own sprite's side in world units; 0: the sprite's size
  bool amongActors = false;  // drawn in the actors' layer (a hit visual covers what it hits)
};

constexpr Vec3 kDefaultPosition = kEffectPoolPosition;
// Seconds: a thrown cone's particles emit briefly and live a little longer; a cloud's
// last particles outlive its emission by this much.
constexpr float kConeParticles = 0.5f, kConeParticleLife = 0.4f, kCloudParticleLife = 0.5f;
// Must match the place of "Zone" among the wave's children in BuildShape, where it is made third,
// after the two ring sprites. AddKit finds the zone by this index alone; with another value
// AreaDamage would land on a ring that has no collider, or on nothing.
constexpr int kWaveZoneChild = 2;
constexpr const char* kActorsLayer = "Characters";
// Damage numbers sit over every actor, at a size read beside a zombie of about 60 units.
constexpr const char* kNumbersLayer = "Foreground";
constexpr float kNumberFontSize = 26, kCritNumberFontSize = 36;

// clang-format off
constexpr EffectRow kRows[] = {
  {.number = EffectId::kHeadBump, .name = "head bump", .sprite = "fx_head_bump", .shape = Shape::kHitVisual, .hitVisual = 0, .amongActors = true},
  {.number = EffectId::kBite, .name = "bite", .sprite = "fx_bite", .shape = Shape::kHitPair, .hitVisual = 1, .amongActors = true},
  {.number = EffectId::kDeathBloodSplash, .name = "death blood splash", .sprite = "fx_blood_splash", .ends = {0.3f, 0.5f}},
  {.number = EffectId::kHitBloodSplash, .name = "hit blood splash", .sprite = "fx_blood_hit", .ends = {0.2f, 0.4f}},
  {.number = EffectId::kBloodPool, .name = "blood pool", .sprite = "fx_blood_pool", .ends = {4.0f, 1.0f}},
  {.number = EffectId::kFrozenOverlay, .name = "frozen overlay", .sprite = "fx_frozen", .unparentOnDisable = true, .kit = kOverlayKit},
  {.number = EffectId::kDamageNumber, .name = "damage number", .sprite = "", .shape = Shape::kText},
  {.number = EffectId::kCarrot, .name = "carrot", .sprite = "fx_carrot", .body = Body::kTrigger, .reach = 20, .kit = kProjectileKit},
  {.number = EffectId::kFatBallSplash, .name = "fat-ball splash", .sprite = "fx_fat_splash", .ends = {0.2f, 0.4f}},
  {.number = EffectId::kPukePuddle, .name = "puke puddle", .sprite = "fx_puke_puddle", .body = Body::kCapsule, .reach = 60, .ends = {6.0f, 1.0f}},
  {.number = EffectId::kPukeSplash, .name = "puke splash", .sprite = "fx_puke_splash", .ends = {0.2f, 0.3f}},
  {.number = EffectId::kQuackRing, .name = "quack ring", .sprite = "fx_quack", .shape = Shape::kRing, .unparentOnDisable = true, .hitVisual = 2},
  {.number = EffectId::kEssenceOrb, .name = "essence orb", .sprite = "fx_essence_orb", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kEssenceGrabFlash, .name = "essence grab flash", .sprite = "fx_essence_flash", .shape = Shape::kFlash},
  {.number = EffectId::kStomp, .name = "stomp", .sprite = "fx_stomp", .shape = Shape::kHitVisual, .body = Body::kZone, .reach = 70, .kit = kZoneKit, .hitVisual = 4, .amongActors = true},
  {.number = EffectId::kCoinsPickup, .name = "coins pickup", .sprite = "fx_coins", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kCoinsGrabFlash, .name = "coins grab flash", .sprite = "fx_coins_flash"},
  {.number = EffectId::kFatZombieRemains, .name = "fat-zombie remains", .sprite = "fx_fat_remains", .ends = {5.0f, 1.0f}},
  {.number = EffectId::kSpit, .name = "spit", .sprite = "fx_spit", .body = Body::kZone, .reach = 15},
  {.number = EffectId::kTargetMark, .name = "target mark", .sprite = "fx_target_mark", .ends = {1.0f, 0.3f}},
  {.number = EffectId::kSlingshotStone, .name = "slingshot stone", .sprite = "fx_stone", .body = Body::kTrigger, .reach = 15, .kit = kProjectileKit},
  {.number = EffectId::kLaserShot, .name = "laser shot", .sprite = "fx_laser", .body = Body::kTrigger, .reach = 15, .kit = kProjectileKit},
  {.number = EffectId::kMudCone, .name = "mud cone", .sprite = "fx_mud", .shape = Shape::kCone, .body = Body::kConeOff, .reach = 150, .kit = kMudKit},
  {.number = EffectId::kFeather, .name = "feather", .sprite = "fx_feather", .body = Body::kTrigger, .reach = 15, .kit = kProjectileKit},
  {.number = EffectId::kMaul, .name = "maul", .sprite = "fx_maul", .body = Body::kZone, .reach = 70, .kit = kZoneKit, .hitVisual = 5, .amongActors = true},
  {.number = EffectId::kConfusionOverlay, .name = "confusion overlay", .sprite = "fx_confused", .unparentOnDisable = true, .kit = kOverlayKit},
  {.number = EffectId::kStompSplash, .name = "stomp splash", .sprite = "fx_stomp_splash", .shape = Shape::kSplash, .body = Body::kZone, .reach = 100, .kit = kZoneKit},
  {.number = EffectId::kAcornShellBlast, .name = "acorn-shell blast", .sprite = "fx_acorn_blast", .body = Body::kZone, .reach = 80, .ends = {0.1f, 0.3f}, .kit = kZoneKit},
  {.number = EffectId::kFallingAcornShell, .name = "falling acorn shell", .sprite = "fx_acorn_shell", .kit = kArtilleryKit},
  {.number = EffectId::kBlastDeath, .name = "blast death", .sprite = "fx_blast_death", .ends = {0.2f, 0.4f}},
  {.number = EffectId::kAcornShellShadow, .name = "acorn-shell shadow", .sprite = "fx_acorn_shadow"},
  {.number = EffectId::kNeckSwing, .name = "neck swing", .sprite = "fx_neck_swing", .body = Body::kZone, .reach = 70, .kit = kZoneKit, .hitVisual = 7, .amongActors = true},
  {.number = EffectId::kShell, .name = "shell", .sprite = "fx_shell", .shape = Shape::kShell, .body = Body::kTrigger, .reach = 25, .kit = kProjectileKit, .amongActors = true},
  {.number = EffectId::kVenomPuddle, .name = "venom puddle", .sprite = "fx_venom", .body = Body::kZone, .reach = 60, .ends = {0.5f, 0.5f}, .kit = kZoneKit},
  {.number = EffectId::kCarrotExplosive, .name = "carrot explosive", .sprite = "fx_carrot_explosive", .shape = Shape::kExplosive},
  {.number = EffectId::kCarrotExplosiveBlast, .name = "carrot-explosive blast", .sprite = "fx_carrot_blast", .body = Body::kZone, .reach = 90, .ends = {0.1f, 0.3f}, .kit = kZoneKit},
  {.number = EffectId::kGroundSlam, .name = "ground slam", .sprite = "fx_ground_slam", .shape = Shape::kHitVisual, .body = Body::kZone, .reach = 50, .ends = {0.1f, 0.3f}, .kit = kZoneKit, .amongActors = true},
  {.number = EffectId::kFurySwipeScratch, .name = "fury-swipe scratch", .sprite = "fx_scratch", .hitVisual = 117, .amongActors = true},
  {.number = EffectId::kCaltrops, .name = "caltrops", .sprite = "fx_caltrops", .shape = Shape::kPlaced, .body = Body::kTrigger, .reach = 45, .kit = kZoneKit},
  {.number = EffectId::kPlacingPuff, .name = "placing puff", .sprite = "fx_place_puff", .ends = {0.1f, 0.3f}},
  {.number = EffectId::kBarrier, .name = "barrier", .sprite = "fx_barrier", .shape = Shape::kPlaced, .body = Body::kSolid, .reach = 60, .tag = "barrier"},
  {.number = EffectId::kHornedCharge, .name = "horned charge", .sprite = "fx_horned_charge", .body = Body::kZone, .reach = 60, .ends = {0.1f, 0.2f}, .kit = kZoneKit, .amongActors = true},
  {.number = EffectId::kQuill, .name = "quill", .sprite = "fx_quill", .body = Body::kTrigger, .reach = 12, .kit = kProjectileKit},
  {.number = EffectId::kToxicCloudCone, .name = "toxic-cloud cone", .sprite = "fx_toxic_cone", .shape = Shape::kCone, .body = Body::kConeOff, .reach = 150, .kit = kMudKit},
  {.number = EffectId::kToxicCloud, .name = "toxic cloud", .sprite = "fx_toxic_cloud", .shape = Shape::kParticles, .body = Body::kZone, .reach = 120, .kit = kZoneKit | kParticlesKit},
  {.number = EffectId::kDebris, .name = "debris", .sprite = "fx_debris", .ends = {0.5f, 0.5f}},
  {.number = EffectId::kApplePickup, .name = "apple pickup", .sprite = "fx_apple", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kMedkitPickup, .name = "medkit pickup", .sprite = "fx_medkit", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kFreeCouponPickup, .name = "free-coupon pickup", .sprite = "fx_coupon", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kAppleGrabFlash, .name = "apple grab flash", .sprite = "fx_apple_flash"},
  {.number = EffectId::kMedkitGrabFlash, .name = "medkit grab flash", .sprite = "fx_medkit_flash"},
  {.number = EffectId::kCouponGrabFlash, .name = "coupon grab flash", .sprite = "fx_coupon_flash"},
  {.number = EffectId::kFish, .name = "fish", .sprite = "fx_fish", .shape = Shape::kFish, .body = Body::kTrigger, .reach = 25, .kit = kProjectileKit, .amongActors = true},
  {.number = EffectId::kFishBurst, .name = "fish burst", .sprite = "fx_fish_burst", .body = Body::kZone, .reach = 80, .ends = {0.1f, 0.3f}, .kit = kZoneKit},
  {.number = EffectId::kMagicAntlers, .name = "magic antlers", .sprite = "fx_antlers", .shape = Shape::kFirstChild, .body = Body::kTrigger, .reach = 20, .kit = kProjectileKit},
  {.number = EffectId::kDeerHeal, .name = "deer heal", .sprite = "fx_deer_heal", .ends = {0.3f, 0.4f}},
  {.number = EffectId::kSpike, .name = "spike", .sprite = "fx_spike", .body = Body::kTrigger, .reach = 25, .kit = kProjectileKit, .amongActors = true},
  {.number = EffectId::kGroundCrack, .name = "ground crack", .sprite = "fx_ground_crack", .ends = {0.5f, 0.5f}},
  {.number = EffectId::kSentinelEffigy, .name = "sentinel effigy", .sprite = "fx_effigy", .shape = Shape::kPlaced, .body = Body::kSolid, .reach = 40, .tag = "barrier"},
  {.number = EffectId::kEffigyDart, .name = "effigy dart", .sprite = "fx_dart", .body = Body::kTrigger, .reach = 12, .kit = kProjectileKit},
  {.number = EffectId::kBanana, .name = "banana", .sprite = "fx_banana", .shape = Shape::kFirstChild, .body = Body::kTrigger, .reach = 20, .kit = kProjectileKit},
  {.number = EffectId::kPawPunch, .name = "paw punch", .sprite = "fx_paw_punch", .body = Body::kZone, .reach = 40, .kit = kZoneKit, .hitVisual = 128, .amongActors = true},
  {.number = EffectId::kKickback, .name = "kickback", .sprite = "fx_kickback", .body = Body::kZone, .reach = 60, .kit = kZoneKit, .hitVisual = 129, .amongActors = true},
  {.number = EffectId::kPepperScent, .name = "pepper scent", .sprite = "fx_pepper", .ends = {0.1f, 0.15f}, .unparentOnDisable = true, .spriteSide = 14},
  {.number = EffectId::kMagnetPickup, .name = "magnet pickup", .sprite = "fx_magnet", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kSuperMagnetEffect, .name = "super-magnet effect", .sprite = "fx_super_magnet", .unparentOnDisable = true},
  {.number = EffectId::kWoodChips, .name = "wood chips", .sprite = "fx_wood_chips", .ends = {0.2f, 0.3f}},
  {.number = EffectId::kMagnetGrabFlash, .name = "magnet grab flash", .sprite = "fx_magnet_flash"},
  {.number = EffectId::kEgg, .name = "egg", .sprite = "fx_egg", .body = Body::kTrigger, .reach = 15, .kit = kProjectileKit},
  {.number = EffectId::kBrokenEgg, .name = "broken egg", .sprite = "fx_broken_egg", .ends = {0.5f, 0.5f}},
  {.number = EffectId::kSpear, .name = "spear", .sprite = "fx_spear", .body = Body::kTrigger, .reach = 15, .kit = kProjectileKit},
  {.number = EffectId::kBoomerang, .name = "boomerang", .sprite = "fx_boomerang", .body = Body::kTrigger, .reach = 20, .kit = kProjectileKit},
  {.number = EffectId::kBoomerangHit, .name = "boomerang hit", .sprite = "fx_boomerang_hit", .ends = {0.1f, 0.2f}},
  {.number = EffectId::kButterfly, .name = "butterfly", .sprite = "fx_butterfly", .shape = Shape::kButterfly, .body = Body::kTrigger, .reach = 20},
  {.number = EffectId::kArcaneRune, .name = "arcane rune", .sprite = "fx_rune", .body = Body::kZone, .reach = 40},
  {.number = EffectId::kArcaneRuneBlast, .name = "arcane-rune blast", .sprite = "fx_rune_blast", .body = Body::kZone, .reach = 80, .ends = {0.2f, 0.3f}, .kit = kZoneKit},
  {.number = EffectId::kRepulseWave, .name = "repulse wave", .sprite = "fx_repulse", .shape = Shape::kWave, .reach = 10, .ends = {0.25f, 0.2f}, .kit = kWaveZoneKit},
  {.number = EffectId::kIceShard, .name = "ice shard", .sprite = "fx_ice_shard", .body = Body::kTrigger, .reach = 12, .kit = kProjectileKit},
  {.number = EffectId::kSlotMachineTree, .name = "slot-machine tree", .sprite = "fx_slot_tree", .shape = Shape::kTree, .body = Body::kSolid, .reach = 60, .tag = "slotMachine", .stopRoutines = true},
  {.number = EffectId::kAppearancePuff, .name = "appearance puff", .sprite = "fx_appear_puff", .ends = {0.2f, 0.4f}},
  {.number = EffectId::kPillsPickup, .name = "pills pickup", .sprite = "fx_pills", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kPillsGrabFlash, .name = "pills grab flash", .sprite = "fx_pills_flash"},
  {.number = EffectId::kAdrenalinePickup, .name = "adrenaline pickup", .sprite = "fx_adrenaline", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kAdrenalineGrabFlash, .name = "adrenaline grab flash", .sprite = "fx_adrenaline_flash"},
  {.number = EffectId::kAdrenalineAura, .name = "adrenaline aura", .sprite = "fx_adrenaline_aura", .unparentOnDisable = true},
  {.number = EffectId::kSunflowerPlant, .name = "sunflower plant", .sprite = "fx_sunflower", .shape = Shape::kPlaced, .body = Body::kTrigger, .reach = 45, .kit = kZoneKit},
  {.number = EffectId::kSunflowerPetal, .name = "sunflower petal", .sprite = "fx_petal", .body = Body::kTrigger, .reach = 12, .kit = kProjectileKit},
  {.number = EffectId::kSunflowerDebris, .name = "sunflower debris", .sprite = "fx_sunflower_debris", .ends = {0.5f, 0.5f}},
  {.number = EffectId::kCactus, .name = "cactus", .sprite = "fx_cactus", .shape = Shape::kPlaced, .body = Body::kTrigger, .reach = 45, .kit = kZoneKit},
  {.number = EffectId::kPistolBullet, .name = "pistol bullet", .sprite = "fx_pistol_bullet", .body = Body::kTrigger, .reach = 8},
  {.number = EffectId::kRifleBullet, .name = "rifle bullet", .sprite = "fx_rifle_bullet", .body = Body::kTrigger, .reach = 8},
  {.number = EffectId::kBulletEnd, .name = "bullet end", .sprite = "fx_bullet_end", .ends = {0.05f, 0.15f}},
  {.number = EffectId::kBulletEndSpark, .name = "bullet end spark", .sprite = "fx_bullet_spark", .ends = {0.05f, 0.15f}},
  {.number = EffectId::kKnife, .name = "knife", .sprite = "fx_knife", .body = Body::kTrigger, .reach = 12},
  {.number = EffectId::kWaitingBeaver, .name = "business beaver on its tree", .sprite = "fx_beaver_waiting", .shape = Shape::kBeaver, .stopRoutines = true},
  {.number = EffectId::kTreeShop, .name = "tree shop", .sprite = "fx_tree_shop", .shape = Shape::kShopTree, .body = Body::kSolid, .reach = 60, .tag = "treeShop", .stopRoutines = true},
  {.number = EffectId::kDesireBalloon, .name = "desire balloon", .sprite = "fx_balloon", .shape = Shape::kBalloon, .stopRoutines = true},
  {.number = EffectId::kFatBall, .name = "fat ball", .sprite = "fx_fat_ball", .body = Body::kTrigger, .reach = 15},
  {.number = EffectId::kUnused, .name = "unused", .sprite = "fx_unused"},
  {.number = EffectId::kFlamethrowerPickup, .name = "flamethrower pickup", .sprite = "fx_flamethrower_pickup", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kAssaultRiflePickup, .name = "assault-rifle pickup", .sprite = "fx_rifle_pickup", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = EffectId::kFlamethrowerGrabFlash, .name = "flamethrower grab flash", .sprite = "fx_flamethrower_flash"},
  {.number = EffectId::kAssaultRifleGrabFlash, .name = "assault-rifle grab flash", .sprite = "fx_rifle_flash"},
  {.number = EffectId::kFlamethrower, .name = "flamethrower", .sprite = "fx_flamethrower", .body = Body::kConeOn, .reach = 220, .unparentOnDisable = true, .stopRoutines = true, .routineComponent = "UsableWeapon"},
  {.number = EffectId::kAssaultRifle, .name = "assault rifle", .sprite = "fx_assault_rifle", .body = Body::kTrigger, .reach = 600, .unparentOnDisable = true, .stopRoutines = true, .routineComponent = "AssaultRifleWeapon"},
  {.number = EffectId::kBurningTreeFire, .name = "burning-tree fire", .sprite = "fx_fire", .shape = Shape::kParticles, .kit = kParticlesKit},
  {.number = EffectId::kAssaultRifleBullet, .name = "assault-rifle bullet", .sprite = "fx_player_bullet", .body = Body::kTrigger, .reach = 8, .kit = kProjectileKit},
  {.number = EffectId::kGrenadeBlast, .name = "grenade blast", .sprite = "fx_grenade_blast", .body = Body::kZone, .reach = 90, .ends = {0.1f, 0.3f}},
  {.number = EffectId::kFeatherLandingMark, .name = "feather landing mark", .sprite = "fx_feather_mark", .ends = {0.4f, 0.2f}},
  {.number = EffectId::kBankTree, .name = "bank tree", .sprite = "fx_bank_tree", .shape = Shape::kTree, .body = Body::kSolid, .reach = 60, .tag = "bank", .stopRoutines = true},
};
// clang-format on
constexpr bool RowsInNumberOrder() {
  // The sizes are compared first because the loop runs to kCount and would read past the end of a
  // shorter table. After that, row i must carry number i, so a gap, a duplicate or two swapped
  // rows all give false.
  if (std::size(kRows) != EffectId::kCount) return false;
  for (int i = 0; i < EffectId::kCount; ++i)
    if (kRows[i].number != i) return false;
  return true;
}
// BuildEffectPool relies on this: it writes to pool[row.number] without a range check and expects
// each entry to be filled exactly once. An effect number added without its row stops the build
// here instead of leaving an empty entry in the pool.
static_assert(RowsInNumberOrder(), "one row per effect number, in number order");

// The table is filled in while it can still be changed and then handed out as a pointer to const,
// so objects that share it cannot alter it for each other. States are found by name, so renaming
// one here also means changing the code that plays it.
std::shared_ptr<const AnimatorController> Controller(const char* name,
                                                     std::initializer_list<AnimatorState> states) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->states = states;
  return c;
}

// Animator tables of the parts that play states by name.
const std::shared_ptr<const AnimatorController>& PlacedBodyStates() {
  // A function-local static: the table is made on the first call, and the objects built later
  // share it, however many the pool holds. The hit state runs for 0.3 s without looping and then
  // names barrier_stand as the next one, so nobody has to put the body back to rest after a hit.
  static const auto c = Controller("placed_body", {{.name = "barrier_stand"},
                                                   {.name = "barrier_hit", .length = 0.3f, .loop = false,
                                                    .next = "barrier_stand"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& SunflowerStates() {
  // The plant part belongs to the whole kPlaced shape, so caltrops and barriers carry this table
  // as well as the sunflower. An attack lasts 0.4 s and leads back to standing by itself.
  static const auto c = Controller("sunflower", {{.name = "sunflower_stand"},
                                                 {.name = "sunflower_attack", .length = 0.4f, .loop = false,
                                                  .next = "sunflower_stand"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& FishStates() {
  // Unlike the hit and attack states in the other tables, fish_toss_die names no next state. It
  // runs once for 0.35 s, and nothing in the table leads from it back to fish_toss_stand.
  static const auto c = Controller("fish", {{.name = "fish_toss_stand"},
                                            {.name = "fish_toss_die", .length = 0.35f, .loop = false}});
  return c;
}
const std::shared_ptr<const AnimatorController>& SpinStates() {
  static const auto c = Controller("spin", {{.name = "spin"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& ButterflyStates() {
  // Neither state names a next one, so the table itself never changes between standing and moving;
  // that is left to the code that plays them.
  static const auto c = Controller("butterfly", {{.name = "butterfly_stand"}, {.name = "butterfly_move"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& TreeStates() {
  // Shared by the trees and the shop tree, which have the animator on the root beside their own
  // sprite. As with the placed body, a hit takes 0.3 s and returns to standing.
  static const auto c = Controller("special_tree", {{.name = "tree_stand"},
                                                    {.name = "tree_hit", .length = 0.3f, .loop = false,
                                                     .next = "tree_stand"}});
  return c;
}

// --- small builders ------------------------------------------------------------

SpriteRenderer* AddSprite(Object& o, const std::string& sprite) {
  auto* s = o.AddComponent<SpriteRenderer>();
  s->sprite = sprite;
  return s;
}

// Makes a child under parent and returns it, so that the caller can add more to it or hang further
// parts below it, as the health bar hangs below its background. The order of these calls fixes the
// child indices.
Object& Part(Object& parent, const std::string& name, const std::string& sprite, bool active = true) {
  Object* o = parent.engine().CreateObject(name, &parent);
  // An empty name means no SpriteRenderer at all. The parts that only hold particles, a text or a
  // collider use this, and a layer change made for the whole object later finds nothing to change
  // on them.
  if (!sprite.empty()) AddSprite(*o, sprite);
  // The root is already switched off while its parts are made, so this flag has no visible effect
  // yet. It decides whether the part is there when the root is switched on, or waits for code that
  // turns it on separately.
  o->SetActive(active);
  return *o;
}

void AddAnimator(Object& o, const std::shared_ptr<const AnimatorController>& states) {
  o.AddComponent<Animator>()->controller = states;
}

// A cone of half-angle about 30 degrees pointing along +x.
std::vector<Vec2> ConePoints(float length) {
  // The tip is at the object's origin. For a length of 150 the corners are (0, 0), (150, -87) and
  // (150, 87): 0.58 is the tangent of about 30.1 degrees. The length is measured along the axis,
  // so the slanted edges are longer, about 173. Turning the object turns the cone with it.
  return {{0, 0}, {length, -0.58f * length}, {length, 0.58f * length}};
}

// Serves the root, with the body and reach of its row, and also child parts with sizes of their
// own: the turret's 200 and the shop entrance's 40. That is why it takes plain values instead of
// the row. The switch has no default, so a compiler that warns about unhandled enum values can
// point out a new kind of body that is missing here.
void AddBody(Object& o, Body body, float reach) {
  switch (body) {
    case Body::kNone:
      return;
    case Body::kTrigger:
    case Body::kZone: {
      auto* c = o.AddComponent<CircleCollider>();
      c->SetRadius(reach);
      c->SetTrigger(true);
      // The circle of a kZone is made now and only switched off, so opening the hit window means
      // enabling a collider that already has its size and trigger flag. A kTrigger circle works as
      // soon as its object is switched on.
      c->SetEnabled(body == Body::kTrigger);
      return;
    }
    case Body::kCapsule: {
      auto* c = o.AddComponent<CapsuleCollider>();
      // Twice as wide as high: the pickups' reach of 20 gives 40 by 20, and the puke puddle's 60
      // gives 120 by 60. Width and direction go together, since a horizontal capsule has its round
      // ends on the left and right.
      c->SetSize({2 * reach, reach});
      c->SetDirection(CapsuleCollider::Direction::Horizontal);
      c->SetTrigger(true);
      return;
    }
    case Body::kConeOff:
    case Body::kConeOn: {
      auto* c = o.AddComponent<PolygonCollider>();
      c->SetPoints(ConePoints(reach));
      c->SetTrigger(true);
      // Same rule as for the circles: the shape is complete either way, and the mud cone's stays
      // off until its hit window, while the flamethrower's is on from the start.
      c->SetEnabled(body == Body::kConeOn);
      return;
    }
    case Body::kSolid: {
      auto* c = o.AddComponent<BoxCollider>();
      // No trigger flag is set here, unlike in the cases above, because this box has to stop
      // actors instead of reporting an overlap. The slot-machine tree's reach of 60 makes it 120
      // by 60.
      c->SetSize({2 * reach, reach});
      return;
    }
  }
}

// For effects that fly with a physics body, the shell and the fish. Without gravity they do not
// drift down the map, and with rotation frozen a collision cannot turn the root; the shell's
// visible turning is done on its child. The trigger circle that belongs to the body is added to
// the same root later, by AddBody.
void AddMovingBody(Object& o) {
  auto* rb = o.AddComponent<RigidBody>();
  rb->SetGravityScale(0.0f);
  rb->SetFreezeRotation(true);
}

// Adds the behaviour components that the row asks for. It must run after the shape is built,
// because one of them goes on a child that BuildShape makes. The tests are independent of each
// other, so a row can collect several components.
void AddKit(Object& root, const EffectRow& row) {
  if (row.kit & kZoneKit) root.AddComponent<AreaDamage>();
  // The zone child carries the wave's collider, so its AreaDamage has to sit there too and not on
  // the root, which has none.
  if (row.kit & kWaveZoneKit)
    if (Object* zone = root.GetChild(kWaveZoneChild)) zone->AddComponent<AreaDamage>();
  if (row.kit & kMudKit) root.AddComponent<MudEffect>();
  if (row.kit & kOverlayKit) root.AddComponent<FrozenEffect>();
  // The shape is tested as well because this component belongs beside a particle system, and only
  // kParticles puts one on the root. A cone has its particles on a child and gets its
  // EffectParticlesEnd there, in BuildShape.
  if ((row.kit & kParticlesKit) && row.shape == Shape::kParticles) root.AddComponent<EffectParticlesEnd>();
  if (row.hitVisual >= 0) root.AddComponent<MeleeEffect>()->MeleeEffectNumber = row.hitVisual;
  if (row.kit & kProjectileKit) root.AddComponent<Projectile>();
  if (row.kit & kArtilleryKit) root.AddComponent<ArtilleryScript>();
}

// Builds one effect object on an empty root. The switch makes sprites and children only; what
// depends on other fields of the row follows it and is common to the shapes. The steps after the
// switch must stay in this order: the kit looks for a child, and the layer change has to find the
// sprites that all earlier steps added.
void BuildShape(Object& root, const EffectRow& row) {
  const std::string sprite = row.sprite;
  switch (row.shape) {
    case Shape::kSprite:
      AddSprite(root, sprite);
      break;
    case Shape::kHitVisual:
    case Shape::kHitPair:
      AddSprite(root, sprite);
      Part(root, "Part0", sprite + "_0");
      // The only difference between the two shapes: a bite shows its second jaw from the start,
      // while in other hit visuals child 1 waits, like child 2, until it is switched on.
      Part(root, "Part1", sprite + "_1", row.shape == Shape::kHitPair);
      Part(root, "Part2", sprite + "_2", false);
      break;
    case Shape::kRing:
      AddSprite(root, sprite);
      // Made first although it starts hidden, because the burst has to be child 0 and the growing
      // ring child 1.
      Part(root, "Burst", sprite + "_burst", false);
      Part(root, "Ring", sprite + "_ring");
      break;
    case Shape::kPickup:
      // The root of a pickup has no sprite of its own. Picture and shadow are separate children,
      // so the picture can be moved or scaled without taking along the shadow or the root's
      // capsule.
      Part(root, "Picture", sprite);
      Part(root, "Shadow", "fx_pickup_shadow");
      break;
    case Shape::kFlash:
      AddSprite(root, sprite);
      Part(root, "Sparkle", sprite + "_sparkle");
      break;
    case Shape::kCone: {
      // The particles end the cone: they switch their part off, and the cone follows.
      Object& particles = Part(root, "Particles", "");
      auto* ps = particles.AddComponent<ParticleSystem>();
      ps->loop = false;
      // A particle born at the end of the 0.5 s of emission lives for another 0.4 s, so the last
      // ones are gone after about 0.9 s. Making either value longer also keeps the cone in use
      // longer, since the particles are what ends it.
      ps->duration = kConeParticles;
      ps->startLifetime = kConeParticleLife;
      particles.AddComponent<EffectParticlesEnd>();
      break;
    }
    case Shape::kParticles: {
      auto* ps = root.AddComponent<ParticleSystem>();
      if (row.kit & kParticlesKit) {
        // Played once; its user sets how long it emits.
        ps->loop = false;
        ps->startLifetime = kCloudParticleLife;
      }
      break;
    }
    case Shape::kSplash: {
      AddSprite(root, sprite);
      Object& particles = Part(root, "Particles", "", false);
      particles.AddComponent<ParticleSystem>()->loop = false;
      break;
    }
    case Shape::kPlaced: {
      AddSprite(root, sprite);
      // Everything that can be placed gets the full set of parts, whether it uses them or not, so
      // that index 1 is the health background and index 4 the plant on a barrier as well as on a
      // sunflower. The health bar is a child of its background, so switching the background shows
      // or hides both.
      Part(root, "Shadow", "fx_placed_shadow");
      Object& background = Part(root, "HealthBackground", "fx_health_background", false);
      Part(background, "HealthBar", "fx_health_bar");
      Object& turret = Part(root, "Turret", "", false);
      // The turret's circle is separate from the root's collider and much wider: 200 against a
      // reach of 40 to 60 on the roots. The circle itself is enabled, but it belongs to a part
      // that starts switched off, so it detects nothing until the turret is switched on.
      AddBody(turret, Body::kTrigger, 200.0f);
      Object& body = Part(root, "Body", sprite + "_body");
      AddAnimator(body, PlacedBodyStates());
      Object& plant = Part(root, "Plant", sprite + "_plant");
      AddAnimator(plant, SunflowerStates());
      break;
    }
    case Shape::kExplosive: {
      AddSprite(root, sprite);
      Part(root, "Top", sprite + "_top");
      Object& countdown = Part(root, "Countdown", "");
      countdown.AddComponent<TextLabel>()->text = std::string("3");  // a literal assigned in place trips a false -Wrestrict in GCC 12
      break;
    }
    case Shape::kWave: {
      AddSprite(root, sprite);
      Part(root, "Ring0", sprite + "_0");
      Part(root, "Ring1", sprite + "_1");
      Object& zone = Part(root, "Zone", "");
      // Here the row's reach, 10, is the radius that the zone starts with. The collider sits on
      // the child so that the zone can grow without scaling the root and the two ring sprites. It
      // is enabled from the start, so the zone works as soon as the wave is shown.
      AddBody(zone, Body::kTrigger, row.reach);
      break;
    }
    case Shape::kText: {
      auto* label = root.AddComponent<TextLabel>();
      label->SetSortingLayerName(kNumbersLayer);
      auto* number = root.AddComponent<HitNumbersScript>();
      // Both sizes go to the script and none to the label, so choosing between 26 for a normal hit
      // and 36 for a critical one is up to the script.
      number->originalFontSize = kNumberFontSize;
      number->critFontSize = kCritNumberFontSize;
      break;
    }
    case Shape::kFirstChild: {
      // The animator goes on the picture and not on the root, so the spin moves only what is
      // drawn. The root keeps the trigger and the missile behaviour and can fly straight while its
      // picture turns.
      Object& picture = Part(root, "Picture", sprite);
      AddAnimator(picture, SpinStates());
      break;
    }
    case Shape::kShell:
      AddSprite(root, sprite);
      Part(root, "Spin", sprite + "_top");
      // The rigid body is on the root, so sprite, turning child and trigger circle all move with
      // it.
      AddMovingBody(root);
      break;
    case Shape::kFish: {
      Object& picture = Part(root, "Picture", sprite);
      AddAnimator(picture, FishStates());
      Part(root, "Shadow", sprite + "_shadow");
      AddMovingBody(root);
      break;
    }
    case Shape::kTree:
      AddSprite(root, sprite);
      AddAnimator(root, TreeStates());
      break;
    case Shape::kShopTree: {
      AddSprite(root, sprite);
      AddAnimator(root, TreeStates());
      Object& entrance = Part(root, "Entrance", "");
      // The shop tree ends up with two colliders: this trigger circle of 40 on the entrance child,
      // and the solid 120 by 60 box that the row puts on the root. Being on different objects,
      // walking in at the entrance can be told apart from bumping into the trunk.
      AddBody(entrance, Body::kTrigger, 40.0f);
      break;
    }
    case Shape::kBeaver:
      AddSprite(root, sprite);
      Part(root, "Head", sprite + "_head");
      Part(root, "Tail", sprite + "_tail");
      break;
    case Shape::kBalloon:
      AddSprite(root, sprite);
      Part(root, "Food", sprite + "_food");
      root.AddComponent<ZombieChatWindow>();
      break;
    case Shape::kButterfly: {
      Object& picture = Part(root, "Picture", sprite);
      AddAnimator(picture, ButterflyStates());
      break;
    }
  }
  // The wave's collider is already on its zone. Its row also leaves the body at kNone, so this
  // test matters only if somebody gives that row a body: the root would still get no second
  // collider.
  if (row.shape != Shape::kWave) AddBody(root, row.body, row.reach);
  // Changes only a renderer on the root itself; children keep their size, and shapes without a
  // root sprite are passed over. The pepper scent's 14 gives a sprite of 14 by 14 units, whatever
  // the size of its picture.
  if (row.spriteSide > 0)
    if (auto* own = root.GetComponent<SpriteRenderer>()) own->SetSize({row.spriteSide, row.spriteSide});
  AddKit(root, row);
  // Called for every row with the effect's number. Shape, collider and kit are in place by now, so
  // it can build on them.
  AddZombieHazardParts(row.number, root);
  // Has to come after the last step that can add a sprite, so that the hazard parts are moved to
  // the actors' layer too. The whole object changes layer together; moving only the root's sprite
  // would leave its children drawn in another layer.
  if (row.amongActors)
    for (SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>(true)) r->SetSortingLayerName(kActorsLayer);
  if (row.ends.startIn >= 0.0f) {
    auto* fade = root.AddComponent<EffectFadeOut>();
    fade->startInTime = row.ends.startIn;
    fade->fadeTime = row.ends.fade;
  }
}

// Only stores the recipe; nothing is made until the function is run on a root. The function keeps
// a reference to the row, not a copy, so row must outlive the template. The rows of kRows do, as
// they exist for the whole program; a row made in a local variable would not.
Template MakeTemplate(const EffectRow& row) {
  return {row.name, [&row](Object& root) {
            root.SetTag(row.tag);
            // Stored switched off: nothing of the effect runs before its caller
            // has placed and set it up.
            root.SetActive(false);
            BuildShape(root, row);
          }};
}

}  // namespace

// The result has EffectId::kCount entries, and an effect's number is its index, so callers can go
// straight from a number to its entry. The settings copied here describe how an entry is reused,
// while everything about its looks and behaviour stays inside the template.
std::vector<EffectManager::EffectConfig> BuildEffectPool() {
  std::vector<EffectManager::EffectConfig> pool(EffectId::kCount);
  // The loop variable must stay a reference: MakeTemplate holds on to the row it is given, and a
  // copy would be gone after each turn of the loop.
  for (const EffectRow& row : kRows) {
    EffectManager::EffectConfig& config = pool[static_cast<size_t>(row.number)];
    config.name = row.name;
    config.objectTemplate = MakeTemplate(row);
    config.defaultPosition = kDefaultPosition;
    config.stopRoutines = row.stopRoutines;
    config.routineComponent = row.routineComponent;
    config.unparentOnDisable = row.unparentOnDisable;
  }
  return pool;
}

}  // namespace horde
