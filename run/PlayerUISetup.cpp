/*
 * Drives one player's in-run panel by walking fixed child positions under the panel that matches
 * myPlayerNumber. Created looks up the two managers and hides everything; EnablePlayerGameplayUI
 * later reveals this player's position and fills in health and name. A weapon redraw goes through
 * RefreshWeaponsUI, which fills the slots and then has the character's WeaponManager call
 * RefreshPlaceableWeapons for the key hints. Slot index and index in WeaponItems are the same
 * number throughout, and the cooldown overlay relies on that too. The level-up steps at the end
 * hide panels and move or suspend the player's own focus.
 */
#include "run/PlayerUISetup.h"

#include <optional>
#include <string>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "run/WeaponCooldownUI.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// Show, Child, ComponentOf, SetText and SetSprite all accept null, so lookups can be nested
// without a check at every step: a missing parent turns the whole chain into a no-op.
void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}

Object* Child(Object* o, int index) { return o ? o->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

void SetText(Object* o, const std::string& text) {
  if (Text* t = ComponentOf<Text>(o)) t->SetText(text);
}

// A null sprite means "no such picture" and leaves the current image as it is; Picture returns
// null for an index outside its table.
void SetSprite(Object* o, const std::string* sprite) {
  if (Image* image = ComponentOf<Image>(o); image && sprite) image->sprite = *sprite;
}

// Entry index of a picture table, or null outside it.
const std::string* Picture(const std::vector<std::string>& table, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(table.size()) ? &table[static_cast<size_t>(index)] : nullptr;
}

// The panel positions by index, as the scene data names them.
constexpr Handle<Object> PlayerUISetup::*kPositions[PlayerUISetup::kPanelPositions] = {
    &PlayerUISetup::PlayerInfoPanel_Pos1, &PlayerUISetup::PlayerInfoPanel_Pos2,
    &PlayerUISetup::PlayerInfoPanel_Pos3, &PlayerUISetup::PlayerInfoPanel_Pos4};

// The level-up parts of each position: children 3 and 4 of positions 1 and 2, child 3
// of positions 3 and 4.
constexpr int kLevelUpParts[PlayerUISetup::kPanelPositions] = {2, 2, 1, 1};

// Health as the panel shows it: any health left shows at least 1, never below 0.
std::string HealthText(float h) {
  // Catches fractions before rounding: 0.3 would round to 0 and make a living character look dead.
  // 0 itself and negative values fall through and print "0".
  if (h > 0 && h < 1) return "1";
  const int rounded = math::RoundToInt(h);
  return std::to_string(rounded < 0 ? 0 : rounded);
}

}  // namespace

// A missing GameManager is logged but does not stop setup, so the other methods test the handle
// before using it.
void PlayerUISetup::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  if (!manager) log::Error("PlayerUISetup: Missing GameManager.");
  DisablePlayerInfoPanel();
}

// The range check must come before the table access. Callers treat the null result as "no panel",
// which covers both a bad number and an unset handle.
Object* PlayerUISetup::PanelPosition(int index) const {
  if (index < 0 || index >= kPanelPositions) return nullptr;
  return (this->*kPositions[index]).get();
}

Object* PlayerUISetup::SlotRow() const { return Child(MyPanelPosition(), kSlotRowChild); }

PlayerUISetup::KeyHints PlayerUISetup::KeyHintsOf(const std::string& inputType) {
  if (inputType == "Keyboard") return KeyHints::kKeyboard;
  if (inputType == "Gamepad") return KeyHints::kGamepad;
  return KeyHints::kNone;
}

// Falls back to kNone when the map manager is missing or the player number has no entry, so
// RefreshPlaceableWeapons then hides both hints.
PlayerUISetup::KeyHints PlayerUISetup::MyKeyHints() const {
  const MapManager* map = mapManager.get();
  if (!map || myPlayerNumber < 0 || myPlayerNumber >= static_cast<int32_t>(map->playerInputTypes.size()))
    return KeyHints::kNone;
  return KeyHintsOf(map->playerInputTypes[static_cast<size_t>(myPlayerNumber)]);
}

// --- in-run panel -------------------------------------------------------------------

void PlayerUISetup::DisablePlayerInfoPanel() {
  for (int i = 0; i < kPanelPositions; ++i) Show(PanelPosition(i), false);
  Show(Show_SettingsOnGame.get(), false);
}

void PlayerUISetup::EnablePlayerGameplayUI() {
  // Only a warning: with a number outside 0 to 3 the loop below matches nothing and hides all four
  // positions, while the settings button still appears.
  if (!MyPanelPosition()) log::Warning("PlayerUISetup: no panel position for player number {}", myPlayerNumber);
  for (int i = 0; i < kPanelPositions; ++i) Show(PanelPosition(i), i == myPlayerNumber);
  UpdateHealthStatus();
  DisablePlayerStatsAndItemsInventoryForGameplay();
  Show(Show_SettingsOnGame.get(), true);
}

void PlayerUISetup::UpdateHealthStatus() {
  Object* position = MyPanelPosition();
  // Needs both the panel and the stat block; without either, the old texts stay.
  if (!position || !myCharacterStats) return;
  SetText(Child(Child(position, kHealthChild), 0), HealthText(myCharacterStats->Health));
  if (Text* name = ComponentOf<Text>(Child(position, kNameChild))) {
    name->SetText(Translate(myCharacterStats->Name));
    const GameManager* gm = manager.get();
    // Without a manager, or when it gives no colour for this number, the label keeps its present
    // colour.
    if (std::optional<Color> c = gm ? gm->GetPlayerColor(myPlayerNumber) : std::nullopt) name->color = *c;
  }
}

void PlayerUISetup::RefreshWeaponsUI() {
  // Without a stat block an empty list is drawn, so slots are cleared instead of keeping old
  // weapons.
  static const std::vector<ItemRef> kNone;
  RefreshWeaponsUI(myCharacterStats ? myCharacterStats->WeaponItems : kNone);
}

void PlayerUISetup::RefreshWeaponsUI(const std::vector<ItemRef>& weapons) {
  const GameManager* gm = manager.get();
  Object* row = SlotRow();
  // A nested block rather than an early return, because the loadout update at the end has to run
  // even when the manager or the slot row is missing.
  if (gm && row) {
    const int slots = row->childCount();
    const int count = static_cast<int>(weapons.size());
    if (count > slots) log::Warning("PlayerUISetup: {} weapons for {} slots; the rest are not shown", count, slots);
    const bool levelUp = gm->currentMenuDisplaying == menu_state::kLevelUp;
    // Number of weapon places the player has. With 4 + 1 = 5 places, 3 weapons and the level-up
    // open, slots 0 to 2 show weapons, 3 and 4 show empty frames and any later slot is hidden.
    // Outside the level-up, slots 3 and 4 are hidden as well.
    const int places = gm->maxStartingWeapons + gm->extraWeapons;
    for (int k = 0; k < slots; ++k) {
      Object* slot = row->GetChild(k);
      // A null entry inside the list is treated like a free place, not as the end of the list.
      const Item* weapon = k < count ? weapons[static_cast<size_t>(k)].get() : nullptr;
      if (weapon) {
        Show(slot, true);
        SetSprite(slot, Picture(gm->cardsRarity, kPlainFrame));
        // The children are switched on again here because the empty-frame branch may have hidden
        // them in an earlier refresh.
        for (int c : {kSlotPictureChild, kSlotRankChild, kSlotCooldownChild}) Show(Child(slot, c), true);
        const std::string picture = gm->GetItemWeaponAccordingToItem(weapon->ItemID);
        SetSprite(Child(slot, kSlotPictureChild), &picture);
        SetText(Child(slot, kSlotRankChild), gm->GetWeaponRankFormatted(*weapon));
      } else if (levelUp && k < places) {
        Show(slot, true);
        SetSprite(slot, Picture(gm->cardsRarity, kEmptySlotFrame));
        for (int c : {kSlotPictureChild, kSlotRankChild, kSlotCooldownChild}) Show(Child(slot, c), false);
      } else {
        Show(slot, false);
      }
    }
  }
  // Numbers the placeable weapons, which calls RefreshPlaceableWeapons back.
  if (WeaponManager* loadout = ComponentOf<WeaponManager>(MyCharacter.get())) loadout->UpdatePlaceableWeapons();
}

// Shows at most one of the two hints per slot, chosen by the player's input type. Both lists are
// read by slot index, and either may be shorter than the row.
void PlayerUISetup::RefreshPlaceableWeapons(const std::vector<ItemRef>& weapons,
                                            const std::vector<Handle<Object>>& weaponObjects) {
  const GameManager* gm = manager.get();
  Object* row = SlotRow();
  if (!gm || !row) return;
  const KeyHints hints = MyKeyHints();
  for (int k = 0; k < row->childCount(); ++k) {
    Object* slot = row->GetChild(k);
    Object* gamepadHint = Child(slot, kSlotGamepadHintChild);
    Object* keyboardHint = Child(slot, kSlotKeyboardHintChild);
    const size_t i = static_cast<size_t>(k);
    const Item* weapon = i < weapons.size() ? weapons[i].get() : nullptr;
    // One reason is enough to hide both hints: no weapon, a weapon that isn't placed by hand,
    // automatic deployment switched on, or an input type without key pictures.
    if (!weapon || !weapon->IsPlaceableWeapon || gm->autoDeployAllAbilities != 0 || hints == KeyHints::kNone) {
      Show(gamepadHint, false);
      Show(keyboardHint, false);
      continue;
    }
    Object* weaponObject = i < weaponObjects.size() ? weaponObjects[i].get() : nullptr;
    // The melee part, then the ranged part; one without a place number keeps the hints.
    const WeaponMelee* melee = ComponentOf<WeaponMelee>(weaponObject);
    const WeaponRanged* ranged = ComponentOf<WeaponRanged>(weaponObject);
    // A missing part counts as -1, the same as a part without a place number. If both parts have a
    // number, the ranged one is handled last and its picture stays.
    for (const int32_t action : {melee ? melee->hasToBePlaced : -1, ranged ? ranged->hasToBePlaced : -1}) {
      if (action == -1) continue;
      const bool keyboard = hints == KeyHints::kKeyboard;
      Show(keyboard ? keyboardHint : gamepadHint, true);
      Show(keyboard ? gamepadHint : keyboardHint, false);
      // The place number is used directly as the index into the picture table; one outside the
      // table still shows the hint, with its previous picture.
      if (keyboard) SetSprite(keyboardHint, Picture(gm->keyboardKeysSprite, action));
      else SetSprite(gamepadHint, Picture(gm->gamepadButtonSprite, action));
    }
  }
}

void PlayerUISetup::SetWeaponCooldow(const Item& weapon, float seconds) {
  if (!myCharacterStats) return;
  const std::vector<ItemRef>& list = myCharacterStats->WeaponItems;
  for (size_t k = 0; k < list.size(); ++k) {
    // Compares addresses, not item ids, so two copies of the same weapon each drive their own
    // overlay. Passing a copy of the item would match nothing.
    if (list[k].get() != &weapon) continue;
    Object* row = SlotRow();
    if (row && static_cast<int>(k) >= row->childCount()) return;  // beyond the row: not shown
    if (auto* overlay = ComponentOf<WeaponCooldownUI>(Child(Child(row, static_cast<int>(k)), kSlotCooldownChild)))
      overlay->StartCooldown(seconds);
    return;
  }
}

void PlayerUISetup::SetHighlight(bool shown) {
  const CharacterObject* c = ComponentOf<CharacterObject>(MyCharacter.get());
  Object* highlight = c ? c->myHightlight.get() : nullptr;
  if (!highlight) return;
  highlight->SetActive(shown);
  // The tint is applied only when showing, so hiding skips the colour lookup.
  if (!shown) return;
  const GameManager* gm = manager.get();
  if (SpriteRenderer* sprite = highlight->GetComponent<SpriteRenderer>())
    if (std::optional<Color> color = gm ? gm->GetPlayerColor(myPlayerNumber) : std::nullopt) sprite->color = *color;
}

void PlayerUISetup::SelectUIElement(Object* widget) {
  // A null widget, or one without a Selectable, passes null on and so clears the selection.
  if (UiFocus* focus = GetComponent<UiFocus>()) focus->SetSelected(ComponentOf<Selectable>(widget));
}

void PlayerUISetup::PressSettings() { OpenPause(); }
void PlayerUISetup::PressUseAdrenaline() { UseAdrenalineOf(MyCharacter.get()); }
void PlayerUISetup::PressUsePills() { UsePillsOf(MyCharacter.get()); }

// --- level-up part: show and hide -------------------------------------------------------

void PlayerUISetup::SetProtectBadStrokeFromLevelUp() {
  // Focus goes off first, so a press meant for play cannot trigger a button of the panel that has
  // just opened.
  if (UiFocus* focus = GetComponent<UiFocus>()) focus->SetEnabled(false);
  // Ends a wait still running from an earlier call. Otherwise, with a second call 0.3 s after the
  // first, the old routine would restore focus after only 0.2 s more.
  StopRoutine("SetDelayPlayerBadStrokeProtection");
  StartRoutine(SetDelayPlayerBadStrokeProtection(), "SetDelayPlayerBadStrokeProtection");
}

Routine PlayerUISetup::SetDelayPlayerBadStrokeProtection() {
  // Counts real time, so the delay also passes while game time is stopped.
  co_await WaitReal{kBadStrokeProtection};
  if (UiFocus* focus = GetComponent<UiFocus>()) focus->SetEnabled(true);
  SetInventoryStatsButtonSelected();
}

void PlayerUISetup::EnableDisablePlayerChooseItems(bool value) {
  Object* buttons = Panel_PlayerChooseItems.get();
  Show(buttons, value);
  // Focus on a card button that goes away moves to the ready button.
  UiFocus* focus = GetComponent<UiFocus>();
  Object* current = focus ? focus->selectedObject() : nullptr;
  // Focus is moved only when hiding, and only if the selected object is a direct child of the card
  // panel; focus elsewhere is left alone.
  if (value || !current || !buttons || current->parent() != buttons) return;
  Object* ready = Child(MyLevelUpPart(), kReadyChild);
  // If the ready button is missing, hidden or refuses the selection, focus is cleared so it
  // doesn't stay on a hidden card.
  if (!ready || !ready->activeInHierarchy() || !focus->SetSelected(ComponentOf<Selectable>(ready))) focus->SetSelected(nullptr);
}

void PlayerUISetup::SetSelectedItemButton(const std::string& picture) {
  Object* buttons = Panel_PlayerChooseItems.get();
  if (!buttons) return;
  // Children without a Button are skipped, so other pictures in the panel are not overwritten.
  for (Object* child : buttons->children())
    if (child->GetComponent<Button>())
      if (Image* image = child->GetComponent<Image>()) image->sprite = picture;
}

void PlayerUISetup::DisablePlayerChooseItemsAndInfos() {
  Show(Panel_PlayerChooseItems.get(), false);
  // A confirmation left open must not remove a weapon once play goes on.
  CloseRemoveAbilityPanel();
  // Comes after closing the confirmation, so nothing remains selected whatever the closing did to
  // focus.
  SelectUIElement(nullptr);
  Object* position = MyPanelPosition();
  // Also protects the table read below: a non-null position proves that myPlayerNumber is within 0
  // to 3.
  if (!position) return;
  for (int c = 0; c < kLevelUpParts[myPlayerNumber]; ++c) Show(Child(position, kLevelUpPartChild + c), false);
}

void PlayerUISetup::DisablePlayerStatsAndItemsInventoryForGameplay() {
  // The count per position matters: child 4 is a level-up part on positions 1 and 2 but the
  // remove-ability confirmation on 3 and 4, which this loop leaves untouched.
  for (int i = 0; i < kPanelPositions; ++i)
    for (int c = 0; c < kLevelUpParts[i]; ++c) Show(Child(PanelPosition(i), kLevelUpPartChild + c), false);
}

}  // namespace horde
