#include "menus/MenuFocusInput.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSelectable.h"

namespace horde {
namespace {

MoveDirection ToMoveDirection(UiMoveDirection d) {
  switch (d) {
    case UiMoveDirection::Left: return MoveDirection::Left;
    case UiMoveDirection::Up: return MoveDirection::Up;
    case UiMoveDirection::Right: return MoveDirection::Right;
    case UiMoveDirection::Down: return MoveDirection::Down;
    case UiMoveDirection::None: break;
  }
  return MoveDirection::None;
}

}  // namespace

MenuFocusInput::MenuFocusInput() { SetCalls(calls::kFrame); }

void MenuFocusInput::Started() {
  if (!manager)
    if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  GameManager* gm = manager.get();
  if (!gm || !gm->inputActions) return;
  actions_ = gm->inputActions->Clone();
  if (InputActionMap* ui = actions_->FindActionMap("UI")) ui->Enable();
  reader_.Attach(actions_.get());
}

void MenuFocusInput::Disabled() { ReleasePointer(); }

void MenuFocusInput::ReleasePointer() {
  // A press that never sees its release must not click later.
  if (pressed_)
    if (UiFocus* f = focus.get()) f->PointerUp({-1e9f, -1e9f});
  pressed_ = false;
}

const MenuFocusInput::Screen* MenuFocusInput::Current() const {
  const GameManager* gm = manager.get();
  if (!gm) return nullptr;
  // The options opened from the pause belong to the players' own contexts.
  if (gm->currentMenuDisplaying == menu_state::kOptions && gm->optionsFromPause) return nullptr;
  for (const Screen& s : screens)
    if (s.menuState == gm->currentMenuDisplaying) return &s;
  return nullptr;
}

void MenuFocusInput::FrameUpdate() {
  UiFocus* f = focus.get();
  if (!f || !actions_) return;
  // Read every frame so that a press made elsewhere is not taken up later.
  const UiInputFrame frame = reader_.Read(InputSystem::Current().time());
  const Screen* screen = Current();
  if (!screen) {
    ReleasePointer();
    lastState_ = -1;
    return;
  }
  const Object* selected = f->selectedObject();
  if (screen->menuState != lastState_ || !selected || !selected->activeInHierarchy()) {
    f->firstSelected = screen->first;
    f->SetSelected(screen->first.get());
    lastState_ = screen->menuState;
  }
  if (frame.move != UiMoveDirection::None) f->Navigate(ToMoveDirection(frame.move));
  if (frame.submit) f->Submit();
  if (frame.pointMoved) f->PointerMove(frame.point);
  if (frame.clickPressed) {
    f->PointerDown(frame.point);
    pressed_ = true;
  }
  if (frame.clickReleased && pressed_) {
    f->PointerUp(frame.point);
    pressed_ = false;
  }
}

}  // namespace horde
