/*
 * Turns a constant table into the object templates of the ranged weapon kinds.
 * FillRangedWeaponTemplates asks WeaponTemplates for the field of a row's id and stores there a
 * Template whose builder hands the row and a root object to BuildWeapon. The builder keeps a
 * pointer to its row, so the table has to outlive the templates, which its static storage ensures.
 */
#include "scenes/RangedWeaponTemplates.h"

#include <string>

#include "platform/physics/Physics.h"
#include "scenes/TemplateParts.h"
#include "scenes/WeaponTemplates.h"
#include "weapons/DroneOrbit.h"
#include "weapons/WeaponRanged.h"

namespace horde {

namespace {

constexpr const char* kWeaponTag = "weapon";
constexpr const char* kDroneLayer = "Characters";
constexpr Vec2 kDroneSize{34, 26};  // world units
constexpr Vec3 kDroneStart{0, 50, 0};

// Several ids share a template (WeaponKinds): the thrown kinds 102, 127, 131, 132,
// 133 and 136 the carrot's, the repulse wave 135 the quack's.
// clang-format off
constexpr RangedWeaponTemplateRow kRows[] = {
    {102, "throwCarrots",    ""},
    {103, "quackquack",      ""},
    {105, "slingshot",       ""},
    {106, "laserDrone",      "weapon_laser_drone"},
    {109, "featherRain",     ""},
    {110, "acornArtillery",  ""},
    {111, "carrotExplosive", ""},
    {114, "shellThrow",      ""},
    {115, "venomSpit",       ""},
    {121, "quillShots",      ""},
    {123, "fishToss",        ""},
    {124, "magicAntlers",    ""},
    {125, "spikeEruption",   ""},
};
// clang-format on

void BuildWeapon(const RangedWeaponTemplateRow& row, Object& root) {
  root.name = std::string("Weapon_") + row.name;
  root.SetTag(kWeaponTag);
  // The range circle meets the zombies only, not every prop and orb it passes over.
  root.SetLayer(root.engine().physics().NameToLayer(kWeaponsLayer));
  root.SetActive(false);
  auto* circle = root.AddComponent<CircleCollider>();
  circle->SetRadius(row.id == WeaponRanged::kQuack ? 0.0f : WeaponRanged::MIN_RADIUS);
  circle->SetTrigger(true);
  // An empty string, not null, marks a row without a drone, as the first character is read. Only
  // row 106 names a sprite; its drone becomes child 0 because nothing else is parented to the root
  // before it.
  if (row.drone[0] != '\0') {
    Object* drone = AddChild(root, "Drone", kDroneStart);
    AddSprite(*drone, row.drone, kDroneSize, kDroneLayer);
    drone->AddComponent<DroneOrbit>();
    drone->SetActive(false);
  }
  // Added last, when the circle and any drone are already in place.
  root.AddComponent<WeaponRanged>();
}

}  // namespace

std::span<const RangedWeaponTemplateRow> RangedWeaponTemplateRows() { return kRows; }

void FillRangedWeaponTemplates(WeaponTemplates& templates) {
  for (const RangedWeaponTemplateRow& row : kRows) {
    // An id without a field is passed over and the other rows are still stored.
    Template* field = templates.FieldForWeapon(row.id);
    if (!field) continue;
    const RangedWeaponTemplateRow* r = &row;
    *field = Template{r->name, [r](Object& root) { BuildWeapon(*r, root); }};
  }
  templates.fishTossSprites = {"fx_fish", "fx_fish_dying"};
  templates.magicAntlersSprites = {"fx_antlers_0", "fx_antlers_1"};
  templates.snakeHeadSprite = {"snake_head", "snake_head_spit"};
}

}  // namespace horde
