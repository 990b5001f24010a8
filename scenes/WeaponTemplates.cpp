/*
 * Turns a constant table of weapon rows into object templates. FillWeaponTemplates gives each
 * row's field a name and a build function; that function runs BuildWeapon on a root object, which
 * adds the tag, layer, scale, optional picture, touch collider and WeaponMelee.
 * SetWeaponPhysicsLayers sets the collisions of the layer those objects are put on, so both must
 * use the same layer name.
 */
#include "scenes/WeaponTemplates.h"

#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/RangedWeaponTemplates.h"
#include "scenes/TemplateParts.h"
#include "weapons/WeaponMelee.h"

namespace horde {

namespace {

constexpr const char* kWeaponTag = "weapon";
constexpr const char* kCharacterLayer = "Characters";
constexpr const char* kZombiesLayer = "zombies";
constexpr float kSweepThickness = 36;  // the tail's width, world units

// clang-format off
constexpr WeaponTemplateRow kRows[] = {
    {100, "headBump",       WeaponReach::kCircle, 48,  "", 1},
    {101, "bite",           WeaponReach::kCircle, 110, "", 1},
    {104, "stomp",          WeaponReach::kCircle, 140, "", 1},
    {107, "tailWhip",       WeaponReach::kSweep,  150, "weapon_tail_whip", 1},
    {108, "mudToss",        WeaponReach::kCircle, 260, "", 1},
    {112, "maul",           WeaponReach::kCircle, 110, "", 1},
    {113, "neckSwing",      WeaponReach::kCircle, 170, "", 1},
    {116, "groundSlam",     WeaponReach::kCircle, 220, "", 1},
    {117, "furySwipe",      WeaponReach::kCircle, 100, "", 1},
    {118, "caltrops",       WeaponReach::kNone,   0,   "", 1},
    {119, "barrier",        WeaponReach::kNone,   0,   "", 1},
    {120, "hornedCharge",   WeaponReach::kNone,   0,   "", 1},
    {122, "toxicCloud",     WeaponReach::kCircle, 300, "", 1},
    {126, "sentinelEffigy", WeaponReach::kNone,   0,   "", 1},
    {128, "pawPunch",       WeaponReach::kCircle, 250, "", 1},
    {129, "kickback",       WeaponReach::kCircle, 120, "", 1},
    {130, "pepperScent",    WeaponReach::kCircle, 90,  "", 0},
    {134, "arcaneRunes",    WeaponReach::kNone,   0,   "", 1},
    {137, "sunflowerPlant", WeaponReach::kNone,   0,   "", 1},
};
// clang-format on

void BuildWeapon(const WeaponTemplateRow& row, Object& root) {
  root.name = std::string("Weapon_") + row.name;
  root.SetTag(kWeaponTag);
  root.SetLayer(root.engine().physics().NameToLayer(kWeaponsLayer));
  root.SetActive(false);
  // A start scale of 0 also zeroes z, giving {0, 0, 0}; a start scale of 1 gives {1, 1, 1}.
  root.SetLocalScale({row.startScale, row.startScale, row.startScale > 0 ? 1.0f : 0.0f});
  if (row.sprite[0] != '\0') {
    // The picture takes the same size as the sweep's capsule: the tail whip's 150 gives 150 x 36
    // for both.
    SpriteRenderer* s = AddSprite(root, row.sprite, {row.size, kSweepThickness}, kCharacterLayer);
    // Only the renderer is switched off here, so activating the object does not by itself show the
    // picture.
    s->SetEnabled(false);
  }
  switch (row.reach) {
    case WeaponReach::kNone:
      break;
    case WeaponReach::kCircle: {
      auto* c = root.AddComponent<CircleCollider>();
      c->SetRadius(row.size);
      // A trigger reports what it overlaps without pushing it away.
      c->SetTrigger(true);
      break;
    }
    case WeaponReach::kSweep: {
      auto* c = root.AddComponent<CapsuleCollider>();
      c->SetSize({row.size, kSweepThickness});
      c->SetDirection(CapsuleCollider::Direction::Horizontal);
      c->SetTrigger(true);
      break;
    }
  }
  root.AddComponent<WeaponMelee>();
}

}  // namespace

std::span<const WeaponTemplateRow> WeaponTemplateRows() { return kRows; }

void FillWeaponTemplates(WeaponTemplates& templates) {
  for (const WeaponTemplateRow& row : kRows) {
    // A row whose id has no field is skipped, and the rest are still filled.
    Template* field = templates.FieldForWeapon(row.id);
    if (!field) continue;
    // The build function keeps this pointer beyond the loop, which holds because kRows has static
    // storage.
    const WeaponTemplateRow* r = &row;
    *field = Template{r->name, [r](Object& root) { BuildWeapon(*r, root); }};
  }
  templates.rhinoEyeSprites = {"eye", "eye_angry"};
  FillRangedWeaponTemplates(templates);
}

void SetWeaponPhysicsLayers(Engine& engine) {
  PhysicsWorld& physics = engine.physics();
  const int weapons = physics.NameToLayer(kWeaponsLayer);
  const int zombies = physics.NameToLayer(kZombiesLayer);
  // Every layer is written, the weapons' own included, so weapons do not meet each other and
  // earlier settings of this layer are replaced.
  for (int layer = 0; layer < PhysicsWorld::kMaxLayers; ++layer)
    physics.SetLayerCollision(weapons, layer, layer == zombies);
}

}  // namespace horde
