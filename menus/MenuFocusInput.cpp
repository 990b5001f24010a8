#include "menus/MenuFocusInput.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSelectable.h"

namespace horde {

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

void MenuFocusInput::Disabled() { driver_.Release(focus.get()); }

const MenuFocusInput::Screen* MenuFocusInput::Current() const {
  const GameManager* gm = manager.get();
  if (!gm) return nullptr;
  for (const Screen& s : screens)
    if (s.menuState == gm->currentMenuDisplaying && (!s.panel || s.panel->activeInHierarchy())) return &s;
  return nullptr;
}

const MenuFocusInput::Screen* MenuFocusInput::PlayersScreen() const {
  const GameManager* gm = manager.get();
  const Screen* screen = Current();
  return screen && (screen->players || gm->optionsFromPause) ? screen : nullptr;
}

// The players' contexts reach the whole interface during a run (root none, nothing
// first): within a screen over the run they stay on it, and afterwards they are
// given back as they were.
void MenuFocusInput::ScopePlayers(const Screen* screen) {
  if (!screen && !playersScoped_) return;
  for (int i = 0; i < kMaxLocalPlayers; ++i) {
    UiFocus* f = UiFocus::ForPlayer(engine(), i);
    if (!f) continue;
    if (screen) {
      const Object* selected = f->selectedObject();
      if (!playersScoped_ || !selected || !selected->activeInHierarchy()) {
        f->root = screen->panel;
        f->firstSelected = screen->first;
        f->SetSelected(screen->first.get());
      }
    } else {
      f->SetSelected(nullptr);
      f->root = Handle<Object>{};
      f->firstSelected = Handle<Selectable>{};
    }
  }
  playersScoped_ = screen != nullptr;
}

void MenuFocusInput::FrameUpdate() {
  UiFocus* f = focus.get();
  if (!f || !actions_) return;
  // Read every frame so that a press made elsewhere is not taken up later.
  const UiInputFrame frame = reader_.Read(InputSystem::Current().time());
  const Screen* players = PlayersScreen();
  ScopePlayers(players);
  const Screen* screen = players ? nullptr : Current();
  if (!screen) {
    driver_.Release(f);
    last_ = -1;
    return;
  }
  const Object* selected = f->selectedObject();
  const int index = static_cast<int>(screen - screens.data());
  if (index != last_) {
    // A limit that a panel over the screen set is left to it (OverlayFocus).
    if (f->root.get() == rootSet_.get() || !f->root) {
      f->root = screen->panel;
      rootSet_ = screen->panel;
    }
    last_ = index;
    // A widget of the screen's own panel that the code opening it selected stays.
    const bool inside = selected && screen->panel && selected->IsChildOf(screen->panel.get());
    if (!inside) selected = nullptr;
  }
  if (!selected || !selected->activeInHierarchy()) {
    f->firstSelected = screen->first;
    f->SetSelected(screen->first.get());
  }
  driver_.Apply(*f, frame, /*cancels=*/false);  // the back key is GameManager's cancel
}

}  // namespace horde
