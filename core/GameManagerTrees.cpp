// The time-scale rule and the special trees' shared side: the slot machine (its
// panel, reels, lights, result and reward pictures), the tree shop's and the bank's
// opening and closing, and the shop-owner chat window. The buttons and what they buy
// belong to the opening player's PlayerUISetup.
#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "menus/AchievementIds.h"
#include "menus/GamesServiceManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "run/ReelSlotMachine.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using namespace menu_state;

constexpr float kTreeMusicLower = 0.2f, kTreeMusicResume = 0.2f;
constexpr float kChatMusicLower = 0.25f, kChatMusicResume = 0.25f;
constexpr float kBankBonusPerLevel = 2;  // interest points per upgrade level
// The roll's timeline, seconds of real time.
constexpr float kReelsStartAfter = 0.25f, kResultAfter = 4.2f, kButtonsBackAfter = 1.0f, kRewardAfter = 1.0f;
// One blink takes 4.0 / 7, about 0.57 s, half of it lit and half dark. The whole show lasts 4.0 s
// and starts with the reels, so it ends 0.2 s before the result at kResultAfter.
constexpr int kLightBlinks = 7;
constexpr float kLightsSeconds = 4.0f;
constexpr int kTextBlinks = 8;
constexpr float kTextBlinkSeconds = 2.0f;
// The flight is kept shorter than kRewardAfter: a reward picture reaches its slot after 0.95 s,
// and the reward itself is collected at 1.0 s.
constexpr float kRewardPunchSeconds = 0.2f, kRewardPunchFactor = 1.2f, kRewardFlySeconds = 0.95f;
constexpr const char* kHandleMove = "slotMachine_handle_move";
// Indexed by the number of winning reels, 0 to 3, so the order of the entries matters.
constexpr TextKey kResultKeys[] = {TextKey::kSlotLose, TextKey::kSlotWin1, TextKey::kSlotWin2, TextKey::kSlotWin3};
// Resting anchored positions of the three reward pictures, in reel order. They are written back
// before each roll because the flight moves the pictures away.
constexpr Vec2 kRewardHome[] = {{-87.6f, 15.1f}, {3.2f, 15.1f}, {89.8f, 15.1f}};

// A handle whose object is gone or was never set is skipped, so callers need no check of their
// own.
void Show(const Handle<Object>& h, bool on) {
  if (Object* o = h.get()) o->SetActive(on);
}

// Null passes through, here and in ComponentOf, so lookups can be nested and tested once at the
// end.
Object* Child(Object* o, int i) { return o ? o->GetChild(i) : nullptr; }

template <class T>
T* ComponentOf(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

void Unlock(std::string_view key) {
  if (GamesServiceManager* service = GamesServiceManager::Instance.get()) service->UnlockAchievement(key);
}

}  // namespace

// --- time scale ---------------------------------------------------------------------

float GameManager::TimeScaleForOpenPanels() const {
  // The standstill is decided before the chat is looked at, so a tree panel opened over the chat
  // gives 0, not the chat's scale. A level-up screen without isLevelUpPause, or a run end that was
  // not won, falls through to the chat's scale or 1.
  const int32_t state = currentMenuDisplaying;
  // The options flag outlives its screen (it lasts until the main menu): only the
  // options screen itself stands the run still.
  const bool standsStill = (isLevelUpPause && state == kLevelUp) || state == kPause ||
                           (optionsFromPause && state == kOptions) || state == kSlotMachine || state == kTreeShop ||
                           state == kBank || (state == kRunEnd && wasWon);
  if (standsStill) return 0;
  if (ShopOwnerChat && ShopOwnerChat->activeSelf()) return kShopOwnerChatTimeScale;
  return 1;
}

// The scale is worked out afresh from the current state and nothing is saved or restored. Callers
// must therefore write currentMenuDisplaying and show or hide the chat first, or the old scale
// stays in force.
void GameManager::ApplyTimeScale() { Time::SetTimeScale(TimeScaleForOpenPanels()); }

// Opening a tree panel moves the state away from kGameplay, so a second one is refused until the
// first is closed. An open chat does not change the state and does not block a tree.
bool GameManager::CanOpenSpecialTree() const {
  return currentMenuDisplaying == kGameplay && !runEnded_ && !leavingRun_;
}

// The result is in interest points: with no map the base is 10, and three upgrade levels give 10 +
// 2 * 3 = 16.
float GameManager::BankInterestRate() const {
  const MapManager* map = mapManager.get();
  const float base = map ? map->bankInterestDefault : 10.0f;
  return base + kBankBonusPerLevel * static_cast<float>(bankExtraInterestBonus);
}

// --- slot machine ---------------------------------------------------------------------

namespace {

// Player numbers count from 0 and index playerObjects directly. A number out of range, an empty
// entry or an object without the component all give null, which every caller has to test.
PlayerUISetup* PanelsOfPlayer(MapManager* map, int32_t player) {
  if (!map || player < 0 || player >= static_cast<int32_t>(map->playerObjects.size())) return nullptr;
  Object* o = map->playerObjects[static_cast<size_t>(player)].get();
  return o ? o->GetComponent<PlayerUISetup>() : nullptr;
}

ReelSlotMachine* ReelOf(const Handle<Object>& reel) { return ComponentOf<ReelSlotMachine>(reel.get()); }

}  // namespace

// The state is written before ApplyTimeScale, which reads it. If the player has no PlayerUISetup
// the panel still opens and stops time, but no buttons are enabled.
void GameManager::SetSlotMachinePanel(int32_t myPlayerNumber) {
  if (!CanOpenSpecialTree()) return;
  PlayerUISetup* ui = PanelsOfPlayer(mapManager.get(), myPlayerNumber);
  currentMenuDisplaying = kSlotMachine;
  ApplyTimeScale();
  SetSharedInput(true);  // the panel's buttons answer the player's keys and gamepad
  LowerMusicVolumeToHalf(currentMusicPlaying.get(), kTreeMusicLower);
  Show(SlotMachinePanel, true);
  Show(GamePausedBackground, true);
  const Handle<Object>* rewards[] = {&SlotMachineReward1, &SlotMachineReward2, &SlotMachineReward3};
  for (int k = 0; k < 3; ++k) {
    Object* reward = rewards[k]->get();
    if (!reward) continue;
    // The previous roll's flight and fade can leave a picture displaced and transparent, so it is
    // hidden, put back in place and made opaque again.
    reward->SetActive(false);
    if (auto* rect = reward->GetComponent<RectTransform>()) rect->anchoredPosition = kRewardHome[k];
    if (auto* image = reward->GetComponent<Image>()) image->color = Color::White();
  }
  ResetAllSlotImages();
  if (ui) ui->EnableSlotMachineButtons();
  if (Object* result = Child(Child(SlotMachinePanel.get(), kMachineBodyChild), kResultTextChild)) result->SetActive(false);
  PauseSoundsOfGameplay();
}

void GameManager::ResetAllSlotImages() {
  for (const Handle<Object>* reel : {&Reel1, &Reel2, &Reel3})
    if (ReelSlotMachine* r = ReelOf(*reel)) r->ResetReel();
}

// StartSlotMachineCasino enables the buttons again at its end, so one roll can follow another
// without the panel being reopened. That is why the reels, the result text and the reward pictures
// are reset here as well as on opening.
void GameManager::PressSlotMachineButton(int32_t myPlayerNumber) {
  Object* body = Child(SlotMachinePanel.get(), kMachineBodyChild);
  if (auto* handle = ComponentOf<Animator>(Child(body, kHandleChild))) handle->Play(kHandleMove);
  ResetAllSlotImages();
  if (Object* result = Child(body, kResultTextChild)) result->SetActive(false);
  PlaySound("slotMachineReelplay_sound");
  const Handle<Object>* rewards[] = {&SlotMachineReward1, &SlotMachineReward2, &SlotMachineReward3};
  for (int k = 0; k < 3; ++k) {
    Object* reward = rewards[k]->get();
    if (!reward) continue;
    reward->SetActive(false);
    if (auto* rect = reward->GetComponent<RectTransform>()) rect->anchoredPosition = kRewardHome[k];
    if (auto* image = reward->GetComponent<Image>()) image->color = Color::White();
  }
  StartRoutine(StartSlotMachineCasino(myPlayerNumber), "StartSlotMachineCasino");
}

Routine GameManager::StartSlotMachineCasino(int32_t myPlayerNumber) {
  // All waits of the roll use real time, since the open panel holds the time scale at 0 and scaled
  // waits would not advance. Counted from the press, the reels start at 0.25 s, the result shows
  // at 4.45 s and the buttons return at 5.45 s.
  co_await WaitReal{kReelsStartAfter};
  PlaySound("slotMachineReelplayRolling_sound");
  for (const Handle<Object>* reel : {&Reel1, &Reel2, &Reel3})
    if (ReelSlotMachine* r = ReelOf(*reel)) r->PressSlotMachineButton(myPlayerNumber);
  StartRoutine(SetLightsOfSlotMachine(), "SetLightsOfSlotMachine");
  co_await WaitReal{kResultAfter};
  PlaySlotMachineResultSound(myPlayerNumber);
  // Runs beside this routine with its own 1.0 s wait, so collecting the reward and enabling the
  // buttons fall at about the same moment.
  StartRoutine(EvolveWeaponsOfPlayer(myPlayerNumber), "EvolveWeaponsOfPlayer");
  co_await WaitReal{kButtonsBackAfter};
  if (PlayerUISetup* ui = PanelsOfPlayer(mapManager.get(), myPlayerNumber)) ui->EnableSlotMachineButtons();
}

Routine GameManager::SetLightsOfSlotMachine() {
  Object* body = Child(SlotMachinePanel.get(), kMachineBodyChild);
  // Handles are kept instead of raw pointers because the objects may go away during the waits;
  // each blink looks them up again.
  const Handle<Object> lights[] = {Handle<Object>(Child(body, kLightChild0)), Handle<Object>(Child(body, kLightChild1))};
  const float half = kLightsSeconds / kLightBlinks * 0.5f;
  for (int blink = 0; blink < kLightBlinks; ++blink) {
    for (const Handle<Object>& light : lights) {
      Object* o = light.get();
      if (!o) continue;
      // Each light draws its own random colour on every blink, so the two can differ. With an
      // empty colour list they still blink in the colour they have.
      if (auto* image = o->GetComponent<Image>(); image && !colors.empty())
        image->color = colors[static_cast<size_t>(GameRandom().Range(0, static_cast<int>(colors.size())))];
      o->SetActive(true);
    }
    co_await WaitReal{half};
    for (const Handle<Object>& light : lights) Show(light, false);
    co_await WaitReal{half};
  }
}

// A reel wins when its itemInReel entry is set; the pictures are not compared. With items in reels
// 1 and 3 only, wins ends at 2, which picks slotMachineReelWin2_sound and kSlotWin2, and the
// achievement needs all three. The entries must be filled in before this runs.
void GameManager::PlaySlotMachineResultSound(int32_t myPlayerNumber) {
  Object* result = Child(Child(SlotMachinePanel.get(), kMachineBodyChild), kResultTextChild);
  if (result) result->SetActive(true);
  const Handle<Object>* reels[] = {&Reel1, &Reel2, &Reel3};
  const Handle<Object>* rewards[] = {&SlotMachineReward1, &SlotMachineReward2, &SlotMachineReward3};
  const ItemRef* entries[] = {&itemInReel1, &itemInReel2, &itemInReel3};
  PlayerUISetup* ui = PanelsOfPlayer(mapManager.get(), myPlayerNumber);
  int wins = 0;
  for (int k = 0; k < 3; ++k) {
    ReelSlotMachine* reel = ReelOf(*reels[k]);
    Object* payLine = reel ? reel->PayLinePicture() : nullptr;
    Object* reward = rewards[k]->get();
    // The picture is copied for losing reels too, but their reward object stays hidden.
    if (auto* image = ComponentOf<Image>(reward); image && payLine)
      if (auto* shown = payLine->GetComponent<Image>()) image->sprite = shown->sprite;
    if (!*entries[k]) continue;
    if (payLine) StartRoutine(PunchScale(Handle<Object>(payLine), kRewardPunchSeconds, kRewardPunchFactor));
    if (reward) {
      reward->SetActive(true);
      Object* slot = ui ? ui->GetWeaponSlotThatWasEvolved(**entries[k]) : nullptr;
      // Without a matching weapon slot the reward fades out where it stands instead of flying.
      if (auto* slotRect = ComponentOf<RectTransform>(slot)) {
        StartRoutine(MoveUIElementToPosition(Handle<Object>(reward), {slotRect->position().x, slotRect->position().y, 0},
                                             kRewardFlySeconds));
      }
      StartRoutine(AlphaUIElement(Handle<Object>(reward), 0, kRewardFlySeconds));
    }
    // Counted even when a picture is missing, so the sound, text and achievement depend on the
    // items alone.
    ++wins;
  }
  const Handle<AudioSource>* sounds[] = {&slotMachineReelLose_sound, &slotMachineReelWin1_sound,
                                         &slotMachineReelWin2_sound, &slotMachineReelWin3_sound};
  if (AudioSource* s = sounds[wins]->get()) s->Play();
  if (wins == 3) Unlock(AchievementIds::achievement_lucky);
  if (auto* text = ComponentOf<Text>(result)) text->SetText(Translate(kResultKeys[wins]));
  if (result) StartRoutine(SetTextBlink(Handle<Object>(result)), "SetTextBlink");
}

Routine GameManager::EvolveWeaponsOfPlayer(int32_t myPlayerNumber) {
  // Leaves time for the reward pictures to fly and fade before the reward is collected. The
  // player's panels are looked up only after the wait, as they may have gone by then.
  co_await WaitReal{kRewardAfter};
  if (PlayerUISetup* ui = PanelsOfPlayer(mapManager.get(), myPlayerNumber)) ui->CollectRewardFromSlotMachine();
}

void GameManager::CloseSlotMachinePanel() {
  PlaySound("soundClick");
  // Must come before ApplyTimeScale, which would otherwise still see kSlotMachine and keep time
  // stopped.
  currentMenuDisplaying = kGameplay;
  ResumeMusicVolume(currentMusicPlaying.get(), kTreeMusicResume, kSoundMusic);
  ApplyTimeScale();
  // The panel may have been opened over the chat, whose buttons still need the shared input, so it
  // is turned off only if no chat is showing.
  SetSharedInput(ShopOwnerChat && ShopOwnerChat->activeSelf());
  Show(SlotMachinePanel, false);
  Show(GamePausedBackground, false);
  if (MapManager* map = mapManager.get()) map->SetPlayersHightlight(playerHighlight == 0);
  ContinueSoundsOfGameplay();
}

// --- animations (real time) ------------------------------------------------------------

Routine GameManager::PunchScale(Handle<Object> target, float duration, float scaleFactor) {
  Object* o = target.get();
  if (!o) co_return;
  // The scale grows evenly to scaleFactor times this value, then snaps back to it. With a factor
  // of 1.2 and 0.2 s, the object is at 1.1 times its size after 0.1 s. A duration of 0 skips the
  // loop and never divides.
  const Vec3 start = o->localScale();
  for (float elapsed = 0; elapsed < duration; elapsed += Time::unscaledDeltaTime()) {
    // Looked up again after every frame, because the object may be destroyed while the routine
    // waits.
    if (!(o = target.get())) co_return;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    o->SetLocalScale(start + (start * scaleFactor - start) * t);
    co_await NextFrame{};
  }
  if ((o = target.get())) o->SetLocalScale(start);
}

Routine GameManager::MoveUIElementToPosition(Handle<Object> element, Vec3 target, float duration) {
  auto* rect = ComponentOf<RectTransform>(element.get());
  if (!rect) co_return;
  // Two positions are kept: the flight is computed in position() terms, the same as the target
  // slot's, while the anchored position is what gets restored at the end. The target's z is not
  // used.
  const Vec2 startAnchored = rect->anchoredPosition;
  const Vec2 start = rect->position();
  for (float elapsed = 0; elapsed < duration; elapsed += Time::unscaledDeltaTime()) {
    if (!(rect = ComponentOf<RectTransform>(element.get()))) co_return;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    rect->SetPosition({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t});
    co_await NextFrame{};
  }
  if ((rect = ComponentOf<RectTransform>(element.get()))) rect->anchoredPosition = startAnchored;
}

Routine GameManager::AlphaUIElement(Handle<Object> element, float targetAlpha, float duration) {
  auto* image = ComponentOf<Image>(element.get());
  if (!image) co_return;
  // Only alpha changes and nothing is restored afterwards; the reset before the next roll sets the
  // picture back to white.
  const Color start = image->color;
  for (float elapsed = 0; elapsed < duration; elapsed += Time::unscaledDeltaTime()) {
    if (!(image = ComponentOf<Image>(element.get()))) co_return;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    image->color = {start.r, start.g, start.b, start.a + (targetAlpha - start.a) * t};
    co_await NextFrame{};
  }
}

Routine GameManager::SetTextBlink(Handle<Object> text) {
  // 2.0 / 8 * 0.5 gives 0.125 s on and 0.125 s off. The text component is toggled, not its object,
  // so the blinking does not interfere with SetActive on the result.
  const float half = kTextBlinkSeconds / kTextBlinks * 0.5f;
  for (int blink = 0; blink < kTextBlinks; ++blink) {
    if (auto* t = ComponentOf<Text>(text.get())) t->SetEnabled(true);
    co_await WaitReal{half};
    if (auto* t = ComponentOf<Text>(text.get())) t->SetEnabled(false);
    co_await WaitReal{half};
  }
  // The last blink ends switched off, so the text is enabled once more to stay readable and be
  // ready for the next roll.
  if (auto* t = ComponentOf<Text>(text.get())) t->SetEnabled(true);
}

// --- tree shop and bank ------------------------------------------------------------------

void GameManager::SetShopTreePanel(int32_t myPlayerNumber) {
  // Follows the same order as the slot machine: state first, then time scale, input and music.
  // Only the shared background is shown here; the rest is left to the player's PlayerUISetup.
  if (!CanOpenSpecialTree()) return;
  currentMenuDisplaying = kTreeShop;
  ApplyTimeScale();
  SetSharedInput(true);  // the panel's buttons answer the player's keys and gamepad
  LowerMusicVolumeToHalf(currentMusicPlaying.get(), kTreeMusicLower);
  Show(GamePausedBackground, true);
  if (PlayerUISetup* ui = PanelsOfPlayer(mapManager.get(), myPlayerNumber)) ui->EnableShopButtonsButtons();
  PauseSoundsOfGameplay();
}

// Undoes what SetShopTreePanel and SetBankPanel share, and CloseBankPanel calls it too, so a step
// added here also runs when the bank closes.
void GameManager::CloseShopBeaverPanel() {
  PlaySound("soundClick");
  currentMenuDisplaying = kGameplay;
  ResumeMusicVolume(currentMusicPlaying.get(), kTreeMusicResume, kSoundMusic);
  ApplyTimeScale();
  SetSharedInput(ShopOwnerChat && ShopOwnerChat->activeSelf());
  Show(GamePausedBackground, false);
  if (MapManager* map = mapManager.get()) map->SetPlayersHightlight(playerHighlight == 0);
  ContinueSoundsOfGameplay();
}

void GameManager::SetBankPanel(int32_t myPlayerNumber) {
  if (!CanOpenSpecialTree()) return;
  currentMenuDisplaying = kBank;
  ApplyTimeScale();
  SetSharedInput(true);  // the panel's buttons answer the player's keys and gamepad
  LowerMusicVolumeToHalf(currentMusicPlaying.get(), kTreeMusicLower);
  Show(GamePausedBackground, true);
  if (PlayerUISetup* ui = PanelsOfPlayer(mapManager.get(), myPlayerNumber)) ui->EnableBankButtons();
  PauseSoundsOfGameplay();
}

void GameManager::CloseBankPanel() { CloseShopBeaverPanel(); }

// --- shop-owner chat -------------------------------------------------------------------------

void GameManager::SetBusinessBeaverChat() {
  // The chat leaves currentMenuDisplaying alone and is recognised by its object being active. It
  // therefore has to be shown before ApplyTimeScale, or the run would keep its full speed.
  if (runEnded_) return;  // an ended run opens no chat
  Show(ShopOwnerChat, true);
  ApplyTimeScale();
  // The chat's buttons are answered through the players' focus, which hears keys and
  // gamepads only while the shared input is on (it is off in play).
  SetSharedInput(true);
  LowerMusicVolumeToHalf(currentMusicPlaying.get(), kChatMusicLower);
  MapManager* map = mapManager.get();
  std::string key(TextKeyName(TextKey::kShopOwnerChat));
  // The first talk uses the fixed greeting; later ones pick a random variant. Clearing the flag
  // below makes the switch, so without a map the first greeting is used every time.
  if (map && !map->firstTimeTalkToBeaver) key = LaterGreetingKey(kShopOwnerChatAfter, GameRandom().Range(0, kLaterGreetings));
  if (map) map->firstTimeTalkToBeaver = false;
  if (auto* text = ComponentOf<Text>(Child(Child(ShopOwnerChat.get(), 1), 0))) text->SetText(Translate(key));
}

void GameManager::SetBusinessBeaverChatOut() {
  PlaySound("soundClick");
  ResumeMusicVolume(currentMusicPlaying.get(), kChatMusicResume, kSoundMusic);
  // Hidden before ApplyTimeScale, which would otherwise still find the chat active and keep its
  // slower scale.
  Show(ShopOwnerChat, false);
  ApplyTimeScale();
  // If a tree panel or another menu is open, its buttons may still need the shared input, so it is
  // switched off only when play resumes.
  if (currentMenuDisplaying == kGameplay) SetSharedInput(false);
}

}  // namespace horde
