// The run director's calls into the modules around it (the zombies and the business
// beaver, the players' panels, the level-up panel, the off-screen pointers, the map
// dressing and the games service), each kept in one place. Where the module does not
// offer the operation yet, the link says what it waits for and does what the run
// director's own state allows.
#include <string>

#include "core/GameManager.h"
#include "menus/GamesServiceManager.h"
#include "platform/Log.h"
#include "player/CharacterObject.h"
#include "run/OffScreenPointer.h"
#include "run/PlayerUISetup.h"
#include "world/AllyCharacter.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

// The kind a pooled actor last had: the character id of its stat block (a zombie's,
// else the following business beaver's).
int32_t MapManager::PooledKind(const Object& actor) {
  if (const ZombieObject* zombie = actor.GetComponent<ZombieObject>())
    return zombie->myCharStats ? zombie->myCharStats->ID_character : -1;
  const AllyCharacter* ally = actor.GetComponent<AllyCharacter>();
  return ally && ally->myCharStats ? ally->myCharStats->ID_character : -1;
}

// The zombie's own hand-out; the business beaver's goes through its escort's
// GenerateBusinessOwnerBeaver instead. The set-up picks the target while the zombie
// still stands where it was parked, nearest to the leftmost player; it is picked
// again from where the zombie enters play.
void MapManager::HandOut(Object& actor, int32_t kind) {
  ZombieObject* zombie = actor.GetComponent<ZombieObject>();
  if (!zombie) return;
  zombie->SetupMainVars();
  zombie->SetNewCharacter(kind);
  zombie->RelocateZombie();
  zombie->SetPlayerTarget();
}

void MapManager::HibernateActor(Object& actor) {
  if (ZombieObject* zombie = actor.GetComponent<ZombieObject>()) zombie->SetZombieHibernating();
  if (AllyCharacter* ally = actor.GetComponent<AllyCharacter>()) ally->SetHibernating();
}

// The shared state also hides the cards' lock marks; without it the card state is
// cleared here.
void MapManager::RemoveAllLocks() {
  if (GameManager* gm = manager.get()) {
    gm->RemoveAllLocks();
    return;
  }
  for (const ItemRef& card : lootedItemsToBePicked) {
    if (!card) continue;
    card->tempLock = false;
    card->tempPlayerLock = -1;
  }
  lootedItemsLocked.clear();
}

void MapManager::RefreshCollectedStuff() {
  if (GameManager* gm = manager.get()) gm->RefreshCollectedStuff();
}

void MapManager::RefreshCardPanels() {
  GameManager* gm = manager.get();
  if (!gm) return;
  gm->RefreshUpgradesPanel();
  gm->ResetSelectedItemsOnUpgradeForAll();
  gm->EnableDisablePlayersSelectionOfWeapon(true);
}

void MapManager::SetCharacterStatsOnPanel(Object& player, Object& character) {
  PlayerUISetup* ui = player.GetComponent<PlayerUISetup>();
  const CharacterObject* c = character.GetComponent<CharacterObject>();
  if (ui && c) ui->myCharacterStats = c->myCharStats;
}

void MapManager::SetHighlight(Object& player, bool value) {
  if (PlayerUISetup* ui = player.GetComponent<PlayerUISetup>()) ui->SetHighlight(value);
}

void MapManager::EndCharacterEffects(Object& character) {
  if (CharacterObject* c = character.GetComponent<CharacterObject>()) c->DisableAllEffectsEnding();
}

void MapManager::ReportPickupAchievement(int pickupBand, const char* key) {
  if (pickupBand < 0 || pickupBand >= kPickupBandCount) return;
  const int slot = kKillBandCount + kTreeBandCount + pickupBand;
  if (!reportedBands_[static_cast<size_t>(slot)]) UnlockAchievement(slot, key);
}

// Each marker is switched on, then pointed at its target.
static void PointMarker(const Handle<Object>& marker, Object& target) {
  Object* o = marker.get();
  if (!o) return;
  o->SetActive(true);
  if (auto* pointer = o->GetComponent<OffScreenPointer>()) pointer->SetTarget(&target);
}

void MapManager::PointAtBoss(Object& boss) {
  GameManager* gm = manager.get();
  if (!gm) return;
  PointMarker(gm->ArrowPointer_Boss, boss);
  PointMarker(gm->ArrowPointer_BossIcon, boss);
}

void MapManager::PointAtTree(Handle<Object> GameManager::*arrow, Handle<Object> GameManager::*icon,
                             Object& tree) {
  GameManager* gm = manager.get();
  if (!gm) return;
  PointMarker(gm->*arrow, tree);
  PointMarker(gm->*icon, tree);
}

// Through the games-service manager, which keeps a key reported while signed out for
// the next sign-in; the band is closed once it reached a signed-in player. Signed
// out, a band hands its key over once: the manager holds it, and handing it over
// again at every kill of the band would only read the held keys once more.
void MapManager::UnlockAchievement(int band, std::string_view key) {
  GamesServiceManager* service = GamesServiceManager::Instance.get();
  if (!service) return;
  const size_t slot = static_cast<size_t>(band);
  const bool signedIn = service->IsSignedIn();
  if (!signedIn && heldBands_[slot]) return;
  if (signedIn) reportedBands_[slot] = true;
  else heldBands_[slot] = true;
  service->UnlockAchievement(key);
}

}  // namespace horde
