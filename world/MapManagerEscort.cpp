// The run director's part of the business-beaver escort: the waiting beaver placed on
// a tree at team level 5, and the following beaver handed out from the zombie pool
// when a player accepts its chat.
#include <cmath>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "world/AllyCharacter.h"
#include "world/CharacterOnTree.h"
#include "world/MapManager.h"
#include "world/TreeScript.h"

namespace horde {

namespace {

constexpr int kCharacterEventBeaver = 0;  // a tree's waiting business beaver

// Tests each axis on its own, edges included, so the area is a square: a tree at (2250, -2250)
// passes though it lies about 3182 from the origin. z is ignored.
bool NearTheMiddle(Vec3 p) {
  return std::fabs(p.x) <= MapManager::kBeaverTreeReach && std::fabs(p.y) <= MapManager::kBeaverTreeReach;
}

}  // namespace

// Makes at most as many random draws as the tree list has entries. Draws can repeat, so a
// qualifying tree may be missed; then, as with an empty list, only the warning is logged and no
// beaver appears.
void MapManager::GenerateBusinessBeaver() {
  Object* tree = nullptr;
  const int trees = static_cast<int>(GroundTreeList.size());
  for (int attempt = 0; attempt < trees && !tree; ++attempt) {
    Object* t = GroundTreeList[static_cast<size_t>(GameRandom().Range(0, trees))].get();
    if (t && t->activeSelf() && NearTheMiddle(t->position())) tree = t;
  }
  if (!tree) {
    log::Warning("No valid trees within (-2250, 2250) available to spawn business beaver!");
    return;
  }
  Object* beaver = ReturnOrCreateEffect(EffectId::kWaitingBeaver);
  if (!beaver) return;
  const Vec3 at = tree->position();
  beaver->SetPosition({at.x, at.y + kBeaverOnTreeRise, at.z});
  beaver->SetActive(true);
  TreeScript* script = tree->GetComponent<TreeScript>();
  if (CharacterOnTree* waiting = beaver->GetComponent<CharacterOnTree>()) {
    waiting->treeUsing = tree;
    const SpriteRenderer* picture = script ? script->Picture() : nullptr;
    // Sorted by the tree's own y, not the raised one: for a tree at y 100 the beaver stands at 115
    // but the fallback order is taken from 100.
    waiting->SetSortingOrder(picture ? picture->sortingOrder : TreeScript::SortingOrderAt(at.y));
  }
  if (script) {
    script->SetCharacterOnTree(kCharacterEventBeaver);
    script->StopTreeAnimation();
    // Beaver and tree now refer to each other, through treeUsing and charOnTree.
    script->charOnTree = beaver;
  }
  // The shop's markers are reused, so they leave any earlier target and follow the beaver.
  PointAtTree(&GameManager::ArrowPointer_Shop, &GameManager::ArrowPointer_ShopIcon, *beaver);
}

void MapManager::GenerateBusinessOwnerBeaver(float locationAt_x, float locationAt_y, float locationAt_z,
                                             Object* attachToThisCharacter) {
  // The pool may return a beaver from an earlier escort, so place, owner and kind are set again
  // before it is switched on.
  Object* beaver = ReturnOrCreateZombie(AllyCharacter::kBusinessBeaver);
  AllyCharacter* ally = beaver ? beaver->GetComponent<AllyCharacter>() : nullptr;
  if (!ally) return;
  beaver->SetPosition({locationAt_x, locationAt_y, locationAt_z});
  ally->SetupMainVars(attachToThisCharacter);
  ally->SetNewCharacter(AllyCharacter::kBusinessBeaver);
  ally->ResetCharacter();
  beaver->SetActive(true);
}

}  // namespace horde
