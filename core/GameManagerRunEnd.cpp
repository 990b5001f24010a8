// GameManager: the end of a run (loss, win, rewards, unlocks, the continue), the
// pause with its resume, options and exit, and the teardown both ways out share.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "core/CameraEffects.h"
#include "core/CharacterStats.h"
#include "core/ProfileKeys.h"
#include "core/GameManager.h"
#include "core/ItemCatalogue.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "descriptions/ItemTexts.h"
#include "menus/AchievementIds.h"
#include "menus/GamesServiceManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputModule.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "player/SmoothFollow2D.h"
#include "run/BlackfaderScript.h"
#include "run/PlayerUISetup.h"
#include "run/TouchPunchHandler.h"
#include "weapons/WeaponManager.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using namespace menu_state;
using G = GameManager;

// Real-time steps of the end sequences, in seconds.
constexpr float kMusicFade = 0.5f;
// Also passed to RemoveAllPanel when the continue takes the panels away.
constexpr float kEndPanelFadeDelay = 1.5f;  // the end panel fades in after this
// Until this has passed after a loss the reward is unknown and the continue button does nothing.
constexpr float kLoseRewardDelay = 1.5f;
constexpr float kWinFreezeDelay = 1.0f;     // the win plays on this long before it stands
// Counted after kWinFreezeDelay, so the win's reward appears about 1 + 2 = 3 seconds into
// WinPanel.
constexpr float kWinRewardDelay = 2.0f;
constexpr float kHorrorFilterFade = 1.0f;
constexpr float kPauseMusicLower = 0.2f, kResumeMusic = 0.5f;
constexpr Vec3 kMenuCameraPosition{0, 0, -100};

// Gem rewards: 50 per five full team levels; a win adds 900.
constexpr int32_t kGemsPerFiveLevels = 50, kWinBaseGems = 900;
// Integer division drops the unfinished five: level 14 gives 14 / 5 = 2, so 100 gems, and level 4
// gives none. A negative level counts as 0.
int32_t LevelGems(int32_t teamLevel) { return kGemsPerFiveLevels * (std::max(teamLevel, 0) / 5); }

// The win counts are kept for character ids 0 to 49 on maps 1 to 5.
constexpr int32_t kBeatMapEntries = 50;

// Fader child 6: 0 the pin's name, 1 holding the picture as its child 0, 2 the tooltip.
constexpr int kPinNameChild = 0, kPinPictureHolderChild = 1, kPinTooltipChild = 2;
constexpr int kGemTextChild = 0;       // of fader child 8
constexpr int kGemsAddedTextChild = 1;  // of GemsAddedPanel
constexpr int32_t kPinPictureFirst = 112;  // uiDisplay_items_sprites entry of character id 0's pin

// Each map's win achievement; any other map number reports map 5's.
constexpr std::string_view kMapAchievements[kMapCount] = {
    AchievementIds::achievement_piece_of_cake, AchievementIds::achievement_ready_4_more,
    AchievementIds::achievement_step_it_up, AchievementIds::achievement_tough_nut_to_crack,
    AchievementIds::achievement_nightmare_mode};

// Each animal's win achievement, by character id.
constexpr std::string_view kAnimalAchievements[kAnimalCount] = {
    AchievementIds::achievement_baah,       AchievementIds::achievement_howl,
    AchievementIds::achievement_squeak_squeak, AchievementIds::achievement_quack,
    AchievementIds::achievement_trumpet,    AchievementIds::achievement_oink_oink,
    AchievementIds::achievement_keekee,     AchievementIds::achievement_growl,
    AchievementIds::achievement_humm,       AchievementIds::achievement_grunt,
    AchievementIds::achievement_hisshiss,   AchievementIds::achievement_hoot_hoot,
    AchievementIds::achievement_meow,       AchievementIds::achievement_churr,
    AchievementIds::achievement_snort,      AchievementIds::achievement_squeal,
    AchievementIds::achievement_puff,       AchievementIds::achievement_squawk,
    AchievementIds::achievement_bleat,      AchievementIds::achievement_grunty,
    AchievementIds::achievement_chirp,      AchievementIds::achievement_glacial_chirp,
    AchievementIds::achievement_punch,      AchievementIds::achievement_colorful};

// The level rule of the animal unlocks: at that team level, a player on that animal
// unlocks another. The eagle has no other way in, so the wolf's level-10 rule brings
// it too.
struct UnlockRule {
  // The level must match exactly; playerChar is the character id being played and unlocks the id
  // it opens.
  int32_t level, playerChar, unlocks;
};
// Rows read level, played, unlocked: {10, 2, 7} opens 7 when character 2 is played at team level
// 10. Character 1 has two rows, so a search must not stop at its first match. The unlocked id is
// used as an index without a range check, so a new row must keep it within the animal count.
constexpr UnlockRule kUnlockRules[] = {
    {10, 1, 0},   {10, 1, 6},   {10, 2, 7},   {10, 3, 8},   {10, 4, 9},   {10, 5, 10},  {10, 6, 11},
    {13, 0, 12},  {13, 7, 13},  {13, 8, 14},  {13, 9, 15},  {13, 10, 16}, {13, 11, 17}, {15, 12, 18},
    {15, 13, 19}, {15, 14, 20}, {15, 15, 21}, {15, 16, 22}, {20, 17, 23}};

// The unlock banner's slide, in canvas units and seconds of real time.
constexpr Vec2 kBannerHidden{0, -130}, kBannerShown{0, 130};
// The slide time applies to each direction, so a banner lasts about 0.2 + 2.5 + 0.2 = 2.9 seconds.
constexpr float kBannerSlide = 0.2f, kBannerHold = 2.5f;

// The ten off-screen pointers.
constexpr Handle<Object> G::* kPointers[] = {
    &G::ArrowPointer_TreeSlotMachine, &G::ArrowPointer_Boss,     &G::ArrowPointer_PawCage,
    &G::ArrowPointer_Shop,            &G::ArrowPointer_Bank,     &G::ArrowPointer_ShopIcon,
    &G::ArrowPointer_PawCageIcon,     &G::ArrowPointer_BossIcon, &G::ArrowPointer_TreeSlotMachineIcon,
    &G::ArrowPointer_BankIcon};

// Must be asked before a character id indexes a per-animal table such as kAnimalAchievements.
bool ValidAnimal(int32_t charId) { return charId >= 0 && charId < kAnimalCount; }

// A handle that no longer leads to an object is skipped, so the end sequences can go on when part
// of the scene is gone.
void Show(const Handle<Object>& h, bool on) {
  if (Object* o = h.get()) o->SetActive(on);
}

void ShowChild(Object* parent, int child, bool on) {
  if (Object* c = parent ? parent->GetChild(child) : nullptr) c->SetActive(on);
}

// Null both for a missing object and for an object without the component, so callers need one
// test.
template <class T>
T* ComponentOf(const Handle<Object>& h) {
  Object* o = h.get();
  return o ? o->GetComponent<T>() : nullptr;
}

// The same for a numbered child: a null parent, a missing child and a missing component all end as
// null.
template <class T>
T* ChildComponent(Object* parent, int child) {
  Object* c = parent ? parent->GetChild(child) : nullptr;
  return c ? c->GetComponent<T>() : nullptr;
}

void Stop(const Handle<AudioSource>& h) {
  if (AudioSource* s = h.get()) s->Stop();
}

// Without a games service the report is dropped; nothing here keeps it for later.
void ReportAchievement(std::string_view key) {
  if (GamesServiceManager* service = GamesServiceManager::Instance.get()) service->UnlockAchievement(key);
}

// Following has to be off before ShowMainMenuAfterRun places the camera, or the follow script
// could move it away again. SetupPlayers turns it back on for the next run.
void FollowCamera(bool on) {
  if (Camera* camera = Camera::main())
    if (auto* follow = camera->GetComponent<SmoothFollow2D>()) follow->SetEnabled(on);
}

void StopCameraEffects() {
  if (Camera* camera = Camera::main())
    if (auto* effects = camera->GetComponent<CameraEffects>()) effects->StopAllCameraEffects();
}

// The pills boost's overlay: the main camera's child 0.
void HideBoostOverlay() {
  if (Camera* camera = Camera::main()) ShowChild(&camera->object(), 0, false);
}

// The character id a player played the run with.
int32_t CharacterIdOf(const PlayerUISetup& ui) {
  // The stats of the character in play come first; the pick is the fallback when there are none.
  return ui.myCharacterStats ? ui.myCharacterStats->ID_character : ui.characterPick;
}

}  // namespace

// Called from DefineRunRoutines. The names must equal the strings that PressContinueAfterWinLose
// and PressExitToMainMenu start. LosePanel and WinPanel are started from the routine itself and
// need no entry here.
void GameManager::DefineRunEndRoutines() {
  DefineRoutine("ContinueAfterWinLosePanel", [this] { return ContinueAfterWinLosePanel(); });
  DefineRoutine("BackToMainMenu", [this] { return BackToMainMenu(); });
}

// --- helpers shared by the end sequences ---------------------------------------------

void GameManager::BankTeamEssence() {
  // The map's purse is not emptied here, so a second call would bank the same essence again. The
  // runEnded_ test in SetLosePanel and SetWinPanel keeps it to one call per run end.
  MapManager* map = mapManager.get();
  if (!map) return;
  const float essence = map->totalEssenceCollectedUponLevelUp;
  // A purse of 1234.9 banks 1234. NaN or infinity banks 0, as casting either to an integer is
  // undefined; 64 bits leave room for a purse larger than an int32_t.
  const int64_t whole = std::isfinite(essence) ? static_cast<int64_t>(std::trunc(essence)) : 0;
  totalEssenceToSpend = AddSaturated(totalEssenceToSpend, whole);
  WriteInt("totalEssenceToSpend", totalEssenceToSpend);
}

// Works from kPointers, so a new pointer has to be listed there to disappear at the end of a run.
void GameManager::HideOffScreenPointers() {
  for (Handle<Object> G::*pointer : kPointers) Show(this->*pointer, false);
}

// The shared input module is off during play and on for the pause and the end panels, which need
// it for their buttons.
void GameManager::SetSharedInput(bool on) {
  if (auto* module = ComponentOf<UiInputModule>(globalEventSystem)) module->SetEnabled(on);
}

// Switches just the pictures of the joystick and its child 0 and leaves the object active, whereas
// the end sequences deactivate the whole object.
void GameManager::ShowJoystick(bool on) {
  Object* joystick = joystickDisplay.get();
  if (!joystick) return;
  if (auto* image = joystick->GetComponent<Image>()) image->SetEnabled(on);
  if (auto* image = ChildComponent<Image>(joystick, 0)) image->SetEnabled(on);
}

// The boosts' heartbeat and the flamethrower end with the run, and the boost overlay
// goes whatever sound is playing.
void GameManager::StopRunEndSounds() {
  if (AudioSource* heart = adrenalineBoostHeartBeat.get(); heart && heart->isPlaying()) heart->Stop();
  if (AudioSource* flamer = flamethrowerSound.get(); flamer && flamer->isPlaying()) flamer->Stop();
  HideBoostOverlay();
}

// Undoes the last step of SetupPlayers, which showed these objects for the run.
static void HidePlayersSettings(MapManager* map) {
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects)
    if (auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr) Show(ui->Show_SettingsOnGame, false);
}

// --- loss ----------------------------------------------------------------------------

void GameManager::SetLosePanel() {
  // The first end of a run wins: a loss after a win, or a second loss, changes nothing.
  if (runEnded_) return;
  runEnded_ = true;
  // Closes the continue button until LosePanel has worked out the reward.
  endPanelReady_ = false;
  rewardOfGemsWillBe = 0;  // the last run's reward is never paid again
  HidePlayersSettings(mapManager.get());
  SaveLifetimeCounters();
  StartRoutine(LosePanel(), "LosePanel");
}

// Works in two stages around a real-time wait: the first ends play, banks the essence and brings
// up the panel, the second fixes the reward and opens the continue. Unlike WinPanel it makes no
// ApplyTimeScale call.
Routine GameManager::LosePanel() {
  StartRoutine(AnimateBloodEffect(kBloodSeconds), "AnimateBloodEffect");
  StopRunEndSounds();
  wasWon = false;
  // From here the pause refuses to open, and PressContinueAfterWinLose finds the state it
  // requires.
  currentMenuDisplaying = kRunEnd;
  BankTeamEssence();
  if (auto* fader = ComponentOf<BlackfaderScript>(BackfaderTransition)) fader->ShowLosePanel(kEndPanelFadeDelay);
  FollowCamera(false);
  StopCameraEffects();
  PlayRandom(loseSounds);
  HideOffScreenPointers();
  FadeOutSound(currentMusicPlaying.get(), kMusicFade, kSoundMusic);
  // The music loop has to end along with the track, or it could start another one under the end
  // panel.
  StopRoutine("MusicListener");
  co_await WaitReal{kLoseRewardDelay};

  // The map is looked up again because it may have gone during the wait; level 0 then means no
  // reward.
  const int32_t level = mapManager ? mapManager->currentLevel : 0;
  // Level 12 pays 2 * 50 = 100 gems. Below level 5 the result is 0 and the gem part stays hidden.
  rewardOfGemsWillBe = LevelGems(level);
  Object* fader = BackfaderTransition.get();
  ShowChild(fader, BlackfaderScript::kGemsChild, rewardOfGemsWillBe > 0);
  if (rewardOfGemsWillBe > 0)
    if (Object* gems = fader ? fader->GetChild(BlackfaderScript::kGemsChild) : nullptr)
      if (auto* text = ChildComponent<Text>(gems, kGemTextChild)) text->SetText(fmt::format("+{}", rewardOfGemsWillBe));
  SetStatsEndingForPlayers();
  SetSharedInput(true);
  Show(joystickDisplay, false);
  // Set after the reward is stored, so that a press cannot be taken while the amount is still 0.
  endPanelReady_ = true;
  SelectContinueForPlayers();
}

// Game time: the overlay thickens with the map still moving behind it.
Routine GameManager::AnimateBloodEffect(float duration) {
  Object* blood = bloodEffect.get();
  Image* image = blood ? blood->GetComponent<Image>() : nullptr;
  // Leaves before anything is activated, so without a picture the overlay object keeps its state.
  if (!image) co_return;
  blood->SetActive(true);
  image->color.a = 0;  // the tint is the picture's own (scene data)
  // The picture may be destroyed between frames, so it is reached through a handle after each wait
  // instead of the raw pointer.
  Handle<Image> h(image);
  float elapsed = 0;
  while (elapsed < duration) {
    // Time is added before drawing, so the first frame already shows some tint. A duration of 0
    // skips the loop, and with it the division, and goes straight to full alpha below.
    elapsed += Time::deltaTime();
    if (Image* i = h.get()) i->color.a = math::Clamp01(elapsed / duration);
    co_await NextFrame();
  }
  if (Image* i = h.get()) i->color.a = 1;
}

// --- win -----------------------------------------------------------------------------

void GameManager::SetWinPanel() {
  // Also after the loss: placed weapons may kill the boss once every player is dead.
  if (runEnded_) return;
  // The menu state stays kGameplay until WinPanel's first wait is over, so in that time this flag
  // is what refuses a pause.
  runEnded_ = true;
  endPanelReady_ = false;
  // Paying the gems does not clear the amount, so the previous run's reward could still be here.
  rewardOfGemsWillBe = 0;
  HidePlayersSettings(mapManager.get());
  FadeOutSound(currentMusicPlaying.get(), kMusicFade, kSoundMusic);
  if (MapManager* map = mapManager.get()) map->DisableAllPlayersCurrentEffects();
  SaveLifetimeCounters();
  StartRoutine(WinPanel(), "WinPanel");
}

// Runs in three stages of real time: essence is banked at once, the panel and the new time scale
// come after 1 second, the reward after 2 more. Both waits use real time so that a changed time
// scale cannot stretch them.
Routine GameManager::WinPanel() {
  wasWon = true;
  BankTeamEssence();
  HideOffScreenPointers();
  co_await WaitReal{kWinFreezeDelay};

  // The menu state changes before ApplyTimeScale is called, the same order as in the pause, the
  // resume and the teardown.
  currentMenuDisplaying = kRunEnd;
  ApplyTimeScale();
  if (auto* fader = ComponentOf<BlackfaderScript>(BackfaderTransition)) fader->ShowWinPanel(kEndPanelFadeDelay);
  // Must run before CheckUNlockables, which marks the trophies as won. The other way round,
  // hasTrophyChar would already be true and the pin just earned would be hidden.
  ShowGoldenPins();
  FollowCamera(false);
  PlaySound("winSound");
  StopRunEndSounds();
  StopCameraEffects();
  CheckUNlockables();
  co_await WaitReal{kWinRewardDelay};

  const int32_t level = mapManager ? mapManager->currentLevel : 0;
  // Level 17 pays 900 + 3 * 50 = 1050. The sum is at least 900, so the gem part is shown without a
  // test.
  rewardOfGemsWillBe = kWinBaseGems + LevelGems(level);
  Object* fader = BackfaderTransition.get();
  ShowChild(fader, BlackfaderScript::kGemsChild, true);
  if (Object* gems = fader ? fader->GetChild(BlackfaderScript::kGemsChild) : nullptr)
    if (auto* text = ChildComponent<Text>(gems, kGemTextChild)) text->SetText(fmt::format("+{}", rewardOfGemsWillBe));
  SetStatsEndingForPlayers();
  SetSharedInput(true);
  Show(joystickDisplay, false);
  endPanelReady_ = true;
  SelectContinueForPlayers();
}

// One pin part for every player: the last player's animal decides what it shows.
void GameManager::ShowGoldenPins() {
  MapManager* map = mapManager.get();
  Object* pin = BackfaderTransition ? BackfaderTransition->GetChild(BlackfaderScript::kGoldenPinChild) : nullptr;
  if (!map || !pin) return;
  for (const Handle<Object>& player : map->playerObjects) {
    const auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
    if (!ui) continue;
    const int32_t c = CharacterIdOf(*ui);
    // An id outside the animals leaves the pin as the previous player set it.
    if (!ValidAnimal(c)) continue;
    // A trophy won in an earlier run is no news, so the pin is hidden; a later player in the list
    // with a new one shows it again.
    if (hasTrophyChar[static_cast<size_t>(c)]) {
      pin->SetActive(false);
      continue;
    }
    pin->SetActive(true);
    const Item item(ItemCatalogue::kFirstGoldenPin + c);
    if (auto* name = ChildComponent<Text>(pin, kPinNameChild)) name->SetText(Translate(item.Name));
    Object* holder = pin->GetChild(kPinPictureHolderChild);
    if (auto* picture = ChildComponent<Image>(holder, 0)) {
      // Character 3's pin is entry 112 + 3 = 115. The id is known not to be negative, so the upper
      // bound is enough; with a shorter list the old picture stays.
      const int32_t entry = kPinPictureFirst + c;
      if (entry < static_cast<int32_t>(uiDisplay_items_sprites.size()))
        picture->sprite = uiDisplay_items_sprites[static_cast<size_t>(entry)];
    }
    SetGoldenPinStats(pin->GetChild(kPinTooltipChild), item);
  }
}

void GameManager::CheckUNlockables() {
  const int32_t mapNumber = currentMapChoose;
  // Maps are numbered from 1 and the tables from 0, so map 3 uses entry 2. An unknown number still
  // reports an achievement but records no win count and opens no map.
  const bool knownMap = mapNumber >= 1 && mapNumber <= kMapCount;
  ReportAchievement(kMapAchievements[knownMap ? mapNumber - 1 : kMapCount - 1]);
  if (MapManager* map = mapManager.get()) {
    for (const Handle<Object>& player : map->playerObjects) {
      const auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
      if (!ui) continue;
      const int32_t c = CharacterIdOf(*ui);
      // Tested against the 50 count slots, not the number of animals, so an id beyond the animals
      // can still be counted here while it gets no trophy.
      if (knownMap && c >= 0 && c < kBeatMapEntries) {
        std::vector<int32_t>& wins = charsBeatMap[static_cast<size_t>(mapNumber - 1)];
        // A shorter list is extended with zeros before it is indexed; a longer one keeps its
        // entries.
        if (static_cast<int32_t>(wins.size()) < kBeatMapEntries) wins.resize(kBeatMapEntries, 0);
        // Counted per player: two players on the same animal add two wins for one run.
        wins[static_cast<size_t>(c)] = AddSaturated(wins[static_cast<size_t>(c)], 1);
      }
      if (ValidAnimal(c)) {
        hasTrophyChar[static_cast<size_t>(c)] = true;
        WriteBool(TrophyKey(c), true);
        ReportAchievement(kAnimalAchievements[c]);
      }
    }
  }
  const int32_t next = mapNumber + 1;  // maps 2 to 5 open one after the other
  // Winning map 2 opens map 3, stored at index 2. Winning map 5 gives 6, which is past the last
  // map, so nothing opens.
  if (knownMap && next <= kMapCount) {
    hasUnlockChapter[static_cast<size_t>(next - 1)] = true;
    WriteBool(ChapterKey(next), true);
  }
  // Called once after the loop, when the win counts of all players are in place.
  SaveCharacterMaps();
}

// The end panel's continue button gets every player's focus, so a gamepad or a key
// takes it as a click does.
void GameManager::SelectContinueForPlayers() {
  Object* frame = BackfaderTransition ? BackfaderTransition->GetChild(BlackfaderScript::kFrameChild) : nullptr;
  // The child count is tested before child 0 is taken, so a frame without children ends as no
  // button.
  Object* button = frame && frame->childCount() > 0 ? frame->GetChild(0) : nullptr;
  MapManager* map = mapManager.get();
  if (!button || !map) return;
  for (const Handle<Object>& player : map->playerObjects)
    if (auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr) ui->SelectUIElement(button);
}

// Both end sequences call this in their second stage, once the reward is known and before the
// continue opens.
void GameManager::SetStatsEndingForPlayers() {
  MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects)
    if (auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr) ui->EnableAndRefreshEndingStats();
}

// --- continue ------------------------------------------------------------------------

void GameManager::PressContinueAfterWinLose() {
  // Once per run end, and only once the reward is known: a second press in the same
  // frame, or during the teardown, pays nothing more.
  if (currentMenuDisplaying != kRunEnd || !endPanelReady_ || leavingRun_) return;
  // Set at the press and not inside the routine, which yields a frame first. It also blocks pause,
  // resume and exit until FinishRunTeardown clears it.
  leavingRun_ = true;
  PlaySound("soundClick");
  // After a loss the overlay is still at full alpha, because AnimateBloodEffect does not hide it
  // again.
  Show(bloodEffect, false);
  StartRoutine("ContinueAfterWinLosePanel");
}

// The main menu is brought up first while the run's effects are removed behind it. The players are
// reset once the map reports that removal done, and the gems are paid last.
Routine GameManager::ContinueAfterWinLosePanel() {
  co_await NextFrame();
  FadeOutSound(currentMusicPlaying.get(), kMusicFade, kSoundMusic);
  StopRoutine("MusicListener");
  FadeInSound(intro_music.get(), kMusicFade, kSoundMusic);
  if (auto* punch = ComponentOf<TouchPunchHandler>(canvas)) punch->isEnabled = true;
  if (auto* fader = ComponentOf<BlackfaderScript>(BackfaderTransition)) fader->RemoveAllPanel(kEndPanelFadeDelay);
  ShowMainMenuAfterRun();
  MapManager* map = mapManager.get();
  if (map) {
    map->DisableAllEffects();
    map->RemoveHideAllZombies();
  }
  // The wait can span many frames, so its test holds a handle and not the raw pointer. If the map
  // disappears, the wait ends and the teardown still runs.
  Handle<MapManager> director(map);
  co_await Until{[director] {
    MapManager* m = director.get();
    return !m || m->hasCompeltedRemovedAllEffects;
  }};
  // Cleared for the next run end, whose wait would otherwise be over at once.
  if (MapManager* m = director.get()) m->hasCompeltedRemovedAllEffects = false;
  wasWon = false;
  FinishRunTeardown();
  // Pays the amount stored by the end sequence, so nothing in the teardown before it may reset
  // rewardOfGemsWillBe.
  AddGemsAfterWinLosePanel();
}

void GameManager::AddGemsAfterWinLosePanel() {
  // A loss below level 5 stops here: no write, no animation and no panel.
  if (rewardOfGemsWillBe <= 0) return;
  totalGems = AddSaturated(totalGems, rewardOfGemsWillBe);
  WriteInt("totalGems", totalGems);
  Object* gems = Show_Gems.get();
  // The animation sits on child 0 of the gem display, while the total is written on the display's
  // own text.
  if (auto* animator = ChildComponent<Animator>(gems, 0)) animator->Play("gems_get");
  if (auto* text = gems ? gems->GetComponent<Text>() : nullptr) text->SetText(std::to_string(totalGems));
  if (Object* added = GemsAddedPanel.get()) {
    added->SetActive(true);
    if (auto* text = ChildComponent<Text>(added, kGemsAddedTextChild)) text->SetText(fmt::format("+{}", rewardOfGemsWillBe));
  }
}

// --- the teardown both ways share -------------------------------------------------------

void GameManager::ShowMainMenuAfterRun() {
  // Both ways out have switched the follow script off by now, so the camera keeps this position.
  if (Camera* camera = Camera::main()) camera->object().SetPosition(kMenuCameraPosition);
  Show(Buttons_MainMenu, true);
  Show(Panel_NewGame, false);
  Show(Show_Gems, true);
  Show(Show_LootBox, true);
  Show(PlayersInfoCollectedStuffPanel, false);
}

// Shared last step of the continue and the exit. The players are reset before the state becomes
// kMainMenu, and the flags that refuse presses are cleared at the end, when nothing of the run is
// left to protect.
void GameManager::FinishRunTeardown() {
  // The chat stands the game at 0.1; nothing of it may outlive the run.
  Show(ShopOwnerChat, false);
  HideBoostOverlay();
  ResetPlayers();
  ResetPlayersJoinedPanel();
  currentMenuDisplaying = kMainMenu;
  optionsFromPause = false;
  ApplyTimeScale();
  // Brings back the menus' overlay from 0 to 1, the reverse of the fade in SetupPlayers.
  FadeUIObject(ComponentOf<CanvasGroup>(HorrorFilter), 0, 1, kHorrorFilterFade);
  SaveLifetimeCounters();
  runEnded_ = false;
  endPanelReady_ = false;
  leavingRun_ = false;
}

// --- pause ---------------------------------------------------------------------------

void GameManager::PressPauseGame() {
  // PauseTheGame tests the same again; testing here as well keeps a refused press from making the
  // click sound.
  if (currentMenuDisplaying != kGameplay || runEnded_) return;
  PlaySound("soundClick");
  PauseTheGame();
}

void GameManager::PauseTheGame() {
  // Only play pauses: not a panel, not the win's last second of play.
  if (currentMenuDisplaying != kGameplay || runEnded_ || leavingRun_) return;
  // Shared input is off during play, and the pause panel's buttons need it.
  SetSharedInput(true);
  currentMenuDisplaying = kPause;
  ApplyTimeScale();
  // The music is lowered, not stopped, so the resume just has to raise it again.
  LowerMusicVolumeToHalf(currentMusicPlaying.get(), kPauseMusicLower);
  Show(GamePausedBackground, true);
  Show(PauseGamePanel, true);
  // Paired with ContinueSoundsOfGameplay in the resume.
  PauseSoundsOfGameplay();
}

void GameManager::PressResumeGameFromGameplay() {
  // Once the exit has begun, a late press must not bring the game back in the middle of the
  // teardown.
  if (leavingRun_) return;
  PlaySound("soundClick");
  currentMenuDisplaying = kGameplay;
  ResumeMusicVolume(currentMusicPlaying.get(), kResumeMusic, kSoundMusic);
  ApplyTimeScale();
  Show(PauseGamePanel, false);
  Show(GamePausedBackground, false);
  if (MapManager* map = mapManager.get()) {
    // Applied again because the setting may have been changed in the options opened from the
    // pause; 0 means the highlight is on.
    map->SetPlayersHightlight(playerHighlight == 0);
    for (const Handle<Object>& player : map->playerObjects) {
      const auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
      Object* character = ui ? ui->MyCharacter.get() : nullptr;
      // A player lacking panels, a character or a WeaponManager is passed over without stopping
      // the loop.
      if (auto* weapons = character ? character->GetComponent<WeaponManager>() : nullptr) weapons->UpdatePlaceableWeapons();
    }
  }
  ContinueSoundsOfGameplay();
  // Gives up the shared input that PauseTheGame switched on.
  SetSharedInput(false);
  ShowJoystick(true);
}

void GameManager::PressOptionsFromGamePause() {
  if (currentMenuDisplaying != kPause) return;
  // PressOptions neither sets nor clears this flag, so it has to be set here to mark that the
  // options were opened from a pause.
  optionsFromPause = true;
  Show(PauseGamePanel, false);
  PressOptions();
}

void GameManager::PressOptions() {
  PlaySound("soundClick");
  Show(Buttons_MainMenu, false);
  Show(Panel_Options, true);
  PressOptionsSelection(currentSelectedOptionToDisplay);
  // With the state at kOptions, PressExitToMainMenu is refused, since it asks for kPause. The
  // method makes no ApplyTimeScale call, so options opened from a pause do not ask for a new time
  // scale.
  currentMenuDisplaying = kOptions;
}

void GameManager::PressExitToMainMenu() {
  if (currentMenuDisplaying != kPause || leavingRun_) return;
  // Set at once, so a second press cannot start the routine twice.
  leavingRun_ = true;
  PlaySound("soundClick");
  FollowCamera(false);
  StartRoutine("BackToMainMenu");
}

// Leaves a run that has no result: it does not bank the essence, check unlocks or pay gems, unlike
// the way through an end panel.
Routine GameManager::BackToMainMenu() {
  Stop(adrenalineBoostHeartBeat);
  Stop(flamethrowerSound);
  Stop(superMagnetSound);
  // Both boost timers are zeroed because DrawBoostButton shows a time for any value above 0, and
  // the leftover could appear in the next run.
  timeWithAdrenalineBoost = 0;
  timeWithPillsBoost = 0;
  HideBoostOverlay();
  StopCameraEffects();
  optionsFromPause = false;
  FadeOutSound(currentMusicPlaying.get(), kMusicFade, kSoundMusic);
  StopRoutine("MusicListener");
  FadeInSound(intro_music.get(), kMusicFade, kSoundMusic);
  HideOffScreenPointers();
  co_await NextFrame();

  Show(GamePausedBackground, false);
  Show(PauseGamePanel, false);
  ShowMainMenuAfterRun();
  if (MapManager* map = mapManager.get()) {
    // Starts the same removal as the continue but does not wait for it; the teardown follows
    // without another pause.
    map->DisableAllEffects();
    map->RemoveHideAllZombies();
    map->hasCompeltedRemovedAllEffects = false;
  }
  if (auto* punch = ComponentOf<TouchPunchHandler>(canvas)) punch->isEnabled = true;
  FinishRunTeardown();
}

// --- achievements screen and animal unlocks ---------------------------------------------

void GameManager::DisplayAchievements() {
  PlaySound("soundClick");
  // Without a games service the click is heard and nothing opens.
  if (GamesServiceManager* service = GamesServiceManager::Instance.get()) service->ShowAchievements();
}

// Rules compare the level for equality, so this has to be called while the team stands at a level;
// one that is passed without a call unlocks nothing.
void GameManager::CheckForCharactersUnlock() {
  MapManager* map = mapManager.get();
  if (!map) return;
  const int32_t level = map->currentLevel;
  for (const Handle<Object>& player : map->playerObjects) {
    const auto* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
    if (!ui) continue;
    const int32_t c = CharacterIdOf(*ui);
    for (const UnlockRule& rule : kUnlockRules) {
      // No break follows a match, so character 1 at level 10 gets both 0 and 6. Animals already
      // unlocked are skipped and bring no second banner.
      if (rule.level != level || rule.playerChar != c || IsCharacterUnlocked(rule.unlocks)) continue;
      hasUnlocked[static_cast<size_t>(rule.unlocks)] = true;
      const std::string key = AnimalUnlockKey(rule.unlocks);
      // An animal without a key is not written, so its unlock is held in hasUnlocked alone.
      if (!key.empty()) WriteBool(key, true);
      PlaySound("unlockCharSound");
      StartRoutine(AnimatedCharUnlock(GetCharDisplayUISprites(rule.unlocks)), "AnimatedCharUnlock");
    }
  }
}

// The picture name is taken by value because the routine outlives the call that starts it, and a
// reference to the caller's temporary would dangle.
Routine GameManager::AnimatedCharUnlock(std::string spriteToSet) {
  Object* banner = NewCharacterUnlocked.get();
  if (!banner) co_return;
  // A missing picture is only logged and the banner still slides in; a missing rectangle, below,
  // ends the routine before anything is shown.
  if (auto* picture = ChildComponent<Image>(banner, 1)) picture->sprite = spriteToSet;
  else log::Warning("AnimatedCharUnlock: the banner {} has no picture as its child 1", banner->name);
  auto* rect = banner->GetComponent<RectTransform>();
  if (!rect) {
    log::Warning("AnimatedCharUnlock: the banner {} has no rectangle", banner->name);
    co_return;
  }
  Handle<RectTransform> r(rect);
  banner->SetActive(true);
  rect->anchoredPosition = kBannerHidden;
  // Two legs share one loop: in with a hold of 2.5 seconds, then back out with none.
  for (const auto& [from, to, hold] : {std::tuple{kBannerHidden, kBannerShown, kBannerHold},
                                       std::tuple{kBannerShown, kBannerHidden, 0.0f}}) {
    for (float t = 0; t < kBannerSlide; t += Time::unscaledDeltaTime()) {
      // Half-way at t = 0.1 the factor is 0.5, so the height is -130 + 260 * 0.5 = 0.
      if (RectTransform* rt = r.get()) rt->anchoredPosition = from + (to - from) * (t / kBannerSlide);
      co_await NextFrame();
    }
    // The last frame drawn in the loop has a factor below 1, so the end position is set exactly
    // here.
    if (RectTransform* rt = r.get()) rt->anchoredPosition = to;
    if (hold > 0) co_await WaitReal{hold};
  }
  // Looked up again after all the waits, since the banner may have been destroyed in the meantime.
  if (Object* b = NewCharacterUnlocked.get()) b->SetActive(false);
}

}  // namespace horde
