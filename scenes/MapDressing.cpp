/*
 * Sets up the map's look and behaviour in code instead of asset files. DressMapManager registers
 * the picture sizes, gives the map manager its prop templates and sprite lists, and lays the
 * ground tiles at once. AddWorldBehaviours wraps templates already in the effect pool so that they
 * also add scripts and bodies. Templates hold build functions, so the components in them appear
 * when an object is built, not when these functions run. The layer names used while building are
 * the ones that SetMapSortingLayers and SetMapPhysicsLayers arrange.
 */
#include "scenes/MapDressing.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/EffectId.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/TemplateParts.h"
#include "world/AxeChopScript.h"
#include "world/ButterflyScript.h"
#include "world/EssenceEffect.h"
#include "world/EssenceScript.h"
#include "world/LootEffect.h"
#include "world/LootScript.h"
#include "world/MapManager.h"
#include "world/TreeBank.h"
#include "world/TreeScript.h"
#include "world/TreeShop.h"
#include "world/TreeSlotMachine.h"

namespace horde {

namespace {

constexpr const char* kGroundLayer = "Background";
constexpr const char* kFloorLayer = "mapLevel1";  // vegetation, rocks, resting butterflies
constexpr const char* kCharacterLayer = "Characters";
constexpr const char* kOverlayLayer = "Foreground";
constexpr int32_t kGroundOrder = -1000000;  // under everything on the ground layer
// All three share the floor layer, so these numbers alone put rugged decorations over plain ones
// and both over vegetation.
constexpr int32_t kVegetationOrder = 0, kDecorationOrder = 1, kRuggedOrder = 2;

// Pictures and their sizes in world units.
struct PictureSize {
  // Sizes are registered under this name, so it must match the sprite name a renderer is given.
  const char* name;
  Vec2 size;
};
// clang-format off
constexpr PictureSize kPictures[] = {
  {"grass_0", {46, 40}}, {"grass_1", {40, 36}}, {"grass_2", {52, 44}}, {"grass_3", {36, 32}},
  {"bush_0", {96, 70}}, {"bush_1", {80, 60}}, {"bush_2", {110, 78}},
  {"flower_0", {30, 30}}, {"flower_1", {26, 26}},
  {"tree_0", {190, 230}}, {"tree_1", {170, 210}}, {"tree_burned", {180, 220}},
  {"decor_0", {70, 46}}, {"decor_1", {60, 40}}, {"decor_2", {84, 52}}, {"decor_3", {50, 36}},
  {"decor_4", {76, 50}}, {"decor_5", {64, 44}},
  {"rugged_0", {120, 86}}, {"rugged_1", {100, 76}}, {"rugged_2", {140, 96}}, {"rugged_3", {90, 70}},
  {"rugged_4", {110, 84}},
  // Effect-pool pictures of the world.
  {"fx_essence_orb", {30, 30}}, {"fx_essence_flash", {44, 44}}, {"fx_essence_flash_sparkle", {26, 26}},
  {"fx_coins", {40, 40}}, {"fx_apple", {40, 40}}, {"fx_medkit", {42, 42}}, {"fx_coupon", {44, 36}},
  {"fx_magnet", {42, 42}}, {"fx_pills", {40, 40}}, {"fx_adrenaline", {42, 42}},
  {"fx_flamethrower_pickup", {52, 44}}, {"fx_rifle_pickup", {56, 40}}, {"fx_pickup_shadow", {38, 12}},
  {"fx_coins_flash", {48, 48}}, {"fx_apple_flash", {48, 48}}, {"fx_medkit_flash", {48, 48}},
  {"fx_coupon_flash", {48, 48}}, {"fx_magnet_flash", {48, 48}}, {"fx_pills_flash", {48, 48}},
  {"fx_adrenaline_flash", {48, 48}}, {"fx_flamethrower_flash", {56, 56}}, {"fx_rifle_flash", {56, 56}},
  {"fx_butterfly", {30, 24}}, {"fx_wood_chips", {44, 34}}, {"fx_wood_chips_axe", {54, 40}},
  {"fx_debris", {150, 90}}, {"fx_appear_puff", {220, 200}},
  {"fx_slot_tree", {210, 250}}, {"fx_bank_tree", {210, 250}}, {"fx_tree_shop", {230, 260}},
};
// clang-format on

const char* const kVegetationPictures[] = {"grass_0", "grass_1", "grass_2", "grass_3", "bush_0",
                                           "bush_1",  "bush_2",  "flower_0", "flower_1"};
// The two entries are the looks of TreeType1 and TreeType2, in that order. The burned tree has a
// size above but is not in the list handed to the map.
const char* const kTreePictures[] = {"tree_0", "tree_1"};
// The order matters: six plain pictures fill indices 0 to 5, and the rugged template takes index 6
// as its first rugged one. Another plain picture added in front would shift that index.
const char* const kDecorationPictures[] = {"decor_0",  "decor_1",  "decor_2",  "decor_3",  "decor_4", "decor_5",
                                           "rugged_0", "rugged_1", "rugged_2", "rugged_3", "rugged_4"};
const char* const kWoodChips[] = {"fx_wood_chips", "fx_wood_chips_axe"};
const char* const kGrounds[] = {"ground_map1", "ground_map2", "ground_map3", "ground_map4", "ground_map5"};
constexpr Color kDecorationTint1{0.92f, 0.88f, 0.80f, 1}, kDecorationTint2{0.74f, 0.78f, 0.74f, 1};

// A tree: the trunk's box at the root, the picture above it so its foot stands there.
constexpr Vec2 kTrunk{46, 26};
constexpr float kPictureLift = 95;
constexpr float kHealthBarY = 225;
// With a base width of 1, the bar's horizontal scale equals its width in units: at 140 it leaves
// 10 of the background's 150 uncovered.
constexpr Vec2 kHealthBackground{150, 16}, kHealthBar{1, 10};  // the bar is scaled to 140
constexpr Color kHealthBackgroundColor{0.1f, 0.1f, 0.1f, 0.8f}, kHealthBarColor{0.35f, 0.85f, 0.3f, 1};
constexpr Color kPickupShadowColor{0, 0, 0, 0.35f};

// Built on the first call and then shared by every tree. It is const because a change would reach
// all of them at once.
const std::shared_ptr<const AnimatorController>& TreeStates() {
  static const std::shared_ptr<const AnimatorController> c = [] {
    auto s = std::make_shared<AnimatorController>();
    s->name = "tree";
    // Standing holds still: a tree costs nothing per frame until it is hit.
    s->states = {{.name = "tree_stand", .length = 0.01f, .loop = false},
                 {.name = "tree_hit", .length = 0.3f, .loop = false, .next = "tree_stand"}};
    return s;
  }();
  return c;
}

// Shared in the same way as the tree's states, but its one state names no successor: the chop
// plays once and leads nowhere.
const std::shared_ptr<const AnimatorController>& ChopStates() {
  static const std::shared_ptr<const AnimatorController> c = [] {
    auto s = std::make_shared<AnimatorController>();
    s->name = "axe_chop";
    s->states = {{.name = "axe_chop_tree", .length = 0.3f, .loop = false}};
    return s;
  }();
  return c;
}

// Adds the renderer to whichever object it is given, which for a tree is the picture child. No
// size is passed, unlike in the AddSprite calls; kPictures holds it by name.
SpriteRenderer* RootSprite(Object& root, const char* picture, const char* layer, int32_t order) {
  auto* s = root.AddComponent<SpriteRenderer>();
  s->sprite = picture;
  s->SetSortingLayerName(layer);
  s->sortingOrder = order;
  return s;
}

// The root stands at the trunk and carries tag, physics layer, collider and script. What is seen
// hangs below it: the picture is child 0, the health background child 1, with the bar inside that.
// TreeScript is added last, once these children exist.
void BuildTree(Object& root, const char* picture) {
  root.SetTag(TreeScript::kTag);
  root.SetLayer(root.engine().physics().NameToLayer(kPropsLayer));
  // The box is only as big as the trunk's foot, so the crown drawn above it blocks nothing.
  root.AddComponent<BoxCollider>()->SetSize(kTrunk);
  Object* art = AddChild(root, "Picture", {0, kPictureLift, 0});
  RootSprite(*art, picture, kCharacterLayer, 0);
  art->AddComponent<Animator>()->controller = TreeStates();
  Object* bg = AddChild(root, "HealthBackground", {0, kHealthBarY, 0});
  AddSprite(*bg, "health_bar_bg", kHealthBackground, kOverlayLayer)->color = kHealthBackgroundColor;
  Object* bar = AddChild(*bg, "HealthBar");
  auto* fill = AddSprite(*bar, "health_bar_fill", kHealthBar, kOverlayLayer);
  fill->color = kHealthBarColor;
  fill->sortingOrder = 1;
  // Hides the bar along with its parent. The bar itself stays switched on, so activating the
  // background is enough to show both.
  bg->SetActive(false);
  root.AddComponent<TreeScript>();
}

// Adds to an entry's template what builds after it.
void Extend(EffectManager::EffectConfig& config, std::function<void(Object&)> more) {
  // The old template is taken out before the entry is overwritten, and the new closure owns its
  // own copy. Reading it through config at build time would find the new template and call itself
  // without end. The old build runs first, so the added step can rely on its children and
  // components; extending an entry again nests in the same order.
  Template base = std::move(config.objectTemplate);
  config.objectTemplate = Template{base.name, [base, more = std::move(more)](Object& root) {
                                     base.build(root);
                                     more(root);
                                   }};
}

// Orbs and pickups lie as trigger bodies that fall asleep on the ground: nothing to
// step while they rest, and a zone switched on over them (the giraffe's neck) wakes
// and meets them, which a static trigger never would.
void AddRestingBody(Object& root) {
  root.SetLayer(root.engine().physics().NameToLayer(kPickupsLayer));
  auto* body = root.AddComponent<RigidBody>();
  // Without gravity nothing pulls the body away from where it was placed, so it can come to rest.
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  // Child 1 is taken to be the shadow made by the entry's own template, so this must run after
  // that build. If the child or its renderer is absent, the tint is skipped.
  if (Object* shadow = root.GetChild(1))
    if (auto* s = shadow->GetComponent<SpriteRenderer>()) s->color = kPickupShadowColor;
}

void AddPickup(Object& root, int32_t kind) {
  AddRestingBody(root);
  root.AddComponent<LootScript>()->TypeOfLoot = kind;
}

}  // namespace

// Position in the list decides what covers what: characters draw over floor props, and tree health
// bars on the overlay layer draw over both.
void SetMapSortingLayers() {
  SortingLayers::Set({kGroundLayer, kFloorLayer, "Default", kCharacterLayer, "mapLevel3", kOverlayLayer, "UI"});
}

void SetMapPhysicsLayers(Engine& engine) {
  PhysicsWorld& physics = engine.physics();
  const int pickups = physics.NameToLayer(kPickupsLayer);
  // The list includes the pickup layer itself, which stops pickups from pushing one another. Pairs
  // not named here keep the setting they had.
  for (const char* other : {kPickupsLayer, kPropsLayer, "zombies"})
    physics.SetLayerCollision(pickups, physics.NameToLayer(other), false);
}

void DressMapManager(Engine& engine, MapManager& map) {
  for (const PictureSize& p : kPictures) SpriteCatalog::SetSize(p.name, p.size);
  // This template and those below start with one fixed picture; the sprite lists assigned further
  // down give the map all the names.
  map.GroundVegationTemplate = {"GroundVegation", [](Object& root) {
                                  RootSprite(root, kVegetationPictures[0], kFloorLayer, kVegetationOrder);
                                }};
  map.TreeType1_Template = {"TreeType1", [](Object& root) { BuildTree(root, kTreePictures[0]); }};
  map.TreeType2_Template = {"TreeType2", [](Object& root) { BuildTree(root, kTreePictures[1]); }};
  map.TerrainDecorationTemplate = {"TerrainDecoration", [](Object& root) {
                                     RootSprite(root, kDecorationPictures[0], kFloorLayer, kDecorationOrder);
                                   }};
  map.TerrainDecorationRuggedTemplate = {"TerrainDecorationRugged", [](Object& root) {
                                           RootSprite(root, kDecorationPictures[6], kFloorLayer, kRuggedOrder);
                                         }};
  map.groundVegetationPropsSprites.assign(std::begin(kVegetationPictures), std::end(kVegetationPictures));
  map.groundTreesPropsSprites.assign(std::begin(kTreePictures), std::end(kTreePictures));
  map.terrainDecorationSprites.assign(std::begin(kDecorationPictures), std::end(kDecorationPictures));
  map.woodCuttingSprites.assign(std::begin(kWoodChips), std::end(kWoodChips));
  map.terrainDecColor1 = kDecorationTint1;
  map.terrainDecColor2 = kDecorationTint2;
  map.PropsHolder = engine.CreateObject("PropsHolder");

  map.mapGroundSprites.assign(std::begin(kGrounds), std::end(kGrounds));
  Object* ground = engine.CreateObject("Ground");
  // Centre of the first tile, chosen so the grid is centred on the origin: -1055 * 7 * 0.5 =
  // -3692.5. The eighth centre is then +3692.5, and half a tile more reaches 4220.
  const float first = -kGroundTileSide * (kGroundTilesPerSide - 1) * 0.5f;
  for (int row = 0; row < kGroundTilesPerSide; ++row)
    for (int col = 0; col < kGroundTilesPerSide; ++col) {
      Object* tile = AddChild(*ground, "Tile",
                              {first + kGroundTileSide * static_cast<float>(col),
                               first + kGroundTileSide * static_cast<float>(row), 0});
      // One unit of overlap hides the seams.
      AddSprite(*tile, kGrounds[0], {kGroundTileSide + 1, kGroundTileSide + 1}, kGroundLayer)->sortingOrder =
          kGroundOrder;
    }
  // The tiles are its children row by row, so the tile at row 2, column 3 is child 2 * 8 + 3 = 19.
  // All of them start with the first map's ground picture.
  map.groundHolder = ground;
}

// Call it once per pool, before objects are built from it: a second call would wrap the entries
// again and add each script twice, and objects already built gain nothing.
void AddWorldBehaviours(std::vector<EffectManager::EffectConfig>& pool) {
  // A number that is negative or past the end gives null, and the callers then skip that
  // behaviour. The pointers stay valid because nothing here resizes the pool.
  auto entry = [&](int number) -> EffectManager::EffectConfig* {
    return number >= 0 && static_cast<size_t>(number) < pool.size() ? &pool[static_cast<size_t>(number)] : nullptr;
  };
  if (auto* orb = entry(EffectId::kEssenceOrb))
    Extend(*orb, [](Object& root) {
      AddRestingBody(root);
      root.AddComponent<EssenceScript>();
    });
  if (auto* flash = entry(EffectId::kEssenceGrabFlash))
    Extend(*flash, [](Object& root) { root.AddComponent<EssenceEffect>(); });
  for (int32_t kind = 0; kind < LootScript::KindCount(); ++kind) {
    const LootScript::KindRow* row = LootScript::Row(kind);
    // The kind is captured by value since the closure runs long after this loop. Each kind needs a
    // pickup entry of its own, as a shared one would be extended twice and carry two LootScripts.
    if (auto* pickup = entry(row->pickupEffect)) Extend(*pickup, [kind](Object& root) { AddPickup(root, kind); });
    if (auto* flash = entry(row->flashEffect)) Extend(*flash, [](Object& root) { root.AddComponent<LootEffect>(); });
  }
  if (auto* butterfly = entry(EffectId::kButterfly)) Extend(*butterfly, [](Object& root) { root.AddComponent<ButterflyScript>(); });
  if (auto* chips = entry(EffectId::kWoodChips))
    Extend(*chips, [](Object& root) {
      root.AddComponent<Animator>()->controller = ChopStates();
      root.AddComponent<AxeChopScript>();
    });
  // Puts these trees on the same sorting layer as the ordinary ones. They do not pass through
  // BuildTree, so they get neither its TreeScript nor its health bar here.
  auto specialTree = [](Object& root) {
    if (auto* s = root.GetComponent<SpriteRenderer>()) s->SetSortingLayerName(kCharacterLayer);
  };
  if (auto* slot = entry(EffectId::kSlotMachineTree))
    Extend(*slot, [specialTree](Object& root) {
      specialTree(root);
      root.AddComponent<TreeSlotMachine>();
    });
  if (auto* shop = entry(EffectId::kTreeShop))
    Extend(*shop, [specialTree](Object& root) {
      specialTree(root);
      root.AddComponent<TreeShop>();
    });
  if (auto* bank = entry(EffectId::kBankTree))
    Extend(*bank, [specialTree](Object& root) {
      specialTree(root);
      root.AddComponent<TreeBank>();
    });
}

}  // namespace horde
