// The player's own side of the level-up pause: its level-up part and card buttons,
// buying with the team essence, locks, rerolls, removing a weapon and the ready mark.
#include <algorithm>
#include <optional>
#include <string>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/TextKeys.h"
#include "menus/GamesServiceManager.h"
#include "platform/Random.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "run/ItemSelectionScript.h"
#include "run/PlayerUISetup.h"
#include "weapons/WeaponManager.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// Key-hint entries of keyboardKeysSprite and gamepadButtonSprite.
constexpr int kReadyKeyHint = 6, kReadyPadHint = 1, kToggleKeyHint = 4, kTogglePadHint = 3;

void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}

// Null in, null out: lookups through several levels can be nested, and Show, SetText and SetSprite
// accept the null that may result.
Object* Child(Object* o, int index) { return o ? o->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

void SetText(Object* o, const std::string& text) {
  if (Text* t = ComponentOf<Text>(o)) t->SetText(text);
}

// An index outside the table gives null, and SetSprite then leaves the picture as it was.
const std::string* Entry(const std::vector<std::string>& table, int index) {
  return index >= 0 && index < static_cast<int>(table.size()) ? &table[static_cast<size_t>(index)] : nullptr;
}

void SetSprite(Object* o, const std::string* sprite) {
  if (Image* image = ComponentOf<Image>(o); image && sprite) image->sprite = *sprite;
}

// Requires the whole chain of parents to be active as well, so a widget under a hidden panel does
// not qualify. Null is simply not visible.
bool Visible(const Selectable* s) { return s && s->object().activeInHierarchy() && s->IsInteractable(); }

}  // namespace

// --- where the parts are ----------------------------------------------------------------------

bool PlayerUISetup::IsFullVariant() const {
  const MapManager* map = mapManager.get();
  // One or two players get the full variant, three or more the compact layout. A missing map
  // counts as full.
  return !map || map->GetNumberOfPlayers() <= 2;
}

Object* PlayerUISetup::MyLevelUpPart() const {
  if (myPlayerNumber < 0 || myPlayerNumber >= kPanelPositions) return nullptr;
  const bool full = IsFullVariant();
  // Positions 2 and up have a single level-up part, used only in the compact layout, so they get
  // null while the full variant is in use. Positions 0 and 1 hold both variants and choose between
  // them. Callers must accept null.
  if (myPlayerNumber >= 2) return full ? nullptr : Child(MyPanelPosition(), kLevelUpPartChild);
  return Child(MyPanelPosition(), full ? kLevelUpPartChild : kCompactLevelUpPartChild);
}

Object* PlayerUISetup::MyRemoveConfirmation() const {
  if (myPlayerNumber < 0 || myPlayerNumber >= kPanelPositions) return nullptr;
  return Child(MyPanelPosition(), myPlayerNumber < 2 ? kRemoveConfirmChildWide : kRemoveConfirmChildNarrow);
}

std::vector<Object*> PlayerUISetup::AllLevelUpParts() const {
  std::vector<Object*> parts;
  // Collects both variants for positions 0 and 1 and the single part for the others, whether shown
  // or not. The inner loop runs from one child index to the other, so those two constants must
  // stay in order with nothing else between them.
  for (int i = 0; i < kPanelPositions; ++i)
    for (int c = kLevelUpPartChild; c <= (i < 2 ? kCompactLevelUpPartChild : kLevelUpPartChild); ++c)
      if (Object* part = Child(PanelPosition(i), c)) parts.push_back(part);
  return parts;
}

Object* PlayerUISetup::WeaponSlot(int32_t index) const { return Child(SlotRow(), index); }

bool PlayerUISetup::LevelUpOpen() const {
  const GameManager* gm = manager.get();
  return gm && gm->currentMenuDisplaying == menu_state::kLevelUp;
}

// --- opening ----------------------------------------------------------------------------------

void PlayerUISetup::EnableDisableCharSelectionOfWeapons(bool value) {
  Object* row = SlotRow();
  if (!row) return;
  const int carried = myCharacterStats ? static_cast<int>(myCharacterStats->WeaponItems.size()) : 0;
  const bool levelUp = LevelUpOpen();
  for (int k = 0; k < row->childCount(); ++k) {
    Object* slot = row->GetChild(k);
    // Slots holding a weapon follow value. Empty slots also follow it in play but are off during a
    // level-up. With 3 weapons and value true, a level-up leaves slots 0 to 2 pressable and slot 3
    // onward not.
    const bool interactable = k < carried ? value : levelUp ? false : value;
    if (Selectable* s = ComponentOf<Selectable>(slot)) s->SetInteractable(interactable);
    // The frame stays drawn in play (a slot row of bare pictures reads as loose icons);
    // a slot that takes no press lets the pointer through to the game under it.
    if (Image* image = ComponentOf<Image>(slot)) image->raycastTarget = interactable;
  }
}

void PlayerUISetup::EnablePlayerChooseItems() {
  // The depth comes from the scene's own depth each time, so openings never pile up.
  if (Object* buttons = Panel_PlayerChooseItems.get()) {
    Vec3 p = buttons->localPosition();
    if (!chooseItemsDepthKnown_) {
      chooseItemsBaseDepth_ = p.z;
      chooseItemsDepthKnown_ = true;
    }
    // Each player's card buttons get their own depth: player 0 stays at the scene's depth, and
    // player 2 is moved by two steps.
    p.z = chooseItemsBaseDepth_ + kChooseItemsDepthStep * static_cast<float>(myPlayerNumber);
    buttons->SetLocalPosition(p);
  }
  RefreshSelectableItemsInChoose();
  Object* position = MyPanelPosition();
  if (!position) return;
  const bool full = IsFullVariant();
  // The first two positions own both variants, so showing one must hide the other; a change in the
  // number of players could otherwise leave both drawn.
  if (myPlayerNumber < 2) {
    Show(Child(position, kLevelUpPartChild), full);
    Show(Child(position, kCompactLevelUpPartChild), !full);
  } else {
    Show(Child(position, kLevelUpPartChild), true);
  }
  Object* part = MyLevelUpPart();
  if (const GameManager* gm = manager.get(); gm && part) {
    const KeyHints hints = MyKeyHints();
    const bool keyboard = hints == KeyHints::kKeyboard;
    Object* readyHint = Child(Child(part, kReadyChild), kPartKeyHintChild);
    // Only the full variant has a key hint on the toggle. In the compact one this stays null, and
    // the calls below skip it.
    Object* toggleHint = full ? Child(Child(part, kToggleChild), kPartKeyHintChild) : nullptr;
    Show(readyHint, hints != KeyHints::kNone);
    Show(toggleHint, hints != KeyHints::kNone);
    SetSprite(readyHint, keyboard ? Entry(gm->keyboardKeysSprite, kReadyKeyHint) : Entry(gm->gamepadButtonSprite, kReadyPadHint));
    SetSprite(toggleHint,
              keyboard ? Entry(gm->keyboardKeysSprite, kToggleKeyHint) : Entry(gm->gamepadButtonSprite, kTogglePadHint));
  }
  Show(Child(part, kStatsPageChild), true);
  Show(Child(part, kInventoryPageChild), false);
  if (UiFocus* focus = GetComponent<UiFocus>()) {
    focus->playerIndex = myPlayerNumber;
    // The ready button becomes the starting widget of this player's focus. It is looked up on each
    // opening because the part in use depends on the number of players.
    focus->firstSelected = ComponentOf<Selectable>(Child(part, kReadyChild));
  }
  // A routine still waiting from an earlier call may carry the opposite value, so it is stopped
  // before the new one starts.
  StopRoutine("DelayIsInteractableButtonsitems");
  StartRoutine(DelayIsInteractableButtonsitems(true), "DelayIsInteractableButtonsitems");
}

void PlayerUISetup::RefreshSelectableItemsInChoose() {
  Object* buttons = Panel_PlayerChooseItems.get();
  if (!buttons) return;
  // All buttons are hidden first, so those beyond the current number of cards stay hidden when the
  // list has shrunk since the last refresh.
  for (Object* child : buttons->children()) child->SetActive(false);
  const MapManager* map = mapManager.get();
  const GameManager* gm = manager.get();
  const int cards = map ? static_cast<int>(map->lootedItemsToBePicked.size()) : 0;
  const std::optional<Color> color = gm ? gm->GetPlayerColor(myPlayerNumber) : std::nullopt;
  for (int k = 0; k < kMaxCardButtons && k < cards && k < buttons->childCount(); ++k) {
    Object* button = buttons->GetChild(k);
    button->SetActive(true);
    // This index is what a press later hands to SelectItemToBuy, so it must equal the card's
    // position in lootedItemsToBePicked.
    if (ItemSelectionScript* script = button->GetComponent<ItemSelectionScript>()) script->myIndex = k;
    if (color) ChangeSelectedColor(button, *color);
  }
}

void PlayerUISetup::ResetSelectableItemsInChoose() {
  if (Object* buttons = Panel_PlayerChooseItems.get())
    for (Object* child : buttons->children()) child->SetActive(false);
  if (GameManager* gm = manager.get()) gm->P1_itemSelected = 0;
}

Routine PlayerUISetup::DelayIsInteractableButtonsitems(bool value) {
  co_await NextFrame();
  co_await Wait{kCardButtonsDelay};
  // The buttons are looked up after the waits, not before, because the panel may have gone in the
  // meantime.
  if (Object* buttons = Panel_PlayerChooseItems.get())
    for (Object* child : buttons->children())
      if (Button* b = child->GetComponent<Button>()) b->SetInteractable(value);
  if (!value) SelectUIElement(nullptr);
}

void PlayerUISetup::EnableButtonsUponLevelUp() {
  Object* part = MyLevelUpPart();
  for (int c : {kToggleChild, kReadyChild, kRerollChild}) Show(Child(part, c), true);
  Show(Child(part, kEndStatsChild), false);
}

void PlayerUISetup::RefreshMyLevelButtons() {
  Object* reroll = Child(MyLevelUpPart(), kRerollChild);
  const GameManager* gm = manager.get();
  const MapManager* map = mapManager.get();
  if (!reroll || !gm || !map) return;
  // With no free reroll left the button shows the essence icon and the current cost; otherwise
  // both are hidden and the label carries the number of free ones.
  if (gm->currentFreeRerolls < 1) {
    SetText(Child(reroll, kRerollLabelChild), Translate(TextKey::kReroll) + "\n");
    Show(Child(reroll, kRerollIconChild), true);
    Show(Child(reroll, kRerollCostChild), true);
    SetText(Child(reroll, kRerollCostChild), std::to_string(map->GetRerollCurrentCost()));
  } else {
    SetText(Child(reroll, kRerollLabelChild), Translate(TextKey::kReroll) + "\n(" + Translate(TextKey::kFree) + ": " +
                                                  std::to_string(gm->currentFreeRerolls) + ")");
    Show(Child(reroll, kRerollIconChild), false);
    Show(Child(reroll, kRerollCostChild), false);
  }
}

// --- picking and buying -------------------------------------------------------------------------

void PlayerUISetup::SelectItemToBuy(const ItemSelectionScript& card) { SelectItemToBuy(card.myIndex); }

void PlayerUISetup::SelectItemToBuy(int32_t card) {
  GameManager* gm = manager.get();
  if (!gm) return;
  // The choice is stored before the refreshes so that they work from the new card. Nothing is
  // bought here; TryToBuyItem reads this selection back later.
  gm->SetItemSelected(myPlayerNumber, card);
  gm->RefreshItemSelections();
  gm->RefreshItemsTooltips(myPlayerNumber);
}

// Checks everything that could refuse the purchase before anything changes. A missing part or an
// unusable selection returns silently, while a lack of essence, a card already bought, a weapon at
// its top level or a lack of room plays the reject sound. Each accepted path then goes through
// Settle for payment and card removal.
void PlayerUISetup::TryToBuyItem() {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  if (!gm || !map || !myCharacterStats) return;
  const int32_t c = gm->GetItemSelected(myPlayerNumber);
  if (c < 0 || c >= static_cast<int32_t>(map->lootedItemsToBePicked.size())) return;
  // Held as a reference of its own, not as a reference into the list: Settle may erase that entry,
  // and the card is still used afterwards.
  const ItemRef card = map->lootedItemsToBePicked[static_cast<size_t>(c)];
  if (!card) return;
  const float price = map->GetItemPrice(*card, myCharacterStats->ID_character);
  // The price may equal the team essence: 30 buys a card costing 30, leaving 0.
  if (price > map->totalEssenceCollectedUponLevelUp || card->wasBough) {
    gm->PlaySound("rejectSound");
    return;
  }
  CharacterObject* character = ComponentOf<CharacterObject>(MyCharacter.get());
  if (card->TypeOfItem == Item::kPassiveItem) {
    gm->PlaySound("buySound");
    myCharacterStats->BonusItems.push_back(card);
    Settle(c, price);
    UpdateHealthStatus();
    return;
  }
  if (card->TypeOfItem != Item::kWeapon) return;
  if (myCharacterStats->HasThisAbility(*card)) {
    // The level is tested before paying, so a weapon already at the cap costs nothing and the card
    // stays on offer.
    if (myCharacterStats->ReturnThisAbilityLevel(*card) >= kMaxWeaponLevel) {
      gm->PlaySound("rejectSound");
      return;
    }
    gm->PlaySound("buySound");
    myCharacterStats->UpgradeThisWeapon(*card);
    Settle(c, price);
    WeaponBought();
    // Read again after the upgrade, so the achievement belongs to the purchase that reaches the
    // cap; later attempts are refused above.
    if (myCharacterStats->ReturnThisAbilityLevel(*card) >= kMaxWeaponLevel)
      if (GamesServiceManager* service = GamesServiceManager::Instance.get())
        service->UnlockAchievement("achievement_truth_to_itself");
    return;
  }
  // Only a new weapon needs a free place; upgrades have returned before this. With 4 starting
  // places and 1 extra, a player carrying 5 is refused.
  const int32_t places = gm->maxStartingWeapons + gm->extraWeapons;
  if (myCharacterStats->GetNumberOfHasToBePlacedItems() > kMaxPlaceableBeforeNew ||
      static_cast<int32_t>(myCharacterStats->WeaponItems.size()) >= places) {
    gm->PlaySound("rejectSound");
    return;
  }
  gm->PlaySound("buySound");
  // The weapon goes both into the stats list and to the character in the world. RemoveAbility
  // later uses one index for both, so their order has to agree.
  myCharacterStats->WeaponItems.push_back(card);
  if (character) {
    character->AddWeapon(card);
    if (WeaponManager* loadout = character->GetComponent<WeaponManager>()) loadout->StartThisWeapon(card);
  }
  Settle(c, price);
  WeaponBought();
}

// Finishes a purchase the caller has already checked: it uses the map, the manager, the stats and
// the card index without testing them again.
void PlayerUISetup::Settle(int32_t card, float price) {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  // The price is dropped before the essence is deducted and recorded, so a free purchase adds 0 to
  // the character's spending. The affordability test came earlier, so the full price must still be
  // at hand.
  if (myCharacterStats->ID_character == kPig && GameRandom().Range(0, kPigFreeOneIn) == 0) price = 0;
  map->totalEssenceCollectedUponLevelUp -= price;
  if (CharacterObject* character = ComponentOf<CharacterObject>(MyCharacter.get()))
    character->AddToStatsEssenceAndItem(price);
  // Takes the card by index, so it has to run before the erase below moves later cards down by
  // one.
  gm->UnlockItem(card);
  std::vector<ItemRef>& offers = map->lootedItemsToBePicked;
  // With several players the card stays in place and is only marked, so the indices the others
  // have selected keep their meaning. A lone player's card is removed and the later ones close up.
  if (map->GetNumberOfPlayers() >= 2) offers[static_cast<size_t>(card)]->wasBough = true;
  else offers.erase(offers.begin() + card);
  gm->RefreshCollectedStuff();
  gm->RefreshUpgradesPanel();
  RefreshMyItemsInventory();
  gm->ResetAfterBuyingItem();
}

void PlayerUISetup::WeaponBought() {
  if (GameManager* gm = manager.get()) gm->EnableDisablePlayersSelectionOfWeapon(true);
  UpdateHealthStatus();
  RefreshWeaponsUI();
  RefreshMyLevelButtons();
}

void PlayerUISetup::ResetSelectedItemToUpgrade() {
  GameManager* gm = manager.get();
  const MapManager* map = mapManager.get();
  if (!gm || !map) return;
  const int32_t cards = static_cast<int32_t>(map->lootedItemsToBePicked.size());
  const int32_t c = gm->GetItemSelected(myPlayerNumber);
  if (cards > 0) {
    if (map->GetNumberOfPlayers() < 2) {
      if (c < 0) return;
      // The list of a lone player has just become shorter, so the selection steps back one. Buying
      // card 3 of 4 leaves 3 cards and selects 2; buying card 0 stays at 0 through the clamp.
      gm->SetItemSelected(myPlayerNumber, std::clamp(c - 1, 0, cards - 1));
    }
    gm->RefreshItemSelections();
    gm->RefreshItemsTooltips(myPlayerNumber);
    return;
  }
  // No cards are left to select, so only a tooltip that may still be open is closed.
  if (c >= 0) gm->DisableTooltipPlayer(myPlayerNumber);
}

// --- reroll -----------------------------------------------------------------------------------------

void PlayerUISetup::PressReroll() {
  if (rerollButtonPressed) return;
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  if (!gm || !map) return;
  const bool cards = !map->lootedItemsToBePicked.empty();
  const int32_t cost = map->GetRerollCurrentCost();
  // Free rerolls are spent before essence, and the paid branch is reached only when none remain.
  // Both need cards on offer and no reroll already running; anything else is rejected without a
  // charge.
  if (gm->currentFreeRerolls >= 1 && cards && !gm->isRerolling) {
    map->RemoveAllBoughItems();
    gm->DisablePlayersChooseItemsForReroll();
    --gm->currentFreeRerolls;
    gm->RandomNewItems();
    gm->PlaySound("slotMachineSound");
    gm->RefreshAllMyLevelUpButtons();
    gm->RefreshCollectedStuff();
  } else if (gm->currentFreeRerolls < 1 && map->totalEssenceCollectedUponLevelUp >= static_cast<float>(cost) && cards &&
             !gm->isRerolling) {
    map->RemoveAllBoughItems();
    gm->DisablePlayersChooseItemsForReroll();
    map->totalEssenceCollectedUponLevelUp -= static_cast<float>(cost);
    if (CharacterObject* character = ComponentOf<CharacterObject>(MyCharacter.get()))
      character->AddToStatsEssenceAndItem(static_cast<float>(cost));
    gm->PlaySound("slotMachineSound");
    map->IncreaseRerollsUse();
    gm->RandomNewItems();
    gm->RefreshAllMyLevelUpButtons();
    gm->RefreshCollectedStuff();
  } else {
    gm->PlaySound("rejectSound");
  }
  // Set after a rejected press too, so the reject sound is held to the same pace as a real reroll.
  rerollButtonPressed = true;
  StopRoutine("EnableRerollButtonAgain");
  StartRoutine(EnableRerollButtonAgain(), "EnableRerollButtonAgain");
}

Routine PlayerUISetup::EnableRerollButtonAgain() {
  co_await WaitReal{kButtonDebounce};
  rerollButtonPressed = false;
}

// --- locks and removing a weapon -----------------------------------------------------------------

void PlayerUISetup::PressLockUnlockItem() {
  GameManager* gm = manager.get();
  const MapManager* map = mapManager.get();
  if (!gm || !map) return;
  const int32_t c = gm->GetItemSelected(myPlayerNumber);
  const int32_t w = gm->GetWeaponSelected(myPlayerNumber);
  // A selected card takes this branch only while no weapon is selected. With several players a
  // bought card is still in the list, so it is excluded from locking here.
  if (c != -1 && w == -1) {
    if (c < 0 || c >= static_cast<int32_t>(map->lootedItemsToBePicked.size())) return;
    const Item* card = map->lootedItemsToBePicked[static_cast<size_t>(c)].get();
    if (card && (map->GetNumberOfPlayers() < 2 || !card->wasBough)) gm->LockItemByPlayer(myPlayerNumber, c);
  } else if (w >= 1) {
    // The slot is remembered now because the removal happens later, when the confirmation is
    // answered. Slot 0 does not reach this branch, so it opens no confirmation.
    currentIndexOfAbilitySelectedToRemove = w;
    SetRemoveAbilityPanel();
  }
}

void PlayerUISetup::SetRemoveAbilityPanel() { Show(MyRemoveConfirmation(), true); }

void PlayerUISetup::PressRemoveAbilityYes() {
  // Only an open confirmation during a level-up removes anything.
  const Object* confirmation = MyRemoveConfirmation();
  if (confirmation && confirmation->activeInHierarchy() && LevelUpOpen())
    RemoveAbility(currentIndexOfAbilitySelectedToRemove);
  // Both answers end here, so the panel closes and the remembered slot is cleared even when the
  // removal was not allowed.
  PressRemoveAbilityNo();
}

void PlayerUISetup::PressRemoveAbilityNo() {
  if (GameManager* gm = manager.get()) gm->PlaySound("soundClick");
  CloseRemoveAbilityPanel();
}

void PlayerUISetup::CloseRemoveAbilityPanel() {
  Object* confirmation = MyRemoveConfirmation();
  // Read before hiding, because the focus is moved only if the confirmation was really open;
  // closing an already closed one leaves the focus alone.
  const bool wasOpen = confirmation && confirmation->activeSelf();
  Show(confirmation, false);
  // The slot is copied before the field is reset, since the focus step still needs it.
  const int32_t slot = currentIndexOfAbilitySelectedToRemove;
  currentIndexOfAbilitySelectedToRemove = -1;
  if (wasOpen) RestoreFocusAfterConfirmation(slot);
}

// The focus goes back where the player was: the weapon slot still there, else the
// ready button; never a widget the confirmation just hid.
void PlayerUISetup::RestoreFocusAfterConfirmation(int32_t slot) {
  UiFocus* focus = GetComponent<UiFocus>();
  if (!focus) return;
  const GameManager* gm = manager.get();
  // After a removal the weapon selection is -1, so it no longer matches the slot and the focus
  // goes to the ready button. After a refusal with slot 2 still selected, it returns to slot 2.
  const bool cursorOnSlot = gm && gm->GetWeaponSelected(myPlayerNumber) == slot;
  Selectable* slotWidget = ComponentOf<Selectable>(WeaponSlot(slot));
  Selectable* ready = ComponentOf<Selectable>(Child(MyLevelUpPart(), kReadyChild));
  if (cursorOnSlot && Visible(slotWidget)) focus->SetSelected(slotWidget);
  else if (Visible(ready)) focus->SetSelected(ready);
  else if (const Selectable* current = focus->selected(); current && !Visible(current)) focus->SetSelected(nullptr);
}

void PlayerUISetup::RemoveAbility(int32_t index) {
  // Also rejects -1, the value the remembered slot has when no removal is pending.
  if (!myCharacterStats || index < 0 || index >= static_cast<int32_t>(myCharacterStats->WeaponItems.size())) return;
  std::vector<ItemRef>& weapons = myCharacterStats->WeaponItems;
  weapons.erase(weapons.begin() + index);
  // The loadout must drop the same index as the stats list, or later weapons would no longer line
  // up between the two.
  if (WeaponManager* loadout = ComponentOf<WeaponManager>(MyCharacter.get())) loadout->RemoveWeaponAt(index);
  if (GameManager* gm = manager.get()) gm->SetWeaponSelected(myPlayerNumber, -1);
  DeselectAllWeapons();
  RefreshWeaponsUI();
  // Run after the erase because it counts the weapons carried: the slot that has just become empty
  // at the end is switched off during a level-up.
  EnableDisableCharSelectionOfWeapons(true);
}

void PlayerUISetup::DeselectAllWeapons() {
  if (GameManager* gm = manager.get()) gm->DisableTooltipPlayer(myPlayerNumber);
  if (Object* row = SlotRow())
    for (Object* slot : row->children()) Show(Child(slot, kSlotFrameChild), false);
}

void PlayerUISetup::ForceSelectFirstWeapon(int32_t index) {
  // Lights the frame of the given slot and turns off the rest in one pass; an index matching no
  // slot, such as -1, clears them all.
  if (Object* row = SlotRow())
    for (int k = 0; k < row->childCount(); ++k) Show(Child(row->GetChild(k), kSlotFrameChild), k == index);
}

// --- ready ----------------------------------------------------------------------------------------------

void PlayerUISetup::SelectReadyButton() {
  Object* ready = Child(MyLevelUpPart(), kReadyChild);
  // A ready button under a hidden part is not selected, so the focus cannot land on something the
  // player does not see.
  if (ready && ready->activeInHierarchy()) SelectUIElement(ready);
}

void PlayerUISetup::PressSetReady() {
  if (playerReadyButtonPressed) return;
  GameManager* gm = manager.get();
  if (!gm) return;
  gm->PlaySound("soundClick");
  // Must be set before the check below, or the last player to press would not count as ready and
  // the game would not continue.
  isReadyToPlay = true;
  // Every part is marked, including the variant not in use, so the ready look is already right if
  // the layout changes. ResetSetReady goes through the same parts to undo it.
  for (Object* part : AllLevelUpParts()) {
    Show(Child(Child(part, kReadyChild), kNotReadyLookChild), false);
    Show(Child(Child(part, kReadyChild), kReadyMarkChild), true);
  }
  if (gm->GetAllAvailablePlayersAreReady()) gm->ContinueGameAfterAllReady();
  playerReadyButtonPressed = true;
  StopRoutine("playerReadyButtonAgain");
  StartRoutine(playerReadyButtonAgain(), "playerReadyButtonAgain");
}

Routine PlayerUISetup::playerReadyButtonAgain() {
  // Counted in real time, since the level-up pause may hold game time still.
  co_await WaitReal{kButtonDebounce};
  playerReadyButtonPressed = false;
}

void PlayerUISetup::ResetSetReady() {
  isReadyToPlay = false;
  for (Object* part : AllLevelUpParts()) {
    Show(Child(Child(part, kReadyChild), kNotReadyLookChild), true);
    Show(Child(Child(part, kReadyChild), kReadyMarkChild), false);
  }
}

}  // namespace horde
