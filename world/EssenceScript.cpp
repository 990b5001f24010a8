#include "world/EssenceScript.h"

#include <cmath>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "world/EssenceEffect.h"
#include "world/MapManager.h"
#include "world/PickupLinks.h"

namespace horde {

void EssenceScript::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  essenceCollider = GetComponent<CapsuleCollider>();
}

void EssenceScript::Enabled() {
  wasCollected = false;
  inFlight_ = false;
  expired_ = false;
  if (CapsuleCollider* c = essenceCollider.get()) c->SetEnabled(true);
  StartRoutine(DisolveEssence(), "DisolveEssence");
}

bool EssenceScript::CollectorOf(const Contact& c, Object*& target, CharacterObject*& character) {
  if (c.OtherHasTag(PickupLinks::kTagCollector)) {
    target = c.other;
    Object* parent = c.other->parent();
    character = parent ? parent->GetComponent<CharacterObject>() : nullptr;
    return true;
  }
  if (c.OtherHasTag(PickupLinks::kTagNeck) || c.OtherHasTag(PickupLinks::kTagFish)) {
    character = PickupLinks::AttackerOf(*c.other);
    target = character ? &character->object() : nullptr;
    return true;
  }
  return false;
}

void EssenceScript::OnTriggerEnter(const Contact& c) {
  if (wasCollected || !c.other) return;
  Object* target = nullptr;
  CharacterObject* character = nullptr;
  if (!CollectorOf(c, target, character)) return;
  // Off at once: a second collector touching in the same step cannot take it too.
  if (CapsuleCollider* col = essenceCollider.get()) col->SetEnabled(false);
  StartRoutine(MoveToCollector(Handle<Object>(target), Handle<CharacterObject>(character)), "MoveToCollector");
}

Routine EssenceScript::MoveToCollector(Handle<Object> target, Handle<CharacterObject> character) {
  wasCollected = true;
  inFlight_ = true;
  while (true) {
    const Object* t = target.get();
    if (!t || !t->activeInHierarchy()) break;  // the target went away: the orb stops
    const Vec3 p = object().position(), goal = t->position();
    if (std::fabs(goal.x - p.x) <= kCollectReach && std::fabs(goal.y - p.y) <= kCollectReach) {
      object().SetPosition(goal);
      inFlight_ = false;
      Collect(character.get());
      co_return;
    }
    const float step = moveSpeed * Time::deltaTime();
    const Vec2 d{goal.x - p.x, goal.y - p.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2 next = length <= step ? Vec2{goal.x, goal.y} : Vec2{p.x + d.x / length * step, p.y + d.y / length * step};
    object().SetPosition({next.x, next.y, 0});
    co_await NextFrame{};
  }
  inFlight_ = false;
  // A stopped orb still leaves at the end of its time.
  if (expired_) object().SetActive(false);
}

void EssenceScript::Collect(CharacterObject* character) {
  // No character behind the collector: the orb stays where it stopped until its time ends.
  if (!character) return;
  if (!character->myCharStats || !(character->myCharStats->Health > 0)) {
    // Its character died on the way: the essence is not lost, the orb lies again.
    Drop();
    return;
  }
  character->AddEssence(essenceAmount);
  ShowFlash(true);
  object().SetActive(false);
}

void EssenceScript::Drop() {
  wasCollected = false;
  if (expired_) {
    ShowFlash(false);
    object().SetActive(false);
    return;
  }
  if (CapsuleCollider* c = essenceCollider.get()) c->SetEnabled(true);
}

// Game time stands still while the level-up panel is open (time scale 0), so a
// game-time wait is the orb's clock of unpaused play, and costs one wake-up per orb.
Routine EssenceScript::DisolveEssence() {
  co_await Wait{kLifetime};
  expired_ = true;
  if (!wasCollected) {
    ShowFlash(false);
    object().SetActive(false);
    co_return;
  }
  // Taken but stuck (no character, or its target went away): it goes back to the pool.
  if (!inFlight_) object().SetActive(false);
}

void EssenceScript::ShowFlash(bool isToGrab) {
  MapManager* map = mapManager.get();
  Object* flash = map ? map->ReturnOrCreateEffect(EffectId::kEssenceGrabFlash) : nullptr;
  if (!flash) return;
  flash->SetPosition(object().position());
  if (EssenceEffect* e = flash->GetComponent<EssenceEffect>()) e->isToGrab = isToGrab;
  flash->SetActive(true);
}

}  // namespace horde
