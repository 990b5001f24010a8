/*
 * Focus and pointer events both end in ScaleUp and ScaleDown, which share the isPressed flag so
 * that repeated events change nothing. Focus also keeps a list of the contexts holding the button,
 * and a deselect shrinks the target once that list is empty.
 */
#include "run/OnlyButton.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiFocus.h"

namespace horde {

void OnlyButton::Created() {
  if (!targetObject) targetObject = &object();
  originalScale = targetObject->localScale();
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
}

void OnlyButton::OnSelect(const UiEvent& e) {
  if (e.focus && std::find(focusedBy_.begin(), focusedBy_.end(), e.focus) == focusedBy_.end())
    focusedBy_.push_back(e.focus);
  Grow();
}

void OnlyButton::OnDeselect(const UiEvent& e) {
  // A context that went away or moved on without telling no longer holds it.
  std::erase_if(focusedBy_, [&](const Handle<UiFocus>& f) {
    return !f || f.get() == e.focus || f->selectedObject() != &object();
  });
  if (focusedBy_.empty()) ScaleDown();
}

void OnlyButton::Grow() {
  if (GameManager* gm = manager.get())
    if (AudioSource* sound = gm->cute_selection_sound.get()) sound->Play();
  ScaleUp();
}

void OnlyButton::ScaleUp() {
  if (isPressed) return;
  // Scaling starts from the scale saved in Created, not the current one, so growing never
  // compounds: with 1.03, an original 2 becomes 2.06.
  if (Object* target = targetObject.get()) target->SetLocalScale(originalScale * pressedScale);
  isPressed = true;
}

void OnlyButton::ScaleDown() {
  if (!isPressed) return;
  if (Object* target = targetObject.get()) target->SetLocalScale(originalScale);
  isPressed = false;
}

}  // namespace horde
