// Press feedback on the menu screens: a small burst of random colour that grows and
// fades where a pointer clicks or a finger taps. It sits once on the screen canvas;
// GameManager switches isEnabled off while a run is played. The bursts are copies of
// a template kept in a pool made before the first frame; they animate in real time.
#pragma once

#include <deque>
#include <memory>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Routine.h"

namespace horde {

class Canvas;
class Image;
class InputAction;
class InputActionAsset;
class RectTransform;

class TouchPunchHandler : public Component {
 public:
  Template punchTemplate;            // the burst picture (scene data)
  Handle<Canvas> targetCanvas;       // receives the copies; the pointer is placed in its space
  float punchDuration = 0.15f;       // seconds of real time of one burst
  Vec3 punchScale{1.2f, 1.2f, 1.2f}; // scale at the middle of the burst
  float minRotationSpeed = -5, maxRotationSpeed = 5;  // degrees of the random tilt
  int poolSize = 10;
  bool isEnabled = true;             // bursts are shown only while set
  std::shared_ptr<const InputActionAsset> inputActions;  // holds "UI/Click"
  InputAction* punchAction = nullptr;  // found when enabled
  std::deque<Handle<Object>> punchPool;
  std::deque<RoutineHandle> activeRoutines;  // oldest first

  void Created() override;
  void Enabled() override;
  void Disabled() override;

  void InitializePool();
  void OnPunchPerformed();
  // A burst at a screen point (pixels, bottom-left origin).
  void CreatePunchAt(Vec2 screenPoint);

 private:
  Routine AnimatePunch(Handle<RectTransform> rect, Handle<Object> copy, Handle<Image> image, Color startColor,
                       Color endColor);
  void ReturnToPool(Object& copy);

  uint32_t notice_ = 0;
  std::deque<Handle<Object>> inFlight_;  // the copies of activeRoutines, same order
  Random random_{0x5eed};                // its own: menu clicks leave the game's draws alone
};

}  // namespace horde
