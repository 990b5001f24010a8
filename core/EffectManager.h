// The effect pool: one scene component, found through the run director (which
// finds it by the scene tag "effectManager"), that owns every reusable visual
// object of a run by effect number (0 to 109). An object is handed out switched
// off at its entry's default position, configured and switched on by the caller,
// and given back by switching it off. No pooled object is ever destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {

class MapManager;

class EffectManager : public Component {
 public:
  // One entry of the pool; everything but effectList comes from the scene data.
  struct EffectConfig {
    std::string name;               // label only
    Template objectTemplate;        // copied when the entry has no free object
    Vec3 defaultPosition;           // where a handed-out object (and a new copy) is placed
    Quat defaultRotation;           // rotation of a new copy
    bool stopRoutines = false;      // clearing stops the routines of active objects first
    std::string routineComponent;   // type name whose routines stop; empty: every component's
    bool unparentOnDisable = false; // clearing detaches every object from its parent
    // Every object made for this entry, in the order made. Handles, so an object
    // destroyed with a parent it was hung under reads as none and is skipped.
    std::vector<Handle<Object>> effectList;
  };

  Handle<MapManager> mapManager;            // found by the tag "mapmanager" when created
  std::vector<EffectConfig> effectConfigs;  // indexed by effect number

  void Created() override;

  // An object of entry effectIndex: the first one switched off (by its own flag),
  // moved to the default position, else a new copy of the template. Logs
  // "Invalid effect index: {n}" and returns null for a number outside the table.
  Object* ReturnOrCreateEffect(int effectIndex);
  // The same, then ApplySortingOrder with sortOrder when an object was handed out.
  Object* ReturnOrCreateEffect(int effectIndex, int sortOrder);
  // Sets the sorting order of every renderer of the object and below it,
  // inactive ones included.
  static void ApplySortingOrder(Object& effect, int sortOrder);
  // End of a run: switches every pooled object off (stopping routines where the
  // entry asks), detaches where the entry asks, then raises
  // MapManager.hasCompeltedRemovedAllEffects.
  void DisableAllEffects();

 private:
  Object* CreateNewEffect(EffectConfig& config);
};

}  // namespace horde
