/*
 * Turns a row of the animal table into a complete character tree. AnimalTemplate picks a template
 * by id; running that template calls BuildAnimal with its row, which puts physics and behaviours
 * on the root and then hangs the pictures, magnet and health bar below it. Part positions and
 * sizes are fractions of the row's body size, so one table of part kinds serves small and large
 * animals alike. The order of the AddChild calls fixes the child indices that other code relies
 * on.
 */
#include "scenes/AnimalTemplates.h"

#include <cstring>
#include <memory>
#include <string>

#include "platform/render/Animator.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CharacterObject.h"
#include "scenes/TemplateParts.h"
#include "weapons/WeaponManager.h"

namespace horde {

namespace {

// Drawn facing left (the body root at 0°); the parts sit where they would on a
// four-legged animal seen from the side. Behind or in front is the part offsets' job.
constexpr AnimalTemplateRow kRows[] = {
    {0, "sheep", {70, 54}, 4, {"leg_far_back", "leg_near_back", "leg_far_front", "leg_near_front"}},
    {1, "wolf", {72, 46}, 3, {"leg_back", "leg_front", "tail"}},
    {2, "rabbit", {48, 40}, 3, {"leg_back", "leg_front", "tail"}},
    {3, "duck", {46, 40}, 4, {"wing", "leg_far", "leg_near", "tail"}},
    {4, "elephant", {120, 90}, 5, {"leg_far_back", "leg_near_back", "leg_far_front", "leg_near_front", "tail"}},
    {5, "pig", {74, 52}, 5, {"leg_far_back", "leg_near_back", "leg_far_front", "leg_near_front", "tail"}},
    {6, "eagle", {50, 44}, 4, {"wing_far", "wing_near", "leg", "tail"}},
    {7, "bear", {90, 70}, 4, {"arm_far", "arm_near", "leg_far", "leg_near"}},
    {8, "giraffe", {80, 110}, 5, {"leg_near_front", "leg_far_front", "leg_near_back", "leg_far_back", "tail"}},
    {9, "turtle", {84, 52}, 4, {"leg_near_front", "leg_near_back", "leg_far_front", "leg_far_back"}},
    {10, "snake", {70, 30}, 0, {}},
    {11, "gorilla", {92, 76}, 4, {"arm_far", "arm_near", "leg_far", "leg_near"}},
    {12, "cat", {54, 40}, 5, {"leg_near_front", "leg_far_front", "leg_near_back", "leg_far_back", "tail"}},
    {13, "beaver", {58, 42}, 3, {"leg_near", "leg_far", "tail"}},
    {14, "rhino", {110, 74}, 5, {"leg_near_front", "leg_far_front", "leg_near_back", "leg_far_back", "tail"}},
    {15, "porcupine", {56, 42}, 3, {"leg_far", "leg_near", "quills"}},
    {16, "skunk", {56, 40}, 5, {"leg_far_front", "leg_near_front", "leg_far_back", "leg_near_back", "tail"}},
    {17, "pelican", {54, 56}, 3, {"wing", "leg_far", "leg_near"}},
    {18, "deer", {76, 70}, 5, {"leg_near_front", "leg_far_front", "leg_near_back", "leg_far_back", "tail"}},
    {19, "armadillo", {64, 42}, 5, {"leg_far_front", "leg_near_front", "leg_far_back", "leg_near_back", "tail"}},
    {20, "meerkat", {40, 56}, 5, {"leg_far_front", "leg_near_front", "leg_far_back", "leg_near_back", "tail"}},
    {21, "penguin", {44, 58}, 4, {"flipper_near", "flipper_far", "foot_far", "foot_near"}},
    {22, "kanguru", {64, 70}, 3, {"leg_back", "leg_front", "tail"}},
    {23, "unicorn", {88, 72}, 5, {"leg_near_front", "leg_far_front", "leg_near_back", "leg_far_back", "tail"}},
};

// Where each kind of part sits and how big it is, as fractions of the body size.
struct PartKind {
  // Compared as text with the part names in kRows, so both spellings must agree; a name without an
  // entry here is logged and left out of the animal.
  const char* kind;
  // On the sheep's body of 70 by 54, leg_far_back sits at (21, -24.3) and measures 11.2 by 21.6.
  float x, y;  // local position / body size
  float w, h;  // sprite size / body size
};
constexpr PartKind kPartKinds[] = {
    {"leg_far_back", 0.30f, -0.45f, 0.16f, 0.40f},  {"leg_near_back", 0.22f, -0.48f, 0.16f, 0.40f},
    {"leg_far_front", -0.30f, -0.45f, 0.16f, 0.40f}, {"leg_near_front", -0.22f, -0.48f, 0.16f, 0.40f},
    {"leg_back", 0.26f, -0.46f, 0.18f, 0.42f},      {"leg_front", -0.26f, -0.46f, 0.18f, 0.42f},
    {"leg_far", 0.10f, -0.45f, 0.16f, 0.40f},       {"leg_near", -0.10f, -0.48f, 0.16f, 0.40f},
    {"leg", 0.0f, -0.48f, 0.16f, 0.36f},            {"arm_far", -0.30f, -0.10f, 0.18f, 0.50f},
    {"arm_near", -0.22f, -0.14f, 0.18f, 0.50f},     {"tail", 0.52f, 0.10f, 0.25f, 0.20f},
    {"wing", 0.05f, 0.05f, 0.45f, 0.40f},           {"wing_far", 0.05f, 0.20f, 0.50f, 0.45f},
    {"wing_near", 0.0f, 0.05f, 0.50f, 0.45f},       {"quills", 0.15f, 0.30f, 0.80f, 0.50f},
    {"flipper_near", -0.05f, 0.0f, 0.20f, 0.45f},   {"flipper_far", 0.05f, 0.05f, 0.20f, 0.45f},
    {"foot_far", 0.10f, -0.50f, 0.25f, 0.12f},      {"foot_near", -0.10f, -0.52f, 0.25f, 0.12f},
};

// The head sits up front; the eyes on the head, the near one a little ahead.
constexpr float kHeadX = -0.55f, kHeadY = 0.35f, kHeadSize = 0.55f;  // of the body's height
// World units on the head, not fractions: the elephant's eyes have the same size and spacing as
// the rabbit's.
constexpr Vec3 kEyePositions[2] = {{-8, 5, 0}, {4, 6, 0}};
constexpr Vec2 kEyeSize{9, 11};
constexpr float kShadowY = -0.55f, kShadowHeight = 16;
// Scales the ring's height as well: 16 units of shadow height become 20.8.
constexpr float kHighlightScale = 1.3f;   // of the body width
constexpr float kHealthBarY = 0.75f;      // of the body's height, above the centre
constexpr Vec2 kHealthBackgroundSize{62, 9}, kHealthBarSize{58, 6};
// Taken from CharacterObject so that the collider's first radius and that base value cannot drift
// apart.
constexpr float kMagnetStartRadius = CharacterObject::kMagnetBase;
constexpr Color kShadowColor{0, 0, 0, 0.5f};
constexpr Color kHealthBackgroundColor{0.15f, 0.05f, 0.05f, 1};
constexpr Color kHealthBarColor{0.85f, 0.1f, 0.1f, 1};

// Must match the wolf's id in kRows, because BuildAnimal chooses the animated bite by id and not
// by name.
constexpr int32_t kWolfId = 1;
constexpr float kAttackPoseX = -0.35f;     // of the body width, toward the facing side
constexpr float kBiteClipLength = 0.3f;    // seconds
constexpr const char* kCharacterLayer = "Characters";
constexpr const char* kGroundLayer = "Background";
constexpr const char* kOverlayLayer = "Foreground";

// Compares the characters, since two equal literals need not share an address. An unknown kind
// gives null, which the caller has to test before using the result.
const PartKind* FindKind(const char* kind) {
  for (const PartKind& k : kPartKinds)
    if (std::strcmp(k.kind, kind) == 0) return &k;
  return nullptr;
}

// The body's states: standing, moving and frozen, all looping.
std::shared_ptr<const AnimatorController> BodyController(const std::string& name) {
  // The state names carry the animal's name, so each animal needs its own controller: "sheep"
  // gives sheep_stand, sheep_move and sheep_freeze, and starts in sheep_stand.
  return std::make_shared<AnimatorController>(AnimatorController{
      name + "_body",
      {{name + "_stand", "", 1.0f, true, 1.0f, ""},
       {name + "_move", "", 0.5f, true, 1.0f, ""},
       {name + "_freeze", "", 1.0f, true, 1.0f, ""}},
      name + "_stand"});
}

// Every head can play both charges: the unicorn may start with either attack.
std::shared_ptr<const AnimatorController> HeadController(const std::string& name) {
  // This one name serves as the controller's name, the looping rest state and the start state, and
  // both charges refer to it in their last field. The charge names are fixed, not prefixed with
  // the animal: a cat's head also has rhino_head_charge.
  const std::string idle = name + "_head";
  return std::make_shared<AnimatorController>(AnimatorController{
      idle,
      {{idle, "", 1.0f, true, 1.0f, ""},
       {"rhino_head_charge", "", 0.4f, false, 1.0f, idle},
       {"sheep_head_charge", "", 0.4f, false, 1.0f, idle}},
      idle});
}

// The wolf's bite pose plays once for as long as its clip lasts.
std::shared_ptr<const AnimatorController> BiteController() {
  // Made on the first call and shared by every wolf built afterwards, as nothing in it differs
  // between copies.
  static const auto c = std::make_shared<AnimatorController>(
      AnimatorController{"wolf_attack", {{"bite_animation", "", kBiteClipLength, false, 1.0f, ""}}, "bite_animation"});
  return c;
}

// Child order is part of the result: putting Highlight before EssenceMagnet would swap indices 1
// and 2 for whoever reads them. Children that start out hidden are therefore still created and
// then switched off, so the ones after them keep their places.
void BuildAnimal(const AnimalTemplateRow& row, Object& root) {
  const std::string name = row.name;
  const Vec2 size = row.bodySize;
  root.name = name;
  root.SetTag("Player");
  auto* body = root.AddComponent<RigidBody>();
  // Gravity would drag the animal down the screen, and without the frozen rotation a collision
  // could tip it over.
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  root.AddComponent<BoxCollider>()->SetSize(size);
  root.AddComponent<CharacterObject>();
  root.AddComponent<WeaponManager>();

  Object* bodyRoot = AddChild(root, "BodyRoot");
  Object* animated = AddChild(*bodyRoot, "Body");
  animated->AddComponent<Animator>()->controller = BodyController(name);
  AddSprite(*animated, name + "_body", size, kCharacterLayer);

  // The head is square and follows the body's height alone: the sheep, 54 high, gets a head of
  // 29.7 by 29.7.
  const float headSide = size.y * kHeadSize;
  // Added before the parts so that it holds index 0 under Body and the parts count from 1.
  Object* head = AddChild(*animated, "Head", {size.x * kHeadX, size.y * kHeadY, 0});
  head->AddComponent<Animator>()->controller = HeadController(name);
  AddSprite(*head, name + "_head", {headSide, headSide}, kCharacterLayer);
  for (const Vec3& p : kEyePositions) AddSprite(*AddChild(*head, "Eye", p), "eye", kEyeSize, kCharacterLayer);

  // Entries of parts beyond partCount are null pointers and must not reach strcmp, so the count
  // has to match the names listed. The snake's 0 skips the loop.
  for (int i = 0; i < row.partCount; ++i) {
    const char* kind = row.parts[static_cast<size_t>(i)];
    const PartKind* k = FindKind(kind);
    if (!k) {
      log::Error("AnimalTemplates: unknown part '{}' of {}", kind, name);
      // Nothing takes the place of a skipped part, so the parts after it each move down by one
      // index.
      continue;
    }
    Object* part = AddChild(*animated, kind, {size.x * k->x, size.y * k->y, 0});
    AddSprite(*part, name + "_" + kind, {size.x * k->w, size.y * k->h}, kCharacterLayer);
  }

  // Hangs beside Body and not under it, so it turns with BodyRoot without being a child of the
  // animated object.
  Object* shadow = AddChild(*bodyRoot, "Shadow", {0, size.y * kShadowY, 0});
  AddSprite(*shadow, "shadow", {size.x, kShadowHeight}, kCharacterLayer)->color = kShadowColor;

  // The attack pose: shown for a moment by the strikes that have one. The wolf's
  // is an animated bite switched on while it plays; the others show its sprite.
  Object* pose = AddChild(*bodyRoot, "AttackPose", {size.x * kAttackPoseX, 0, 0});
  AddSprite(*pose, name + "_attack", size, kCharacterLayer)->SetEnabled(row.id != kWolfId);
  if (row.id == kWolfId) {
    pose->AddComponent<Animator>()->controller = BiteController();
    pose->SetActive(false);
  }

  Object* magnet = AddChild(root, "EssenceMagnet");
  magnet->SetTag("collector");
  auto* circle = magnet->AddComponent<CircleCollider>();
  // A trigger reports overlaps without pushing, so the wide circle does not shove away what it
  // touches.
  circle->SetTrigger(true);
  circle->SetRadius(kMagnetStartRadius);

  Object* highlight = AddChild(root, "Highlight", {0, size.y * kShadowY, 0});
  AddSprite(*highlight, "highlight_ring", {size.x * kHighlightScale, kShadowHeight * kHighlightScale}, kGroundLayer);
  highlight->SetActive(false);

  Object* healthBg = AddChild(root, "HealthBackground", {0, size.y * kHealthBarY, 0});
  AddSprite(*healthBg, "health_bar_bg", kHealthBackgroundSize, kOverlayLayer)->color = kHealthBackgroundColor;
  Object* bar = AddChild(*healthBg, "HealthBar");
  auto* fill = AddSprite(*bar, "health_bar_fill", kHealthBarSize, kOverlayLayer);
  fill->color = kHealthBarColor;
  // Both bar sprites share a layer, so the higher order is what puts the fill over its background.
  // At 58 by 6 on 62 by 9 it leaves a rim of 2 units at the sides and 1.5 above and below.
  fill->sortingOrder = 1;

  Object* death = AddChild(root, "DeathPicture");
  AddSprite(*death, name + "_dead", size, kCharacterLayer);
  death->SetActive(false);
}

}  // namespace

std::span<const AnimalTemplateRow> AnimalTemplateRows() { return kRows; }

// The array is built on the first call and lives until the program ends, so the returned reference
// stays valid. The id is used directly as the index, which works because kRows lists ids 0 to 23
// in order without gaps; a new row belongs at the end with the next id.
const Template& AnimalTemplate(int charId) {
  static const std::array<Template, std::size(kRows)> templates = [] {
    std::array<Template, std::size(kRows)> t;
    for (size_t i = 0; i < t.size(); ++i) {
      const AnimalTemplateRow* row = &kRows[i];
      // The row pointer is copied into the lambda and points into the static table, so it stays
      // good long after this loop has ended.
      t[i] = Template{row->name, [row](Object& root) { BuildAnimal(*row, root); }};
    }
    return t;
  }();
  static const Template none;
  // Tested before the cast, since -1 turned into size_t would become a huge index.
  if (charId < 0 || charId >= static_cast<int>(templates.size())) return none;
  return templates[static_cast<size_t>(charId)];
}

}  // namespace horde
