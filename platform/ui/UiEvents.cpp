/*
 * Converts between move directions and vectors, and delivers events to the handler components of
 * an object. Sending and target search share the AsHandler filter, so a disabled handler neither
 * receives events nor stops FindUiEventTarget from climbing to a parent.
 */
#include "platform/ui/UiEvents.h"

#include <cmath>

#include "platform/Component.h"

namespace horde {

Vec2 MoveVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
    case MoveDirection::None: break;
  }
  return {};
}

MoveDirection MoveDirectionFromVector(Vec2 v, float deadZone) {
  // Squared lengths spare a square root. The second test matters when deadZone is 0, where the
  // first cannot reject a zero vector.
  if (v.SqrLength() < deadZone * deadZone || v.SqrLength() == 0) return MoveDirection::None;
  if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  // A tie between the axes ends up here: (0.7, 0.7) gives Up.
  return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

namespace {
UiEventHandler* AsHandler(Component* c) {
  if (!c->enabled()) return nullptr;
  return dynamic_cast<UiEventHandler*>(c);
}
}  // namespace

void SendUiEvent(Object& target, void (UiEventHandler::*fn)(const UiEvent&), const UiEvent& e) {
  if (!target.activeInHierarchy()) return;
  // By index: a handler may add components to the object while we walk it.
  const auto& list = target.components();
  // The size is read again on each pass, so handlers added during the walk are called too.
  for (size_t i = 0; i < list.size(); ++i)
    if (UiEventHandler* h = AsHandler(list[i].get())) (h->*fn)(e);
}

bool HasUiEventHandler(const Object& o) {
  for (const auto& c : o.components())
    if (AsHandler(c.get())) return true;
  return false;
}

Object* FindUiEventTarget(Object* o) {
  for (; o; o = o->parent())
    if (HasUiEventHandler(*o)) return o;
  return nullptr;
}

}  // namespace horde
