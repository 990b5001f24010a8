/*
 * Collects the run's characters each time the component is switched on, then turns its object
 * towards the nearest living one, at once and on a repeating timer until it is switched off. The
 * list is not refreshed between turns, so each turn tests the handles and the health again.
 */
#include "world/CharacterOnTree.h"

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {
constexpr int32_t kOwnOrder = 1, kPartsOrder = 2;
}  // namespace

void CharacterOnTree::Enabled() {
  if (!mapManager)
    if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  // The list has to be built before the first turn reads it.
  RebuildPlayers();
  TurnToNearestPlayer();
  InvokeRepeating("TurnToNearestPlayer", updateInterval, updateInterval, [this] { TurnToNearestPlayer(); });
}

void CharacterOnTree::Disabled() { CancelInvoke("TurnToNearestPlayer"); }

void CharacterOnTree::RebuildPlayers() {
  alivePlayers.clear();
  const MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects) {
    const PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
    // Players without a character at this moment are left out until the next switch-on.
    if (Object* character = ui ? ui->MyCharacter.get() : nullptr) alivePlayers.emplace_back(character);
  }
}

void CharacterOnTree::TurnToNearestPlayer() {
  const Vec3 me = object().position();
  const Object* nearest = nullptr;
  float best = 0;
  for (const Handle<Object>& h : alivePlayers) {
    const Object* o = h.get();
    const CharacterObject* c = o ? o->GetComponent<CharacterObject>() : nullptr;
    if (!c || !c->myCharStats || c->myCharStats->Health <= 0) continue;
    const float d = Vec3::Distance(o->position(), me);
    if (!nearest || d < best) {
      nearest = o;
      best = d;
    }
  }
  if (!nearest) return;
  // Only x decides: with the beaver at x 100, a player at 250 gives a yaw of 180 and one at 100 or
  // less gives 0.
  object().SetRotation(Quat::Euler(0, nearest->position().x > me.x ? 180.0f : 0.0f, 0));
}

void CharacterOnTree::SetSortingOrder(int32_t order) {
  if (auto* own = GetComponent<SpriteRenderer>()) own->sortingOrder = order + kOwnOrder;
  for (int i = 0; i < 2; ++i)
    if (Object* part = object().GetChild(i))
      if (auto* r = part->GetComponent<SpriteRenderer>()) r->sortingOrder = order + kPartsOrder;
}

}  // namespace horde
