/*
 * Runs the menus, the saved profile, the options, the music and the sound volumes from one
 * component. Created fills the price tables, opens the profile store, loads its keys into fields
 * and defines the routines; Started then applies the loaded settings, shows the menu and closes
 * the batch around the start-up writes. Later, an option change sets a field, writes it to the
 * profile and applies it. currentMenuDisplaying is shared state: it decides what the back key does
 * and whether the music loop may start a track. Without a store the writes are dropped and the
 * game runs on defaults.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <limits>

#include "core/CameraEffects.h"
#include "core/FrameRateTable.h"
#include "core/Loading.h"
#include "core/LocalizationManager.h"
#include "core/ProfileKeys.h"
#include "core/RunConstants.h"
#include "core/TranslateDropdown.h"
#include "core/TranslateObject.h"
#include "core/TranslateObjectRichText.h"
#include "core/UpgradePrices.h"
#include "menus/TimerAdLoader.h"
#include "platform/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using G = GameManager;

using namespace menu_state;

constexpr float kTitleMusicFadeSeconds = 0.5f;
constexpr float kMusicListenerSeconds = 1.5f;  // real time between two passes of the music loop
constexpr float kMusicUnderPanelDivisor = 6.5f;  // a track started under the level-up panel or pause
constexpr float kLoweredMusicDivisor = 7.0f;     // LowerMusicVolumeToHalf lowers to a seventh
constexpr int32_t kRatePromptAfterLaunches = 2;  // the prompt opens from the third launch on
constexpr int kPlayers = 4;

// Pointers to the per-player fields, indexed by a zero-based player: index 0 is P1, index 3 is P4.
// The four tables share this order, so one player number works in each of them, after ValidPlayer
// has checked it.
int32_t G::* const kCharSel[kPlayers] = {&G::P1_charSel, &G::P2_charSel, &G::P3_charSel, &G::P4_charSel};
int32_t G::* const kItemSel[kPlayers] = {&G::P1_itemSelected, &G::P2_itemSelected,
                                         &G::P3_itemSelected, &G::P4_itemSelected};
int32_t G::* const kWeaponSel[kPlayers] = {&G::P1_weaponSelected, &G::P2_weaponSelected,
                                           &G::P3_weaponSelected, &G::P4_weaponSelected};
int32_t G::* const kInventorySel[kPlayers] = {&G::P1_itemInventorySelected, &G::P2_itemInventorySelected,
                                              &G::P3_itemInventorySelected, &G::P4_itemInventorySelected};

bool ValidPlayer(int player) { return player >= 0 && player < kPlayers; }

void Show(const Handle<Object>& h, bool on) {
  if (Object* o = h.get()) o->SetActive(on);
}

// Volume settings stay within 0 to 1 whatever a slider or a damaged profile gives.
float ClampVolume(float v) { return std::isnan(v) ? 0.0f : math::Clamp01(v); }

AudioSource* RandomSource(const SoundGroup& group) {
  if (group.empty()) return nullptr;
  return group[static_cast<size_t>(GameRandom().Range(0, static_cast<int>(group.size())))].get();
}

// Walks the sound table and calls fn on the sources of the matching rows. A row's field is a
// member pointer to one handle or to a whole group, hence the two branches; sources that are gone
// are skipped. With music false, each category other than kSoundMusic matches.
template <class Fn>
void ForEachSource(GameManager& gm, bool music, Fn&& fn) {
  for (const SoundRow& row : SoundRows()) {
    if ((row.category == kSoundMusic) != music) continue;
    if (auto* single = std::get_if<Handle<AudioSource> G::*>(&row.field)) {
      if (AudioSource* s = (gm.*(*single)).get()) fn(*s);
    } else {
      for (const Handle<AudioSource>& h : gm.*std::get<SoundGroup G::*>(row.field))
        if (AudioSource* s = h.get()) fn(*s);
    }
  }
}

}  // namespace

// The fields hold the first-launch defaults before the profile is read. LoadOrCreateProfile relies
// on this: for a missing number or flag it writes the field's present value as the default.
GameManager::GameManager() { ApplyFirstLaunchDefaults(*this); }

// --- creation and start ---------------------------------------------------------

void GameManager::Created() {
  for (const UpgradeRow& row : Upgrades()) this->*row.prices = {row.builtInPrices.begin(), row.builtInPrices.end()};
  gemsPriceEachAnimal = {AnimalGemPrices().begin(), AnimalGemPrices().end()};
  gemPriceAbilitiesToBuy = {AbilityGemPrices().begin(), AbilityGemPrices().end()};
  gemPriceBonusToBuy = {BonusGemPrices().begin(), BonusGemPrices().end()};
  hasPurchasableAbilityToBuy.assign(5, 0);
  hasPurchasableBonusToBuy.assign(10, 0);

  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  if (!mapManager) log::Error("GameManager: Missing MapManager.");

  if (inputActions) {
    action_Cancel = inputActions->FindAction("UI/Cancel");
    if (action_Cancel)
      cancelNotice_ = action_Cancel->performed.Add([this](const InputActionContext&) { OnCancel(); });
    else
      log::Warning("GameManager: the input action map has no \"UI/Cancel\"; the back key does nothing");
  }
  Application::SetRunInBackground(true);

  profile_ = OpenSettingsStore(settingsFile, "GameManager");
  if (profile_) startupBatch_.emplace(*profile_);
  LoadOrCreateProfile();
  FirstLanguageCheck();
  DefineRoutine("StartLocatization", [this] { return StartLocatization(); });
  DefineRoutine("MusicListener", [this] { return MusicListener(); });
  DefineRunRoutines();
  StartRoutine("StartLocatization");
  FadeInSound(intro_music.get(), kTitleMusicFadeSeconds, kSoundMusic);

  // Counted after the profile load, which would otherwise overwrite the new number. With 2 stored,
  // this launch makes it 3, 3 > 2 holds, and the prompt opens unless the game has been rated.
  timesEnteredTheGame = AddSaturated(timesEnteredTheGame, 1);
  WriteInt("timesEnteredTheGame", timesEnteredTheGame);
  if (timesEnteredTheGame > kRatePromptAfterLaunches && !hasRatedTheGame) ShowRatePanel();
}

// Works on the values that Created loaded. Both track lists are shuffled once here, so
// MusicListener can simply step through musics and still play in a random order. The batch is
// closed last, to take in writes made by the calls before it.
void GameManager::Started() {
  SetInitialSettings();
  ShowMainMenu();
  StartUpFade();
  Shuffle(musics);
  Shuffle(bossMusics);
  GrantUnclaimedLootBoxReward();
  startupBatch_.reset();  // the start-up is complete: one write
}

void GameManager::Destroyed() {
  // The action map may be shared and outlive this object.
  if (action_Cancel) action_Cancel->performed.Remove(cancelNotice_);
  SaveLifetimeCounters();
  startupBatch_.reset();
}

void GameManager::ShowMainMenu() {
  if (Text* gems = Show_Gems ? Show_Gems->GetComponent<Text>() : nullptr) gems->SetText(std::to_string(totalGems));
  if (Text* boxes = Show_LootBox ? Show_LootBox->GetComponent<Text>() : nullptr)
    boxes->SetText(std::to_string(totalLootBox));
  // On a first launch the intro panel stands in for the buttons, which PressIntroNext shows later;
  // currentMenuDisplaying is kMainMenu in both cases.
  if (firstTime) {
    Show(IntroPanel, true);
  } else {
    Show(Buttons_MainMenu, true);
    Show(Show_Gems, true);
    Show(Show_LootBox, true);
  }
  currentMenuDisplaying = kMainMenu;
}

// --- profile store ----------------------------------------------------------------

void GameManager::LoadOrCreateProfile() {
  Store* s = profile();
  // A key holding a value of another type cannot be read: it is treated as missing
  // (two different fallbacks tell "stored" from "unreadable").
  auto unreadable = [](std::string_view key) {
    log::Warning("GameManager: profile key \"{}\" is unreadable; its default is written", key);
  };
  for (const ProfileKey& k : ProfileKeys()) {
    const bool present = s && s->HasKey(k.key);
    if (auto* f = std::get_if<IntKey>(&k.field)) {
      int32_t& field = f->at.In(*this);
      if (present) {
        int32_t a = s->GetInt(k.key, 0), b = s->GetInt(k.key, 1);
        if (a == b) {
          // A number out of range is treated in one of two ways. A key marked outsideReadsDefault
          // keeps the default already in the field and has it written back; others are clamped in
          // memory only, so with a range of 0 to 10 a stored 12 is used as 10 while the store
          // keeps 12.
          const bool outside = a < f->min || a > f->max;
          if (outside && f->outsideReadsDefault) {
            log::Warning("GameManager: profile key \"{}\" holds {}, outside its list; {} is used", k.key, a, field);
            WriteInt(k.key, field);
          } else {
            field = std::clamp(a, f->min, f->max);
          }
          continue;
        }
        unreadable(k.key);
      }
      WriteInt(k.key, field);
    } else if (auto* f = std::get_if<FloatKey>(&k.field)) {
      float& field = f->at.In(*this);
      if (present) {
        float a = s->GetFloat(k.key, 0.0f), b = s->GetFloat(k.key, 1.0f);
        // A stored NaN is unequal to itself, so it also fails this test and is replaced by the
        // default. No range is applied to floats here; SoundCategoryVolume clamps the volumes when
        // they are used.
        if (a == b) { field = a; continue; }
        unreadable(k.key);
      }
      WriteFloat(k.key, field);
    } else if (auto* f = std::get_if<BoolKey>(&k.field)) {
      bool& field = f->at.In(*this);
      if (present) {
        bool a = s->GetBool(k.key, false), b = s->GetBool(k.key, true);
        if (a == b) { field = a; continue; }
        unreadable(k.key);
      }
      WriteBool(k.key, field);
    } else if (auto* f = std::get_if<WinCountsKey>(&k.field)) {
      std::vector<int32_t>& list = f->at.In(*this);
      // InitializeArray has already saved what it returns, so a second save is needed only when an
      // entry changes, as when 3, -1 becomes 3, 0.
      list = InitializeArray(k.key, f->size);
      // Win counts only grow from 0: a negative entry is damage and reads as 0.
      if (std::any_of(list.begin(), list.end(), [](int32_t n) { return n < 0; })) {
        for (int32_t& n : list) n = std::max(n, 0);
        SaveArray(k.key, list);
      }
    } else if (auto* f = std::get_if<UnlockListKey>(&k.field)) {
      std::vector<int32_t>& list = f->at.In(*this);
      list.assign(static_cast<size_t>(f->size), 0);
      if (!present) {
        SaveArray(k.key, list);
      } else if (auto stored = DecodeIntList(s->GetString(k.key), f->size)) {
        list = std::move(*stored);
      }  // a damaged unlock list locks everything and is left in the file
    }
  }
  // The start-up scene's own keys: on a fresh profile it left them to this one write.
  if (s) {
    for (const DisplayKey& d : DisplayKeys()) {
      if (s->HasKey(d.key)) continue;
      if (std::holds_alternative<bool Loading::*>(d.field)) s->SetBool(d.key, d.firstLaunch != 0);
      else s->SetInt(d.key, d.firstLaunch);
    }
  }
}

// Reads a list or makes one of size zeros, then writes it back in either case. A missing or
// undecodable value is thereby replaced in the profile, unlike a damaged unlock list, which
// LoadOrCreateProfile leaves alone. A negative size counts as 0.
std::vector<int32_t> GameManager::InitializeArray(std::string_view key, int32_t size) {
  std::vector<int32_t> list(static_cast<size_t>(std::max(size, 0)), 0);
  if (Store* s = profile(); s && s->HasKey(key)) {
    if (auto stored = DecodeIntList(s->GetString(key), size)) list = std::move(*stored);
  }
  SaveArray(key, list);
  return list;
}

void GameManager::InitializeWithZero(std::vector<int32_t>& list) { std::fill(list.begin(), list.end(), 0); }

void GameManager::SaveArray(std::string_view key, const std::vector<int32_t>& list) {
  // An empty list is not written, so it cannot wipe a stored one.
  if (list.empty() || !profile_) return;
  profile_->SetString(key, EncodeIntList(list));
}

void GameManager::SaveCharacterMaps() {
  for (int32_t map = 1; map <= kMapCount; ++map) SaveArray(BeatMapKey(map), charsBeatMap[static_cast<size_t>(map - 1)]);
  log::Message("SaveCharacterMaps: All character maps saved.");
}

void GameManager::WriteInt(std::string_view key, int32_t value) {
  if (profile_) profile_->SetInt(key, value);
}
void GameManager::WriteFloat(std::string_view key, float value) {
  if (profile_) profile_->SetFloat(key, value);
}
void GameManager::WriteBool(std::string_view key, bool value) {
  if (profile_) profile_->SetBool(key, value);
}

void GameManager::SaveLifetimeCounters() {
  WriteInt("numberOfTreesTaken", numberOfTreesTaken);
  WriteInt("numberOfEatenApples", numberOfEatenApples);
  WriteInt("numberOfZombiesKilled", numberOfZombiesKilled);
}

// --- currencies and unlocks -------------------------------------------------------

namespace {
bool ValidAnimal(int32_t charId) { return charId >= 0 && charId < kAnimalCount; }
}  // namespace

bool GameManager::IsCharacterUnlocked(int32_t charId) const {
  return ValidAnimal(charId) && hasUnlocked[static_cast<size_t>(charId)];
}

bool GameManager::HasTrophyChar(int32_t charId) const {
  return ValidAnimal(charId) && hasTrophyChar[static_cast<size_t>(charId)];
}

// --- per-player cursors -----------------------------------------------------------

int32_t GameManager::GetCharSel(int player) const { return ValidPlayer(player) ? this->*kCharSel[player] : -1; }
int32_t GameManager::GetItemSelected(int player) const { return ValidPlayer(player) ? this->*kItemSel[player] : -1; }
int32_t GameManager::GetWeaponSelected(int player) const { return ValidPlayer(player) ? this->*kWeaponSel[player] : -1; }
int32_t GameManager::GetItemInventorySelected(int player) const {
  return ValidPlayer(player) ? this->*kInventorySel[player] : -1;
}

void GameManager::SetCharSel(int player, int32_t charId) {
  if (ValidPlayer(player)) this->*kCharSel[player] = charId;
}

// These setters leave a player with at most one of the three cursors set. Clearing them all before
// storing the new one keeps that rule, and the reverse order would wipe the value just set. The
// character choice is not touched.
void GameManager::SetItemSelected(int player, int32_t card) {
  if (!ValidPlayer(player)) return;
  ClearSelections(player);
  this->*kItemSel[player] = card;
}

void GameManager::SetWeaponSelected(int player, int32_t slot) {
  if (!ValidPlayer(player)) return;
  ClearSelections(player);
  this->*kWeaponSel[player] = slot;
}

void GameManager::SetItemInventorySelected(int player, int32_t entry) {
  if (!ValidPlayer(player)) return;
  ClearSelections(player);
  this->*kInventorySel[player] = entry;
}

void GameManager::ClearSelections(int player) {
  if (!ValidPlayer(player)) return;
  this->*kItemSel[player] = -1;
  this->*kWeaponSel[player] = -1;
  this->*kInventorySel[player] = -1;
}

// --- menus and back action --------------------------------------------------------

bool GameManager::SteppedBackThisFrame() const { return steppedBack_ && steppedBackFrame_ == engine().frameCount(); }

void GameManager::OnCancel() {
  switch (currentMenuDisplaying) {
    case kMainMenu: case kOptions: case kNewGame: case kExitDialog: case kLibrary: case kChooseCharacter:
    case kChooseMap:
      // Marked before the overlay is closed, so that SteppedBackThisFrame answers true for the
      // rest of this frame even when an overlay took the key press. In that case the menu below
      // stays as it is, and one press goes back one step only.
      steppedBack_ = true;
      steppedBackFrame_ = engine().frameCount();
      if (CloseTopOverlay()) return;
      break;
    default: return;  // runs, panels and end screens ignore the back key
  }
  switch (currentMenuDisplaying) {
    case kMainMenu: PressExit(); break;
    case kOptions: PressCloseOptions(); break;
    case kNewGame: PressBackOnPlay(); break;
    case kExitDialog: PressExitNo(); break;
    case kLibrary: PressBackFromLibrary(); break;
    case kChooseCharacter: PressBackFromPlayerChooseChar(); break;
    case kChooseMap: PressBackFromMapChoose(); break;
    default: break;  // runs, panels and end screens ignore the back key
  }
}

void GameManager::PressExit() {
  PlaySound("soundClick");
  Show(Panel_Exit, true);
  Show(Buttons_MainMenu, false);
  currentMenuDisplaying = kExitDialog;
  // The answer under the cursor is "no": a stray submit keeps the game.
  UiFocus* focus = globalEventSystem ? globalEventSystem->GetComponent<UiFocus>() : nullptr;
  if (focus && Panel_Exit_ButtonNo) focus->SetSelected(Panel_Exit_ButtonNo->GetComponent<Selectable>());
}

void GameManager::PressExitNo() {
  PlaySound("soundClick");
  Show(Panel_Exit, false);
  Show(Buttons_MainMenu, true);
  currentMenuDisplaying = kMainMenu;
}

void GameManager::PressCloseOptions() {
  PlaySound("soundClick");
  Show(Panel_Options, false);
  // Options can be left towards two places; optionsFromPause tells which, and both the panel shown
  // and the state must agree with it, as OnCancel acts on the state.
  if (optionsFromPause) {
    Show(PauseGamePanel, true);
    currentMenuDisplaying = kPause;
  } else {
    Show(Buttons_MainMenu, true);
    currentMenuDisplaying = kMainMenu;
  }
}

void GameManager::PressBackFromLibrary() {
  PlaySound("soundClick");
  Show(Buttons_MainMenu, true);
  Show(Panel_Library, false);
  Show(Show_Gems, true);
  Show(Show_LootBox, true);
  currentMenuDisplaying = kMainMenu;
}

void GameManager::ShowRatePanel() { Show(RatePanel, true); }

void GameManager::PressRateUs() {
  PlaySound("soundClick");
  // The link is a setting; it reaches the platform as a web address and nothing else.
  Application::OpenURL(LoadServiceSettings().storeUrl);
  Show(RatePanel, false);
  hasRatedTheGame = true;
  WriteBool("hasRatedTheGame", true);
}

void GameManager::PressIntroNext() {
  WriteBool("firstTime", false);  // the field stays as it is until the next launch
  PlaySound("soundClick");
  Show(IntroPanel, false);
  Show(Buttons_MainMenu, true);
}

// --- options --------------------------------------------------------------------

void GameManager::SetOption(Option option, int32_t value) { StoreOption(option, value); }
void GameManager::SetOption(Option option, float value) { StoreOption(option, value); }

// Finds the option's row, checks that its field is of type T, sets the field, writes the profile
// and last calls the row's apply method. That order matters, because the apply methods take no
// argument and read the field. A value of the wrong kind is logged and changes nothing; not even
// the click is played.
template <class T>
void GameManager::StoreOption(Option option, T value) {
  const OptionRow& row = OptionOf(option);
  auto* field = std::get_if<T G::*>(&row.field);
  if (!field) {
    log::Error("GameManager: option \"{}\" takes another kind of value", row.key);
    return;
  }
  if (row.clickSound) PlaySound("soundClick");
  if constexpr (std::is_same_v<T, float>) {
    // Clamped before both uses, so field and profile agree: 1.4 is kept as 1, NaN as 0.
    if (row.unitRange) value = ClampVolume(value);
    this->*(*field) = value;
    WriteFloat(row.key, value);
  } else {
    this->*(*field) = value;
    WriteInt(row.key, value);
  }
  if (row.apply) (this->*row.apply)();
}

void GameManager::ApplyPlayerHighlight() {
  RefreshOptionsGeneral();
  // The stored choice is inverted: 0 switches the highlight on. ApplyFullScreen reads isFullScreen
  // the same way.
  if (MapManager* map = mapManager.get()) map->SetPlayersHightlight(playerHighlight == 0);
}

void GameManager::ApplyMouseMovement() {
  RefreshOptionsGeneral();
  const bool freeCursor = mouseMovement != 0;
  Cursor::SetLockState(freeCursor ? CursorLockMode::None : CursorLockMode::Locked);
  Cursor::SetVisible(freeCursor);
}

void GameManager::ApplyFullScreen() {
  Screen::SetFullScreen(isFullScreen == 0);
  RefreshOptionsVideo();
}

void GameManager::ApplyGrayscale() {
  SetSliderLabel(SliderGrayscale, grayScale);
  if (Camera* camera = Camera::main())
    if (auto* effects = camera->GetComponent<CameraEffects>()) effects->SetGrayscale(grayScale);
}

void GameManager::ApplySoundOption() {
  SetSliderLabel(SliderSoundFx, soundFxVolume);
  SetSoundVolume();
}

void GameManager::ApplyMusicOption() {
  SetSliderLabel(SliderMusic, musicFxVolume);
  SetMusicVolume();
}

void GameManager::ApplyFrameRateOption() {
  // The options' first choice is the fixed monitorRefreshRate, not the display's.
  if (auto fps = FrameRateForOption(targetFramerateValue, monitorRefreshRate)) Application::SetTargetFrameRate(*fps);
}

// Loads the table of the current language, then has each listed object refresh its text. An object
// is refreshed through the first of three component types it carries, and a failure is logged with
// its index without stopping the rest.
void GameManager::ReloadLanguage() {
  CheckLanguage();
  for (size_t i = 0; i < objectsTextToTranslate.size(); ++i) {
    Object* o = objectsTextToTranslate[i].get();
    if (!o) continue;  // the element no longer exists
    std::string failure;
    if (auto* label = o->GetComponent<TranslateObject>()) failure = label->RefreshValue();
    else if (auto* dropdown = o->GetComponent<TranslateDropdown>()) failure = dropdown->RefreshValue();
    else if (auto* world = o->GetComponent<TranslateObjectRichText>()) failure = world->RefreshValue();
    else failure = "'" + o->name + "' carries no translated text";
    if (!failure.empty()) log::Warning("Unexpected error at index {0}: {1}", i, failure);
  }
  RefreshOptionsGeneral();
}

// --- run flow ---------------------------------------------------------------------

// --- language ----------------------------------------------------------------------

void GameManager::FirstLanguageCheck() {
  Store* s = profile();
  // As in LoadOrCreateProfile, equal results from two different fallbacks show that the value is
  // readable. A readable number must also lie in 0 to kLanguageChoices - 1; otherwise the system
  // language replaces it, in the profile too.
  if (s && s->HasKey(kLanguageKey) && s->GetInt(kLanguageKey, 0) == s->GetInt(kLanguageKey, 1)) {
    language = s->GetInt(kLanguageKey);
    if (language >= 0 && language < kLanguageChoices) return;
    log::Warning("GameManager: stored language {} has no text table; the system language is used", language);
  }
  language = LanguageFromSystem(Application::systemLanguage());
  WriteInt(kLanguageKey, language);
}

void GameManager::CheckLanguage() {
  LocalizationManager* texts = LocalizationManager::instance.get();
  if (!texts) {
    log::Error("GameManager: Missing LocalizationManager; texts stay untranslated.");
    return;
  }
  texts->SetToLoadNewLanguage();
  texts->LoadLocalizedText(LanguageTableName(language));
}

Routine GameManager::StartLocatization() {
  CheckLanguage();
  co_await Until{[] {
    LocalizationManager* texts = LocalizationManager::instance.get();
    return texts && texts->GetIsReady();
  }};
}

// --- settings and sound mixer -------------------------------------------------------

void GameManager::SetInitialSettings() {
  if (auto fps = FrameRateForOption(targetFramerateValue, Screen::currentResolution().refreshRate))
    Application::SetTargetFrameRate(*fps);
  if (Camera* camera = Camera::main()) {
    if (auto* effects = camera->GetComponent<CameraEffects>()) effects->SetGrayscale(grayScale);
  }
  SetSoundVolume();
  SetMusicVolume();
  const bool freeCursor = mouseMovement != 0;
  Cursor::SetLockState(freeCursor ? CursorLockMode::None : CursorLockMode::Locked);
  Cursor::SetVisible(freeCursor);
}

void GameManager::SetSoundVolume() {
  const float v = SoundCategoryVolume(kSoundEffects);
  ForEachSource(*this, false, [v](AudioSource& s) { s.SetVolume(v); });
}

void GameManager::SetMusicVolume() {
  const float v = SoundCategoryVolume(kSoundMusic);
  ForEachSource(*this, true, [v](AudioSource& s) { s.SetVolume(v); });
}

// A category other than music and ambient gets the effects volume. Clamping again on each read is
// needed because the profile load takes floats as stored, without a range.
float GameManager::SoundCategoryVolume(int32_t category) const {
  switch (category) {
    case kSoundMusic: return ClampVolume(musicFxVolume);
    case kSoundAmbient: return ClampVolume(ambientFxVolume);
    default: return ClampVolume(soundFxVolume);
  }
}

void GameManager::FadeInSound(AudioSource* source, float seconds, int32_t category) {
  if (source) StartRoutine(FadeInSoundRoutine(source, seconds, category));
}

void GameManager::FadeOutSound(AudioSource* source, float seconds, int32_t category) {
  if (source) StartRoutine(FadeOutSoundRoutine(source, seconds, category));
}

// Works from the source's present volume: 0.7 goes to 0.1, and a second call would divide again.
// ResumeMusicVolume does not undo the division but moves to the category's volume from the
// options.
void GameManager::LowerMusicVolumeToHalf(AudioSource* source, float seconds) {
  if (source) StartRoutine(MoveVolume(source, source->volume() / kLoweredMusicDivisor, seconds));
}

void GameManager::ResumeMusicVolume(AudioSource* source, float seconds, int32_t category) {
  if (source) StartRoutine(MoveVolume(source, SoundCategoryVolume(category), seconds));
}

// Real time, so a fade that starts as a panel stops the game still finishes.
Routine GameManager::FadeInSoundRoutine(Handle<AudioSource> source, float seconds, int32_t category) {
  const float target = SoundCategoryVolume(category);
  source->SetVolume(0);
  source->Play();
  // The handle is resolved again after each wait, because the source may be gone by then; the fade
  // then simply ends.
  while (AudioSource* s = source.get()) {
    // A target of 0 or a time of 0 ends here on the first pass, before the division by seconds. A
    // last step that goes past the target is corrected here a frame later.
    if (!(s->volume() < target) || !(seconds > 0)) {
      s->SetVolume(target);
      co_return;
    }
    s->SetVolume(s->volume() + target * engine().unscaledDeltaTime() / seconds);
    co_await NextFrame();
  }
}

Routine GameManager::FadeOutSoundRoutine(Handle<AudioSource> source, float seconds, int32_t category) {
  // The pace comes from the category's volume, not the source's own. With 0.8 and 2 seconds it
  // falls 0.4 per second, so a source already at 0.4 is silent after 1 second.
  float rate = SoundCategoryVolume(category);
  // A muted category would give no pace at all and the fade would never end.
  if (!(rate > 0)) rate = source->volume();
  while (AudioSource* s = source.get()) {
    if (!(s->volume() > 0) || !(seconds > 0)) {
      s->SetVolume(0);
      s->Stop();
      co_return;
    }
    s->SetVolume(s->volume() - rate * engine().unscaledDeltaTime() / seconds);
    co_await NextFrame();
  }
}

Routine GameManager::MoveVolume(Handle<AudioSource> source, float target, float seconds) {
  const float start = source->volume();
  float elapsed = 0;
  // With seconds at 0 or below the loop is skipped and the target is set at once, which also
  // avoids dividing by 0. Otherwise the volume is worked out from start each frame, so rounding
  // does not add up: from 0.2 to 0.6 it is 0.4 at half time.
  while (elapsed < seconds) {
    AudioSource* s = source.get();
    if (!s) co_return;
    elapsed += engine().unscaledDeltaTime();
    s->SetVolume(start + (target - start) * math::Clamp01(elapsed / seconds));
    co_await NextFrame();
  }
  if (AudioSource* s = source.get()) s->SetVolume(target);
}

AudioSource* GameManager::CurrentMusicPlaying() const { return currentMusicPlaying.get(); }
void GameManager::SetCurrentMusicPlaying(AudioSource* source) { currentMusicPlaying = source; }

// The volume is set afresh before playing, since an earlier fade or panel may have left this
// source lowered.
void GameManager::PlayMusicTrack(AudioSource& track) {
  track.SetVolume(SoundCategoryVolume(kSoundMusic));
  track.Play();
}

void GameManager::SetBossMusicPlaying() {
  if (AudioSource* current = currentMusicPlaying.get()) current->Stop();
  AudioSource* boss = RandomSource(bossMusics);
  // Without a boss track this clears the handle, and MusicListener chooses a new track on its next
  // pass if the menu state allows it.
  currentMusicPlaying = boss;
  if (boss) PlayMusicTrack(*boss);
}

// Endless loop that starts the next track once the current one has stopped or is gone, in play,
// level-up or pause only. From kBossLevel on it draws a random boss track; below that it steps
// through musics in order. If no track is found, the next pass tries again.
Routine GameManager::MusicListener() {
  for (;;) {
    const int32_t menu = currentMenuDisplaying;
    AudioSource* current = currentMusicPlaying.get();
    if ((!current || !current->isPlaying()) && (menu == kGameplay || menu == kLevelUp || menu == kPause)) {
      AudioSource* next = nullptr;
      if (mapManager && mapManager->currentLevel >= kBossLevel) {
        next = RandomSource(bossMusics);
      } else if (!musics.empty()) {
        const int32_t count = static_cast<int32_t>(musics.size());
        // Wraps round at the end and also copes with a negative index: with 5 tracks, 4 leads to
        // 0, and -3 gives -2, then 3.
        currentMusicIndex = ((currentMusicIndex + 1) % count + count) % count;
        next = musics[static_cast<size_t>(currentMusicIndex)].get();
      }
      if (next) {
        currentMusicPlaying = next;
        PlayMusicTrack(*next);
        // A track that starts while a panel is open must not come in at full volume: 0.65 becomes
        // 0.1.
        if (menu == kLevelUp || menu == kPause) next->SetVolume(next->volume() / kMusicUnderPanelDivisor);
      }
    }
    co_await WaitReal{kMusicListenerSeconds};
  }
}

// Looks the sound up by name; a row with a group plays one random source of it. An unknown name is
// logged, but a source that is gone or an empty group stays silent without notice. The volume is
// not touched here, so the source plays at the level it was last given.
void GameManager::PlaySound(std::string_view sound) {
  const SoundRow* row = FindSoundRow(sound);
  if (!row) {
    log::Warning("GameManager: no sound named \"{}\"", sound);
    return;
  }
  if (auto* single = std::get_if<Handle<AudioSource> G::*>(&row->field)) {
    if (AudioSource* s = (this->*(*single)).get()) s->Play();
  } else {
    PlayRandom(this->*std::get<SoundGroup G::*>(row->field));
  }
}

void GameManager::PlayRandom(const SoundGroup& group) {
  if (AudioSource* s = RandomSource(group)) s->Play();
}

}  // namespace horde
