/*
 * Keeps a list of objects per effect number and reuses an inactive one before making another copy.
 * Being switched off is the only sign that an object is free, so there is no separate call to give
 * one back. DisableAllEffects frees the whole pool at once and then signals the map manager.
 */
#include "core/EffectManager.h"

#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "world/MapManager.h"

namespace horde {

void EffectManager::Created() {
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  for (EffectConfig& config : effectConfigs) config.effectList.clear();
}

Object* EffectManager::ReturnOrCreateEffect(int effectIndex) {
  if (effectIndex < 0 || effectIndex >= static_cast<int>(effectConfigs.size())) {
    log::Error("Invalid effect index: {0}", effectIndex);
    return nullptr;
  }
  EffectConfig& config = effectConfigs[static_cast<size_t>(effectIndex)];
  // Until the caller switches the returned object on it still counts as free, so a second request
  // for the same number would return it again.
  for (const Handle<Object>& h : config.effectList) {
    Object* o = h.get();
    if (o && !o->activeSelf()) {
      // Only the position is reset; rotation, parent and anything else the last user changed are
      // for the caller to set.
      o->SetPosition(config.defaultPosition);
      return o;
    }
  }
  return CreateNewEffect(config);
}

Object* EffectManager::ReturnOrCreateEffect(int effectIndex, int sortOrder) {
  Object* o = ReturnOrCreateEffect(effectIndex);
  if (o) ApplySortingOrder(*o, sortOrder);
  return o;
}

void EffectManager::ApplySortingOrder(Object& effect, int sortOrder) {
  SetSortingOrderInChildren(effect, sortOrder);
}

Object* EffectManager::CreateNewEffect(EffectConfig& config) {
  Object* o = engine().Instantiate(config.objectTemplate, config.defaultPosition, config.defaultRotation);
  if (o) config.effectList.emplace_back(o);
  return o;
}

void EffectManager::DisableAllEffects() {
  for (EffectConfig& config : effectConfigs) {
    for (const Handle<Object>& h : config.effectList) {
      Object* o = h.get();
      if (!o) continue;
      if (o->activeSelf()) {
        if (config.stopRoutines) {
          if (config.routineComponent.empty()) {
            for (const auto& c : o->components()) c->StopAllRoutines();
          } else if (Component* c = o->GetComponentByTypeName(config.routineComponent)) {
            c->StopAllRoutines();
          }
        }
        o->SetActive(false);
      }
      // Applies to inactive objects as well, since an effect that is already off can still hang
      // under its last parent.
      if (config.unparentOnDisable) o->SetParent(nullptr);
    }
  }
  // Raised last, so code that reacts to the flag finds the pool already cleared.
  if (MapManager* map = mapManager.get()) map->hasCompeltedRemovedAllEffects = true;
}

}  // namespace horde
