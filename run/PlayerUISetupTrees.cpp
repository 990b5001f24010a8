// The opening player's side of the special trees: the slot machine's buttons, draws
// and reward, the tree shop's goods, the bank's deposits and pay-outs, and the answers
// to the shop owner's chat.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "menus/AchievementIds.h"
#include "menus/GamesServiceManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// A reel hits with chance 1/6 at luck -10 and below, 1/3 at luck 0 and 1/2 at luck 10 and above.
// ReelHitChance interpolates between these points, so worst, base and best must stay in rising
// order for good luck to help.
constexpr float kBaseHitChance = 1.0f / 3, kBestHitChance = 0.5f, kWorstHitChance = 1.0f / 6;
constexpr float kLuckForFullEffect = 10;

// Passes null through, so a nested lookup such as Child(Child(panel, 0), 0) comes out null when a
// step is missing and needs a single check at its end.
Object* Child(Object* o, int index) { return o ? o->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// A null object, or one without a Text, is skipped without a message: if the panel's child order
// changes, the label just keeps its old words.
void SetText(Object* o, const std::string& text) {
  if (auto* t = ComponentOf<Text>(o)) t->SetText(text);
}

// Dropped when there is no games service. The callers keep no record of earlier unlocks and ask
// again on every press.
void Unlock(std::string_view key) {
  if (GamesServiceManager* service = GamesServiceManager::Instance.get()) service->UnlockAchievement(key);
}

void Play(const Handle<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->Play();
}

}  // namespace

// --- shared steps -------------------------------------------------------------------------

void PlayerUISetup::PlaceOnMyDepth(Object* panel, float x, float y) {
  if (!panel) return;
  panel->SetActive(true);
  if (auto* rect = panel->GetComponent<RectTransform>()) rect->anchoredPosition = {x, y};
  // Read after the anchoring above, so the new x and y are kept and z alone changes. Player 0
  // lands at depth 0 and player 2 at twice kPanelDepth, which gives each player's panel its own
  // depth.
  const Vec3 p = panel->localPosition();
  panel->SetLocalPosition({p.x, p.y, kPanelDepth * static_cast<float>(myPlayerNumber)});
}

// Shows on the back button the key or gamepad button that presses it, or hides the hint for a
// player whose hints are kNone. The sprite name comes from the game manager's list for that kind
// of device.
void PlayerUISetup::SetBackKeyHint(Object* backButton) {
  const GameManager* gm = manager.get();
  Object* hintObject = Child(backButton, kKeyHintChild);
  auto* hint = ComponentOf<Image>(hintObject);
  if (!gm || !hint) return;
  const KeyHints hints = MyKeyHints();
  hintObject->SetActive(hints != KeyHints::kNone);
  const bool keyboard = hints == KeyHints::kKeyboard;
  const std::vector<std::string>& sprites = keyboard ? gm->keyboardKeysSprite : gm->gamepadButtonSprite;
  const size_t entry = static_cast<size_t>(keyboard ? kBackKeyHint : kBackButtonHint);
  // A list too short to hold this entry leaves the picture as it was instead of reading past the
  // end.
  if (entry < sprites.size()) hint->sprite = sprites[entry];
}

// --- slot machine -----------------------------------------------------------------------------

void PlayerUISetup::EnableSlotMachineButtons() {
  // Runs when the machine opens and again after a ticket is bought, so it works out tickets,
  // price, visible buttons and focus afresh rather than assuming a first opening.
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  Object* panel = Panel_SlotMachineButtons.get();
  if (!gm || !panel) return;
  panel->SetActive(true);
  // A player without a colour keeps the selection colours the buttons already have.
  if (const std::optional<Color> colour = gm->GetPlayerColor(myPlayerNumber))
    for (int b : {kRollButton, kSlotBackButton, kTicketButton}) ChangeSelectedColor(Child(panel, b), *colour);
  PlaceOnMyDepth(panel, 1, -230);
  const int32_t tickets = gm->currentFreeRerolls;
  // The counter is the player's to read before the first roll and after a purchase too.
  SetText(Child(gm->SlotMachinePanel.get(), GameManager::kTicketCounterChild), std::to_string(tickets));
  gm->RefreshCollectedStuff();
  if (Object* roll = Child(panel, kRollButton)) roll->SetActive(tickets > 0);
  // With no tickets the roll button has just been hidden, so the focus goes to the back button;
  // otherwise a keyboard or gamepad player would stand on a button that is not there.
  SelectUIElement(Child(panel, tickets > 0 ? kRollButton : kSlotBackButton));
  if (map) SetText(Child(Child(Child(panel, kTicketButton), 0), 0), std::to_string(map->GetCurrentLootExchangeForTickedPrice()));
  SetBackKeyHint(Child(panel, kSlotBackButton));
}

// Moves the focus to the back button, but only while it is visible, so a call with the panel
// closed leaves the focus where it is.
void PlayerUISetup::SelectReadyOnSlotMachineByButton() {
  Object* back = Child(Panel_SlotMachineButtons.get(), kSlotBackButton);
  if (back && back->activeInHierarchy()) SelectUIElement(back);
}

// Linear on either side of 0 and capped at a luck of 10 either way. Luck 5 gives 1/3 + 1/6 * 0.5,
// about 0.417; luck -5 gives 1/3 - 1/6 * 0.5 = 0.25; luck 25 gives 0.5, the same as luck 10.
float PlayerUISetup::ReelHitChance(float luck) {
  if (luck > 0) return kBaseHitChance + (kBestHitChance - kBaseHitChance) * std::min(luck / kLuckForFullEffect, 1.0f);
  if (luck < 0) return kBaseHitChance - (kBaseHitChance - kWorstHitChance) * std::min(-luck / kLuckForFullEffect, 1.0f);
  return kBaseHitChance;
}

// Draws one reel. Null means a miss, and it is also the result for a player without stats or
// weapons. The three reels draw independently, so the same weapon can turn up more than once in a
// roll.
ItemRef PlayerUISetup::ReturnItemToReel() {
  const CharacterStats* stats = myCharacterStats.get();
  if (!stats || stats->WeaponItems.empty()) return nullptr;
  const float chance = ReelHitChance(stats->GetCharacterTotalLuck());
  Random& random = GameRandom();
  // At luck 0 a value of 0.30 goes on to pick a weapon, while 0.40 is above 1/3 and misses.
  if (random.Value() > chance) return nullptr;
  return stats->WeaponItems[static_cast<size_t>(random.Range(0, static_cast<int>(stats->WeaponItems.size())))];
}

// Buys one ticket with loot. Loot equal to the price is enough and leaves 0. The price is read
// once, before the exchange is counted, so the check and the payment use the same number.
void PlayerUISetup::PressExchangeLootForTicket() {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  if (!gm || !map) return;
  const int32_t price = map->GetCurrentLootExchangeForTickedPrice();
  if (map->totalLootCollectedUponLevelUp < price) {
    Play(gm->rejectSound);
    return;
  }
  Play(gm->exchangeItemSound);
  map->totalLootCollectedUponLevelUp -= price;
  gm->currentFreeRerolls += 1;
  map->IncrementTimesExchangedLootForTicket();
  // Asks for the price again now that the exchange is counted, so the label shows what the next
  // ticket costs.
  SetText(Child(Child(Child(Panel_SlotMachineButtons.get(), kTicketButton), 0), 0),
          std::to_string(map->GetCurrentLootExchangeForTickedPrice()));
  gm->RefreshCollectedStuff();
  // The player now holds at least one ticket, so this brings the roll button back if it was hidden
  // and puts the focus on it.
  EnableSlotMachineButtons();
}

// Takes one ticket, settles the result at once and then starts the machine; the spin only displays
// what was drawn here. The buttons go away first, so the panel offers no second roll meanwhile.
void PlayerUISetup::RollSlotMachine() {
  GameManager* gm = manager.get();
  if (!gm || gm->currentFreeRerolls <= 0) return;  // the button hides at 0; a stray press takes nothing
  if (Object* panel = Panel_SlotMachineButtons.get()) panel->SetActive(false);
  gm->currentFreeRerolls -= 1;
  SetText(Child(gm->SlotMachinePanel.get(), GameManager::kTicketCounterChild), std::to_string(gm->currentFreeRerolls));
  gm->RefreshCollectedStuff();
  // The reels read these three entries from the game manager when they slow down, so they must be
  // filled before PressSlotMachineButton.
  gm->itemInReel1 = ReturnItemToReel();
  gm->itemInReel2 = ReturnItemToReel();
  gm->itemInReel3 = ReturnItemToReel();
  // This controller's own copy of the roll. The reward is paid from it, so later changes to the
  // manager's entries do not alter what this player gets.
  rolledItems_ = {gm->itemInReel1, gm->itemInReel2, gm->itemInReel3};
  gm->PressSlotMachineButton(myPlayerNumber);
  SelectUIElement(nullptr);
  Unlock(AchievementIds::achievement_casino_player);
}

void PlayerUISetup::CollectRewardFromSlotMachine() {
  StartRoutine(CollectRewardFuntion(rolledItems_), "CollectRewardFuntion");
}

// Pays one upgrade for each reel that holds a weapon: a weapon on two reels goes up twice, and
// three misses pay nothing. The items are taken by value because the routine outlives the call
// that starts it.
Routine PlayerUISetup::CollectRewardFuntion(std::array<ItemRef, 3> items) {
  for (const ItemRef& item : items) {
    if (!item) continue;
    // The weapon may have left the loadout since the roll: then the reel pays nothing.
    const ItemRef weapon = GetItemInWeaponItems(*item);
    if (!weapon) continue;
    EvolveThis(*weapon);
    PunchTheWeaponThatWasEvolved(*weapon);
  }
  // The upgrades above are done before this wait; only the last redraw of the weapons comes after
  // it, counted in real time.
  co_await WaitReal{kRewardRefreshDelay};
  RefreshWeaponsUI();
}

// Matches by ItemID and returns the loadout's own entry rather than the item passed in. Empty
// entries are passed over, and null means the weapon is not there.
ItemRef PlayerUISetup::GetItemInWeaponItems(const Item& item) const {
  const CharacterStats* stats = myCharacterStats.get();
  if (!stats) return nullptr;
  for (const ItemRef& w : stats->WeaponItems)
    if (w && w->ItemID == item.ItemID) return w;
  return nullptr;
}

void PlayerUISetup::EvolveThis(const Item& itemToEvolve) {
  CharacterStats* stats = myCharacterStats.get();
  if (!stats) return;
  stats->UpgradeThisWeapon(itemToEvolve);
  RefreshWeaponsUI();
  // The level is read after the upgrade, so the upgrade that reaches the top level is the one that
  // unlocks. With >=, a later call at or above that level asks again.
  if (stats->ReturnThisAbilityLevel(itemToEvolve) >= kTopWeaponLevel) Unlock(AchievementIds::achievement_truth_to_itself);
}

// A weapon that is not in the loadout also gives 0, the same as the first weapon. A caller that
// must tell them apart looks it up with GetItemInWeaponItems first, as CollectRewardFuntion does.
int32_t PlayerUISetup::GetIndexOfItemInWeaponItems(const Item& item) const {
  const CharacterStats* stats = myCharacterStats.get();
  if (!stats) return 0;
  for (size_t i = 0; i < stats->WeaponItems.size(); ++i)
    if (stats->WeaponItems[i] && stats->WeaponItems[i]->ItemID == item.ItemID) return static_cast<int32_t>(i);
  return 0;
}

// Relies on the slot row having the same order as WeaponItems: the weapon at index 2 is shown by
// the row's child 2.
Object* PlayerUISetup::GetWeaponSlotThatWasEvolved(const Item& itemToUse) const {
  return Child(Child(MyPanelPosition(), kSlotRowChild), GetIndexOfItemInWeaponItems(itemToUse));
}

void PlayerUISetup::PunchTheWeaponThatWasEvolved(const Item& itemToUse) {
  if (Object* picture = Child(GetWeaponSlotThatWasEvolved(itemToUse), kSlotPictureChild))
    StartRoutine(PunchScale(Handle<Object>(picture), kWeaponPunchSeconds, kWeaponPunchFactor));
}

Routine PlayerUISetup::PunchScale(Handle<Object> target, float duration, float scaleFactor) {
  Object* o = target.get();
  if (!o) co_return;
  const Vec3 start = o->localScale();
  for (float elapsed = 0; elapsed < duration; elapsed += Time::unscaledDeltaTime()) {
    // The object can be destroyed between frames, so the handle is resolved again after each wait
    // instead of keeping the pointer.
    if (!(o = target.get())) co_return;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    o->SetLocalScale(start + (start * scaleFactor - start) * t);
    co_await NextFrame{};
  }
  // The loop ends near the enlarged size; without this step the picture would stay enlarged.
  if ((o = target.get())) o->SetLocalScale(start);
}

void PlayerUISetup::PressBackFromSlotMachine() {
  if (Object* panel = Panel_SlotMachineButtons.get()) panel->SetActive(false);
  if (GameManager* gm = manager.get()) gm->CloseSlotMachinePanel();
  SelectUIElement(nullptr);
}

// --- tree shop ---------------------------------------------------------------------------------

void PlayerUISetup::EnableShopButtonsButtons() {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  Object* panel = Panel_ShopPanel.get();
  // Checked before the achievement and the sound, so a shop that cannot open gives neither.
  if (!gm || !map || !panel) return;
  Unlock(AchievementIds::achievement_lets_make_a_deal);
  Play(gm->openShopSound);
  PlaceOnMyDepth(panel, 0, 0);
  WriteShopTexts();
  gm->RefreshCollectedStuff();
  std::string key(TextKeyName(TextKey::kShopChatEnter));
  // The flag lives on the map and is cleared just below, after it was read: the first opening gets
  // the entry greeting, later ones a random pick among kLaterGreetings.
  if (!map->firstTimeShop) key = LaterGreetingKey(kShopChatAfter, GameRandom().Range(0, kLaterGreetings));
  map->firstTimeShop = false;
  SetText(Child(Child(Child(panel, 0), 5), 0), Translate(key));
  SetBackKeyHint(Child(panel, kShopBackButton));
  // Keyboard and gamepad players reach the goods from the first one.
  SelectUIElement(Child(Panel_ShopButtons.get(), 0));
}

void PlayerUISetup::SelectReadyOnBeaverShopByButton() {
  Object* back = Child(Panel_ShopPanel.get(), kShopBackButton);
  if (back && back->activeInHierarchy()) SelectUIElement(back);
}

void PlayerUISetup::WriteShopTexts() {
  const MapManager* map = mapManager.get();
  if (!map) return;
  SetText(Child(Panel_ShopPanel.get(), kShopLootText), std::to_string(map->totalLootCollectedUponLevelUp));
  // The order must match the children of Panel_ShopButtons: adrenaline, pills, boots, axe.
  // Swapping two entries would print one good's price on another's button.
  const int32_t prices[] = {map->GetCurrentLootExchangeForAdrenalinePrice(), map->GetCurrentLootExchangeForPillsPrice(),
                            map->GetCurrentLootExchangeForProtectiveBootsPrice(), map->GetCurrentLootExchangeForAxePrice()};
  for (int k = 0; k < 4; ++k) SetText(Child(Child(Child(Panel_ShopButtons.get(), k), 0), 0), std::to_string(prices[k]));
}

// The shared purchase behind the four buttons: find the price, refuse or take the loot, hand over
// the good, count the exchange, rewrite the labels. A new good needs a case in both switches and a
// price in WriteShopTexts.
void PlayerUISetup::BuyGood(Good good) {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  if (!gm || !map) return;
  int32_t price = 0;
  switch (good) {
    case Good::kAdrenaline: price = map->GetCurrentLootExchangeForAdrenalinePrice(); break;
    case Good::kPills: price = map->GetCurrentLootExchangeForPillsPrice(); break;
    case Good::kBoots: price = map->GetCurrentLootExchangeForProtectiveBootsPrice(); break;
    case Good::kAxe: price = map->GetCurrentLootExchangeForAxePrice(); break;
  }
  // Loot equal to the price is accepted. A refusal returns before anything has changed.
  if (map->totalLootCollectedUponLevelUp < price) {
    Play(gm->rejectSound);
    return;
  }
  Play(gm->exchangeItemSound);
  map->totalLootCollectedUponLevelUp -= price;
  switch (good) {
    case Good::kAdrenaline:
      // Adrenaline and pills are counters on the game manager, whereas boots and the axe become
      // items in this player's own BonusItems.
      gm->currentAdrenalineBoostCollected += 1;
      map->IncrementTimesExchangedLootForAdrenaline();
      break;
    case Good::kPills:
      gm->currentPillsBoostCollected += 1;
      map->IncrementTimesExchangedLootForPills();
      break;
    case Good::kBoots:
      if (myCharacterStats) myCharacterStats->BonusItems.push_back(MakeItem(kBootsItem));
      map->IncrementTimesExchangedLootForProtectiveBoots();
      break;
    case Good::kAxe:
      if (myCharacterStats) myCharacterStats->BonusItems.push_back(MakeItem(kAxeItem));
      map->IncrementTimesExchangedLootForAxe();
      break;
  }
  // Comes after the exchange was counted, so the labels show the reduced loot and the prices for
  // the next purchase.
  WriteShopTexts();
  gm->RefreshCollectedStuff();
}

void PlayerUISetup::PressExchangeLootForAdrenaline() { BuyGood(Good::kAdrenaline); }
void PlayerUISetup::PressExchangeLootForPills() { BuyGood(Good::kPills); }
void PlayerUISetup::PressExchangeForProtectiveBoots() { BuyGood(Good::kBoots); }
void PlayerUISetup::PressExchangeForAxe() { BuyGood(Good::kAxe); }

void PlayerUISetup::PressBackFromShop() {
  if (Object* panel = Panel_ShopPanel.get()) panel->SetActive(false);
  if (GameManager* gm = manager.get()) gm->CloseShopBeaverPanel();
  SelectUIElement(nullptr);
}

// --- bank -----------------------------------------------------------------------------------------

void PlayerUISetup::EnableBankButtons() {
  GameManager* gm = manager.get();
  Object* panel = Panel_BankPanel.get();
  if (!gm || !panel) return;
  Play(gm->openShopSound);
  PlaceOnMyDepth(panel, 0, 0);
  WriteBankTexts();
  gm->RefreshCollectedStuff();
  // Range(0, 2) yields 0 or 1 here, which chooses between the two speeches.
  const TextKey speech = GameRandom().Range(0, 2) == 0 ? TextKey::kBanksterTalkFirst : TextKey::kBanksterTalk;
  SetText(Child(Child(Child(panel, 0), 0), 0), Translate(speech));
  SetBackKeyHint(Child(panel, kBankExitButton));
  SelectUIElement(Child(Panel_BankButtonsAndInfo.get(), kDepositButton));
}

void PlayerUISetup::WriteBankTexts() {
  const GameManager* gm = manager.get();
  const MapManager* map = mapManager.get();
  if (!gm || !map) return;
  Object* info = Panel_BankButtonsAndInfo.get();
  SetText(Child(info, kBalanceText), Translate(TextKey::kTotalBalance) + ": " + std::to_string(map->currentBalanceOnBank));
  char rate[32];
  // One decimal, so a rate of 2.5 is shown as "+2.5%/" followed by the translated word for level.
  // The size argument keeps the number within the buffer.
  std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(gm->BankInterestRate()));
  SetText(Child(info, kInterestText), Translate(TextKey::kGenerates) + " +" + rate + "%/" + Translate(TextKey::kLevel));
}

// Moves one fixed step of kDepositStep from the essence to the bank. Less than a full step is
// refused, not deposited in part: with a step of 100, 99.5 essence gets the reject sound and 100
// leaves 0.
void PlayerUISetup::PressDeposit() {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  if (!gm || !map) return;
  if (map->totalEssenceCollectedUponLevelUp < static_cast<float>(kDepositStep)) {
    Play(gm->rejectSound);
    return;
  }
  map->totalEssenceCollectedUponLevelUp -= static_cast<float>(kDepositStep);
  gm->RefreshCollectedStuff();
  map->SetDepositOnBank(kDepositStep);
  WriteBankTexts();
  Play(gm->depositSound);
  Unlock(AchievementIds::achievement_bankster);
}

// Pays out the whole balance at once; there is no partial withdrawal. An empty account gets the
// reject sound.
void PlayerUISetup::PressWithdraw() {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  if (!gm || !map) return;
  if (map->currentBalanceOnBank <= 0) {
    Play(gm->rejectSound);
    return;
  }
  map->totalEssenceCollectedUponLevelUp += static_cast<float>(map->currentBalanceOnBank);
  gm->RefreshCollectedStuff();
  // Must follow the payment above, which reads the balance that this call clears.
  map->SetClearBank();
  WriteBankTexts();
  Play(gm->withdrawSound);
}

void PlayerUISetup::PressExitBank() {
  if (Object* panel = Panel_BankPanel.get()) panel->SetActive(false);
  if (GameManager* gm = manager.get()) gm->CloseBankPanel();
  SelectUIElement(nullptr);
}

// --- shop-owner chat ------------------------------------------------------------------------------

void PlayerUISetup::OpenShopOwnerOnTreeChat() {
  if (Object* buttons = Panel_BusinessBeaverChatButtons.get()) buttons->SetActive(true);
  if (GameManager* gm = manager.get()) gm->SetBusinessBeaverChat();
  StartRoutine(DelaySelectButtonOnShop(), "DelaySelectButtonOnShop");
}

Routine PlayerUISetup::DelaySelectButtonOnShop() {
  // Waits in real time, so the focus arrives even if game time stands still. The panel is looked
  // up after the wait.
  co_await WaitReal{kChatFocusDelay};
  SelectUIElement(Child(Panel_BusinessBeaverChatButtons.get(), 0));
}

// Closes the chat before checking anything, so the answer ends the conversation even when no shop
// comes of it.
void PlayerUISetup::PressAcceptBusinessBeaverChat() {
  if (Object* buttons = Panel_BusinessBeaverChatButtons.get()) buttons->SetActive(false);
  if (GameManager* gm = manager.get()) gm->SetBusinessBeaverChatOut();
  SelectUIElement(nullptr);
  Object* me = MyCharacter.get();
  auto* character = ComponentOf<CharacterObject>(me);
  MapManager* map = mapManager.get();
  if (!character || !map) return;
  // The beaver may have died or been taken while the chat stood open: then there is
  // nobody to escort and no shop to place.
  const Object* beaver = character->currentCharTalking.get();
  if (!beaver || !beaver->activeInHierarchy()) {
    character->currentCharTalking = Handle<Object>();
    return;
  }
  // The place is taken before RemoveCharOnTree ends the encounter; the escorted beaver and the
  // shop tree both start from this one point.
  const Vec3 p = character->GetCharOnTreeLocation();
  map->GenerateBusinessOwnerBeaver(p.x, p.y, p.z, me);
  map->GenerateShopTree(p);
  character->RemoveCharOnTree();
}

// Unlike accepting, this only forgets whom the player was talking to: nothing is generated and
// RemoveCharOnTree is not called.
void PlayerUISetup::PressRejectBusinessBeaverChat() {
  if (Object* buttons = Panel_BusinessBeaverChatButtons.get()) buttons->SetActive(false);
  if (GameManager* gm = manager.get()) gm->SetBusinessBeaverChatOut();
  SelectUIElement(nullptr);
  if (auto* character = ComponentOf<CharacterObject>(MyCharacter.get())) character->currentCharTalking = Handle<Object>();
}

}  // namespace horde
