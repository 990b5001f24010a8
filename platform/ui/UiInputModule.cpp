/*
 * Keeps a registry of the modules of all engines, filled by the constructor and emptied by the
 * destructor, which IsProcessing searches for one that is switched on in the given engine.
 */
#include "platform/ui/UiInputModule.h"

#include <algorithm>
#include <vector>

namespace horde {
namespace {
std::vector<UiInputModule*>& Registry() {
  static std::vector<UiInputModule*> all;
  return all;
}
}  // namespace

UiInputModule::UiInputModule() { Registry().push_back(this); }
UiInputModule::~UiInputModule() { std::erase(Registry(), this); }

bool UiInputModule::IsProcessing(const Engine& engine) {
  for (UiInputModule* m : Registry())
    if (&m->engine() == &engine && m->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace horde
