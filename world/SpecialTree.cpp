/*
 * Caches the tagged managers and the animator once at creation, while ResetTree restores the looks
 * at each placing.
 */
#include "world/SpecialTree.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "world/MapManager.h"

namespace horde {

void SpecialTree::Created() {
  // A missing tagged object leaves its handle unset, so users of these handles must check for
  // null.
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  animator = GetComponent<Animator>();
}

void SpecialTree::ResetTree() {
  if (SpriteRenderer* s = GetComponent<SpriteRenderer>()) s->color = Color::White();
  if (Animator* a = animator.get()) a->Play("tree_stand");
}

}  // namespace horde
