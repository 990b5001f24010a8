// The per-player interface controller, on each joined player's object beside its
// controls: the player's number, the animal it picks and the purchases it makes in the
// character choice, and the player's in-run panel on its own canvas: name, health,
// the weapon slots with rank, cooldown overlay and place hints, the settings and boost
// buttons, and the show and hide steps of its level-up part.
//
// Each panel position is a fixed tree addressed by child index:
//   0 name label, 1 health box (child 0 the health text), 2 slot row (child k is
//   weapon slot k), 3 level-up part (positions 1 and 2: full variant; 3 and 4:
//   compact), 4 positions 1 and 2: compact level-up part, 3 and 4: remove-ability
//   confirmation, 5 positions 1 and 2: remove-ability confirmation.
// A weapon slot: 0 weapon picture, 1 rank text, 2 cooldown overlay (WeaponCooldownUI),
// 3 place hint for gamepad and touch, 4 place hint for keyboard, 5 selection frame.
// A boost button (its own image the boost's picture): 0 gamepad and touch hint,
// 1 keyboard hint, 2 the plate behind count and time, 3 time left, 4 count.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Item.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class CharacterStats;
class GameManager;
class MapManager;
class Selectable;

class PlayerUISetup : public Component {
 public:
  static constexpr int kPanelPositions = 4;
  // Children of a panel position.
  static constexpr int kNameChild = 0, kHealthChild = 1, kSlotRowChild = 2, kLevelUpPartChild = 3,
                       kCompactLevelUpPartChild = 4;
  // Children of a weapon slot.
  static constexpr int kSlotPictureChild = 0, kSlotRankChild = 1, kSlotCooldownChild = 2,
                       kSlotGamepadHintChild = 3, kSlotKeyboardHintChild = 4, kSlotFrameChild = 5;
  // Children of a boost button.
  static constexpr int kBoostGamepadHintChild = 0, kBoostKeyboardHintChild = 1, kBoostPlateChild = 2,
                       kBoostTimeChild = 3, kBoostCountChild = 4;
  // cardsRarity entries of the slot frames.
  static constexpr int kPlainFrame = 5, kEmptySlotFrame = 6;
  static constexpr float kBadStrokeProtection = 0.5f;  // seconds of real time without focus at a level-up

  void Created() override;

  // --- scene data ------------------------------------------------------------------
  Handle<Object> myCanvas;  // the player's own screen canvas
  Handle<Object> PlayerInfoPanel_Pos1, PlayerInfoPanel_Pos2, PlayerInfoPanel_Pos3, PlayerInfoPanel_Pos4;
  Handle<Object> Panel_PlayerChooseItems;  // the player's card buttons over the shared card display
  Handle<Object> Show_SettingsOnGame;      // the in-run settings button (opens the pause)
  Handle<Object> ButtonPills, ButtonAdrenaline;

  // --- run state ---------------------------------------------------------------------
  Handle<GameManager> manager;        // found by the tag "manager" when created
  Handle<MapManager> mapManager;      // found by the tag "mapmanager" when created
  int32_t myPlayerNumber = 0;     // 0 to 3, the index in MapManager::playerObjects
  int32_t characterPick = -1;     // the character id chosen in the lobby, -1 none
  std::shared_ptr<CharacterStats> myCharacterStats;  // the character's stat block during a run
  Handle<Object> MyCharacter;     // the character made at run start
  std::string PositiveColor = "<color=#FFD500>", NegativeColor = "<color=#C84040>", EndColor = "</color>";
  int32_t tempCharSelected = -1;  // the locked animal shown on the unlock panel, -1 none
  bool playerReadyButtonPressed = false;
  bool isReadyToPlay = false;     // the player's ready mark of the current level-up
  bool isDisplayingMyStats = true;
  bool inventoryOrStatsButtonPressed = false;
  int32_t currentIndexOfAbilitySelectedToRemove = -1;
  bool rerollButtonPressed = false;

  // --- accessors -----------------------------------------------------------------------
  Object* GetMyCanvas() const { return myCanvas.get(); }
  Object* GetSettings() const { return Show_SettingsOnGame.get(); }
  Object* GetButtonPills() const { return ButtonPills.get(); }
  Object* GetButtonAdrenaline() const { return ButtonAdrenaline.get(); }
  int32_t GetCharPick() const { return characterPick; }
  void SetCharPick(int32_t value) { characterPick = value; }
  // Whose pictures the player's key hints show, by its input type: a touch player
  // ("Other") has no key or button to press, so its hints stay hidden.
  enum class KeyHints : uint8_t { kKeyboard, kGamepad, kNone };
  static KeyHints KeyHintsOf(const std::string& inputType);
  // By this player's entry of MapManager::playerInputTypes; kNone without one.
  KeyHints MyKeyHints() const;
  // Panel position 0 to 3 (PlayerInfoPanel_Pos1 to Pos4); null outside or when missing.
  Object* PanelPosition(int index) const;
  // The position of this player's number; null for a number outside 0 to 3.
  Object* MyPanelPosition() const { return PanelPosition(myPlayerNumber); }

  // --- in-run panel ----------------------------------------------------------------------
  // Hides the four panel positions and the settings button.
  void DisablePlayerInfoPanel();
  // Shows the position of the player's number (the others hidden), health and name,
  // the level-up parts hidden, and the settings button.
  void EnablePlayerGameplayUI();
  // Health text (never 0 with health left, never below 0) and the name in the
  // player's colour.
  void UpdateHealthStatus();
  // The slot row from myCharacterStats.WeaponItems, or from the given list: weapon k
  // in slot k; with the level-up panel open the free places up to the weapon limit
  // show as empty frames. A list longer than the row shows what fits (logged).
  void RefreshWeaponsUI();
  void RefreshWeaponsUI(const std::vector<ItemRef>& weapons);
  // The place hints of the placeable weapons (weaponObjects[k] carries weapons[k]).
  void RefreshPlaceableWeapons(const std::vector<ItemRef>& weapons, const std::vector<Handle<Object>>& weaponObjects);
  // Starts the cooldown overlay of the slot of that weapon (the same item) for
  // seconds of game time; a weapon not in the loadout starts nothing.
  void SetWeaponCooldow(const Item& weapon, float seconds);
  // A placeable weapon is ready again: nothing to show.
  void SetWeaponReady(const Item& /*weapon*/) {}
  // Shows or hides the character's highlight, tinted with the player's colour.
  void SetHighlight(bool shown);
  // Makes widget (none clears) the selected widget of the player's own focus context.
  void SelectUIElement(Object* widget);
  void PressSettings();
  // The boosts through the player's own character.
  void PressUseAdrenaline();
  void PressUsePills();

  // --- level-up part: show and hide --------------------------------------------------------
  // The player's focus context off for kBadStrokeProtection seconds of real time.
  void SetProtectBadStrokeFromLevelUp();
  // Shows or hides the player's card buttons.
  void EnableDisablePlayerChooseItems(bool value);
  // Clears the ready mark in all six level-up parts.
  void ResetSetReady();
  bool GetIsPlayerReady() const { return isReadyToPlay; }
  // Every card button (each child of Panel_PlayerChooseItems with a button) takes
  // the picture as its own image: the shared-pick marker.
  void SetSelectedItemButton(const std::string& picture);
  // The card buttons and the level-up parts of the player's own position hidden.
  void DisablePlayerChooseItemsAndInfos();
  // The level-up parts of all four positions hidden.
  void DisablePlayerStatsAndItemsInventoryForGameplay();

  // --- level-up part: choosing (PlayerLevelUpPanel.cpp) -----------------------------------
  // Children of a level-up part.
  static constexpr int kStatsPageChild = 0, kInventoryPageChild = 1, kCharacterBlockChild = 2, kToggleChild = 3,
                       kReadyChild = 4, kRerollChild = 5;
  // Children of the ready button, the reroll button and the toggle.
  static constexpr int kNotReadyLookChild = 0, kReadyMarkChild = 1, kPartKeyHintChild = 2;
  static constexpr int kRerollLabelChild = 0, kRerollIconChild = 1, kRerollCostChild = 2;
  // The remove-ability confirmation: child 5 of positions 1 and 2, child 4 of 3 and 4;
  // its children 0 the question, 1 yes, 2 no.
  static constexpr int kRemoveConfirmChildWide = 5, kRemoveConfirmChildNarrow = 4;
  static constexpr int kConfirmYesChild = 1, kConfirmNoChild = 2;
  static constexpr int kMaxCardButtons = 24;
  static constexpr float kButtonDebounce = 0.1f;  // seconds of real time after a handled press
  static constexpr float kCardButtonsDelay = 1;   // seconds of game time before the card buttons' flag
  static constexpr float kChooseItemsDepthStep = 100;  // depth of the card buttons per player number
  static constexpr int32_t kMaxWeaponLevel = 10, kMaxPlaceableBeforeNew = 3;
  static constexpr int32_t kPig = 5;
  static constexpr int kPigFreeOneIn = 10;

  // The player's level-up part by the number of players and the player number; null
  // for a number outside 0 to 3 or players 2 and 3 of a game of one or two.
  Object* MyLevelUpPart() const;
  bool IsFullVariant() const;
  Object* MyRemoveConfirmation() const;

  void EnableDisableCharSelectionOfWeapons(bool value);
  void EnablePlayerChooseItems();
  void RefreshSelectableItemsInChoose();
  void ResetSelectableItemsInChoose();
  void EnableButtonsUponLevelUp();
  void RefreshMyLevelButtons();
  void SelectItemToBuy(const class ItemSelectionScript& card);
  void SelectItemToBuy(int32_t card);
  // Buys the card under the card cursor with the team essence.
  void TryToBuyItem();
  void ResetSelectedItemToUpgrade();
  void PressReroll();
  void PressLockUnlockItem();
  void SetRemoveAbilityPanel();
  void PressRemoveAbilityYes();
  void PressRemoveAbilityNo();
  // Closes the confirmation without a sound (the level-up parts closing).
  void CloseRemoveAbilityPanel();
  void RemoveAbility(int32_t index);
  void DeselectAllWeapons();
  void ForceSelectFirstWeapon(int32_t index);
  void SelectReadyButton();
  void PressSetReady();
  void SetTheRerollButtonSelected() {}
  void SetInventoryStatsButtonSelected() {}
  // The items the inventory entries show, in entry order.
  const std::vector<ItemRef>& InventoryShown() const { return inventoryShown_; }

  // --- level-up part: stats and inventory pages (PlayerLevelUpPages.cpp) -----------------
  static constexpr int kMaxInventoryEntries = 55;
  static constexpr int kEntryCountChild = 1;
  // The stat rows stand in sub-pages that the page toggle steps through before the
  // inventory page: legible rows do not all fit beside the cards at once.
  static constexpr int kStatRowsPerPageFull = 9, kStatRowsPerPageCompact = 4;
  static constexpr int kToggleLabelChild = 0;
  int32_t statsSubPage = 0;  // the stat rows shown: sub-page 0 first
  int StatRowsPerPage() const { return IsFullVariant() ? kStatRowsPerPageFull : kStatRowsPerPageCompact; }
  void RefreshPlayerStats();
  void SetMyDisplayMyItemsOrStats();
  void PressInventoryOrStatsButton();
  void RefreshMyItemsInventory();
  // The value of stat row r (0 to 17) of the character's stat block.
  static float StatRowValue(const CharacterStats& stats, int row);

  // --- end of the run (PlayerUISetupEndStats.cpp) ------------------------------------------
  // Child of a level-up part holding the statistics block as its child 0; the block's
  // children 0 to 4 are rows, each with its text as child 0.
  static constexpr int kEndStatsChild = 6, kEndStatsRows = 5;
  // Shows this player's end statistics in its level-up part (by the number of
  // players and its player number) and fills them.
  void EnableAndRefreshEndingStats();
  // Damage done, kills, essence collected and spent (whole parts), items collected,
  // all of the player's own character.
  void RefreshFinalStats(Object* thisStatsHolder);

  // --- lobby: animal choice and character sheet (menus/PlayerUISetupLobby.cpp) ------------
  // Children of Panel_PlayerChooseCharacters.
  static constexpr int kUnlockPanelChild = 7, kBoughtPanelChild = 8;
  // Children of a character sheet, and of the limited sheet's weapon panel.
  static constexpr int kSheetNameChild = 0, kSheetPortraitChild = 1, kSheetDescChild = 2, kSheetStatsChild = 3,
                       kSheetWeaponChild = 4;
  static constexpr int kWeaponPartChild = 0, kHintPartChild = 1;
  static constexpr int kStatRows = 18, kBonusXPRow = 14, kWeaponRows = 7;
  // Scene data (the player template's lobby panels).
  Handle<Object> Panel_PlayerChooseCharacters, Panel_PlayerChooseCharactersContent, CharSelectedMark;
  Handle<Object> Panel_CharacterChoosenFullDescription, Panel_CharacterChoosenLimitedDescription;
  Handle<Object> PlayerFullInfoStats, PlayerLimitedInfoStats;
  Handle<Object> CharacterChoosen_ButtonNext, CharacterChoosen_ButtonBack;
  Handle<Object> CharSelectionStatTooltip, CharSelection_InfoOnLock;
  // Where the choice panel sits before its depth offset: every opening places it
  // from here, so reopening never moves it further.
  Vec3 chooseCharactersBasePosition;

  void EnablePlayerChooseCharacters();
  void DisablePlayerChooseCharacters();
  static void ChangeSelectedColor(Object* button, Color color);
  static void ChangeSelectedAnimalSprite(Object* button, const std::string& picture);
  void SetSelectedAnimalButton(const std::string& picture);
  // The pick of grid position 0 to 23 (another position does nothing).
  void PressThisButton(int32_t position);
  void RefreshCharacterToUnlock(int32_t charId);
  // Buys tempCharSelected with gems; refused (reject sound) when the gems fall short.
  void PressBuyCharWithGems();
  void PressCloseBuyChar();
  void SetCharacterThatWasBought();
  void CloseCharThatWasBought();
  void RefreshCharacterSelected();
  void HideUnlockTooltip();
  void PressNextFromChooseCharacters();
  void PressBackFromChooseCharacters();
  // The sheet kind by the number of players: full below three, else limited.
  bool UsesLimitedSheet() const;
  // Places the description frames and the unlock and bought panels in this player's
  // part of the screen, by the number of players.
  void PlaceLobbyPanels();
  // The 18 stat rows of a sheet; the weapon block with its rank.
  void SetStats(Object* statsPanel, const CharacterStats& stats, bool limited);
  void SetWeaponStats(Object* weaponPanel, const CharacterStats& stats);
  std::string GetWeaponClassFormatted(const Item& weapon) const;
  void RefreshItemsTooltips(Object* panel);
  // The stat tooltip beside a screen position (pixels, the row's pivot).
  void DisplayStatTooltip(const std::string& statKey, Vec3 position);
  // The grid button under the player's character cursor: where the focus comes back
  // to the grid from the sheet's stat rows. Null without a grid.
  Selectable* CursorAnimalButton() const;
  void RefreshTooltipStat();
  void HideStatTooltip();
  // Character-choice hold gestures: nothing on a tap; a hold shows the limited
  // sheet's weapon part while the player keeps X down.
  void Press_TapActionX(int32_t playerIndex) {}
  void Press_HoldActionX(int32_t playerIndex);
  void Press_StopHoldActionX(int32_t playerIndex);
  // The back key shown on the slot machine's and the tree shop's back button: it moves
  // the player's focus there, as the level-up's ready key does to its ready button.
  void SelectReadyOnSlotMachineByButton();
  void SelectReadyOnBeaverShopByButton();

  // --- special trees (PlayerUISetupTrees.cpp) ----------------------------------------------
  // Scene data: the player's own buttons and panels of the special trees.
  //   slot machine buttons: 0 roll, 1 back (child 1 its key hint), 2 ticket purchase
  //     (its child 0's child 0 the price text);
  //   shop panel: child 0's child 5's child 0 the owner's speech, 5 back (child 1 the key
  //     hint), 6 the loot text; shop buttons: 0 adrenaline, 1 pills, 2 boots, 3 axe (each
  //     one's child 0's child 0 the price text);
  //   bank panel: child 0's child 0's child 0 the banker's speech, 4 exit (child 1 the key
  //     hint); bank buttons and info: 0 deposit, 1 withdraw, 2 balance text, 3 interest text;
  //   chat buttons: child 0 takes the focus.
  Handle<Object> Panel_SlotMachineButtons, Panel_ShopPanel, Panel_ShopButtons, Panel_BankPanel,
      Panel_BankButtonsAndInfo, Panel_BusinessBeaverChatButtons;
  static constexpr int kRollButton = 0, kSlotBackButton = 1, kTicketButton = 2;
  static constexpr int kShopBackButton = 5, kShopLootText = 6, kBankExitButton = 4;
  static constexpr int kDepositButton = 0, kWithdrawButton = 1, kBalanceText = 2, kInterestText = 3;
  static constexpr int kKeyHintChild = 1, kBackKeyHint = 6, kBackButtonHint = 1;
  static constexpr int32_t kDepositStep = 50;        // team essence per deposit
  static constexpr float kPanelDepth = 100;          // a panel's depth per player number
  static constexpr float kChatFocusDelay = 0.35f;    // seconds of real time
  static constexpr float kRewardRefreshDelay = 0.7f;
  static constexpr float kWeaponPunchSeconds = 0.3f, kWeaponPunchFactor = 1.2f;
  static constexpr int kTopWeaponLevel = 10;
  static constexpr int32_t kBootsItem = 311, kAxeItem = 310;

  // Slot machine: the player's buttons shown and refreshed (focus on roll with
  // tickets, else on back).
  void EnableSlotMachineButtons();
  // One reel's draw: a weapon of the player's own list, or none.
  ItemRef ReturnItemToReel();
  // A reel's hit chance by the luck total: 1/6 at -10 or less, 1/3 at 0, 1/2 at 10 or more.
  static float ReelHitChance(float luck);
  void RollSlotMachine();
  void PressExchangeLootForTicket();
  void PressBackFromSlotMachine();
  void CollectRewardFromSlotMachine();
  // The weapon of the player's list with the item's id, or none.
  ItemRef GetItemInWeaponItems(const Item& item) const;
  // One weapon level, the slots redrawn and the top level reported.
  void EvolveThis(const Item& itemToEvolve);
  void PunchTheWeaponThatWasEvolved(const Item& itemToUse);
  int32_t GetIndexOfItemInWeaponItems(const Item& item) const;
  Object* GetWeaponSlotThatWasEvolved(const Item& itemToUse) const;
  // The three weapons of the last roll, as they were when it rolled.
  const std::array<ItemRef, 3>& RolledItems() const { return rolledItems_; }

  // Tree shop.
  void EnableShopButtonsButtons();
  void PressExchangeLootForAdrenaline();
  void PressExchangeLootForPills();
  void PressExchangeForProtectiveBoots();
  void PressExchangeForAxe();
  void PressBackFromShop();
  // Bank.
  void EnableBankButtons();
  void PressDeposit();
  void PressWithdraw();
  void PressExitBank();
  // Shop-owner chat.
  void OpenShopOwnerOnTreeChat();
  void PressAcceptBusinessBeaverChat();
  void PressRejectBusinessBeaverChat();

  // The team-wide boosts used through one character (PlayerUISetupLinks.cpp).
  static void UseAdrenalineOf(Object* character);
  static void UsePillsOf(Object* character);

 private:
  void OpenPause();
  Object* SlotRow() const;
  Routine SetDelayPlayerBadStrokeProtection();
  Routine DelayIsInteractableButtons(bool value);
  Routine RefreshPanelRoutine(Handle<Object> panel);
  void ShowWeaponPart(bool shown);
  void PointGridIntoSheet(Object* statsPanel);
  // Special trees.
  enum class Good : uint8_t { kAdrenaline, kPills, kBoots, kAxe };
  void BuyGood(Good good);
  void WriteShopTexts();
  void WriteBankTexts();
  void SetBackKeyHint(Object* backButton);
  void PlaceOnMyDepth(Object* panel, float x, float y);
  void ShowFromSelf(const char* sound);
  Routine CollectRewardFuntion(std::array<ItemRef, 3> items);
  Routine DelaySelectButtonOnShop();
  Routine PunchScale(Handle<Object> target, float duration, float scaleFactor);
  std::array<ItemRef, 3> rolledItems_;
  Routine DelayIsInteractableButtonsitems(bool value);
  Routine playerReadyButtonAgain();
  Routine EnableRerollButtonAgain();
  Routine EnableInventoryOrStatsButtonAgain();
  // The level-up parts of all four positions (children 3 and 4 of positions 1 and 2,
  // child 3 of positions 3 and 4), missing ones skipped.
  std::vector<Object*> AllLevelUpParts() const;
  Object* WeaponSlot(int32_t index) const;
  void Settle(int32_t card, float price);
  void WeaponBought();
  void RestoreFocusAfterConfirmation(int32_t slot);
  bool LevelUpOpen() const;

  std::vector<ItemRef> inventoryShown_;
  bool chooseItemsDepthKnown_ = false;
  float chooseItemsBaseDepth_ = 0;
};

}  // namespace horde
