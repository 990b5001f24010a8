#include "scenes/EffectPool.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "core/EffectFadeOut.h"
#include "platform/render/Animator.h"
#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "world/ZombieChatWindow.h"

namespace horde {

namespace {

// The parts an entry's object is made of, in the child order the game addresses.
enum class Shape : uint8_t {
  kSprite,     // its own sprite
  kHitVisual,  // own sprite; children 0 (on), 1 and 2 (off) sprites the hit visual plays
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
  kNone,
  kTrigger,  // circle trigger, on
  kZone,     // circle trigger, off until a hit window opens it
  kCapsule,  // capsule trigger, on
  kConeOff,  // polygon trigger pointing along +x, off until the hit window
  kConeOn,   // polygon trigger pointing along +x, on
  kSolid,    // box that actors bump into
};

// A template that ends itself: shown for startIn, then faded over fade seconds.
struct Fade {
  float startIn = -1.0f;  // negative: the effect is ended by whoever drives it
  float fade = 0.0f;
};

struct EffectRow {
  int number;
  const char* name;
  const char* sprite;
  Shape shape = Shape::kSprite;
  Body body = Body::kNone;
  float reach = 0.0f;  // world units: collider radius (or half size)
  Fade ends{};
  const char* tag = "Untagged";
  bool unparentOnDisable = false;  // hangs under an actor while in use
  bool stopRoutines = false;
  const char* routineComponent = "";
};

constexpr Vec3 kDefaultPosition = kEffectPoolPosition;

// clang-format off
constexpr EffectRow kRows[] = {
  {.number = 0, .name = "head bump", .sprite = "fx_head_bump", .shape = Shape::kHitVisual},
  {.number = 1, .name = "bite", .sprite = "fx_bite", .shape = Shape::kHitVisual},
  {.number = 2, .name = "death blood splash", .sprite = "fx_blood_splash", .ends = {0.3f, 0.5f}},
  {.number = 3, .name = "hit blood splash", .sprite = "fx_blood_hit", .ends = {0.2f, 0.4f}},
  {.number = 4, .name = "blood pool", .sprite = "fx_blood_pool", .ends = {4.0f, 1.0f}},
  {.number = 5, .name = "frozen overlay", .sprite = "fx_frozen", .unparentOnDisable = true},
  {.number = 6, .name = "damage number", .sprite = "", .shape = Shape::kText},
  {.number = 7, .name = "carrot", .sprite = "fx_carrot", .body = Body::kTrigger, .reach = 20},
  {.number = 8, .name = "fat-ball splash", .sprite = "fx_fat_splash", .ends = {0.2f, 0.4f}},
  {.number = 9, .name = "puke puddle", .sprite = "fx_puke_puddle", .body = Body::kCapsule, .reach = 60, .ends = {6.0f, 1.0f}},
  {.number = 10, .name = "puke splash", .sprite = "fx_puke_splash", .ends = {0.2f, 0.3f}},
  {.number = 11, .name = "quack ring", .sprite = "fx_quack", .shape = Shape::kRing, .unparentOnDisable = true},
  {.number = 12, .name = "essence orb", .sprite = "fx_essence_orb", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 13, .name = "essence grab flash", .sprite = "fx_essence_flash", .shape = Shape::kFlash},
  {.number = 14, .name = "stomp", .sprite = "fx_stomp", .shape = Shape::kHitVisual, .body = Body::kZone, .reach = 70},
  {.number = 15, .name = "coins pickup", .sprite = "fx_coins", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 16, .name = "coins grab flash", .sprite = "fx_coins_flash"},
  {.number = 17, .name = "fat-zombie remains", .sprite = "fx_fat_remains", .ends = {5.0f, 1.0f}},
  {.number = 18, .name = "spit", .sprite = "fx_spit", .body = Body::kZone, .reach = 15},
  {.number = 19, .name = "target mark", .sprite = "fx_target_mark", .ends = {1.0f, 0.3f}},
  {.number = 20, .name = "slingshot stone", .sprite = "fx_stone", .body = Body::kTrigger, .reach = 15},
  {.number = 21, .name = "laser shot", .sprite = "fx_laser", .body = Body::kTrigger, .reach = 15},
  {.number = 22, .name = "mud cone", .sprite = "fx_mud", .shape = Shape::kCone, .body = Body::kConeOff, .reach = 150},
  {.number = 23, .name = "feather", .sprite = "fx_feather", .body = Body::kTrigger, .reach = 15},
  {.number = 24, .name = "maul", .sprite = "fx_maul", .body = Body::kZone, .reach = 70},
  {.number = 25, .name = "confusion overlay", .sprite = "fx_confused", .unparentOnDisable = true},
  {.number = 26, .name = "stomp splash", .sprite = "fx_stomp_splash", .shape = Shape::kSplash, .body = Body::kZone, .reach = 100},
  {.number = 27, .name = "acorn-shell blast", .sprite = "fx_acorn_blast", .body = Body::kZone, .reach = 80, .ends = {0.1f, 0.3f}},
  {.number = 28, .name = "falling acorn shell", .sprite = "fx_acorn_shell"},
  {.number = 29, .name = "blast death", .sprite = "fx_blast_death", .ends = {0.2f, 0.4f}},
  {.number = 30, .name = "acorn-shell shadow", .sprite = "fx_acorn_shadow"},
  {.number = 31, .name = "neck swing", .sprite = "fx_neck_swing", .body = Body::kZone, .reach = 70},
  {.number = 32, .name = "shell", .sprite = "fx_shell", .shape = Shape::kShell, .body = Body::kTrigger, .reach = 25},
  {.number = 33, .name = "venom puddle", .sprite = "fx_venom", .body = Body::kZone, .reach = 60, .ends = {0.5f, 0.5f}},
  {.number = 34, .name = "carrot explosive", .sprite = "fx_carrot_explosive", .shape = Shape::kExplosive},
  {.number = 35, .name = "carrot-explosive blast", .sprite = "fx_carrot_blast", .body = Body::kZone, .reach = 90, .ends = {0.1f, 0.3f}},
  {.number = 36, .name = "ground slam", .sprite = "fx_ground_slam", .shape = Shape::kHitVisual, .body = Body::kZone, .reach = 50, .ends = {0.1f, 0.3f}},
  {.number = 37, .name = "fury-swipe scratch", .sprite = "fx_scratch"},
  {.number = 38, .name = "caltrops", .sprite = "fx_caltrops", .shape = Shape::kPlaced, .body = Body::kTrigger, .reach = 45},
  {.number = 39, .name = "placing puff", .sprite = "fx_place_puff", .ends = {0.1f, 0.3f}},
  {.number = 40, .name = "barrier", .sprite = "fx_barrier", .shape = Shape::kPlaced, .body = Body::kSolid, .reach = 60, .tag = "barrier"},
  {.number = 41, .name = "horned charge", .sprite = "fx_horned_charge", .body = Body::kZone, .reach = 60, .ends = {0.1f, 0.2f}},
  {.number = 42, .name = "quill", .sprite = "fx_quill", .body = Body::kTrigger, .reach = 12},
  {.number = 43, .name = "toxic-cloud cone", .sprite = "fx_toxic_cone", .shape = Shape::kCone, .body = Body::kConeOff, .reach = 150},
  {.number = 44, .name = "toxic cloud", .sprite = "fx_toxic_cloud", .shape = Shape::kParticles, .body = Body::kZone, .reach = 120},
  {.number = 45, .name = "debris", .sprite = "fx_debris", .ends = {0.5f, 0.5f}},
  {.number = 46, .name = "apple pickup", .sprite = "fx_apple", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 47, .name = "medkit pickup", .sprite = "fx_medkit", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 48, .name = "free-coupon pickup", .sprite = "fx_coupon", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 49, .name = "apple grab flash", .sprite = "fx_apple_flash"},
  {.number = 50, .name = "medkit grab flash", .sprite = "fx_medkit_flash"},
  {.number = 51, .name = "coupon grab flash", .sprite = "fx_coupon_flash"},
  {.number = 52, .name = "fish", .sprite = "fx_fish", .shape = Shape::kFish, .body = Body::kTrigger, .reach = 25},
  {.number = 53, .name = "fish burst", .sprite = "fx_fish_burst", .body = Body::kZone, .reach = 80, .ends = {0.1f, 0.3f}},
  {.number = 54, .name = "magic antlers", .sprite = "fx_antlers", .shape = Shape::kFirstChild, .body = Body::kTrigger, .reach = 20},
  {.number = 55, .name = "deer heal", .sprite = "fx_deer_heal", .ends = {0.3f, 0.4f}},
  {.number = 56, .name = "spike", .sprite = "fx_spike", .body = Body::kTrigger, .reach = 25},
  {.number = 57, .name = "ground crack", .sprite = "fx_ground_crack", .ends = {0.5f, 0.5f}},
  {.number = 58, .name = "sentinel effigy", .sprite = "fx_effigy", .shape = Shape::kPlaced, .body = Body::kSolid, .reach = 40, .tag = "barrier"},
  {.number = 59, .name = "effigy dart", .sprite = "fx_dart", .body = Body::kTrigger, .reach = 12},
  {.number = 60, .name = "banana", .sprite = "fx_banana", .shape = Shape::kFirstChild, .body = Body::kTrigger, .reach = 20},
  {.number = 61, .name = "paw punch", .sprite = "fx_paw_punch", .body = Body::kZone, .reach = 40},
  {.number = 62, .name = "kickback", .sprite = "fx_kickback", .body = Body::kZone, .reach = 60},
  {.number = 63, .name = "pepper scent", .sprite = "fx_pepper", .unparentOnDisable = true},
  {.number = 64, .name = "magnet pickup", .sprite = "fx_magnet", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 65, .name = "super-magnet effect", .sprite = "fx_super_magnet", .unparentOnDisable = true},
  {.number = 66, .name = "wood chips", .sprite = "fx_wood_chips", .ends = {0.2f, 0.3f}},
  {.number = 67, .name = "magnet grab flash", .sprite = "fx_magnet_flash"},
  {.number = 68, .name = "egg", .sprite = "fx_egg", .body = Body::kTrigger, .reach = 15},
  {.number = 69, .name = "broken egg", .sprite = "fx_broken_egg", .ends = {0.5f, 0.5f}},
  {.number = 70, .name = "spear", .sprite = "fx_spear", .body = Body::kTrigger, .reach = 15},
  {.number = 71, .name = "boomerang", .sprite = "fx_boomerang", .body = Body::kTrigger, .reach = 20},
  {.number = 72, .name = "boomerang hit", .sprite = "fx_boomerang_hit", .ends = {0.1f, 0.2f}},
  {.number = 73, .name = "butterfly", .sprite = "fx_butterfly", .shape = Shape::kButterfly, .body = Body::kTrigger, .reach = 20},
  {.number = 74, .name = "arcane rune", .sprite = "fx_rune", .body = Body::kZone, .reach = 40},
  {.number = 75, .name = "arcane-rune blast", .sprite = "fx_rune_blast", .body = Body::kZone, .reach = 80, .ends = {0.2f, 0.3f}},
  {.number = 76, .name = "repulse wave", .sprite = "fx_repulse", .shape = Shape::kWave, .reach = 10, .ends = {0.25f, 0.2f}},
  {.number = 77, .name = "ice shard", .sprite = "fx_ice_shard", .body = Body::kTrigger, .reach = 12},
  {.number = 78, .name = "slot-machine tree", .sprite = "fx_slot_tree", .shape = Shape::kTree, .body = Body::kSolid, .reach = 60, .tag = "slotMachine", .stopRoutines = true},
  {.number = 79, .name = "appearance puff", .sprite = "fx_appear_puff", .ends = {0.2f, 0.4f}},
  {.number = 80, .name = "pills pickup", .sprite = "fx_pills", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 81, .name = "pills grab flash", .sprite = "fx_pills_flash"},
  {.number = 82, .name = "adrenaline pickup", .sprite = "fx_adrenaline", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 83, .name = "adrenaline grab flash", .sprite = "fx_adrenaline_flash"},
  {.number = 84, .name = "adrenaline aura", .sprite = "fx_adrenaline_aura", .unparentOnDisable = true},
  {.number = 85, .name = "sunflower plant", .sprite = "fx_sunflower", .shape = Shape::kPlaced, .body = Body::kTrigger, .reach = 45},
  {.number = 86, .name = "sunflower petal", .sprite = "fx_petal", .body = Body::kTrigger, .reach = 12},
  {.number = 87, .name = "sunflower debris", .sprite = "fx_sunflower_debris", .ends = {0.5f, 0.5f}},
  {.number = 88, .name = "cactus", .sprite = "fx_cactus", .shape = Shape::kPlaced, .body = Body::kTrigger, .reach = 45},
  {.number = 89, .name = "pistol bullet", .sprite = "fx_pistol_bullet", .body = Body::kTrigger, .reach = 8},
  {.number = 90, .name = "rifle bullet", .sprite = "fx_rifle_bullet", .body = Body::kTrigger, .reach = 8},
  {.number = 91, .name = "bullet end", .sprite = "fx_bullet_end", .ends = {0.05f, 0.15f}},
  {.number = 92, .name = "bullet end spark", .sprite = "fx_bullet_spark", .ends = {0.05f, 0.15f}},
  {.number = 93, .name = "knife", .sprite = "fx_knife", .body = Body::kTrigger, .reach = 12},
  {.number = 94, .name = "business beaver on its tree", .sprite = "fx_beaver_waiting", .shape = Shape::kBeaver, .stopRoutines = true},
  {.number = 95, .name = "tree shop", .sprite = "fx_tree_shop", .shape = Shape::kShopTree, .body = Body::kSolid, .reach = 60, .tag = "treeShop", .stopRoutines = true},
  {.number = 96, .name = "desire balloon", .sprite = "fx_balloon", .shape = Shape::kBalloon, .stopRoutines = true},
  {.number = 97, .name = "fat ball", .sprite = "fx_fat_ball", .body = Body::kTrigger, .reach = 15},
  {.number = 98, .name = "unused", .sprite = "fx_unused"},
  {.number = 99, .name = "flamethrower pickup", .sprite = "fx_flamethrower_pickup", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 100, .name = "assault-rifle pickup", .sprite = "fx_rifle_pickup", .shape = Shape::kPickup, .body = Body::kCapsule, .reach = 20},
  {.number = 101, .name = "flamethrower grab flash", .sprite = "fx_flamethrower_flash"},
  {.number = 102, .name = "assault-rifle grab flash", .sprite = "fx_rifle_flash"},
  {.number = 103, .name = "flamethrower", .sprite = "fx_flamethrower", .body = Body::kConeOn, .reach = 220, .unparentOnDisable = true, .stopRoutines = true, .routineComponent = "UsableWeapon"},
  {.number = 104, .name = "assault rifle", .sprite = "fx_assault_rifle", .body = Body::kTrigger, .reach = 600, .unparentOnDisable = true, .stopRoutines = true, .routineComponent = "AssaultRifleWeapon"},
  {.number = 105, .name = "burning-tree fire", .sprite = "fx_fire", .shape = Shape::kParticles},
  {.number = 106, .name = "assault-rifle bullet", .sprite = "fx_player_bullet", .body = Body::kTrigger, .reach = 8},
  {.number = 107, .name = "grenade blast", .sprite = "fx_grenade_blast", .body = Body::kZone, .reach = 90, .ends = {0.1f, 0.3f}},
  {.number = 108, .name = "feather landing mark", .sprite = "fx_feather_mark", .ends = {0.4f, 0.2f}},
  {.number = 109, .name = "bank tree", .sprite = "fx_bank_tree", .shape = Shape::kTree, .body = Body::kSolid, .reach = 60, .tag = "bank", .stopRoutines = true},
};
// clang-format on
constexpr bool RowsInNumberOrder() {
  if (std::size(kRows) != kEffectCount) return false;
  for (int i = 0; i < kEffectCount; ++i)
    if (kRows[i].number != i) return false;
  return true;
}
static_assert(RowsInNumberOrder(), "one row per effect number, in number order");

std::shared_ptr<const AnimatorController> Controller(const char* name,
                                                     std::initializer_list<AnimatorState> states) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->states = states;
  return c;
}

// Animator tables of the parts that play states by name.
const std::shared_ptr<const AnimatorController>& PlacedBodyStates() {
  static const auto c = Controller("placed_body", {{.name = "barrier_stand"},
                                                   {.name = "barrier_hit", .length = 0.3f, .loop = false,
                                                    .next = "barrier_stand"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& SunflowerStates() {
  static const auto c = Controller("sunflower", {{.name = "sunflower_stand"},
                                                 {.name = "sunflower_attack", .length = 0.4f, .loop = false,
                                                  .next = "sunflower_stand"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& FishStates() {
  static const auto c = Controller("fish", {{.name = "fish_toss_stand"},
                                            {.name = "fish_toss_die", .length = 0.35f, .loop = false}});
  return c;
}
const std::shared_ptr<const AnimatorController>& SpinStates() {
  static const auto c = Controller("spin", {{.name = "spin"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& ButterflyStates() {
  static const auto c = Controller("butterfly", {{.name = "butterfly_stand"}, {.name = "butterfly_move"}});
  return c;
}
const std::shared_ptr<const AnimatorController>& TreeStates() {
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

Object& Part(Object& parent, const std::string& name, const std::string& sprite, bool active = true) {
  Object* o = parent.engine().CreateObject(name, &parent);
  if (!sprite.empty()) AddSprite(*o, sprite);
  o->SetActive(active);
  return *o;
}

void AddAnimator(Object& o, const std::shared_ptr<const AnimatorController>& states) {
  o.AddComponent<Animator>()->controller = states;
}

// A cone of half-angle about 30 degrees pointing along +x.
std::vector<Vec2> ConePoints(float length) {
  return {{0, 0}, {length, -0.58f * length}, {length, 0.58f * length}};
}

void AddBody(Object& o, Body body, float reach) {
  switch (body) {
    case Body::kNone:
      return;
    case Body::kTrigger:
    case Body::kZone: {
      auto* c = o.AddComponent<CircleCollider>();
      c->SetRadius(reach);
      c->SetTrigger(true);
      c->SetEnabled(body == Body::kTrigger);
      return;
    }
    case Body::kCapsule: {
      auto* c = o.AddComponent<CapsuleCollider>();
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
      c->SetEnabled(body == Body::kConeOn);
      return;
    }
    case Body::kSolid: {
      auto* c = o.AddComponent<BoxCollider>();
      c->SetSize({2 * reach, reach});
      return;
    }
  }
}

void AddMovingBody(Object& o) {
  auto* rb = o.AddComponent<RigidBody>();
  rb->SetGravityScale(0.0f);
  rb->SetFreezeRotation(true);
}

void BuildShape(Object& root, const EffectRow& row) {
  const std::string sprite = row.sprite;
  switch (row.shape) {
    case Shape::kSprite:
      AddSprite(root, sprite);
      break;
    case Shape::kHitVisual:
      AddSprite(root, sprite);
      Part(root, "Part0", sprite + "_0");
      Part(root, "Part1", sprite + "_1", false);
      Part(root, "Part2", sprite + "_2", false);
      break;
    case Shape::kRing:
      AddSprite(root, sprite);
      Part(root, "Burst", sprite + "_burst", false);
      Part(root, "Ring", sprite + "_ring");
      break;
    case Shape::kPickup:
      Part(root, "Picture", sprite);
      Part(root, "Shadow", "fx_pickup_shadow");
      break;
    case Shape::kFlash:
      AddSprite(root, sprite);
      Part(root, "Sparkle", sprite + "_sparkle");
      break;
    case Shape::kCone: {
      Object& particles = Part(root, "Particles", "");
      particles.AddComponent<ParticleSystem>()->loop = false;
      break;
    }
    case Shape::kParticles:
      root.AddComponent<ParticleSystem>();
      break;
    case Shape::kSplash: {
      AddSprite(root, sprite);
      Object& particles = Part(root, "Particles", "", false);
      particles.AddComponent<ParticleSystem>()->loop = false;
      break;
    }
    case Shape::kPlaced: {
      AddSprite(root, sprite);
      Part(root, "Shadow", "fx_placed_shadow");
      Object& background = Part(root, "HealthBackground", "fx_health_background", false);
      Part(background, "HealthBar", "fx_health_bar");
      Object& turret = Part(root, "Turret", "", false);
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
      countdown.AddComponent<TextLabel>()->text = "3";
      break;
    }
    case Shape::kWave: {
      AddSprite(root, sprite);
      Part(root, "Ring0", sprite + "_0");
      Part(root, "Ring1", sprite + "_1");
      Object& zone = Part(root, "Zone", "");
      AddBody(zone, Body::kTrigger, row.reach);
      break;
    }
    case Shape::kText:
      root.AddComponent<TextLabel>();
      break;
    case Shape::kFirstChild: {
      Object& picture = Part(root, "Picture", sprite);
      AddAnimator(picture, SpinStates());
      break;
    }
    case Shape::kShell:
      AddSprite(root, sprite);
      Part(root, "Spin", sprite + "_top");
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
  if (row.shape != Shape::kWave) AddBody(root, row.body, row.reach);
  if (row.ends.startIn >= 0.0f) {
    auto* fade = root.AddComponent<EffectFadeOut>();
    fade->startInTime = row.ends.startIn;
    fade->fadeTime = row.ends.fade;
  }
}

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

std::vector<EffectManager::EffectConfig> BuildEffectPool() {
  std::vector<EffectManager::EffectConfig> pool(kEffectCount);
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
