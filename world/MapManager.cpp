#include "world/MapManager.h"

#include "core/EffectManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace horde {

void MapManager::Created() {
  if (Object* o = engine().FindWithTag("effectManager")) effectManager = o->GetComponent<EffectManager>();
  if (!effectManager) log::Error("MapManager: Missing EffectManager.");
}

Object* MapManager::ReturnOrCreateEffect(int Number) {
  EffectManager* pool = effectManager.get();
  return pool ? pool->ReturnOrCreateEffect(Number) : nullptr;
}

Object* MapManager::ReturnOrCreateEffect(int Number, int sortOrder) {
  EffectManager* pool = effectManager.get();
  return pool ? pool->ReturnOrCreateEffect(Number, sortOrder) : nullptr;
}

void MapManager::DisableAllEffects() {
  if (EffectManager* pool = effectManager.get()) pool->DisableAllEffects();
}

}  // namespace horde
