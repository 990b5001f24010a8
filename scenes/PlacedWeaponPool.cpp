/*
 * Turns effect-pool entries into working weapons by wrapping their templates: the entry's own
 * build runs first, then a function from here sets layers, sprites and colliders and adds the
 * weapon scripts. AddPlacedWeaponBehaviours builds nothing itself; the added steps run whenever a
 * template builds an object. Wrapping adds up, so a second call on the same pool would add the
 * scripts twice. The physics layers are set up separately, under the same names the build steps
 * use, while the pills overlay is built at once under the camera.
 */
#include "scenes/PlacedWeaponPool.h"

#include <functional>
#include <string>
#include <utility>

#include "core/EffectId.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/TemplateParts.h"
#include "scenes/WeaponTemplates.h"
#include "weapons/WeaponKinds.h"
#include "weapons/AssaultRifleWeapon.h"
#include "weapons/FlameAreaDamage.h"
#include "weapons/PlaceableExplosive.h"
#include "weapons/PlaceableObject.h"
#include "weapons/TurrentWeapon.h"
#include "weapons/UsableWeapon.h"

namespace horde {

namespace {

constexpr const char* kCharacterLayer = "Characters";
constexpr const char* kOverlayLayer = "Foreground";
constexpr float kFlameHalfWidth = 0.58f;  // of its length, either side
constexpr Vec2 kFlameSize{kFlameLength, 2 * kFlameHalfWidth * kFlameLength};
constexpr Vec2 kRifleSize{70, 24};
constexpr Vec2 kOverlaySize{6000, 4000};           // wider than the widest zoom
constexpr Color kOverlayTint{0.9f, 0.3f, 1.0f, 0.18f};
constexpr int32_t kOverlayOrder = 100;
constexpr Vec2 kHealthBackgroundSize{kHealthBarScale + 4, 12};
// One unit wide, so the x scale is the width itself: a scale of 70 draws a bar 70 units wide, half
// of full health.
constexpr Vec2 kHealthBarUnit{1, 8};               // scaled by kHealthBarScale at full health
constexpr Vec3 kHealthAbove{0, 60, 0};
constexpr Color kHealthBackgroundColor{0.1f, 0.1f, 0.1f, 0.8f};
constexpr Color kHealthBarColor{0.35f, 0.85f, 0.3f, 1};
constexpr Vec2 kCactusBlock{40, 30};               // the solid part zombies push against
constexpr const char* kBarrierTag = "barrier";

// Adds to an entry's template what builds after it.
void Extend(EffectManager::EffectConfig& config, std::function<void(Object&)> more) {
  // The old template is moved out and kept by value inside the new one, because the entry it came
  // from is overwritten. It builds first, so the added step can find the components it made.
  Template base = std::move(config.objectTemplate);
  config.objectTemplate = Template{base.name, [base, more = std::move(more)](Object& root) {
                                     base.build(root);
                                     more(root);
                                   }};
}

void SetLayer(Object& o, const char* layer) { o.SetLayer(o.engine().physics().NameToLayer(layer)); }

// Works on the collider and sprite the wrapped build made, skipping either if it is missing. The
// cone is a triangle with its tip at the origin and, for a length of 220, its far corners at
// (-220, 127.6) and (-220, -127.6).
void BuildFlame(Object& root) {
  SetLayer(root, kFlamesLayer);
  if (auto* cone = root.GetComponent<PolygonCollider>())
    cone->SetPoints({{0, 0}, {-kFlameLength, kFlameHalfWidth * kFlameLength}, {-kFlameLength, -kFlameHalfWidth * kFlameLength}});
  // The picture reaches out along the cone, not round the character.
  if (auto* own = root.GetComponent<SpriteRenderer>()) own->SetEnabled(false);
  Object* flame = AddChild(root, "Flame", {-kFlameLength / 2, 0, 0});
  AddSprite(*flame, "fx_flamethrower", kFlameSize, kCharacterLayer);
  root.AddComponent<UsableWeapon>();
  root.AddComponent<FlameAreaDamage>();
}

void BuildRifle(Object& root) {
  SetLayer(root, kWeaponsLayer);
  if (auto* own = root.GetComponent<SpriteRenderer>()) {
    own->SetSize(kRifleSize);
    own->SetSortingLayerName(kCharacterLayer);
  }
  root.AddComponent<AssaultRifleWeapon>();
}

// Which of the shared parts each placed kind shows: the barrier and the cactus a
// body that plays its hit, the sunflower its plant; the others neither.
struct PlacedParts {
  int effect;
  bool body, plant;
};
constexpr PlacedParts kPlacedParts[] = {
    {EffectId::kCaltrops, false, false},      {EffectId::kBarrier, true, false},
    {EffectId::kSentinelEffigy, false, false}, {EffectId::kSunflowerPlant, false, true},
    {EffectId::kCactus, true, false},
};

// Switches only the renderer, so the part stays active and keeps its child index; a missing part
// is ignored.
void ShowPart(Object& root, int child, bool shown) {
  if (Object* part = root.GetChild(child))
    if (auto* s = part->GetComponent<SpriteRenderer>()) s->SetEnabled(shown);
}

// Every sprite of the placed object among the actors, the health bar over them.
void BuildPlaced(Object& root, const PlacedParts& parts) {
  // Goes first because it covers the health bar as well, whose two sprites are then moved to the
  // overlay layer; in the other order they would drop back among the actors.
  for (SpriteRenderer* s : root.GetComponentsInChildren<SpriteRenderer>(true)) s->SetSortingLayerName(kCharacterLayer);
  ShowPart(root, PlaceableObject::kChildBody, parts.body);
  ShowPart(root, PlaceableObject::kChildPlant, parts.plant);
  if (Object* background = root.GetChild(PlaceableObject::kChildHealth)) {
    background->SetLocalPosition(kHealthAbove);
    if (auto* s = background->GetComponent<SpriteRenderer>()) {
      s->SetSize(kHealthBackgroundSize);
      s->SetSortingLayerName(kOverlayLayer);
      s->color = kHealthBackgroundColor;
    }
    if (Object* bar = background->GetChild(0)) {
      bar->SetLocalScale({kHealthBarScale, 1, 1});
      if (auto* s = bar->GetComponent<SpriteRenderer>()) {
        s->SetSize(kHealthBarUnit);
        s->SetSortingLayerName(kOverlayLayer);
        s->sortingOrder = 1;
        s->color = kHealthBarColor;
      }
    }
  }
  if (Object* turret = root.GetChild(PlaceableObject::kChildTurret)) {
    SetLayer(*turret, kRangesLayer);
    turret->AddComponent<TurrentWeapon>();
  }
  root.AddComponent<PlaceableObject>();
}

// The cactus is a zone that hurts who enters and a block that answers who pushes it.
void BuildCactus(Object& root, const PlacedParts& parts) {
  BuildPlaced(root, parts);
  // Made after the shared parts, which are found by child index, so it does not shift them.
  Object* block = AddChild(root, "Block");
  block->SetTag(kBarrierTag);
  block->AddComponent<BoxCollider>()->SetSize(kCactusBlock);
}

void BuildExplosive(Object& root) { root.AddComponent<PlaceableExplosive>(); }

void BuildRune(Object& root) {
  SetLayer(root, kWeaponsLayer);
  if (auto* s = root.GetComponent<SpriteRenderer>()) s->SetSortingLayerName("mapLevel1");
  root.AddComponent<PlaceableExplosive>();
}

}  // namespace

void FillPlacedWeaponPictures(WeaponTemplates& templates) {
  templates.sentinelEffigiesSprites = {"fx_effigy_0", "fx_effigy_1", "fx_effigy_2"};
  templates.sunflowerPlantSprites = {"fx_sunflower_0", "fx_sunflower_1", "fx_sunflower_2", "fx_sunflower_wilted"};
}

void SetPlacedWeaponPhysicsLayers(Engine& engine) {
  PhysicsWorld& physics = engine.physics();
  const int flames = physics.NameToLayer(kFlamesLayer);
  const int ranges = physics.NameToLayer(kRangesLayer);
  const int zombies = physics.NameToLayer("zombies");
  const int props = physics.NameToLayer("props");
  for (int layer = 0; layer < PhysicsWorld::kMaxLayers; ++layer) {
    // For flames the test is true only at the zombies and props layers, so the loop also switches
    // off flame against flame.
    physics.SetLayerCollision(flames, layer, layer == zombies || layer == props);
    physics.SetLayerCollision(ranges, layer, false);
  }
}

void AddPlacedWeaponBehaviours(std::vector<EffectManager::EffectConfig>& pool) {
  // Gives null for a number outside the pool, so a shorter pool only misses those behaviours: with
  // 10 entries, 9 is the last number found.
  auto entry = [&](int number) -> EffectManager::EffectConfig* {
    return number >= 0 && static_cast<size_t>(number) < pool.size() ? &pool[static_cast<size_t>(number)] : nullptr;
  };
  if (auto* flame = entry(EffectId::kFlamethrower)) Extend(*flame, BuildFlame);
  if (auto* rifle = entry(EffectId::kAssaultRifle)) Extend(*rifle, BuildRifle);
  // The build step keeps a reference to its table row and runs after this loop has ended; that
  // holds because the table has static lifetime, which a local copy would not.
  for (const PlacedParts& parts : kPlacedParts)
    if (auto* e = entry(parts.effect))
      Extend(*e, [&parts](Object& root) {
        if (parts.effect == EffectId::kCactus)
          BuildCactus(root, parts);
        else
          BuildPlaced(root, parts);
      });
  if (auto* carrot = entry(EffectId::kCarrotExplosive)) Extend(*carrot, BuildExplosive);
  if (auto* rune = entry(EffectId::kArcaneRune)) Extend(*rune, BuildRune);
}

void AddPillsOverlay(Object& camera) {
  Object* overlay = camera.engine().CreateObject("PillsOverlay", &camera);
  overlay->SetLocalPosition({});
  SpriteRenderer* s = AddSprite(*overlay, "pills_overlay", kOverlaySize, kOverlayLayer);
  s->color = kOverlayTint;
  // Above the health bar, which has order 1 in this same layer, so the tint covers it too.
  s->sortingOrder = kOverlayOrder;
  overlay->SetActive(false);
}

}  // namespace horde
