#include "run/OnlyButton.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

namespace horde {

void OnlyButton::Created() {
  if (!targetObject) targetObject = &object();
  originalScale = targetObject->localScale();
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
}

void OnlyButton::Grow() {
  if (GameManager* gm = manager.get())
    if (AudioSource* sound = gm->cute_selection_sound.get()) sound->Play();
  ScaleUp();
}

void OnlyButton::ScaleUp() {
  if (isPressed) return;
  if (Object* target = targetObject.get()) target->SetLocalScale(originalScale * pressedScale);
  isPressed = true;
}

void OnlyButton::ScaleDown() {
  if (!isPressed) return;
  if (Object* target = targetObject.get()) target->SetLocalScale(originalScale);
  isPressed = false;
}

}  // namespace horde
