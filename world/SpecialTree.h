// What the three special trees share (TreeSlotMachine, TreeBank, TreeShop): pooled
// effect objects that the run director places at their level events; a character's
// bump opens their panels (the character's contact). Each finds the shared state, the
// run director and its animator when created.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class Animator;
class GameManager;
class MapManager;

class SpecialTree : public Component {
 public:
  void Created() override;
  // Opaque white, standing.
  virtual void ResetTree();

  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  Handle<Animator> animator;
};

}  // namespace horde
