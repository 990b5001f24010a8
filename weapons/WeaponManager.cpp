/*
 * Holds a character's loadout as two parallel lists, the items in weapons and their scene objects
 * in weaponObjects, where the same index means the same weapon. AddWeapon fills both, but a new
 * weapon is started separately: StartWeaponsAttacks starts the whole loadout after a delay, and
 * StartThisWeapon starts a single later addition. RemoveWeaponAt erases from both lists to keep
 * them paired. Placeable weapons also get consecutive action numbers, which CheckForWeaponAction
 * uses to find the weapon a press belongs to.
 */
#include "weapons/WeaponManager.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "player/CharacterObject.h"
#include "weapons/WeaponKinds.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"
#include "world/MapManager.h"

namespace horde {

namespace {
constexpr int kChildBodyRoot = 0;
constexpr const char* kWeaponTag = "weapon";
}  // namespace

WeaponManager::WeaponManager() {
  // Four players with a full loadout never reallocate during a run.
  weapons.reserve(12);
  weaponObjects.reserve(12);
}

void WeaponManager::Created() {
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  if (!mapManager) log::Error("WeaponManager: Missing MapManager.");
}

// The delay leaves time for weapons to be added first; those present when it runs out are started
// together.
void WeaponManager::Started() { Invoke("StartWeaponsAttacks", kStartDelay, [this] { StartWeaponsAttacks(); }); }

CharacterObject* WeaponManager::Character() const { return GetComponent<CharacterObject>(); }

// Empty items and unknown ids are turned away before either list grows, since an item without an
// object would shift the pairing of all later slots.
void WeaponManager::AddWeapon(const ItemRef& newWeapon) {
  if (!newWeapon) return;
  if (!FindWeaponKind(newWeapon->ItemID)) {
    log::Warning("WeaponManager: item {} is no weapon of a loadout; not added", newWeapon->ItemID);
    return;
  }
  weapons.push_back(newWeapon);
  AddWeaponByClass(newWeapon);
}

void WeaponManager::AddWeaponByClass(const ItemRef& newWeapon) {
  const int32_t id = newWeapon ? newWeapon->ItemID : 0;
  const WeaponKindRow* kind = FindWeaponKind(id);
  if (!kind) return;
  MapManager* map = mapManager.get();
  const Template* t = map ? map->weaponTemplates.ForWeapon(id) : nullptr;
  const Quat rotation = id == kPepperScentId ? Quat::Euler(kPepperScentTiltDeg, 0, 0) : Quat::Identity();
  Object* copy = nullptr;
  // Two cases end in the bare object: no template pointer, because the map manager is missing, and
  // a template that is still empty.
  if (t && *t) {
    copy = engine().Instantiate(*t, kMakePosition, rotation);
  } else {
    // A kind the scene data has no template for holds its slot with a bare object
    // that never attacks, so the loadout's two lists stay paired.
    log::Warning("WeaponManager: no weapon template for {} yet; it stays idle", id);
    copy = engine().CreateObject("Weapon " + std::to_string(id));
    copy->SetTag(kWeaponTag);
    copy->SetActive(false);
    copy->SetPosition(kMakePosition);
  }
  weaponObjects.emplace_back(copy);
  if (Object* root = object().GetChild(kChildBodyRoot)) copy->SetParent(root, true);
  // Set after the parenting, so that the offset counts from the body root.
  copy->SetLocalPosition(id == kHeadbumpId ? kHeadbumpPosition : Vec3{});
}

// Tells StartThisWeapon which slots to pass over. A destroyed object counts as started, since
// there is nothing left to start; a bare object without a weapon component goes by whether it is
// active.
bool WeaponManager::HasStarted(size_t index) const {
  Object* o = weaponObjects[index].get();
  if (!o) return true;
  if (const WeaponMelee* melee = o->GetComponent<WeaponMelee>()) return melee->HasStarted();
  if (const WeaponRanged* ranged = o->GetComponent<WeaponRanged>()) return ranged->HasStarted();
  return o->activeSelf();
}

// Does nothing without an object or a character. The object is switched on before StartWeapon is
// called on its component.
void WeaponManager::StartAt(size_t index) {
  Object* o = weaponObjects[index].get();
  CharacterObject* character = Character();
  if (!o || !character) return;
  o->SetActive(true);
  if (WeaponMelee* melee = o->GetComponent<WeaponMelee>())
    melee->StartWeapon(weapons[index], character->myCharStats, &object(), character);
  if (WeaponRanged* ranged = o->GetComponent<WeaponRanged>())
    ranged->StartWeapon(weapons[index], character->myCharStats, &object(), character);
}

void WeaponManager::StartWeaponsAttacks() {
  for (size_t i = 0; i < weaponObjects.size(); ++i) StartAt(i);
  RefreshWeaponsUI();
}

// With two copies of a weapon, one running and one new, the search from the back skips any that
// have started and starts just one. An empty item starts nothing, but the interface is still
// refreshed.
void WeaponManager::StartThisWeapon(const ItemRef& item) {
  if (item) {
    // The newest copy of that weapon is the one just bought.
    for (size_t i = weapons.size(); i-- > 0;)
      if (weapons[i] && weapons[i]->ItemID == item->ItemID && !HasStarted(i)) {
        StartAt(i);
        break;
      }
  }
  RefreshWeaponsUI();
}

// Removing index 1 of three moves the weapon at 2 down to 1 in both lists, so indices held from
// before the call are stale. Action numbers are not reassigned here.
void WeaponManager::RemoveWeaponAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(weapons.size())) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  weapons.erase(weapons.begin() + at);
  if (index < static_cast<int32_t>(weaponObjects.size())) {
    if (Object* o = weaponObjects[static_cast<size_t>(index)].get()) {
      // Off at once, so nothing of it runs in what is left of this frame.
      o->SetActive(false);
      engine().Destroy(o);
    }
    weaponObjects.erase(weaponObjects.begin() + at);
  }
}

void WeaponManager::UpdateWeaponsRange() {
  for (const Handle<Object>& h : weaponObjects)
    if (Object* o = h.get())
      if (WeaponRanged* ranged = o->GetComponent<WeaponRanged>()) ranged->UpdateWeaponRange();
}

// The objects stay in the list, switched off, so StartWeaponsAttacks can start them again.
void WeaponManager::StopAllWeaponsAttacks() {
  for (const Handle<Object>& h : weaponObjects) {
    Object* o = h.get();
    if (!o) continue;
    o->SetActive(false);
    if (WeaponMelee* melee = o->GetComponent<WeaponMelee>()) melee->StopAllRoutines();
    if (WeaponRanged* ranged = o->GetComponent<WeaponRanged>()) ranged->StopWeapon();
  }
}

// One counter runs over melee and ranged weapons alike: placeable weapons in slots 1 and 3 get the
// numbers 0 and 1. Slots without an object or a weapon component use up no number, so the numbers
// have no gaps.
void WeaponManager::UpdatePlaceableWeapons() {
  int32_t n = 0;
  for (size_t i = 0; i < weapons.size() && i < weaponObjects.size(); ++i) {
    Object* o = weaponObjects[i].get();
    if (!o || !weapons[i] || !weapons[i]->IsPlaceableWeapon) continue;
    o->SetActive(true);
    if (WeaponMelee* melee = o->GetComponent<WeaponMelee>()) melee->hasToBePlaced = n++;
    else if (WeaponRanged* ranged = o->GetComponent<WeaponRanged>()) ranged->hasToBePlaced = n++;
  }
  RefreshPlaceableWeapons();
}

// The first weapon in loadout order with this number takes the press, and the search stops there.
// A number that matches no weapon is ignored.
void WeaponManager::CheckForWeaponAction(int32_t actionValue) {
  for (const Handle<Object>& h : weaponObjects) {
    Object* o = h.get();
    WeaponMelee* melee = o ? o->GetComponent<WeaponMelee>() : nullptr;
    if (melee && melee->hasToBePlaced == actionValue) {
      melee->InitiateWeaponByPressAction();
      return;
    }
    WeaponRanged* ranged = o ? o->GetComponent<WeaponRanged>() : nullptr;
    if (ranged && ranged->hasToBePlaced == actionValue) {
      ranged->InitiateWeaponByPressAction();
      return;
    }
  }
}

}  // namespace horde
