// The player character's calls into the modules around it (shared state, run
// director, the player's controls and interface, the loadout), each kept in one
// place. Where the module does not offer the operation yet, the link says what it
// waits for and does nothing.
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "weapons/WeaponManager.h"
#include "world/EssenceEffect.h"
#include "world/MapManager.h"

namespace horde {

void CharacterObject::PlaySoundGroup(SoundGroup GameManager::*group) {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->*group);
}

void CharacterObject::PlaySingleSound(SoundField sound) {
  GameManager* gm = manager.get();
  if (AudioSource* s = gm ? (gm->*sound).get() : nullptr) s->Play();
}

void CharacterObject::StopSoundIfPlaying(SoundField sound) {
  GameManager* gm = manager.get();
  AudioSource* s = gm ? (gm->*sound).get() : nullptr;
  if (s && s->isPlaying()) s->Stop();
}

void CharacterObject::ResumeSound(SoundField sound) {
  GameManager* gm = manager.get();
  if (AudioSource* s = gm ? (gm->*sound).get() : nullptr) s->UnPause();
}

void CharacterObject::RefreshPlayerPanel() {
  Object* player = object().parent();
  if (PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr) ui->UpdateHealthStatus();
}

void CharacterObject::RefreshTeamPanel() {
  if (GameManager* gm = manager.get()) gm->RefreshCollectedStuff();
}

// The player's controls on the parent object steer only a ready character.
void CharacterObject::SetReadyToPlay(bool ready) {
  Object* player = object().parent();
  if (auto* controller = player ? player->GetComponent<PlayerController>() : nullptr)
    controller->SetReadyToPlay(ready);
}

void CharacterObject::AddTeamXP(float amount) {
  if (MapManager* map = mapManager.get()) map->AddXP(amount);
}

void CharacterObject::AddTeamLoot(int amount) {
  if (MapManager* map = mapManager.get()) map->totalLootCollectedUponLevelUp += amount;
}

void CharacterObject::OpenLoseScreenWhenAllDead() {
  MapManager* map = mapManager.get();
  GameManager* gm = manager.get();
  if (map && gm && map->AreAllPlayersDeath()) gm->SetLosePanel();
}

void CharacterObject::RefreshTeamHighlights() {
  MapManager* map = mapManager.get();
  GameManager* gm = manager.get();
  if (map && gm) map->SetPlayersHightlight(gm->playerHighlight == 0);
}

// The loadout on the character object (found on first use: the stat block is set
// right after the template is copied, before anything else asks).
static WeaponManager* Loadout(CharacterObject& c) {
  if (!c.weaponManager) c.weaponManager = c.GetComponent<WeaponManager>();
  return c.weaponManager.get();
}

void CharacterObject::LoadoutAdd(const ItemRef& item) {
  if (WeaponManager* w = Loadout(*this)) w->AddWeapon(item);
}

void CharacterObject::LoadoutAction(int placeable) {
  if (WeaponManager* w = Loadout(*this)) w->CheckForWeaponAction(placeable);
}

void CharacterObject::LoadoutUpdateRange() {
  if (WeaponManager* w = Loadout(*this)) w->UpdateWeaponsRange();
}

void CharacterObject::MarkEssenceGrab(Object& effect) {
  if (EssenceEffect* flash = effect.GetComponent<EssenceEffect>()) flash->isToGrab = true;
}

bool CharacterObject::ShopOwnerChatOpen() const {
  const GameManager* gm = manager.get();
  const Object* chat = gm ? gm->ShopOwnerChat.get() : nullptr;
  return chat && chat->activeInHierarchy();
}

void CharacterObject::OpenShopOwnerChat() {
  Object* parent = object().parent();
  if (PlayerUISetup* ui = parent ? parent->GetComponent<PlayerUISetup>() : nullptr) ui->OpenShopOwnerOnTreeChat();
}

// A dead character draws no orbs: they stay for the living.
void CharacterObject::SetEssenceMagnetOn(bool on) {
  if (CircleCollider* magnet = myEssenceMagnet.get()) magnet->SetEnabled(on);
}

}  // namespace horde
