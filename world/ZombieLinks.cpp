// The zombie's calls into the modules around it (run director, placed weapons,
// trees, the escort, pickups, hit visuals and the kinds' attacks), each kept in one
// place. Where the module does not offer the operation yet, the link says what it
// waits for and does the least that keeps the zombie sound.
#include <iterator>

#include "core/EffectId.h"
#include "scenes/ZombieTemplates.h"
#include "platform/physics/Physics.h"
#include "player/CharacterObject.h"
#include "run/HitNumbersScript.h"
#include "weapons/FrozenEffect.h"
#include "weapons/PlaceableObject.h"
#include "world/AllyCharacter.h"
#include "world/EssenceScript.h"
#include "world/GrenadeBomber.h"
#include "world/LootScript.h"
#include "world/MapManager.h"
#include "world/ZombieChatWindow.h"
#include "world/TreeScript.h"
#include "world/ZombieAttackKinds.h"
#include "world/ZombieObject.h"

namespace horde {

int32_t ZombieObject::NumberOfPlayers() const {
  MapManager* map = mapManager.get();
  return map ? map->GetNumberOfPlayers() : 1;
}

bool ZombieObject::OffScreenPosition(Vec3& out) const {
  MapManager* map = mapManager.get();
  if (!map) return false;
  out = map->GetRandomCircularOffScreenPosition();
  return true;
}

void ZombieObject::TellDirectorOfKill() {
  if (MapManager* map = mapManager.get()) map->OnZombieKilled();
}

bool ZombieObject::WillDropLoot() {
  MapManager* map = mapManager.get();
  return map && map->WillDropLoot();
}

int32_t ZombieObject::CurrentZombies() const {
  MapManager* map = mapManager.get();
  return map ? map->currentZombies : 0;
}

bool* ZombieObject::HelpWeaponFlag(int window, bool rifle) const {
  MapManager* map = mapManager.get();
  if (!map || window < 0 || window >= MapManager::kHelpDropWindows) return nullptr;
  return &(rifle ? map->spawnedHelpRifle : map->spawnedHelpFlamer)[static_cast<size_t>(window)];
}

// Waits for the zombie sprite lists of MapManager; reads the scene data's lists.
const char* ZombieObject::LookSprite(ZombieSpriteList list, int entry) const {
  const std::span<const char* const> names = ZombieSpriteNames(list);
  if (entry < 0 || entry >= static_cast<int>(names.size())) return "";
  return names[static_cast<size_t>(entry)];
}

// One wear of the placed object; a cactus answers with its hit on this zombie.
void ZombieObject::HitBarrier(Object& barrier) {
  PlaceableObject* placed = barrier.GetComponentInParent<PlaceableObject>();
  if (!placed) return;
  placed->GetHit();
  if (placed->myItemID != kCactus) return;
  CharacterObject* placer = placed->characterObjectAttacking.get();
  if (placer && placer->myCharStats && placed->thisItem)
    GetHit(*placer->myCharStats, *placed->thisItem, myCollider_.get(), placer);
}

void ZombieObject::HitTree(Object& tree) {
  if (TreeScript* t = tree.GetComponent<TreeScript>()) t->GetHitByZombie(damageToTrees, this);
}

void ZombieObject::HitAlly(Object& ally) {
  if (AllyCharacter* beaver = ally.GetComponent<AllyCharacter>(); beaver && myCharStats) beaver->GetHit(*myCharStats, &object());
}

void ZombieObject::ShowHitNumber(float value, bool critical) {
  if (MapManager* map = mapManager.get()) HitNumbersScript::ShowAt(*map, object().position(), value, critical);
}

// The placed overlay switches itself on and hands itself back when its time is over.
void ZombieObject::ActivateStatusOverlay(Object& overlay, float duration) {
  if (FrozenEffect* status = overlay.GetComponent<FrozenEffect>()) status->ActivateEffectNow(duration);
}

void ZombieObject::SetOrbEssence(Object& orb, int32_t amount) {
  if (EssenceScript* e = orb.GetComponent<EssenceScript>()) e->SetEssenceValue(static_cast<float>(amount));
}

void ZombieObject::SetPickupLoot(Object& pickup, int32_t loot) {
  if (LootScript* l = pickup.GetComponent<LootScript>()) l->SetLootValue(loot);
}

// The armed kinds' loops (ShootBullets, ShootBulletsRifle, ShootKnivesAsBoss).
void ZombieObject::StartAttackLoop() {
  if (const ZombieAttackRow* row = FindZombieAttack(myCharacterID)) StartRoutine(AttackLoop(myCharacterID), row->routine);
}

void ZombieObject::StartSpit(Vec3 at) { StartRoutine(SetSpitterSpitAt(at), "SetSpitterSpitAt"); }

void ZombieObject::ResetGrenade() {
  if (GrenadeBomber* grenade = GetComponent<GrenadeBomber>()) grenade->ResetGrenade();
}

void ZombieObject::BurstFatZombie() { StartRoutine(FatZombieExplosion(), "FatZombieExplosion"); }

void ZombieObject::ShowDesireBalloon() {
  MapManager* map = mapManager.get();
  Object* balloon = map ? map->ReturnOrCreateEffect(EffectId::kDesireBalloon) : nullptr;
  if (!balloon) return;
  balloon->SetActive(true);
  if (ZombieChatWindow* window = balloon->GetComponent<ZombieChatWindow>()) window->SetChatBaloon(&object());
}

}  // namespace horde
