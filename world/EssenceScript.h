// An essence orb on the map (effect 12): dropped by a killed zombie with its essence
// value; a collector that touches it ("collector", the giraffe's neck "altcol", the
// pelican's fish "fishcol") draws it to its character, which gains the essence as
// team essence and team XP. An orb nobody takes dissolves after 45 s of play.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class CapsuleCollider;
class CharacterObject;
class GameManager;
class MapManager;

class EssenceScript : public Component {
 public:
  static constexpr float kLifetime = 45;       // seconds of unpaused play on the ground
  static constexpr float kCollectReach = 15;   // units in x and in y that count as arrived

  void Created() override;
  void Enabled() override;
  void OnTriggerEnter(const Contact& c) override;

  void SetEssenceValue(float value) { essenceAmount = value; }

  float essenceAmount = 10;                // set by the dropper before switching it on
  Handle<CapsuleCollider> essenceCollider;  // off once a collector took the orb
  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  float moveSpeed = 525;  // units per second of game time
  bool wasCollected = false;

 private:
  // The collector behind a touching collider, by its tag; false for any other tag.
  static bool CollectorOf(const Contact& c, Object*& target, CharacterObject*& character);
  Routine MoveToCollector(Handle<Object> target, Handle<CharacterObject> character);
  Routine DisolveEssence();
  void Collect(CharacterObject* character);
  void ShowFlash(bool isToGrab);
  // Back on the ground, takeable again (its character died on the way).
  void Drop();

  bool inFlight_ = false;  // drawn towards a live target
  bool expired_ = false;   // the 45 s have run out
};

}  // namespace horde
