// A focus context: one local player's view of the interface. Each holds its own
// selected widget, its own pointer (hover and press) and an optional root that
// limits the widgets it can select, navigate to and point at (the player's own
// panels). Up to one per local player (playerIndex 0 to 3); a shared context for
// the menus may use any index not taken.
//
// Input arrives from the input layer through Navigate, Submit, Cancel and the
// Pointer calls; each is ignored while this context is not active and enabled or
// no UiInputModule is on. SetSelected works regardless (code selects the first
// button of a panel it opens).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class Selectable;
class Dropdown;
class Graphic;
class InputDevice;

constexpr int kMaxLocalPlayers = 4;

class UiFocus : public Component {
 public:
  UiFocus();
  ~UiFocus() override;

  int playerIndex = 0;
  Handle<Object> root;                 // none: the whole interface
  Handle<Selectable> firstSelected;    // selected when enabled with nothing selected
  std::function<void()> onCancel;      // the cancel action (after the selected widget's OnCancel)

  Selectable* selected() const;
  Object* selectedObject() const;
  // Selects s (null clears), sending deselect to the old widget and select to the
  // new one. Refused (false, nothing changes) for a widget that is inactive, not
  // interactable or outside root, and from inside a select or deselect handler
  // of this context.
  bool SetSelected(Selectable* s);
  // True when s lies under root (or root is none).
  bool InScope(const Object& o) const;

  // A move: with nothing selected, selects firstSelected; else the selected
  // widget's Move (a neighbour, or a slider's value). True when something changed.
  bool Navigate(MoveDirection dir);
  // Clicks the selected button / flips the selected toggle (its OnSubmit).
  // True when a widget received it. `by`: the device that pressed, when known.
  bool Submit(InputDevice* by = nullptr);
  // OnCancel to the selected widget, then onCancel; with a drop-down list open, only
  // closes the list.
  void Cancel();
  // True when this frame's Cancel went to closing an open list: a back action heard
  // elsewhere in the same frame then has nothing left to do.
  bool CancelClosedListThisFrame() const;

  // The pointer of this context moved to a screen point (pixels, bottom-left).
  void PointerMove(Vec2 screenPoint);
  // Pressed / released at a screen point. A press selects the interactable
  // selectable under it (or clears the selection over anything else); a release
  // over the pressed target clicks it.
  void PointerDown(Vec2 screenPoint);
  void PointerUp(Vec2 screenPoint, InputDevice* by = nullptr);
  // The device whose submit or click the widgets are handling now: null outside
  // one, and for a press that no device made. A button that must know who pressed
  // it (the first player is whoever pressed Play) reads it in its click.
  InputDevice* pressDevice() const { return pressDevice_; }
  Object* hoveredObject() const { return hover_.get(); }
  Object* pressedObject() const { return press_.get(); }
  Vec2 pointerPosition() const { return pointer_; }

  // True when this context takes input now.
  bool AcceptsInput() const;

  // The open drop-down list of this context (see Dropdown), or null.
  Dropdown* openDropdown() const;

  // The context of a player index in the engine, or null.
  static UiFocus* ForPlayer(Engine& engine, int playerIndex);
  // All contexts of every engine; filter by engine().
  static const std::vector<UiFocus*>& All();

  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  friend class Dropdown;
  UiEvent MakeEvent(Vec2 position = {}, MoveDirection dir = MoveDirection::None);
  void SetHover(Object* target);
  void ReleasePointer();

  Handle<Selectable> selected_;
  Handle<Object> hover_, press_;
  Handle<Dropdown> open_;
  Vec2 pointer_;
  InputDevice* pressDevice_ = nullptr;  // only during Submit and PointerUp
  bool selecting_ = false;
  bool listCancelled_ = false;
  uint64_t listCancelFrame_ = 0;
};

}  // namespace horde
