/*
 * Builds the zombie templates from a constant table and hands out the zombies' sprite names.
 * ZombieTemplate looks a kind up by its number and returns a template whose build function runs
 * BuildZombie: physics body, ZombieObject, then a tree of body, head, limbs and shadow, and for
 * the brute a health bar. The character table and the kind table supply the sprite name prefix and
 * the part group, with fallbacks when a row is not found. The order in which children are added
 * matters, because AddZombieAttackParts finds the body, head and mouth by child index.
 */
#include "scenes/ZombieTemplates.h"

#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "core/CharacterTable.h"
#include "platform/render/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/TemplateParts.h"
#include "scenes/ZombieHazards.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

// Drawn facing left (the body root at 0°), standing upright: torso, head on top,
// arms at the sides, legs and feet below.
// clang-format off
constexpr ZombieTemplateRow kRows[] = {
  {100, "zombie",            {46, 60},   26},
  {101, "fatZombie",         {78, 70},   38},
  {102, "angryZombie",       {46, 60},   26},
  {103, "zombieSpitter",     {46, 60},   26},
  {104, "eliteZombie",       {54, 70},   30},
  {105, "eliteFatZombie",    {90, 80},   44},
  {106, "eliteAngryZombie",  {54, 70},   30},
  {107, "eliteZombieSpitter",{54, 70},   30},
  {108, "zombieBrute",       {120, 150}, 70},
  {109, "zombieCop",         {48, 62},   27},
  {110, "zombieMilitary",    {48, 62},   27},
  {111, "zombieBomber",      {50, 62},   28},
};

// Where each part sits and how big it is, as fractions of the body size.
struct PartKind { const char* kind; float x, y, w, h; };
// Positions are centres measured from the body's centre. On the 46 x 60 zombie this arm sits at
// (-19.3, 3) and measures about 10 x 33.
constexpr PartKind kArmNear{"arm_near", -0.42f, 0.05f, 0.22f, 0.55f};
constexpr PartKind kArmFar{"arm_far", 0.40f, 0.08f, 0.22f, 0.55f};
constexpr PartKind kLegNear{"leg_near", -0.18f, -0.55f, 0.24f, 0.45f};
constexpr PartKind kLegFar{"leg_far", 0.18f, -0.55f, 0.24f, 0.45f};
constexpr PartKind kFootNear{"foot_near", -0.22f, -0.80f, 0.30f, 0.12f};
constexpr PartKind kFootFar{"foot_far", 0.14f, -0.80f, 0.30f, 0.12f};

// The parts of each kind group, in the order of its draw offsets (ZombieKinds.cpp).
constexpr PartKind kWalkerParts[] = {kArmNear, kLegNear, kLegFar, kArmFar, kFootNear, kFootFar};
// The fat group has no separate feet.
constexpr PartKind kFatParts[] = {kArmNear, kLegNear, kLegFar, kArmFar};
// The spitter group has no near arm. Since the order follows the draw offsets, adding or moving a
// part here means changing the offsets too.
constexpr PartKind kSpitterParts[] = {kLegNear, kLegFar, kArmFar, kFootNear, kFootFar};

// The scene's zombie sprite lists (the run director's lists are filled from these).
constexpr const char* kTorsos[] = {"zombie_torso_0", "zombie_torso_1", "zombie_torso_2",
                                   "zombie_torso_wood", "zombie_torso_metal"};
constexpr const char* kHeads[] = {"zombie_head_0", "zombie_head_1", "zombie_head_2", "zombie_head_3"};
constexpr const char* kAngryHeads[] = {"angry_zombie_head_0", "angry_zombie_head_1", "angry_zombie_head_2", "angry_zombie_head_3"};
constexpr const char* kSpitterHeads[] = {"zombie_spitter_head_0", "zombie_spitter_head_1", "zombie_spitter_head_2"};
constexpr const char* kEliteTorsos[] = {"elite_zombie_torso_0", "elite_zombie_torso_1", "elite_zombie_torso_2"};
constexpr const char* kEliteHeads[] = {"elite_zombie_head_0", "elite_zombie_head_1", "elite_zombie_head_2", "elite_zombie_head_3"};
constexpr const char* kEliteSpitterHeads[] = {"elite_spitter_head_0", "elite_spitter_head_1", "elite_spitter_head_2"};
constexpr const char* kCopHeads[] = {"zombie_cop_head_0", "zombie_cop_head_1", "zombie_cop_head_2", "zombie_cop_head_3"};
constexpr const char* kFoods[] = {"food_apple", "food_carrot", "food_cheese", "food_fish", "food_cake", "food_burger"};
constexpr const char* kMilitaryHeads[] = {"zombie_military_head_0", "zombie_military_head_1", "zombie_military_head_2", "zombie_military_head_3"};
// clang-format on

constexpr float kHeadY = 0.70f, kHeadSize = 0.75f;  // of the body width
// Offsets and sizes of the eyes are in world units and do not scale with the head, unlike the
// limbs.
constexpr Vec3 kEyePositions[2] = {{-7, 3, 0}, {5, 4, 0}};
constexpr Vec2 kEyeSize{7, 9};
constexpr Vec3 kHeadExtraPosition{-10, -8, 0};  // spit mouth or hat, on the head
constexpr float kShadowY = -0.85f, kShadowHeight = 16;
constexpr float kBossBarY = 0.95f;  // of the body height, above the centre
constexpr Vec2 kBossBarBackground{130, 12}, kBossBar{124, 8};
constexpr Vec2 kBossIconSize{24, 24};
constexpr Color kShadowColor{0, 0, 0, 0.5f};
constexpr Color kBarBackgroundColor{0.15f, 0.05f, 0.05f, 1};
constexpr Color kBarColor{0.75f, 0.1f, 0.6f, 1};
constexpr const char* kCharacterLayer = "Characters";
constexpr const char* kOverlayLayer = "Foreground";
constexpr float kFlashDuration = 0.1f;
constexpr Color kHitColor{1, 0.3f, 0.3f, 1};

// One controller per character-table name: every state any kind of that name plays.
std::shared_ptr<const AnimatorController> BodyController(const std::string& name) {
  // Builds state names by adding suffixes to the character name, so "zombie" gives "zombie_stand",
  // "zombie_dieNormal1" and so on. The default state has to be one of the names pushed below.
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->defaultState = name + "_stand";
  for (const char* s : {"_stand", "_move", "_move1", "_move2", "_move3", "_freeze", "_spit"})
    c->states.push_back({name + s, "", 0.6f, true, 1.0f, ""});
  for (const char* s : {"_dieNormal", "_dieNormal1", "_dieNormal2", "_dieNormal3", "_die1"})
    c->states.push_back({name + s, "", 0.5f, false, 1.0f, ""});
  return c;
}

// The returned span points at constant arrays with static storage, so callers may keep it. Armed
// zombies share the walkers' parts and differ by their hat.
std::span<const PartKind> PartsOf(ZombieSortGroup group) {
  switch (group) {
    case ZombieSortGroup::kFat: return kFatParts;
    case ZombieSortGroup::kSpitter: return kSpitterParts;
    case ZombieSortGroup::kWalker:
    case ZombieSortGroup::kArmed: break;
  }
  return kWalkerParts;
}

void BuildZombie(const ZombieTemplateRow& row, Object& root) {
  // Either lookup may come back null. Without a stats row the sprite and state names use the
  // template's own name; without a kind row the zombie is built as a walker.
  const ZombieRow* stats = CharacterTable::FindZombie(row.id);
  const ZombieKindRow* kind = FindZombieKind(row.id);
  const std::string name = stats ? stats->name : row.name;
  const ZombieSortGroup group = kind ? kind->sortGroup : ZombieSortGroup::kWalker;
  const Vec2 size = row.bodySize;
  root.name = row.name;
  root.SetTag("enemy");
  root.SetLayer(root.engine().physics().NameToLayer("zombies"));
  auto* body = root.AddComponent<RigidBody>();
  // No gravity, and no rotation from collisions: the figure stays upright when it is pushed.
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  root.AddComponent<CircleCollider>()->SetRadius(row.radius);
  auto* zombie = root.AddComponent<ZombieObject>();
  zombie->flashDuration = kFlashDuration;
  zombie->hitEffectColor = kHitColor;

  // BodyRoot must stay the root's first child, with MainBody first under it and Head first under
  // that: AddZombieAttackParts walks down by index 0 each time.
  Object* bodyRoot = AddChild(root, "BodyRoot");
  Object* main = AddChild(*bodyRoot, "MainBody");
  main->AddComponent<Animator>()->controller = BodyController(name);
  AddSprite(*main, name + "_torso", size, kCharacterLayer);

  // The head is a square scaled by body width but raised by body height: for 46 x 60 it is 34.5
  // wide, with its centre 42 above the body's centre.
  const float headSide = size.x * kHeadSize;
  Object* head = AddChild(*main, "Head", {0, size.y * kHeadY, 0});
  AddSprite(*head, name + "_head", {headSide, headSide}, kCharacterLayer);
  // The two eyes take child indices 0 and 1 of the head, which leaves index 2 for the spit mouth.
  // Another child added before the mouth would make the hazard code switch off the wrong object.
  for (const Vec3& p : kEyePositions) AddSprite(*AddChild(*head, "Eye", p), "zombie_eye", kEyeSize, kCharacterLayer);
  if (group == ZombieSortGroup::kSpitter)
    AddSprite(*AddChild(*head, "SpitMouth", kHeadExtraPosition), name + "_mouth", {12, 10}, kCharacterLayer);
  // The hat scales with the head. It also lands at index 2, but a zombie belongs to one group, so
  // hat and mouth never occur together.
  if (group == ZombieSortGroup::kArmed)
    AddSprite(*AddChild(*head, "Hat", {0, headSide * 0.45f, 0}), name + "_hat", {headSide, headSide * 0.4f}, kCharacterLayer);

  // Limbs hang on MainBody after the head, so changing their number does not shift the head's
  // index.
  for (const PartKind& k : PartsOf(group)) {
    Object* part = AddChild(*main, k.kind, {size.x * k.x, size.y * k.y, 0});
    AddSprite(*part, name + "_" + k.kind, {size.x * k.w, size.y * k.h}, kCharacterLayer);
  }

  // The shadow hangs on the root, not on BodyRoot, so turning or moving the body alone leaves it
  // in place. For a body 60 high it sits 51 below the centre, at the feet.
  Object* shadow = AddChild(root, "Shadow", {0, size.y * kShadowY, 0});
  AddSprite(*shadow, "shadow", {size.x * 1.1f, kShadowHeight}, kCharacterLayer)->color = kShadowColor;

  // Only the brute gets a health bar and icon. With its height of 150 they sit 142.5 above the
  // centre.
  if (row.id == kZombieBrute) {
    Object* bg = AddChild(root, "HealthBackground", {0, size.y * kBossBarY, 0});
    AddSprite(*bg, "health_bar_bg", kBossBarBackground, kOverlayLayer)->color = kBarBackgroundColor;
    // The bar is a child of its background and follows it; sorting order 1 draws it over the
    // background on the same layer.
    Object* bar = AddChild(*bg, "HealthBar");
    auto* fill = AddSprite(*bar, "health_bar_fill", kBossBar, kOverlayLayer);
    fill->color = kBarColor;
    fill->sortingOrder = 1;
    // The icon's centre is half the background's width plus one icon width to the left: -65 - 24 =
    // -89, which leaves a gap of 12 between icon and bar.
    Object* icon = AddChild(root, "BossIcon", {-kBossBarBackground.x * 0.5f - kBossIconSize.x, size.y * kBossBarY, 0});
    AddSprite(*icon, "boss_icon", kBossIconSize, kOverlayLayer);
  }
  // Has to run after the body tree is complete, since it looks up the existing children and adds
  // the grenade under BodyRoot.
  AddZombieAttackParts(row.id, root);
  // Copies wait switched off until the run director hands them out.
  root.SetActive(false);
}

}  // namespace

std::span<const ZombieTemplateRow> ZombieTemplateRows() { return kRows; }

const Template& ZombieTemplate(int kind) {
  // Built once, on the first call, and kept for the life of the program, so returned references
  // stay valid. Each build function points into kRows, not at a copy.
  static const std::array<Template, std::size(kRows)> templates = [] {
    std::array<Template, std::size(kRows)> t;
    for (size_t i = 0; i < t.size(); ++i) {
      const ZombieTemplateRow* row = &kRows[i];
      t[i] = Template{row->name, [row](Object& root) { BuildZombie(*row, root); }};
    }
    return t;
  }();
  static const Template none;
  // The index is the kind's distance from the first kind, not a search by id. The rows must
  // therefore stay in id order without gaps; inserting one in the middle would shift every later
  // kind to the wrong template.
  const int index = kind - kZombieFirstKind;
  // A kind outside the table gets the shared empty template instead of an out-of-range read.
  if (index < 0 || index >= static_cast<int>(templates.size())) return none;
  return templates[static_cast<size_t>(index)];
}

std::span<const char* const> ZombieSpriteNames(ZombieSpriteList list) {
  switch (list) {
    case ZombieSpriteList::kTorso: return kTorsos;
    case ZombieSpriteList::kHead: return kHeads;
    case ZombieSpriteList::kAngryHead: return kAngryHeads;
    case ZombieSpriteList::kSpitterHead: return kSpitterHeads;
    case ZombieSpriteList::kEliteTorso: return kEliteTorsos;
    case ZombieSpriteList::kEliteHead: return kEliteHeads;
    case ZombieSpriteList::kEliteSpitterHead: return kEliteSpitterHeads;
    case ZombieSpriteList::kCopHead: return kCopHeads;
    case ZombieSpriteList::kMilitaryHead: return kMilitaryHeads;
    case ZombieSpriteList::kNone: break;
  }
  // kNone, or a value outside the enum, gives an empty span, so a caller has to check the size
  // before picking a sprite from it.
  return {};
}

std::span<const char* const> ZombieFoodSpriteNames() { return kFoods; }

}  // namespace horde
