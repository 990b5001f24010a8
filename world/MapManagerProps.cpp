// The run director's map dressing: the props made once and re-placed for every run,
// the ground of the chosen map, the butterflies, the special trees and their places,
// and the tree achievements.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "world/ButterflyScript.h"
#include "world/MapManager.h"
#include "world/SpecialTree.h"
#include "world/TreeScript.h"

namespace horde {

namespace {

// Where each kind of prop lands: whole numbers from -edge to edge - 1 (first dressing
// of vegetation and trees), reals within ±edge otherwise.
constexpr int32_t kVegetationEdge = 4220, kVegetationInnerEdge = 3900, kTreeEdge = 3400;
constexpr float kDecorationEdge = 3200;
// The first 1001 entries of the vegetation list form the wide spread; RegenerateProps keeps
// entries from 1001 on inside the inner edge.
constexpr int32_t kVegetationOuterCount = 1001;  // list positions 0 to 1000 reach the map's edge
constexpr size_t kVegetationPictures = 9, kTreePictures = 2, kDecorationPictures = 6;
// Rugged props draw from entries 6 to 10 of terrainDecorationSprites, right after the six plain
// pictures at 0 to 5. Both kinds share that one list, so its order matters.
constexpr size_t kRuggedFirstPicture = 6, kRuggedPictures = 5;

constexpr float kSpecialTreeEdge = 3000, kShopEdge = 2800;
constexpr float kShopDistance = 2000;
// The loop in GetRandomPosition counts from 1, so this gives 99 tested draws before the fallback.
constexpr int kShopDraws = 100;

// Ties a prop number to the manager's members through member pointers, so lookup and creation need
// no switch over the kinds.
struct PropKind {
  int32_t kind;
  Template MapManager::*templ;
  std::vector<Handle<Object>> MapManager::*list;
};
// Both tree kinds point at GroundTreeList, which lets RegenerateProps handle them in one pass.
// Reuse goes by list, not by template.
constexpr PropKind kPropKinds[] = {
    {MapManager::kPropVegetation, &MapManager::GroundVegationTemplate, &MapManager::GroundVegationList},
    {MapManager::kPropTree1, &MapManager::TreeType1_Template, &MapManager::GroundTreeList},
    {MapManager::kPropDecoration, &MapManager::TerrainDecorationTemplate, &MapManager::TerrainDecorationList},
    {MapManager::kPropTree2, &MapManager::TreeType2_Template, &MapManager::GroundTreeList},
    {MapManager::kPropRugged, &MapManager::TerrainDecorationRuggedTemplate, &MapManager::TerrainDecorationRuggedList},
};

// Tree bands of the lifetime count of felled trees.
struct TreeBand {
  // Both ends are included.
  int32_t from, to;
  const char* key;
};
// The bands need not touch: a count from 2 to 9 matches none of them, and 99 still belongs to the
// second while 100 starts the third.
constexpr TreeBand kTreeBands[] = {
    {1, 1, "achievement_im_sorry"},
    {10, 99, "achievement_just_a_few_more"},
    {100, 499, "achievement_more_loot"},
    {500, INT32_MAX, "achievement_the_hell_with_trees"},
};

Random& R() { return GameRandom(); }
float Real(float edge) { return R().Range(-edge, edge); }
int32_t Whole(int32_t edge) { return R().Range(-edge, edge); }

// A random entry among count entries from first, or empty when the list is short.
const std::string& Pick(const std::vector<std::string>& names, size_t first, size_t count) {
  // Static because the function returns a reference, which has to outlive the call.
  static const std::string none;
  // The draw runs over count, not over the list's real size. With 4 names, first 0 and count 9,
  // draws 0 to 3 give a name and draws 4 to 8 the empty string.
  const size_t i = first + static_cast<size_t>(R().Range(0, static_cast<int>(count)));
  return i < names.size() ? names[i] : none;
}

// A tree's picture sits on a child object that TreeScript has looked up; the other props carry the
// renderer themselves. The result is null when there is none.
SpriteRenderer* PictureOf(Object& prop) {
  if (TreeScript* tree = prop.GetComponent<TreeScript>()) return tree->Picture();
  return prop.GetComponent<SpriteRenderer>();
}

void SetPicture(Object& prop, const std::string& name) {
  if (SpriteRenderer* s = PictureOf(prop)) s->sprite = name;
}

// Sets originalSprite along with the visible picture, because ResetTree copies originalSprite
// back; setting just the renderer would last until the next reset. The sorting order follows y, so
// it must be set again at every move.
void PlaceTree(Object& tree, Vec3 at, const std::string& picture) {
  tree.SetPosition(at);
  TreeScript* script = tree.GetComponent<TreeScript>();
  if (script) script->originalSprite = picture;  // stands again with the picture of this run
  SetPicture(tree, picture);
  if (SpriteRenderer* s = PictureOf(tree)) s->sortingOrder = TreeScript::SortingOrderAt(at.y);
}

}  // namespace

// Fills the prop lists that RegenerateProps later walks. Butterflies are not made here;
// RegenerateProps brings them.
void MapManager::Started() {
  GenerateRandomVegetation(kVegetationProps);
  GenerateRandomTrees(kTreeProps);
  GenerateRandomTerrainDecorations(kDecorationProps);
  GenerateRandomTerrainDecorationsRugged(kRuggedProps);
  LayGround();
}

// Null for an unknown number. Otherwise the pointer leads to the manager's own list, so changes
// made through it affect later reuse and re-placing.
std::vector<Handle<Object>>* MapManager::PropList(int32_t propNumber) {
  for (const PropKind& k : kPropKinds)
    if (k.kind == propNumber) return &(this->*k.list);
  return nullptr;
}

// Hands out the first switched-off prop of the kind's list, or instantiates a new one and appends
// it. A reused prop is moved to the origin and stays switched off; its old picture and colour
// remain until the caller sets them. Null means an unknown number, an empty template or a failed
// instantiation.
Object* MapManager::ReturnOrCreateProp(int32_t propNumber) {
  const PropKind* kind = nullptr;
  for (const PropKind& k : kPropKinds)
    if (k.kind == propNumber) kind = &k;
  if (!kind) return nullptr;
  std::vector<Handle<Object>>& list = this->*kind->list;
  // Handles whose object is gone give null and are passed over; they keep their place in the list.
  for (const Handle<Object>& h : list)
    if (Object* o = h.get(); o && !o->activeSelf()) {
      o->SetPosition({});
      return o;
    }
  const Template& t = this->*kind->templ;
  if (!t) return nullptr;
  Object* o = engine().Instantiate(t, Vec3{});
  if (!o) return nullptr;
  o->SetParent(PropsHolder.get());
  // Listing the prop is what makes it available for reuse and for RegenerateProps.
  list.emplace_back(o);
  return o;
}

// --- first dressing --------------------------------------------------------------------------

void MapManager::GenerateRandomVegetation(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    Object* prop = ReturnOrCreateProp(kPropVegetation);
    // Without a prop the whole pass ends early, so fewer than count may be placed.
    if (!prop) return;
    SetPicture(*prop, Pick(groundVegetationPropsSprites, 0, kVegetationPictures));
    const float x = static_cast<float>(Whole(kVegetationEdge)), y = static_cast<float>(Whole(kVegetationEdge));
    prop->SetPosition({x, y, 0});
  }
}

void MapManager::GenerateRandomTrees(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const float x = static_cast<float>(Whole(kTreeEdge)), y = static_cast<float>(Whole(kTreeEdge));
    // An even chance between the two tree templates; the place was drawn before the kind.
    Object* tree = ReturnOrCreateProp(R().Value() > 0.5f ? kPropTree2 : kPropTree1);
    if (!tree) return;
    PlaceTree(*tree, {x, y, 0}, Pick(groundTreesPropsSprites, 0, kTreePictures));
  }
}

void MapManager::GenerateRandomTerrainDecorations(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Braces evaluate from left to right, so x is drawn before y.
    const Vec3 at{Real(kDecorationEdge), Real(kDecorationEdge), 0};
    Object* prop = ReturnOrCreateProp(kPropDecoration);
    if (!prop) return;
    prop->SetPosition(at);
    SpriteRenderer* s = PictureOf(*prop);
    const Color tint = R().Value() > 0.5f ? terrainDecColor2 : terrainDecColor1;
    const std::string& picture = Pick(terrainDecorationSprites, 0, kDecorationPictures);
    const bool mirrored = R().Value() > 0.5f;
    // Checked after the draws for tint, picture and mirroring, so a prop without a renderer uses
    // up as many random numbers as one with it.
    if (!s) continue;
    s->color = tint;
    s->sprite = picture;
    s->flipX = mirrored;
  }
}

void MapManager::GenerateRandomTerrainDecorationsRugged(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const Vec3 at{Real(kDecorationEdge), Real(kDecorationEdge), 0};
    Object* prop = ReturnOrCreateProp(kPropRugged);
    if (!prop) return;
    prop->SetPosition(at);
    SpriteRenderer* s = PictureOf(*prop);
    const std::string& picture = Pick(terrainDecorationSprites, kRuggedFirstPicture, kRuggedPictures);
    // Unlike the plain decorations, rugged ones get no tint and keep the colour they have.
    const bool mirrored = R().Value() > 0.5f;
    if (!s) continue;
    s->sprite = picture;
    s->flipX = mirrored;
  }
}

// --- a new run -------------------------------------------------------------------------------------

void MapManager::RegenerateProps() {
  // The index counts list positions, including those whose object is gone, so a lost prop does not
  // shift the others between the outer and the inner spread.
  for (size_t i = 0; i < GroundVegationList.size(); ++i) {
    Object* prop = GroundVegationList[i].get();
    if (!prop) continue;
    const int32_t edge = static_cast<int32_t>(i) < kVegetationOuterCount ? kVegetationEdge : kVegetationInnerEdge;
    const float x = static_cast<float>(Whole(edge)), y = static_cast<float>(Whole(edge));
    prop->SetPosition({x, y, 0});
    SetPicture(*prop, Pick(groundVegetationPropsSprites, 0, kVegetationPictures));
  }
  for (const Handle<Object>& h : GroundTreeList) {
    Object* tree = h.get();
    if (!tree) continue;
    // Moved while switched off, a tree's collider comes back on the shared static body.
    tree->SetActive(false);
    // Real coordinates here, where the first dressing used whole numbers.
    const Vec3 at{Real(static_cast<float>(kTreeEdge)), Real(static_cast<float>(kTreeEdge)), 0};
    PlaceTree(*tree, at, Pick(groundTreesPropsSprites, 0, kTreePictures));
    tree->SetActive(true);
    // The reset has to follow PlaceTree, since it restores the picture stored there. It also
    // brings back a felled tree: routines stopped, health full, colour opaque.
    if (TreeScript* script = tree->GetComponent<TreeScript>()) {
      // A beaver that waited on it in the last run is gone with that run.
      script->ClearCharacterOnTree();
      script->ResetTree();
    }
  }
  for (const Handle<Object>& h : TerrainDecorationList) {
    Object* prop = h.get();
    SpriteRenderer* s = prop ? PictureOf(*prop) : nullptr;
    // A decoration without a renderer is not moved either, and takes no draws.
    if (!s) continue;
    prop->SetPosition({Real(kDecorationEdge), Real(kDecorationEdge), 0});
    s->color = R().Value() > 0.5f ? terrainDecColor2 : terrainDecColor1;
    s->sprite = Pick(terrainDecorationSprites, 0, kDecorationPictures);
    s->flipX = R().Value() > 0.5f;
  }
  for (const Handle<Object>& h : TerrainDecorationRuggedList) {
    Object* prop = h.get();
    SpriteRenderer* s = prop ? PictureOf(*prop) : nullptr;
    if (!s) continue;
    prop->SetPosition({Real(kDecorationEdge), Real(kDecorationEdge), 0});
    s->sprite = Pick(terrainDecorationSprites, kRuggedFirstPicture, kRuggedPictures);
    s->flipX = R().Value() > 0.5f;
  }
  // The chosen map may differ from the last run's, so the tiles are set again.
  LayGround();
  GenerateButterFlies(kButterflies);
}

void MapManager::LayGround() {
  Object* holder = groundHolder.get();
  if (!holder || mapGroundSprites.empty()) return;
  const GameManager* gm = manager.get();
  // Without a game manager the ground is that of map 1.
  const int32_t map = gm ? gm->currentMapChoose : 1;
  // Map numbers start at 1 and entries at 0, so map 3 uses entry 2. Zero, negative or too large
  // numbers fall back to entry 0; testing map >= 1 first keeps negative values out of the unsigned
  // cast.
  const size_t entry = map >= 1 && static_cast<size_t>(map) <= mapGroundSprites.size() ? static_cast<size_t>(map - 1) : 0;
  for (Object* tile : holder->children())
    if (SpriteRenderer* s = tile->GetComponent<SpriteRenderer>()) s->sprite = mapGroundSprites[entry];
}

void MapManager::GenerateButterFlies(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    Object* butterfly = ReturnOrCreateEffect(EffectId::kButterfly);
    if (!butterfly) return;
    butterfly->SetActive(true);
    if (ButterflyScript* b = butterfly->GetComponent<ButterflyScript>()) b->SpawnButterfly();
  }
}

// --- special trees ------------------------------------------------------------------------------------

Object* MapManager::PlaceSpecialTree(int treeEffect, Vec3 at) {
  // The puff is decoration: when none can be had, the tree is still placed.
  if (Object* puff = ReturnOrCreateEffect(EffectId::kAppearancePuff)) {
    puff->SetPosition(at);
    puff->SetActive(true);
  }
  Object* tree = ReturnOrCreateEffect(treeEffect);
  // Null tells the callers to leave their arrow pointer alone.
  if (!tree) return nullptr;
  tree->SetPosition(at);
  tree->SetActive(true);
  EffectManager::ApplySortingOrder(*tree, TreeScript::SortingOrderAt(at.y));
  // The object is pooled, so colour and animation may still be those of its last use.
  if (SpecialTree* special = tree->GetComponent<SpecialTree>()) special->ResetTree();
  return tree;
}

void MapManager::GenerateSlotMachine() {
  // Drawn before the tree is requested, so the random sequence moves on even when no tree can be
  // had.
  const Vec3 at{Real(kSpecialTreeEdge), Real(kSpecialTreeEdge), 0};
  if (Object* tree = PlaceSpecialTree(EffectId::kSlotMachineTree, at))
    PointAtTree(&GameManager::ArrowPointer_TreeSlotMachine, &GameManager::ArrowPointer_TreeSlotMachineIcon, *tree);
}

void MapManager::GenerateBankTree() {
  const Vec3 at{Real(kSpecialTreeEdge), Real(kSpecialTreeEdge), 0};
  if (Object* tree = PlaceSpecialTree(EffectId::kBankTree, at))
    PointAtTree(&GameManager::ArrowPointer_Bank, &GameManager::ArrowPointer_BankIcon, *tree);
}

void MapManager::GenerateShopTree(Vec3 fromLocation) {
  // The shop, unlike the other two special trees, is kept away from a given location.
  const Vec3 at = GetRandomPosition(kShopEdge, fromLocation);
  if (Object* tree = PlaceSpecialTree(EffectId::kTreeShop, at))
    PointAtTree(&GameManager::ArrowPointer_Shop, &GameManager::ArrowPointer_ShopIcon, *tree);
}

// Draws points in the square of ±maxValue until one lies at least kShopDistance from fromLocation,
// then falls back to a computed point so the search always ends.
Vec3 MapManager::GetRandomPosition(float maxValue, Vec3 fromLocation) {
  for (int draw = 1; draw < kShopDraws; ++draw) {
    const float x = R().Range(-maxValue, maxValue);
    const float y = R().Range(-maxValue, maxValue);
    const float dx = x - fromLocation.x, dy = y - fromLocation.y;
    // Seen from (0, 0), a draw of (1500, 1500) is about 2121 away and is taken; (1000, 1000) is
    // about 1414 away and is drawn again.
    if (std::sqrt(dx * dx + dy * dy) >= kShopDistance) return {x, y, 0};
  }
  // The last draw is dropped for a point at the distance in a random direction.
  R().Range(-maxValue, maxValue);
  R().Range(-maxValue, maxValue);
  Vec2 dir = R().InsideUnitCircle();
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // A vector this short has no usable direction and dividing by its length could blow up, so it
  // becomes zero and the result is fromLocation itself, clamped.
  dir = length > 1e-5f ? dir * (1.0f / length) : Vec2{};
  // The map edge wins over the distance: from x 2000 with dir.x 1, the sum 4000 is cut to 2800.
  // This path keeps the z of fromLocation, while an accepted draw has z 0.
  return {std::clamp(fromLocation.x + dir.x * kShopDistance, -maxValue, maxValue),
          std::clamp(fromLocation.y + dir.y * kShopDistance, -maxValue, maxValue), fromLocation.z};
}

void MapManager::ReportTreeAchievements(int32_t trees) {
  for (size_t band = 0; band < std::size(kTreeBands); ++band) {
    const TreeBand& b = kTreeBands[band];
    // Tree bands take the slots after the kill bands in reportedBands_, so changing kKillBandCount
    // or the order of kTreeBands moves them.
    const size_t slot = kKillBandCount + band;
    // Testing a range rather than an exact count lets a band still be reported when the count is
    // first seen in its middle, such as 57.
    if (trees >= b.from && trees <= b.to && !reportedBands_[slot]) UnlockAchievement(static_cast<int>(slot), b.key);
  }
}

}  // namespace horde
