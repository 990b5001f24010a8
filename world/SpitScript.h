// The spitter's glob (effect 18): an arc from the spitter's mouth to the aimed
// point, where it leaves a puke puddle (effect 9) and a splash (effect 10), then
// fades. The glob itself never hurts: its collider stays off. Its speed and reach
// are values of its template. Game time throughout.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class MapManager;
class SpriteRenderer;

class SpitScript : public Component {
 public:
  static constexpr float kArcHeight = 0.15f;   // of the flight's length
  static constexpr float kLookAhead = 0.01f;   // seconds ahead the glob turns toward
  static constexpr float kFadeSeconds = 0.1f;

  void Created() override;
  // Flies from where it stands to target (pulled in to maxRadius).
  void Shoot(Vec2 target);

  float projectileSpeed = 10;  // units per second (the template sets its own)
  float maxRadius = 10;        // longest flight, units (the template sets its own)
  Vec2 startPosition, targetPosition;
  float travelTime = 0;
  bool isMoving = false;
  Handle<SpriteRenderer> spriteRenderer;
  Handle<MapManager> mapManager;

 private:
  Vec2 ArcPoint(float elapsed, float height) const;
  void PlaceEffect(int number);
  Routine MoveProjectileArc(float height);
  Routine FadeAndDisable();
};

}  // namespace horde
