#include "world/MapManager.h"

#include "core/EffectManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace horde {

void MapManager::Created() {
  if (Object* o = engine().FindWithTag("effectManager")) effectManager = o->GetComponent<EffectManager>();
  if (!effectManager) log::Error("MapManager: Missing EffectManager.");
}

}  // namespace horde
