// Selectable: the base of every widget a player can focus (Button, Toggle,
// Slider, Dropdown). It owns the interactable flag, the colour its target graphic
// takes in each state, and navigation: explicit neighbours or, in automatic mode,
// the nearest selectable in the direction asked (directional scoring).
//
// State colours: disabled (not interactable), else pressed, else selected (by any
// focus context), else highlighted (pointer over), else normal. A change fades
// over colors.fadeDuration seconds of real time, so panels shown while the game
// stands (time scale 0) still respond.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRectTransform.h"

namespace horde {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of real time; 0 switches at once
};

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

class Selectable;

struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  // Explicit mode: the neighbours (none: no move that way).
  Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component, public UiEventHandler {
 public:
  Selectable();
  ~Selectable() override;

  Navigation navigation;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;  // none: the Graphic on this object, if any

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Own flag, active and enabled, and every canvas group above allows it.
  bool IsInteractable() const;
  SelectionState currentState() const { return state_; }
  bool IsSelectedByAny() const;
  bool isPointerInside() const { return hover_ > 0; }
  bool isPointerDown() const { return pressed_ > 0; }

  // The neighbour a move would go to, or null. Explicit mode gives the neighbour
  // field as set (the focus context refuses one that cannot be selected);
  // automatic mode searches selectables under scope (null: everywhere).
  // Override to fix neighbours by hand and fall back on these.
  virtual Selectable* FindSelectableOnLeft(const Object* scope);
  virtual Selectable* FindSelectableOnRight(const Object* scope);
  virtual Selectable* FindSelectableOnUp(const Object* scope);
  virtual Selectable* FindSelectableOnDown(const Object* scope);
  // The best active, interactable, navigable selectable under scope in the screen
  // direction dir from this one's edge: highest dot / squared distance.
  Selectable* FindSelectable(Vec2 dir, const Object* scope) const;

  // A move while this is selected in focus. Default: select the neighbour that
  // way when it can be selected; true when the move was used.
  virtual bool Move(MoveDirection dir, UiFocus& focus);

  // Recomputes the state and starts its colour; instant skips the fade.
  void RefreshState(bool instant = false);

  // The engine's selectables (all engines); filter by engine().
  static const std::vector<Selectable*>& All();

  void Enabled() override { RefreshState(true); }
  void Disabled() override;
  void OnSelect(const UiEvent&) override { RefreshState(); }
  void OnDeselect(const UiEvent&) override { RefreshState(); }
  void OnPointerEnter(const UiEvent&) override;
  void OnPointerExit(const UiEvent&) override;
  void OnPointerDown(const UiEvent& e) override;
  void OnPointerUp(const UiEvent&) override;

 protected:
  // A press shown for a moment without a pointer (a submit): pressed colour for
  // fadeDuration of real time.
  void FlashPressed();

 private:
  Routine FadeTint(Graphic* g, Color from, Color to, float duration);
  Routine EndFlash(float seconds);
  Graphic* Target() const;
  Color StateColor(SelectionState s) const;

  bool interactable_ = true;
  SelectionState state_ = SelectionState::Normal;
  bool stateShown_ = false;  // a state colour was applied once
  int hover_ = 0, pressed_ = 0;  // pointers over / pressing, from every focus context
  bool flash_ = false;
  RoutineHandle fade_, flashEnd_;
};

}  // namespace horde
