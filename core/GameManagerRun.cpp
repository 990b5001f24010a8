// GameManager: the run start, the group fades, the item texts' pictures and rank
// and class texts, and the bounded lookups of the price, picture and colour tables.
#include <algorithm>
#include <optional>

#include "core/GameManager.h"
#include "descriptions/ItemTexts.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiInputModule.h"
#include "player/SmoothFollow2D.h"
#include "run/BlackfaderScript.h"
#include "run/PlayerUISetup.h"
#include "run/TouchPunchHandler.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using namespace menu_state;

// The run start's timeline, in seconds.
constexpr float kCoverHold = 1.5f;           // real time at full black
constexpr float kTitleMusicFadeOut = 1.0f;   // the title music sinks over this
constexpr float kPropsAfter = 1.0f;          // game time from the press to the re-dressed map
constexpr float kCharactersAfterProps = 0.51f, kCharactersExtraWait = 0.1f;
constexpr float kRunMusicFadeIn = 0.5f;      // real time for the first track to reach the music volume
constexpr float kHorrorFilterFade = 1.0f;    // real time for the menus' overlay to clear

// First and past-the-end item ids the two picture lists accept.
constexpr int32_t kWeaponPicturesFirst = 100, kWeaponPicturesEnd = 200, kItemPicturesFirst = 200,
                  kItemPicturesEnd = 400;

void Show(const Handle<Object>& h, bool on) {
  if (Object* o = h.get()) o->SetActive(on);
}

template <class T>
T* ComponentOf(const Handle<Object>& h) {
  Object* o = h.get();
  return o ? o->GetComponent<T>() : nullptr;
}

// Entry index of a table, or nothing (logged) outside it.
template <class T>
const T* Entry(const std::vector<T>& table, int32_t index, const char* what) {
  if (index >= 0 && index < static_cast<int32_t>(table.size())) return &table[static_cast<size_t>(index)];
  log::Warning("GameManager: no {} for index {} (the table has {})", what, index, table.size());
  return nullptr;
}

}  // namespace

void GameManager::DefineRunRoutines() {
  DefineRoutine("SetupPlayers", [this] { return SetupPlayers(); });
  DefineRunEndRoutines();
  DefineRoutine("LevelUpAd", [this] { return LevelUpAd(); });
}

// --- run start ----------------------------------------------------------------------

void GameManager::StartRun() {
  // Only the map choice hands over a run; a second press finds the run starting.
  if (currentMenuDisplaying != kChooseMap) return;
  PlaySound("soundClick");
  Show(Panel_ChooseMap, false);
  currentMenuDisplaying = kRunStarting;
  // A new run: nothing of the last run's end holds.
  wasWon = false;
  runEnded_ = endPanelReady_ = leavingRun_ = false;
  StartRoutine("SetupPlayers");
}

Routine GameManager::SetupPlayers() {
  if (auto* fader = ComponentOf<BlackfaderScript>(BackfaderTransition)) fader->ShowBlackfaderInAndOut(kCoverHold);
  FadeOutSound(intro_music.get(), kTitleMusicFadeOut, kSoundMusic);
  co_await Wait{kPropsAfter};
  MapManager* map = mapManager.get();
  if (map) map->RegenerateProps();
  co_await Wait{kCharactersAfterProps};
  co_await Wait{kCharactersExtraWait};
  if (auto* punch = ComponentOf<TouchPunchHandler>(canvas)) punch->isEnabled = false;
  map = mapManager.get();
  if (map) {
    map->SetupPlayersCharacters();
    map->GenerateStartingZombies(currentMapChoose);
  }
  Show(PlayersInfoCollectedStuffPanel, true);
  if (map) map->ResetGameStats();
  RefreshCollectedStuffLink();
  if (map) map->RefreshXP();
  EnableDisablePlayersSelectionOfWeaponLink(false);
  co_await NextFrame();

  if (Camera* camera = Camera::main())
    if (auto* follow = camera->GetComponent<SmoothFollow2D>()) {
      follow->SetupCameraWithPlayers();
      follow->SetEnabled(true);
    }
  currentMenuDisplaying = kGameplay;
  // One music loop: a loop left from an earlier start would play a second track.
  StopRoutine("MusicListener");
  StartRoutine("MusicListener");
  ResumeMusicVolume(currentMusicPlaying.get(), kRunMusicFadeIn, kSoundMusic);
  SetPlayersUILink();
  map = mapManager.get();
  if (map) map->SetPlayersHightlight(playerHighlight == 0);
  FadeUIObject(ComponentOf<CanvasGroup>(HorrorFilter), 1, 0, kHorrorFilterFade);
  if (auto* module = ComponentOf<UiInputModule>(globalEventSystem)) module->SetEnabled(false);
  if (map)
    for (const Handle<Object>& player : map->playerObjects)
      if (auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr) Show(ui->Show_SettingsOnGame, true);
}

void GameManager::AddStartingBoosters() {
  currentAdrenalineBoostCollected = startingBoostAdrenaline;
  currentPillsBoostCollected = startingBoostPills;
  ResetStartingBoosts();
}

// --- calls into the in-run panels --------------------------------------------------------

void GameManager::RefreshCollectedStuffLink() { RefreshCollectedStuff(); }

void GameManager::SetPlayersUILink() { SetPlayersUI(); }

void GameManager::EnableDisablePlayersSelectionOfWeaponLink(bool value) { EnableDisablePlayersSelectionOfWeapon(value); }

// --- fades ----------------------------------------------------------------------------

void GameManager::FadeUIObject(CanvasGroup* group, float startAlpha, float endAlpha, float duration) {
  if (group) StartRoutine(FadeUIObjectRoutine(group, startAlpha, endAlpha, duration));
}

// Real time; the first frame shows startAlpha and the last endAlpha.
Routine GameManager::FadeUIObjectRoutine(Handle<CanvasGroup> group, float startAlpha, float endAlpha, float duration) {
  float t = 0;
  while (t < duration) {
    CanvasGroup* g = group.get();
    if (!g) co_return;
    g->alpha = startAlpha + math::Clamp01(t / duration) * (endAlpha - startAlpha);
    t += Time::unscaledDeltaTime();
    co_await NextFrame();
  }
  if (CanvasGroup* g = group.get()) g->alpha = endAlpha;
}

void GameManager::StartUpFade() {
  // The argument is not used: the fade lasts the fader's fadeDuration.
  if (auto* fader = ComponentOf<BlackfaderScript>(BackfaderTransition)) fader->ShowBlackfaderOut(1);
}

// --- item texts --------------------------------------------------------------------------

std::string GameManager::GetWeaponRankFormatted(const Item& thisWeaponItem) const {
  return RankNumeral(thisWeaponItem.WeaponLevel);
}

std::string GameManager::GetWeaponClassFormatted(const Item& thisItem) const {
  return ClassText(static_cast<int32_t>(thisItem.ClassWeapon()));
}

std::string GameManager::GetItemWeaponAccordingToItem(int32_t ItemID) const {
  if (ItemID < kWeaponPicturesFirst || ItemID >= kWeaponPicturesEnd) return {};
  const std::string* p = Entry(uiDisplay_weapons_sprites, ItemID - kWeaponPicturesFirst, "weapon picture");
  return p ? *p : std::string{};
}

std::string GameManager::GetItemImageAccordingToItem(int32_t ItemID) const {
  if (ItemID < kItemPicturesFirst || ItemID >= kItemPicturesEnd) return {};
  const std::string* p = Entry(uiDisplay_items_sprites, ItemID - kItemPicturesFirst, "item picture");
  return p ? *p : std::string{};
}

void GameManager::RefreshItemsTooltips(Object* thisTooltip) {
  if (thisTooltip) StartRoutine(RefreshItemsTooltipsRoutine(thisTooltip), "RefreshItemsTooltips");
}

// Switching the panel off and on makes its layout groups place the new texts; the
// routine counts a frame, not seconds, so it ends at time scale 0 too.
Routine GameManager::RefreshItemsTooltipsRoutine(Handle<Object> panel) {
  if (Object* p = panel.get()) {
    p->SetActive(true);
    Canvas::ForceUpdateCanvases(engine());
    p->SetActive(false);
    p->SetActive(true);
  }
  co_await NextFrame();
}

// --- bounded table lookups -----------------------------------------------------------------

std::optional<int32_t> GameManager::GetGemPriceForAnimal(int32_t charId) const {
  const int32_t* p = Entry(gemsPriceEachAnimal, charId, "animal price");
  return p ? std::optional<int32_t>(*p) : std::nullopt;
}

std::optional<int32_t> GameManager::GetGemPriceAbilitiesToBuy(int32_t i) const {
  const int32_t* p = Entry(gemPriceAbilitiesToBuy, i, "ability price");
  return p ? std::optional<int32_t>(*p) : std::nullopt;
}

std::optional<int32_t> GameManager::GetGemPriceBonusToBuy(int32_t i) const {
  const int32_t* p = Entry(gemPriceBonusToBuy, i, "bonus price");
  return p ? std::optional<int32_t>(*p) : std::nullopt;
}

std::string GameManager::GetCharDisplayUISprites(int32_t charId) const {
  const std::string* p = Entry(charsUIDisplaySprites, charId, "animal picture");
  return p ? *p : std::string{};
}

std::optional<Color> GameManager::GetPlayerColor(int32_t player) const {
  const Color* p = Entry(playerColors, player, "player colour");
  return p ? std::optional<Color>(*p) : std::nullopt;
}

}  // namespace horde
