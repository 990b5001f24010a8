// The one shared state object of the scene "gameplay", found by the tag "manager":
// the profile (settings and all progress between runs) with its store, the menu
// state, the meta currencies, the permanent upgrades with their gem prices, the
// team-wide boosts, the free rerolls, the per-player selection cursors, the colours
// and colour tags of item texts, the scene's panels, and the sound sources with the
// mixer (volumes, fades, the music loop) and the game language. Other components
// read and write its fields directly.
//
// Profile: read once when the object is created (every key read, or written with its
// first-launch default; the key table and the list form live in ProfileKeys.h); a
// stored integer is bounded to its meaningful range as it is read. The whole start-up
// is one write. From then on the fields are the truth and each writer writes its key
// before it returns.
// The lifetime counters are the exception: they rise in memory during play and are
// written when a run ends and when the game closes, not on every kill.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharacterTable.h"
#include "core/Item.h"
#include "core/ProfileKeys.h"
#include "core/SoundTable.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Store.h"

namespace horde {

class AudioSource;
class CanvasGroup;
class InputAction;
class InputActionAsset;
class InputDevice;
class PlayerInput;
class PlayerInputManager;
class MapManager;
class RewardAdManager;
class TimerAdLoader;

// Per-id tables: the playable animals by character id, the maps by map number - 1.
inline constexpr int kAnimalCount = CharacterTable::kLastAnimal + 1;
inline constexpr int kMapCount = 5;
// The animals playable from the start (character ids 1 to 5): unlocked, with no key.
inline constexpr int32_t kFirstStartingAnimal = 1, kLastStartingAnimal = 5;
constexpr bool IsStartingAnimal(int32_t charId) {
  return charId >= kFirstStartingAnimal && charId <= kLastStartingAnimal;
}
constexpr std::array<bool, kAnimalCount> StartingAnimals() {
  std::array<bool, kAnimalCount> unlocked{};
  for (int32_t id = 0; id < kAnimalCount; ++id) unlocked[static_cast<size_t>(id)] = IsStartingAnimal(id);
  return unlocked;
}

// Menu states (GameManager::currentMenuDisplaying).
namespace menu_state {
inline constexpr int32_t kMainMenu = 0, kOptions = 1, kNewGame = 2, kExitDialog = 3, kLibrary = 4,
                         kChooseCharacter = 6, kChooseMap = 7, kRunStarting = 8, kGameplay = 9,
                         kLevelUp = 10, kPause = 11, kRunEnd = 12, kSlotMachine = 13, kTreeShop = 15,
                         kBank = 16, kLootBoxScreen = 17;
}  // namespace menu_state

// a + b kept within the int32 range: sums over stored counts never wrap.
constexpr int32_t AddSaturated(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

// A slider's percentage label: round(value x 100), half to even ("12" for 0.125).
std::string SliderPercentText(float value);
// Writes it into the slider's label child.
void SetSliderLabel(const Handle<Object>& slider, float value);

class GameManager : public Component {
 public:
  GameManager();

  // Creation: price tables, references, profile read or created, language, title
  // music, launch counter and rate prompt. Start: settings applied, main menu shown.
  void Created() override;
  void Started() override;
  // The game is closing: the lifetime counters reach the disk.
  void Destroyed() override;

  // ---------------------------------------------------------------------------
  // Scene references (set in the scene data; none when the scene has no such part)
  std::shared_ptr<const InputActionAsset> inputActions;  // the input action map
  InputAction* action_Cancel = nullptr;  // its "UI/Cancel", looked up when created: the back key
  Handle<Object> canvas;
  Handle<Object> joystickDisplay;
  Handle<RewardAdManager> AdManager;
  Handle<TimerAdLoader> timerLoader;
  // Main menu and lobby
  Handle<Object> IntroPanel, HorrorFilter, Buttons_MainMenu, Show_Gems, Show_LootBox;
  Handle<Object> Panel_NewGame, NewGame_ButtonNext, Panel_PlayerChooseChar, Panel_ChooseMap;
  std::vector<Handle<Object>> NewGame_PlayersSlot;
  Handle<Object> Panel_MapsToChooseList, Panel_MapInfo, Panel_MapBeatInfo, Panel_ChooseMapReadyButton;
  Handle<Object> RatePanel;
  // Run panels
  Handle<Object> ChooseUpgradesPanel, InstinctsToChooseContent, SlotMachinePanel;
  Handle<Object> Reel1, Reel2, Reel3, SlotMachineReward1, SlotMachineReward2, SlotMachineReward3;
  // Off-screen pointers and their icons
  Handle<Object> ArrowPointer_TreeSlotMachine, ArrowPointer_TreeSlotMachineIcon;
  Handle<Object> ArrowPointer_Boss, ArrowPointer_BossIcon;
  Handle<Object> ArrowPointer_PawCage, ArrowPointer_PawCageIcon;
  Handle<Object> ArrowPointer_Shop, ArrowPointer_ShopIcon;
  Handle<Object> ArrowPointer_Bank, ArrowPointer_BankIcon;
  Handle<Object> ItemTooltip_Player1, ItemTooltip_Player2, ItemTooltip_Player3, ItemTooltip_Player4;
  // Options
  Handle<Object> Panel_Options;
  Handle<Object> DropdownTutorialTooltips, DropdownPlayerHighlight, DropdownDisplayHitValues,
      DropdownShowExtraBlood, DropdownShowJoystick, DropdownMouseMovement,
      DropdownAutoDeployAllAbilities, DropdownLanguage, DropdownFrameRate, DropdownFullScreen,
      DropdownDisplayResolution;
  Handle<Object> SliderGrayscale, SliderSoundFx, SliderMusic, SliderUIScale;
  Handle<Object> Button_General, Button_Video, Button_Audio;
  Handle<Object> Panel_Options_GeneralHolder, Panel_Options_VideoHolder, Panel_Options_AudioHolder;
  Handle<Object> Panel_Exit_ButtonNo;  // focused when the exit confirmation opens
  // Library and meta panels
  Handle<Object> Panel_Library, Panel_Library_BoostPanel, BoostPanel, Panel_AbilitiesAndBonus;
  Handle<Object> PauseGamePanel, NewCharacterUnlocked, GemsAddedPanel, LootBoxAddedPanel;
  Handle<Object> CharacterHasBeenUnlocked, NextRunBoosterStarterPanel, OpenLootBoxPanel,
      LootBoxRewardAdPanel;
  // Run interface
  Handle<Object> ShopOwnerChat, PlayersInfoCollectedStuffPanel, BackfaderTransition,
      GamePausedBackground, Panel_Exit;
  Handle<MapManager> mapManager;        // also found by the tag "mapmanager" when created
  Handle<Object> playerInputContext;    // the player object of the last join
  Handle<Object> bloodEffect;

  // Colours set in the scene data
  std::vector<Color> playerColors;  // one per player number

  // Sound sources set in the scene data (SoundTable.h: clips and categories). Music:
  // the title music, the run playlist (played in its shuffled order) and the boss tracks.
  Handle<AudioSource> intro_music;
  SoundGroup musics, bossMusics;
  // The 77 effect fields, all in the effects category.
  Handle<AudioSource> soundClick, rejectSound, cute_selection_sound, unlockCharSound,
      upgradeBoostSound, openLootBoxSound, rollLootBoxSound, grabItemSound, knockknockShopSound,
      superMagnetSound, adrenalineBoostHeartBeat, flamethrowerSound, appleGrab, firstAidSound,
      freeCouponSound, adrenalineBoostPick, pillsBoostSound, rifleShotFromPlayerSound,
      rifleShotFromZombieSound, featherFlyingSound, laserSound, calltropInstallSound,
      spearThrowSound, repulse_sound, iceShard_shoot_sound, plantDestroy, arcaneRuneSetSound,
      arcaneRuneExplosionSound, iceShardsErupt_sound, pistolShotFromZombieSound, openShopSound,
      buySound, slotMachineSound, rollSound, winSound, slotMachineReelplay_sound,
      slotMachineReelplayRolling_sound, slotMachineReelWin1_sound, slotMachineReelWin2_sound,
      slotMachineReelWin3_sound, slotMachineReelLose_sound, exchangeItemSound, depositSound,
      withdrawSound, hintSound, itemFoundLootBoxSound;
  SoundGroup grabEssenceSounds, genericHitSmallSounds, wolfBiteSounds, sheepRamSounds, StompSounds,
      bearMaulSounds, mudTossSounds, giraffe_headSwingSounds, groundSlamSounds, catScratchSounds,
      rhinoRampageSounds, pawPunchSounds, throwCarrotSounds, quackSounds, SlingshotSounds,
      snakeAttackSounds, acornArtilleryFiredSounds, throwQuillSounds, shellHitSounds,
      lightExplosionSounds, lightFishExplosionSounds, spearHitSounds, woodHitSounds,
      woodSmashSounds, zombieHitSounds, zombieDieSounds, zombieMoansSounds, loseSounds,
      reelStopResult_Sounds, levelUpSounds, heavyExplosionSounds;

  // ---------------------------------------------------------------------------
  // Settings (persisted; first-launch values in ProfileKeys.cpp unless given here)
  int32_t hasTutorialTooltips{};
  int32_t playerHighlight{};         // 0: the players' highlights are shown
  int32_t displayHitValues{};        // damage numbers: 0 none, 1 normal, 2 critical, 3 all
  int32_t language = 0;              // 0 to 6; from the device on a first launch
  int32_t mouseMovement{};           // 0: cursor locked and hidden
  int32_t autoDeployAllAbilities{};  // non-zero: placeable weapons deploy themselves
  int32_t showExtraBlood{};
  int32_t isFullScreen{};            // 0 means full screen
  int32_t currentResolutionIndex{};
  int32_t targetFramerateValue{};    // index into the frame-rate table
  int32_t displayVirtualJoystick{};
  float grayScale{};                 // 0 to 1
  float soundFxVolume{};
  float ambientFxVolume = 1.0f;      // not persisted, never changed
  float musicFxVolume{};
  int32_t monitorRefreshRate = 60;   // frame rate of the frame-rate choice 0; not persisted
  bool firstTimeOpenALootBox{};
  std::string settingsFile = "settings.txt";  // the store's file in the profile folder

  // Menu and run state (not persisted)
  std::vector<Handle<Object>> objectsTextToTranslate;  // registered text elements
  int32_t currentMenuDisplaying = 0;  // the menu state; only GameManager writes it
  int32_t currentFreeRerolls = 1;     // free rerolls and slot-machine tickets
  int32_t currentAdrenalineBoostCollected = 0, currentPillsBoostCollected = 0;
  int32_t startingBoostAdrenaline{}, startingBoostPills{};  // persisted
  float timeWithAdrenalineBoost = 0, timeWithPillsBoost = 0;  // seconds left of the running boosts
  int32_t rerollPrice = 10;
  float wildSmithingAttackPenalty = 5;
  float wildSmithingHealthPenalty = 2.5f;
  int32_t maxStartingWeapons = 5;
  int32_t numberOfTotalCharacters = 50;  // length of the win-count lists (not 24)
  Handle<AudioSource> currentMusicPlaying;  // the track the music loop or the boss event started last
  int32_t currentMusicIndex = -1;           // position in musics of the last playlist track
  int32_t currentSelectedLibraryOptionToDisplay = 0, currentSelectedOptionToDisplay = 0;
  std::vector<int32_t> rewardsFromLootBox{0, 1, 2, 3, 4, 5, 6};
  int32_t rewardFromLootBoxIs = 0, characterThatWasInLootBox = 0;
  std::vector<float> rewardWeights{50, 10, 20, 1, 5, 9, 5};
  bool hasSelectedAbilityToBuy = false, hasSelectedBonusToBuy = false;
  int32_t selectedItemNumber = -1;
  int32_t currentMapChoose = 0;  // 1 to 5 once chosen
  int32_t currentDisplayingMapInfo = 0;
  bool wasWon = false;
  int32_t rewardOfGemsWillBe = 0;
  bool isLevelUpPause = false;
  bool isRerolling = false;
  ItemRef itemInReel1, itemInReel2, itemInReel3;
  bool optionsFromPause = false;

  // Unlock flags and progress (persisted unless noted)
  // By map number - 1: map 1 is always playable (no key), maps 2 to 5 open one by one
  // ("hasUnlockChapter2" to "hasUnlockChapter5").
  std::array<bool, kMapCount> hasUnlockChapter{true};
  // By character id: the starting animals are always playable and store nothing; the
  // others are "hasUnlocked" + the animal's name ("hasUnlockedSheep").
  std::array<bool, kAnimalCount> hasUnlocked = StartingAnimals();
  int32_t timesEnteredTheGame{};  // launch counter
  bool hasRatedTheGame{};
  int32_t totalEssenceToSpend{};  // banked essence
  int32_t totalGems{};
  int32_t totalLootBox{};
  // The twelve permanent upgrades (levels)
  int32_t extraRerolls{}, extraLootOnReroll{}, levelUpProtection{}, superMagnetTimer{},
      adrenalineBoostTimer{}, pillsBoostTimer{}, appplesMoreHp{}, overeatingEssence{},
      extraWeapons{}, flamethrowerExtraTimer{}, assaultRifleExtraTimer{}, bankExtraInterestBonus{};
  // 1 marks an unlockable ability (5) or bonus (10) as unlocked.
  std::vector<int32_t> hasPurchasableAbilityToBuy, hasPurchasableBonusToBuy;
  // Wins per character id, by map number - 1 (numberOfTotalCharacters entries each;
  // "charsBeatMap1" to "charsBeatMap5").
  std::array<std::vector<int32_t>, kMapCount> charsBeatMap;
  // By character id: the animal has won a run ("hasTrophyChar" + (id + 1)).
  std::array<bool, kAnimalCount> hasTrophyChar{};
  int32_t numberOfTreesTaken{}, numberOfEatenApples{}, numberOfZombiesKilled{};
  bool firstTime{};

  // Gem price tables, filled when the object is created (UpgradePrices.h): entry k
  // of an upgrade table is the price of raising it from level k to k + 1.
  std::vector<int32_t> extraRerolls_cost, extraLootOnReroll_cost, levelUpProtection_cost,
      superMagnetTimer_cost, appplesMoreHp_cost, overeatingEssence_cost, adrenalineBoostTimer_cost,
      pillsBoostTimer_cost, extraWeapons_cost, flamerTimer_cost, bulletsAdd_cost,
      bankExtraInterestBonus_cost;
  std::vector<int32_t> gemsPriceEachAnimal;      // by character id
  std::vector<int32_t> gemPriceAbilitiesToBuy;   // by unlockable ability 0 to 4
  std::vector<int32_t> gemPriceBonusToBuy;       // by unlockable bonus 0 to 9

  // Per-player selection cursors, P1 = player number 0; -1 is none.
  int32_t P1_charSel = 0, P2_charSel = 0, P3_charSel = 0, P4_charSel = 0;
  int32_t P1_itemSelected = -1, P2_itemSelected = -1, P3_itemSelected = -1, P4_itemSelected = -1;
  int32_t P1_weaponSelected = -1, P2_weaponSelected = -1, P3_weaponSelected = -1,
          P4_weaponSelected = -1;
  int32_t P1_itemInventorySelected = -1, P2_itemInventorySelected = -1,
          P3_itemInventorySelected = -1, P4_itemInventorySelected = -1;

  // Colours and colour tags of item texts
  Color unlockedColor{0.8301887f, 0.7520499f, 0.7166252f, 1};
  Color lockedColor{0.2075472f, 0.2026522f, 0.2026522f, 1};
  Color CharUnlockedColor{1, 1, 1, 1};
  Color CharLockedColor{0.2075472f, 0.2026522f, 0.2026522f, 1};
  Color normalItemColor{0.7450981f, 0.7450981f, 0.7450981f, 1};
  Color weaponItemColor{0.5754717f, 0.5467461f, 0.4478907f, 1};
  Color animalItemColor{0.8313726f, 0.7529412f, 0.7176471f, 1};
  std::string PositiveColor = "<color=#FFD500>";
  std::string NegativeColor = "<color=#C84040>";
  std::string EndColor = "</color>";
  std::vector<Color> colors{{1, 0.9215686f, 0.015686275f, 1}, {0, 1, 1, 1}, {1, 0, 1, 1},
                            {1, 1, 1, 1},  {1, 0.5f, 0, 1},   {1, 0.75f, 0.8f, 1},
                            {1, 0.278f, 0.278f, 1}};

  // ---------------------------------------------------------------------------
  // Profile store and lists
  // The list under key (read as the win-count lists are): `size` entries, zeros for a
  // missing, empty or wrong-length text, 0 for an unreadable entry; always written back.
  std::vector<int32_t> InitializeArray(std::string_view key, int32_t size);
  static void InitializeWithZero(std::vector<int32_t>& list);
  // Writes the list in list form ("1;0;-1"); nothing for an empty list.
  void SaveArray(std::string_view key, const std::vector<int32_t>& list);
  void SaveCharacterMaps();
  // The open profile store, or null when it could not be opened (nothing persists then).
  Store* profile() const { return profile_.get(); }

  // Currencies and progress (GameManagerMeta.cpp). Every change is written at once.
  // Lowers totalGems by amount, never below 0, and writes it; a negative amount is
  // refused.
  void SpendGems(int32_t amount);
  // Adds gems, shows the notice and counts the gem counter up to the new total in 2 s.
  void AddGems(int32_t gemsToAdd);
  // Counts the gem counter from what it shows to targetGems over duration seconds of
  // game time; the caller starts it.
  Routine AnimateGemsRoutine(int32_t targetGems, float duration);
  // The digits of text as a 32-bit number; 0 without digits or when it does not fit.
  static int32_t ParseGemsFromText(std::string_view text);
  void AddLootBox();
  void AddLootBoxFromReward();
  // 0 adds a starter adrenaline, any other value a starter pills; shows the notice.
  void AddBoosterAtRunStart(int32_t boost);
  void ResetStartingBoosts();
  // Sets and writes the flag of character id 0 or 6 to 23; the starting animals store
  // nothing; any other id is refused with a warning.
  void UnlockCharacter(int32_t charNumber, bool wasFromLootBox);
  void DisplayCharacterUnlocked(int32_t charNumber);
  void PressCloseGemsReceivedPanel();
  void PressCloseLootBoxReceivedPanel();
  void PressCloseStartBoostReceived();
  void CloseDisplayCharacterUnlocked();

  // Loot box screen (menu state 17).
  void PressLootBoxFromMenu();
  void PressWatchRewardAdMenu();
  void WatchAdReward();
  void CloseWatchRewardAdMenu();
  // Spends one box and decides its reward at once; the reward is written with the
  // spent box, so a quit before collecting grants it at the next start. Refused with
  // none in stock.
  void PressOpenLootBox();
  void ShuffleRewards();
  // A locked character id drawn uniformly, or -1 when none is locked.
  int32_t GetRandomCharacterFromLoot();
  Routine OpenLootBoxAnimation();
  // Grants the decided reward once; a second press before the next opening does nothing.
  void PressCollectRewardFromLootBox();
  void PressCloseOpenLootBox();
  // True between an opening and the collection of its reward.
  bool HasUnclaimedLootBoxReward() const { return unclaimedLootBoxReward_; }
  // Presentation routines (game time, one step a frame); the caller starts them.
  Routine ScaleUpEffect(Handle<Object> target, float animationDuration, Vec3 scaleTo);
  Routine FadeOutEffect(Handle<Object> target, float animationDuration);
  Routine PunchScale(Handle<Object> target, float animationDuration, Vec3 scaleTo);
  Routine AnimatedReel(Handle<Object> thisReel, float time);

  // Permanent upgrades and the unlock shop (GameManagerMeta.cpp).
  void RefreshBoosts();
  // Buys the next level of upgrade index 0 to 11 (UpgradePrices.h) with gems; refused
  // at the top level or with too few gems. Gems and level are written together.
  void PressUpgradeBoost(int32_t boostValue);
  // Price of the next level of the upgrade; -1 for an index outside 0 to 11.
  int32_t GetUpgradePrice(int32_t boostValue) const;
  // The library row's value text of upgrade index at level.
  static std::string UpgradeValueText(int32_t boostValue, int32_t level);
  void PressAbilitiesAndBonus();
  void RefreshAbilitiesAndBonusPanel();
  void PressAbilityToBuy(int32_t value);
  void PressBonusToBuy(int32_t value);
  // Unlocks the selected entry for its price; refused when already unlocked or short
  // of gems. Gems and flags are written together.
  void PressUnlockAbilityOrBonus();
  void CloseAbilitiesAndBonusPanel();

  // Lifetime counters; a damaged profile near the int32 limit stops there.
  void IncrementTreesTaken() { CountUp(numberOfTreesTaken); }
  void IncrementEatenApples() { CountUp(numberOfEatenApples); }
  void IncrementZombiesKilled() { CountUp(numberOfZombiesKilled); }
  // Writes the three lifetime counters.
  void SaveLifetimeCounters();

  // Per-player cursors by player number 0 to 3 (other numbers: -1 read, nothing set).
  // Setting one level-up cursor clears the other two of that player.
  int32_t GetCharSel(int player) const;
  void SetCharSel(int player, int32_t charId);
  int32_t GetItemSelected(int player) const;
  int32_t GetWeaponSelected(int player) const;
  int32_t GetItemInventorySelected(int player) const;
  void SetItemSelected(int player, int32_t card);
  void SetWeaponSelected(int player, int32_t slot);
  void SetItemInventorySelected(int player, int32_t entry);
  void ClearSelections(int player);

  // Menus, back action and options
  // The back/cancel action: acts by the menu state.
  void OnCancel();
  // True while the press that the back action used is still being handed round (the
  // keyboard's escape is also the pause key): it must not act again on the screen it
  // led to.
  bool SteppedBackThisFrame() const;
  void PressExit();
  void PressExitNo();
  void PressCloseOptions();
  void PressBackFromLibrary();
  void PressBackOnPlay();
  void PressBackFromPlayerChooseChar();
  void PressBackFromMapChoose();
  void ShowRatePanel();
  void PressRateUs();
  void PressIntroNext();
  // Quits only while the exit confirmation is open.
  void PressExitYes();
  void RateNo();
  void PressOptionsSelection(int32_t number);
  // Set the options' widgets to the stored values; nothing is saved.
  void RefreshOptionsGeneral();
  void RefreshOptionsVideo();
  void RefreshOptionsAudio();
  void PressLibrary();
  void PressLibraryBoosts();
  void RefreshLibraryPanel();
  void PressResumeGame() {}
  void CloseDropdown() {}
  void PressUIScaleChangeValue(float) {}  // the interface keeps its scale
  // The topmost overlay open over the menus (a tooltip, an open drop-down list), closed
  // before the back action steps back a screen; false when there was none.
  bool CloseTopOverlay();
  // Closes the topmost meta panel open over a menu (a notice, the advertisement offer,
  // the unlock shop); false when none is.
  bool CloseMetaOverlay();
  // Option handlers: the new value of their drop-down or slider. All go through
  // SetOption and the option table (ProfileKeys.h): store, write the key, apply.
  void PressShowTooltips(int32_t option) { SetOption(Option::Tooltips, option); }
  void PressPlayerHighlight(int32_t option) { SetOption(Option::PlayerHighlight, option); }
  void PressDisplayHitValues(int32_t option) { SetOption(Option::HitValues, option); }
  void PressDisplayShowExtraBlood(int32_t option) { SetOption(Option::ExtraBlood, option); }
  void PressDisplayVirtualJoystick(int32_t option) { SetOption(Option::VirtualJoystick, option); }
  void PressMouseMovement(int32_t option) { SetOption(Option::MouseMovement, option); }
  void PressFullScreen(int32_t option) { SetOption(Option::FullScreen, option); }
  void ChangeFrameRate(int32_t option) { SetOption(Option::FrameRate, option); }
  void ChangeResolution(int32_t option) { SetOption(Option::Resolution, option); }
  void ChangeLanguage(int32_t option) { SetOption(Option::Language, option); }
  void PressGrayscaleChangeValue(float value) { SetOption(Option::Grayscale, value); }
  void PressSoundChangeValue(float value) { SetOption(Option::SoundVolume, value); }
  void PressMusicChangeValue(float value) { SetOption(Option::MusicVolume, value); }
  void PressAutoDeployAllAbilities() {}  // the option has no handler by design
  // The one handler path: a drop-down option takes an index, a slider a value; a value
  // of the other kind is refused with an error.
  void SetOption(Option option, int32_t value);
  void SetOption(Option option, float value);
  // What a new option value changes at once (the option table's apply column).
  // The players' highlights are shown exactly when playerHighlight is 0.
  void ApplyPlayerHighlight();
  void ApplyMouseMovement();   // the cursor locked and hidden at 0
  void ApplyFullScreen();      // full screen at 0
  void ApplyGrayscale();
  void ApplySoundOption();
  void ApplyMusicOption();
  // The frame-rate table with monitorRefreshRate as its first choice.
  void ApplyFrameRateOption();
  // Loads the text table of `language` and refreshes every registered text element.
  void ReloadLanguage();

  // ---------------------------------------------------------------------------
  // Lobby: joining, the animal choice and the map choice (GameManagerLobby.cpp).
  // At most kMaxLobbyPlayers join: the lobby and the run have panels for four.
  static constexpr int kMaxLobbyPlayers = 4;
  Handle<PlayerInputManager> playerInputManager;  // the player-join service of the scene

  // Joins the first player and opens the animal choice. The player is whoever
  // pressed Play, on the device it pressed with (the keyboard for its mouse);
  // pressed by code, the best device at hand (gamepad, else touchscreen, else keyboard).
  void PressPlay();
  // The first gamepad of the device list, or null.
  InputDevice* FindConnectedGamepad();
  void JoinManually_Gamepad();
  void JoinManually_TouchOrKeyboard();
  // One more player: on that device when given (a device some player holds is
  // refused), else on any free device. Allows joining first when it is refused.
  void JoinManually(InputDevice* device = nullptr);
  // Registration, the one path of every join: appends playerInputContext to
  // MapManager::playerObjects with the input type of its first device ("Other" for
  // none), numbers its controller by its index, refreshes the slots and refuses
  // joining. A player already registered, or a fifth one, is refused (logged).
  void SetAndroidPlayer();
  // The same for a player object without an input handle, whose type is given.
  void SetAndroidPlayer(std::string inputType);
  // The player-join service's notice: registers the player unless it already is.
  void OnPlayerJoinedEvent(PlayerInput& player);
  void OnPlayerJoined(PlayerInput& player);
  // "Keyboard", "Gamepad" or "Other" for the first device of the list.
  static std::string InputTypeOfDevices(const std::vector<InputDevice*>& devices);
  void RefreshPlayersJoinedPanel();
  void ResetPlayersJoinedPanel();
  // Destroys every joined player object, empties both player lists, refuses joining.
  void ResetPlayers();
  void PressNextToPlayerChooseChars();
  void DisplayPlayersChooseCharacters();
  // The number of joined player objects.
  int32_t GetNumberOfPlayers() const;
  // The joining screen (menu state 2), from the main menu only; the play button
  // goes straight to the animal choice, so only code opens it.
  void OpenJoiningScreen();

  // Animal choice. Grid positions 0 to 23: positions 0 to 6 hold the character ids
  // 1 to 6 and 0, later positions their own id.
  static int32_t CharIdAtPosition(int32_t position);
  static int32_t PositionOfCharId(int32_t charId);
  // Whether the animal at a grid position is playable (positions outside 5 to 23 are).
  bool IsPositionPlayable(int32_t position) const;
  void RefreshCharacterToBeUsed();
  void RefreshAnimalSelections();
  // The shared-pick marker frame (selectionOfStuffSprites index) of each of the
  // first `players` cursors.
  static std::array<int32_t, kMaxLobbyPlayers> SharedPickFrames(const std::array<int32_t, kMaxLobbyPlayers>& cursors,
                                                                int32_t players);
  void CheckForNextGameAfterCharPick();
  void PressNextFromChooseCharacters();
  // Gem and loot-box counters.
  void RefreshGemsAndLoot();

  // Map choice: maps 1 to 5; a map outside them, or locked, is refused.
  bool IsMapPlayable(int32_t map) const;
  void RefreshChooseMaps();
  void SetMapSelection(int32_t map);
  void RefreshCharacterThatCompleted(int32_t map);
  void PressThisMap(int32_t map);
  int32_t GetMapPlaying() const { return currentMapChoose; }
  // The ready button: the players' focus freed from the lobby's panels, then StartRun.
  void PressReadyOnMapChoice();

  // Run flow: menu state, time scale and what a run's end pays and records.
  void SetLevelUpPanel();
  void ContinueGameAfterAllReady();

  // ---------------------------------------------------------------------------
  // Time scale and special trees (GameManagerTrees.cpp).
  static constexpr float kShopOwnerChatTimeScale = 0.1f;
  // The one rule of the time scale, from what is open: 0 under a level-up, the pause
  // (and its options), a special-tree panel or the win screen; else 0.1 under the
  // shop-owner chat; else 1. Every opening and closing applies it.
  float TimeScaleForOpenPanels() const;
  void ApplyTimeScale();
  // A special-tree panel opens only from play (menu state 9) in a run not ending.
  bool CanOpenSpecialTree() const;
  // The slot machine for player number `myPlayerNumber` (the one who touched it).
  void SetSlotMachinePanel(int32_t myPlayerNumber);
  void CloseSlotMachinePanel();
  // Pulls the handle and starts the roll's timeline for that player.
  void PressSlotMachineButton(int32_t myPlayerNumber);
  void ResetAllSlotImages();
  void PlaySlotMachineResultSound(int32_t myPlayerNumber);
  // The tree shop and the bank for that player.
  void SetShopTreePanel(int32_t myPlayerNumber);
  void CloseShopBeaverPanel();
  void SetBankPanel(int32_t myPlayerNumber);
  void CloseBankPanel();
  // The shop-owner chat window: opened at a tenth of the speed, and closed.
  void SetBusinessBeaverChat();
  void SetBusinessBeaverChatOut();
  // Interest rate of the bank in percent: the base rate plus 2 per upgrade level.
  float BankInterestRate() const;
  // Children of the slot machine: the ticket counter and the body (lights 0 and 1,
  // handle 2, result text 3).
  static constexpr int kTicketCounterChild = 2, kMachineBodyChild = 4;
  static constexpr int kLightChild0 = 0, kLightChild1 = 1, kHandleChild = 2, kResultTextChild = 3;
  // Timed animations of interface elements, in real time.
  Routine PunchScale(Handle<Object> target, float duration, float scaleFactor);
  Routine MoveUIElementToPosition(Handle<Object> element, Vec3 target, float duration);
  Routine AlphaUIElement(Handle<Object> element, float targetAlpha, float duration);
  Routine SetTextBlink(Handle<Object> text);
  Routine SetLightsOfSlotMachine();
  Routine StartSlotMachineCasino(int32_t myPlayerNumber);
  Routine EvolveWeaponsOfPlayer(int32_t myPlayerNumber);

  // ---------------------------------------------------------------------------
  // Run end, pause and exit (GameManagerRunEnd.cpp).
  // A run ends once: the first loss or win latches the end until the teardown, so a
  // second win, or a win after the loss, changes nothing.
  // The loss: every character dead. Menu state 12 and the essence banked within the
  // call; the lose panel, the gem reward (50 per five full team levels) and the
  // players' statistics follow in real time.
  void SetLosePanel();
  // The win: the boss killed at the boss level. wasWon is set within the call; 1 s of
  // real time later menu state 12 and time scale 0, the win panel, golden pins and
  // the recorded wins; 2 s after that the gem reward and the statistics.
  void SetWinPanel();
  // The map's win, each player's animal win and trophy, the next map, the win counts.
  void CheckUNlockables();
  // The end panels' continue button: taken once per run end, once the panel is ready.
  void PressContinueAfterWinLose();
  // Pays rewardOfGemsWillBe (nothing for 0) and shows it on the main menu.
  void AddGemsAfterWinLosePanel();
  bool GetWasWon() const { return wasWon; }
  // Every joined player's end statistics on its own panel.
  void SetStatsEndingForPlayers();
  // The animal unlocks by team level and character; no step of a run calls it.
  void CheckForCharactersUnlock();
  // A run end has begun and the teardown has not finished.
  bool HasRunEnded() const { return runEnded_; }
  // The pause: from play only (menu state 9), never once the run has ended.
  void PressPauseGame();
  void PauseTheGame();
  // Back to play, at the time scale play had (0.1 under the shop-owner chat).
  void PressResumeGameFromGameplay();
  void PressOptionsFromGamePause();
  // The options screen: click, options panel, menu state 1.
  void PressOptions();
  // Leaves the paused run for the main menu; pays and records nothing.
  void PressExitToMainMenu();
  // The main menu's achievements button.
  void DisplayAchievements();
  // The ten off-screen pointers hidden.
  void HideOffScreenPointers();
  // The main menu's panels after a run (shared by the continue and the exit).
  void ShowMainMenuAfterRun();
  static constexpr float kBloodSeconds = 2.5f;  // game time of the loss's overlay

  // Settings applied at start: frame rate, grey scale, volumes, cursor.
  void SetInitialSettings();
  // Every effect source (group members included) takes soundFxVolume; the title music
  // and every playlist and boss track take musicFxVolume.
  void SetSoundVolume();
  void SetMusicVolume();
  // The volume setting of a sound category (kSoundMusic, kSoundAmbient, else
  // effects), kept within 0 to 1.
  float SoundCategoryVolume(int32_t category) const;

  // Fades, as routines of this object in real time (they go on at time scale 0);
  // callers do not wait for them. A fade does not stop another on the same source:
  // the last to write in a frame wins. A missing source is skipped.
  // Plays the source from silence up to its category volume over seconds.
  void FadeInSound(AudioSource* source, float seconds, int32_t category);
  // Lowers the source to silence at the pace of its category volume, then stops it.
  void FadeOutSound(AudioSource* source, float seconds, int32_t category);
  // Lowers the source to one seventh of its volume (not one half) over seconds.
  void LowerMusicVolumeToHalf(AudioSource* source, float seconds);
  // Brings the source to its category volume over seconds.
  void ResumeMusicVolume(AudioSource* source, float seconds, int32_t category);

  AudioSource* CurrentMusicPlaying() const;
  void SetCurrentMusicPlaying(AudioSource* source);
  // Stops the current track and plays a random boss track.
  void SetBossMusicPlaying();
  // The music loop is the routine named "MusicListener": StartRoutine("MusicListener")
  // at run start, StopRoutine("MusicListener") at its end.

  // Plays the sound field of that name (SoundTable.h); a group plays one of its members.
  void PlaySound(std::string_view sound);
  // Plays one member of the group, chosen uniformly.
  void PlayRandom(const SoundGroup& group);
  // Shuffles the list in place, every order equally likely.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (int i = 0; i + 1 < static_cast<int>(list.size()); ++i) {
      const int j = GameRandom().Range(i, static_cast<int>(list.size()));
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // Language: chosen from the system on a first launch, then read from "language".
  void FirstLanguageCheck();
  // Loads the text table of `language` afresh into the text lookup.
  void CheckLanguage();

  // ---------------------------------------------------------------------------
  // Run start, screen fader and item texts (GameManagerRun.cpp)
  // The shared interface input module's object; off during play.
  Handle<Object> globalEventSystem;
  // Pictures set in the scene data: sprite names ("" is no picture).
  std::vector<std::string> uiDisplay_weapons_sprites;  // by weapon id - 100
  std::vector<std::string> uiDisplay_items_sprites;    // by item id - 200
  std::vector<std::string> typeOfWeaponSprite;         // by Item::WeaponClass
  std::vector<std::string> charsUIDisplaySprites, charsHeadUIDisplaySprites;  // by character id
  std::vector<std::string> cardsRarity;  // 0 to 4 by rarity, 5 the plain frame, 6 the empty weapon slot
  std::vector<std::string> keyboardKeysSprite, gamepadButtonSprite;  // key hints by action number 0 to 3
  std::vector<std::string> selectionOfStuffSprites;  // the 7 shared-pick markers
  std::vector<std::string> inputTypes_Sprites;       // 3 input kinds
  std::vector<std::string> difficultySprites;        // by map number - 1
  std::vector<std::string> lootBoxSprites;           // 0 the closed box, 1 the opened box
  std::vector<std::string> boostsSprites;            // 0 adrenaline, 1 pills
  std::string uiDisplay_back_of_item, uiDisplay_loot_icon_item, unknow_misterySprite;

  // The map choice's ready button: hides the map choice and starts "SetupPlayers".
  // Acts only in the map-choice state, so a second press starts nothing.
  void StartRun();
  // Copies the starter boosts into the team-wide boosts and clears them.
  void AddStartingBoosters();
  // Fades a group's alpha from startAlpha to endAlpha over seconds of real time.
  void FadeUIObject(CanvasGroup* canvasGroup, float startAlpha, float endAlpha, float duration);

  // Item texts: the rank numeral of a weapon level 1 to 10 ("" otherwise), the class
  // text of a weapon class 0 to 3 ("" otherwise), and the weapon (ids 100 to 199) and
  // item (200 to 399) pictures; "" for another id or an entry the scene lacks.
  std::string GetWeaponRankFormatted(const Item& thisWeaponItem) const;
  std::string GetWeaponClassFormatted(const Item& thisItem) const;
  std::string GetItemWeaponAccordingToItem(int32_t ItemID) const;
  std::string GetItemImageAccordingToItem(int32_t ItemID) const;
  // The layout refresh of a panel just filled: shown, every canvas laid out at once,
  // hidden and shown again within the call; its routine then ends a frame later.
  void RefreshItemsTooltips(Object* thisTooltip);

  // Tooltips (descriptions/GameManagerTooltips.cpp). Each rebuilds its texts from the
  // item, the viewer's stat block and the run at the moment of the call. A cursor or
  // index outside its table, a player number outside 0 to 3 or a missing character
  // hides the tooltip instead of describing anything.
  // Children of the item tooltip: sections, and the parts of each.
  static constexpr int kTooltipItemSection = 0, kTooltipWeaponSection = 1, kTooltipStatSection = 2;
  static constexpr int kTooltipHeaderChild = 0, kTooltipPictureChild = 0, kTooltipOverlayChild = 0,
                       kTooltipNameChild = 1, kTooltipBodyChild = 1;
  static constexpr int kItemCardPartChild = 2, kItemPriceBoxChild = 3;
  static constexpr int kWeaponCardPartChild1 = 2, kWeaponCardPartChild2 = 3, kWeaponClassIconChild = 4;
  static constexpr int kWeaponCardPartChild = 2, kWeaponSlotPartChild = 3, kWeaponPriceBoxChild = 4;
  static constexpr int kWeaponNoteChild = 6;  // the weapon block's upgrade hint or description
  static constexpr int kStatTitleChild = 0, kStatBodyChild = 1;
  // The unlock table by selectedItemNumber: ability weapon ids (0 for none) and bonus item ids.
  static constexpr int32_t kUnlockRows = 10;
  static constexpr std::array<int32_t, kUnlockRows> kUnlockAbilities = {138, 135, 119, 129, 134, 0, 0, 0, 0, 0};
  static constexpr std::array<int32_t, kUnlockRows> kUnlockBonuses = {236, 247, 248, 249, 250, 287, 298, 300, 309, 311};
  // The unlock shop's entry (child 6 of Panel_AbilitiesAndBonus) for the selected row.
  void RefreshItemsTooltips();
  // The level-up card under the player's card cursor.
  void RefreshItemsTooltips(int32_t playerNumber);
  // The stat row of key myStatString: its name and its key + "Desc".
  void RefreshStatTooltip(int32_t playerNumber, const std::string& myStatString);
  // The player's equipped weapon in slot myIndex.
  void RefreshWeaponTooltip(int32_t playerNumber, int32_t myIndex);
  // The inventory entry under the player's inventory cursor (myIndex is the same entry).
  void RefreshItemInventoryTooltip(int32_t playerNumber, int32_t myIndex);
  // Hides the item tooltip of player number 0 to 3; nothing for another number.
  void DisableTooltipPlayer(int32_t playerNumber);
  // The item tooltip of player number 0 to 3, or null.
  Object* ItemTooltipOf(int32_t playerNumber) const;
  // Writes item's stat list into children 1 to 20 of tooltipOfItem; only for a passive item.
  void SetGoldenPinStats(Object* tooltipOfItem, const Item& item_selected);

  // The animal's display picture by character id; "" (logged) outside the table.
  std::string GetCharDisplayUISprites(int32_t charId) const;
  // The colour of player number 0 to 3; nothing (logged) outside the scene's list.
  std::optional<Color> GetPlayerColor(int32_t player) const;

  // ---------------------------------------------------------------------------
  // In-run panels (GameManagerPanels.cpp): the team resources panel, the players'
  // in-run panels, the boost buttons and the debug adders.
  // Children of the team resources panel.
  static constexpr int kEssenceChild = 0, kLootChild = 1, kLevelTextChild = 2, kXpBarChild = 3,
                       kFreeRerollsChild = 4;

  // Team essence (truncated), team loot, free rerolls and player 1's boost buttons.
  // Without players only the counts are written.
  void RefreshCollectedStuff();
  // Every player's in-run panel, in player order.
  void SetPlayersUI();
  // The boosts through every player's character in player order: the first living
  // one starts it, the later calls find it running.
  void PressUseAdrenaline();
  void PressUsePills();
  // Debug adders for buttons the scene may bind; each redraws the team panel.
  void AddEssence1000();
  void AddLoot50();
  void AddAdrenaline10();
  void AddPills10();
  void AddLevel();
  // Team XP at 95 % of the current level's requirement; never a level-up by itself.
  void AddAlmostLevelUp();
  void AddFreeReroll();

  // ---------------------------------------------------------------------------
  // Level-up pause (GameManagerLevelUp.cpp): the shared card display, its flips,
  // locks and markers, the ready test, the countdown and the resume. Its waits run
  // in real time, so they go on at time scale 0.
  static constexpr int kMaxCards = 24;          // cards of the shared display
  static constexpr float kDealWait = 0.65f;     // seconds of real time the backs show
  static constexpr float kRerollWait = 0.3f;    // seconds before a reroll's cards turn
  static constexpr float kRerollSoundDelay = 0.3f;
  static constexpr float kFaceWindow = 20;      // degrees either side of the face angle
  static constexpr float kBackAngleMin = 70, kBackAngleMax = 110;  // a reroll's back
  static constexpr int kMinRerollTurns = 2, kMaxRerollTurns = 4;
  static constexpr float kLevelUpAdDelay = 1;   // seconds of real time
  static constexpr int32_t kLevelUpAdEvery = 5; // team levels
  static constexpr float kMusicLowerSeconds = 0.2f, kMusicResumeSeconds = 0.5f;
  static constexpr float kCountdownStep = 1, kGoHold = 0.5f;
  static constexpr const char* kGoText = "Go!";
  // Children of a card.
  static constexpr int kCardPictureChild = 0, kCardCountChild = 1, kCardLockChild = 2;

  void UI_PLayersProtectBadStroke();
  // The shared buy, lock and remove buttons: each player's own press, in player order.
  void PressTryPurchaseItemOnGameplay();
  void PressTryLockItemOnGameplay();
  void PressTryRemoveWeaponAbilityOnGameplay();
  void PauseSoundsOfGameplay();
  void ContinueSoundsOfGameplay();
  void EnableDisablePlayersSelectionOfWeapon(bool on);
  void RefreshPlayersWeapons();
  void RefreshUpgradesPanelOnEnter();
  void DisplayPlayersChooseItems();
  // Every card face up from the offer, with every player's level-up part.
  void RefreshUpgradesPanel();
  // The face of item on a card or an inventory entry.
  void SetItemInfo(Object* o, const Item& item);
  void RefreshAllMyLevelUpButtons();
  // New cards of the same number, with the reroll flip.
  void RandomNewItems();
  void RemoveAllLocks();
  void RotateCardsOnReroll();
  // Each player's shared-pick marker on its card buttons.
  void RefreshItemSelections();
  // The marker index of each of players 0 to count - 1 by their item cursors.
  static std::array<int, 4> SharedPickMarkers(const std::array<int32_t, 4>& cursors, int count);
  void ResetSelectedItemsOnUpgradeForAll();
  void ResetAfterBuyingItem();
  // True when every player object's controller is ready (true with no players).
  bool GetAllAvailablePlayersAreReady() const;
  void SaveLockedItems();
  void TakeOutPlayersChooseItemsAndPlayersInfos();
  void UpdataPlayersAfterUpgradePanel();
  void DisablePlayersChooseItemsForReroll();
  void EnablePlayersChooseItemsForReroll();
  // The owner head markers of the weapon cards (one step, then a frame).
  void DisplayMatchingWeapons();
  // The head picture of character id; "" outside the table.
  std::string GetCharHeadAccordingToId(int32_t charId) const;
  // Toggles the lock of card by player (0 to 3).
  void LockItemByPlayer(int32_t player, int32_t card);
  void UnlockItem(int32_t card);
  // The card of the shared display at index, or null.
  Object* Card(int index) const;

  // Accessors
  int32_t GetPlayerHighlight() const { return playerHighlight; }
  int32_t GetDisplayHitValues() const { return displayHitValues; }
  int32_t GetHasMouseMovement() const { return mouseMovement; }
  int32_t GetAutoDeployAllAbilities() const { return autoDeployAllAbilities; }
  int32_t GetShowExtraBlood() const { return showExtraBlood; }
  int32_t GetDisplayVirtualJoystick() const { return displayVirtualJoystick; }
  const std::string& GetSettingsFile() const { return settingsFile; }
  Object* GetCanvas() const { return canvas.get(); }
  Object* GetJoystickDisplay() const { return joystickDisplay.get(); }
  Object* GetSlotMachinePanel() const { return SlotMachinePanel.get(); }
  Object* GetShopOwnerChat() const { return ShopOwnerChat.get(); }
  Object* GetPlayersInfoCollectedStuffPanel() const { return PlayersInfoCollectedStuffPanel.get(); }
  Object* GetItemTooltip_Player1() const { return ItemTooltip_Player1.get(); }
  Object* GetItemTooltip_Player2() const { return ItemTooltip_Player2.get(); }
  Object* GetItemTooltip_Player3() const { return ItemTooltip_Player3.get(); }
  Object* GetItemTooltip_Player4() const { return ItemTooltip_Player4.get(); }
  Object* GetArrowPointer_TreeSlotMachine() const { return ArrowPointer_TreeSlotMachine.get(); }
  Object* GetArrowPointer_TreeSlotMachineIcon() const { return ArrowPointer_TreeSlotMachineIcon.get(); }
  Object* GetArrowPointer_Boss() const { return ArrowPointer_Boss.get(); }
  Object* GetArrowPointer_BossIcon() const { return ArrowPointer_BossIcon.get(); }
  Object* GetArrowPointer_PawCage() const { return ArrowPointer_PawCage.get(); }
  Object* GetArrowPointer_PawCageIcon() const { return ArrowPointer_PawCageIcon.get(); }
  Object* GetArrowPointer_Shop() const { return ArrowPointer_Shop.get(); }
  Object* GetArrowPointer_ShopIcon() const { return ArrowPointer_ShopIcon.get(); }
  Object* GetArrowPointer_Bank() const { return ArrowPointer_Bank.get(); }
  Object* GetArrowPointer_BankIcon() const { return ArrowPointer_BankIcon.get(); }
  int32_t GetStartingBoostAdrenaline() const { return startingBoostAdrenaline; }
  int32_t GetStartingBoostPills() const { return startingBoostPills; }
  float GetTimeWithAdrenalineBoost() const { return timeWithAdrenalineBoost; }
  float GetTimeWithPillsBoost() const { return timeWithPillsBoost; }
  void SetTimeOfAdrenalineBoost(float seconds) { timeWithAdrenalineBoost = seconds; }
  void SetTimeOfPillsBoost(float seconds) { timeWithPillsBoost = seconds; }
  int32_t GetRerollPrice() const { return rerollPrice; }
  float GetWildSmithingAttackPenalty() const { return wildSmithingAttackPenalty; }
  float GetWildSmithingHealthPenalty() const { return wildSmithingHealthPenalty; }
  int32_t GetMaxStartingWeapons() const { return maxStartingWeapons; }
  int32_t GetTotalEssenceToSpend() const { return totalEssenceToSpend; }
  int32_t GetTotalGems() const { return totalGems; }
  int32_t GetTotalLootBox() const { return totalLootBox; }
  // Whether the animal of character id 0 to 23 is playable (false outside).
  bool IsCharacterUnlocked(int32_t charId) const;
  // Gem prices by character id, unlockable ability or bonus; nothing (logged) for an
  // index outside the table.
  std::optional<int32_t> GetGemPriceForAnimal(int32_t charId) const;
  std::optional<int32_t> GetGemPriceAbilitiesToBuy(int32_t i) const;
  std::optional<int32_t> GetGemPriceBonusToBuy(int32_t i) const;
  std::vector<int32_t>& GetPurchasedAbilityItems() { return hasPurchasableAbilityToBuy; }
  std::vector<int32_t>& GetPurchasedBonusItems() { return hasPurchasableBonusToBuy; }
  // Whether the animal of character id 0 to 23 has won a run (false outside).
  bool HasTrophyChar(int32_t charId) const;
  int32_t GetExtraRerolls() const { return extraRerolls; }
  int32_t GetExtraLootOnReroll() const { return extraLootOnReroll; }
  int32_t GetLevelUpProtection() const { return levelUpProtection; }
  int32_t GetSuperMagnetTimer() const { return superMagnetTimer; }
  int32_t GetAdrenalineBoostTimer() const { return adrenalineBoostTimer; }
  int32_t GetPillsBoostTimer() const { return pillsBoostTimer; }
  int32_t GetAppplesMoreHp() const { return appplesMoreHp; }
  int32_t GetOvereatingEssence() const { return overeatingEssence; }
  int32_t GetExtraWeapons() const { return extraWeapons; }
  int32_t GetFlameThrowerExtraTimer() const { return flamethrowerExtraTimer; }
  int32_t GetAssaultRifleExtraTimer() const { return assaultRifleExtraTimer; }
  int32_t GetBankExtraInterestBonus() const { return bankExtraInterestBonus; }
  int32_t GetTreesTaken() const { return numberOfTreesTaken; }
  int32_t GetEatenApples() const { return numberOfEatenApples; }
  int32_t GetNumberOfZombiesKilled() const { return numberOfZombiesKilled; }

 private:
  void LoadOrCreateProfile();
  template <class T>
  void StoreOption(Option option, T value);
  void ShowMainMenu();
  // Run end, pause and exit (GameManagerRunEnd.cpp).
  void DefineRunEndRoutines();
  void BankTeamEssence();
  Routine LosePanel();
  Routine WinPanel();
  Routine AnimateBloodEffect(float duration);
  Routine ContinueAfterWinLosePanel();
  void SelectContinueForPlayers();
  Routine BackToMainMenu();
  Routine AnimatedCharUnlock(std::string spriteToSet);
  void ShowGoldenPins();
  void StopRunEndSounds();
  void SetSharedInput(bool on);
  void ShowJoystick(bool on);
  // What both ways out of a run do last: players gone, menu state 0, time scale 1.
  void FinishRunTeardown();
  bool runEnded_ = false;         // latched by the first loss or win until the teardown
  bool endPanelReady_ = false;    // the reward is set: the continue may be taken
  bool leavingRun_ = false;       // a continue or an exit is tearing the run down
  void WriteInt(std::string_view key, int32_t value);
  void WriteFloat(std::string_view key, float value);
  void WriteBool(std::string_view key, bool value);
  Routine StartLocatization();
  // Meta (GameManagerMeta.cpp): a loot box opened and not yet collected; its reward
  // and character are in the profile until collected.
  bool unclaimedLootBoxReward_ = false;
  void GrantUnclaimedLootBoxReward();
  void GrantLootReward(int32_t kind, int32_t character);
  void DressLootCell(Object* cell, int32_t kind);
  void WriteUnclaimedLootBox();
  void ShowMainMenuFromLootBoxScreen();
  // Lobby (GameManagerLobby.cpp): the one registration step; each player's focus
  // kept to the lobby screen it may use in the current menu state.
  bool RegisterPlayer(Object* player, std::string inputType);
  // Asks the join service for a player paired with the device (none: its choice)
  // and registers it.
  void JoinPaired(InputDevice* device);
  // The device whose press on the shared menus is clicking now, or null.
  InputDevice* MenuPressDevice() const;
  void ScopeLobbyFocus();
  // The player's own "UI" actions, which drive its focus in the menus, switched on.
  Routine EnablePlayerMenuInput(Handle<Object> player);
  // Run start (GameManagerRun.cpp).
  void DefineRunRoutines();
  Routine SetupPlayers();
  Routine FadeUIObjectRoutine(Handle<CanvasGroup> group, float startAlpha, float endAlpha, float duration);
  Routine RefreshItemsTooltipsRoutine(Handle<Object> panel);
  void StartUpFade();
  // Level-up pause (GameManagerLevelUp.cpp).
  struct FlipCard {
    Handle<Object> card;
    Vec3 startScale;  // the turn squashes the card across: its width times |cos(angle)|
    int turns = 1;
    float turnTime = 0.5f, elapsed = 0;
    bool backShown = false, faceShown = false;
  };
  Routine RefreshUpgradesPanelOnEnterRoutine();
  Routine RotateCardsOnRerollRoutine();
  // Turns every card of the set until none turns (shared by both flips).
  Routine TurnCards(bool showBacks);
  Routine DisplayMatchingWeaponsRoutine();
  Routine LevelUpAd();
  Routine SetLevelUpProtectionTimer();
  void ResumeAfterLevelUp(bool panelStepsDone);
  void HidePanelsForResume();
  void StopFlips();
  void ShowLockMark(int card, bool on, int32_t player);
  std::vector<FlipCard> flipCards_;   // the cards of the running flip, reserved for 24
  RoutineHandle flipRoutine_;
  // Set when a level-up opens, cleared by its one resume (a second ready press finds it clear).
  bool levelUpAwaitsResume_ = false;
  // Calls into the modules the pause drives, each kept in one place.
  void ShowInterstitialAd();
  // Calls into the in-run panels, each kept in one place.
  void RefreshCollectedStuffLink();
  void SetPlayersUILink();
  void EnableDisablePlayersSelectionOfWeaponLink(bool value);
  Routine MusicListener();
  Routine FadeInSoundRoutine(Handle<AudioSource> source, float seconds, int32_t category);
  Routine FadeOutSoundRoutine(Handle<AudioSource> source, float seconds, int32_t category);
  Routine MoveVolume(Handle<AudioSource> source, float target, float seconds);
  // Plays a music track at the music volume, whatever an earlier fade left it at.
  void PlayMusicTrack(AudioSource& track);

  std::shared_ptr<Store> profile_;
  // Holds the start-up's writes (every created key, the language, the launch count and
  // what the scene's other components write when they start) until Started, so a
  // first launch writes the file once. After profile_: it goes first.
  std::optional<Store::Batch> startupBatch_;
  uint32_t cancelNotice_ = 0;  // our receiver on action_Cancel's performed notice
  bool steppedBack_ = false;
  uint64_t steppedBackFrame_ = 0;  // the engine frame of the last back the action took
  static void CountUp(int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
  }
};

}  // namespace horde
