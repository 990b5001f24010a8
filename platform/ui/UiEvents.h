// Interface notifications. A component that wants them derives from
// UiEventHandler beside Component and overrides the calls it needs:
//
//   class OnlyButton : public Component, public UiEventHandler {
//     void OnSelect(const UiEvent&) override { ScaleUp(); }
//   };
//
// Every enabled handler on the target object receives the call. Focus
// notifications (select, deselect, submit, cancel) go to the selected widget's
// object; pointer notifications go to the nearest object, from the widget hit
// upwards, that carries an enabled handler (a button's label passes its hits to
// the button).
#pragma once

#include "platform/Math.h"

namespace horde {

class Object;
class UiFocus;

enum class MoveDirection { None, Left, Up, Right, Down };

// The unit screen direction of a move (y up); zero for None.
Vec2 MoveVector(MoveDirection d);
// The direction a stick or key vector points to: the larger axis wins; None
// inside deadZone (length).
MoveDirection MoveDirectionFromVector(Vec2 v, float deadZone = 0.5f);

struct UiEvent {
  UiFocus* focus = nullptr;  // the focus context the event came through
  int playerIndex = 0;       // that context's player
  Vec2 position;             // pointer events: screen pixels
  MoveDirection moveDir = MoveDirection::None;
};

class UiEventHandler {
 public:
  virtual void OnSelect(const UiEvent&) {}
  virtual void OnDeselect(const UiEvent&) {}
  virtual void OnPointerEnter(const UiEvent&) {}
  virtual void OnPointerExit(const UiEvent&) {}
  virtual void OnPointerDown(const UiEvent&) {}
  virtual void OnPointerUp(const UiEvent&) {}
  // Pressed and released on the same target.
  virtual void OnPointerClick(const UiEvent&) {}
  // The pointer moved while pressed on this target.
  virtual void OnDrag(const UiEvent&) {}
  virtual void OnSubmit(const UiEvent&) {}
  virtual void OnCancel(const UiEvent&) {}

 protected:
  ~UiEventHandler() = default;
};

// Calls fn on every enabled handler component of target, in component order.
void SendUiEvent(Object& target, void (UiEventHandler::*fn)(const UiEvent&), const UiEvent& e);
// True when o carries an enabled handler.
bool HasUiEventHandler(const Object& o);
// From o upwards, the first object with an enabled handler, or null.
Object* FindUiEventTarget(Object* o);

}  // namespace horde
