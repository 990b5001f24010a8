/*
 * Shows a random food picture over a zombie and keeps it there with a follow routine.
 * SetChatBaloon stores the target, checks it and starts the routine, which moves the balloon until
 * the target fails the same check. Switching the balloon off ends the follow, so a pooled balloon
 * carries none into its next use.
 */
#include "world/ZombieChatWindow.h"

#include <span>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/ZombieTemplates.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

// Waits for GameManager::ZombieFoodSprites; reads the scene data's list.
std::span<const char* const> FoodSprites() { return ZombieFoodSpriteNames(); }

}  // namespace

void ZombieChatWindow::Created() {
  Object* food = object().GetChild(0);
  picture = food ? food->GetComponent<SpriteRenderer>() : nullptr;
  Object* gm = engine().FindWithTag("manager");
  manager = gm ? gm->GetComponent<GameManager>() : nullptr;
  // Stays false after a failed setup, so later SetChatBaloon calls switch the balloon off again
  // instead of using missing parts.
  hasParts_ = picture && manager;
  if (!hasParts_) {
    log::Error("ZombieChatWindow: Missing food picture or GameManager. Disabling balloon.");
    object().SetActive(false);
  }
}

void ZombieChatWindow::Disabled() { StopFollowRoutine(); }

void ZombieChatWindow::SetChatBaloon(Object* zombieObject) {
  ZombieObject* zombie = zombieObject ? zombieObject->GetComponent<ZombieObject>() : nullptr;
  const std::span<const char* const> foods = FoodSprites();
  if (!hasParts_ || !zombie || foods.empty()) {
    object().SetActive(false);
    return;
  }
  // Both handles must be set before TargetAlive runs, since it reads them and not the argument.
  target = zombieObject;
  targetZombie = zombie;
  if (SpriteRenderer* p = picture.get())
    p->sprite = foods[static_cast<size_t>(GameRandom().Range(0, static_cast<int>(foods.size())))];
  if (!TargetAlive()) {
    object().SetActive(false);
    return;
  }
  object().SetActive(true);
  StartFollowRoutine();
}

void ZombieChatWindow::StartFollowRoutine() {
  StopFollowRoutine();
  followRoutine = StartRoutine(FollowTarget(), "FollowTarget");
}

void ZombieChatWindow::StopFollowRoutine() {
  // FollowTarget may have finished by itself, so only a running routine is stopped; the handle is
  // cleared either way.
  if (IsRunning(followRoutine)) StopRoutine(followRoutine);
  followRoutine = {};
}

bool ZombieChatWindow::TargetAlive() const {
  const Object* t = target.get();
  const ZombieObject* z = targetZombie.get();
  // A dead zombie may still be active and a living one switched off, so both are tested, along
  // with handles that no longer resolve.
  return t && t->activeInHierarchy() && z && z->IsAlive();
}

Routine ZombieChatWindow::FollowTarget() {
  while (true) {
    // Checked again after every wait, because the zombie can die or vanish meanwhile; the
    // dereference of target below relies on it.
    if (!TargetAlive()) {
      object().SetActive(false);
      co_return;
    }
    object().SetPosition(target->position() + offset);
    co_await Wait{updateInterval};
  }
}

}  // namespace horde
