// The player character's pickups and the temporary powers they give: the instant
// pickups (apple, medkit, free coupon), the super magnet, the two team-wide boosts
// (adrenaline and pills: the pickups add to the team's stock, a button spends one)
// and the two help weapons (flamethrower and assault rifle) that hang under the
// character for a while. Durations are game time, so they stand still with the game.
#include <cstdint>

#include "core/CameraEffects.h"
#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "weapons/AssaultRifleWeapon.h"
#include "weapons/FlameAreaDamage.h"
#include "weapons/UsableWeapon.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// The pickups' achievement bands (MapManager::ReportPickupAchievement).
constexpr int kBandDelicious = 0, kBandTooDelicious = 1, kBandThatsEnough = 2, kBandSuperMagnet = 3,
              kBandAdrenaline = 4, kBandJunkie = 5;

// By the lifetime count of eaten apples: [from, to) reports key.
struct AppleBand {
  // The lower end is inside the band and the upper end outside: at 100 apples the first row fails
  // on n < to and the second one matches.
  int32_t from, to;
  int band;
  const char* key;
};
// The rows meet without overlapping, so one apple reports at most one band, and fewer than 10
// report none. A key is reported again for every further apple inside its band, not just on
// entering it.
constexpr AppleBand kAppleBands[] = {
    {10, 100, kBandDelicious, "achievement_delicious"},
    {100, 500, kBandTooDelicious, "achievement_too_delicious"},
    {500, INT32_MAX, kBandThatsEnough, "achievement_thats_enough"},
};

// Null without a main camera or without the component on it, so callers test the result before
// use.
CameraEffects* MainCameraEffects() {
  Camera* cam = Camera::main();
  return cam ? cam->GetComponent<CameraEffects>() : nullptr;
}

// The main camera's first child: the pills overlay.
void SetPillsOverlay(bool on) {
  // The overlay is found by position, not by name: another object placed first under the camera
  // would be switched instead.
  if (Camera* cam = Camera::main())
    if (Object* overlay = cam->object().GetChild(0)) overlay->SetActive(on);
}

}  // namespace

// Without a map manager the report is dropped and the pickup itself still works.
void CharacterObject::ReportAchievement(int pickupBand, const char* key) {
  if (MapManager* map = mapManager.get()) map->ReportPickupAchievement(pickupBand, key);
}

// Returns null when there is no map manager or it hands out no effect, and callers go on without
// the visual. The effect is switched on last, once it hangs under the character and stands at its
// place.
Object* CharacterObject::PlaceUnderMe(int number) {
  MapManager* map = mapManager.get();
  Object* effect = map ? map->ReturnOrCreateEffect(number) : nullptr;
  if (!effect) return nullptr;
  effect->SetParent(&object());
  effect->SetPosition(object().position());
  effect->SetActive(true);
  return effect;
}

// --- instant pickups --------------------------------------------------------------------

void CharacterObject::RestoreHealthApple() {
  // A dead character gets neither healing nor a counted apple.
  if (!IsAlive()) return;
  PlaySingleSound(&GameManager::appleGrab);
  GameManager* gm = manager.get();
  const int32_t overeating = gm ? gm->overeatingEssence : 0;
  // Tested before the heal, so the apple that fills the bar pays nothing: at 95 of 100 health it
  // just heals, and the next one at 100 pays essence if the overeating upgrade is owned.
  if (myCharStats->Health >= MaxHealth() && overeating > 0)
    AddEssenceNotCountable(static_cast<float>(kOvereatingFactor * overeating));
  // Without a game manager the apple still heals its base amount; the upgrade share is then 0.
  const float upgrades = gm ? static_cast<float>(gm->appplesMoreHp) : 0.0f;
  Heal(appleHP_Restore + kApplePerUpgrade * upgrades);
  RefreshPlayerPanel();
  UpdateHealth();
  if (!gm) return;
  gm->IncrementEatenApples();
  // Read after the increment call, so the apple just eaten counts: when the total goes from 9 to
  // 10, this apple reports the first band.
  const int32_t n = gm->numberOfEatenApples;
  for (const AppleBand& b : kAppleBands)
    if (n >= b.from && n < b.to) ReportAchievement(b.band, b.key);
}

void CharacterObject::RestoreHealthMedkit() {
  if (!IsAlive()) return;
  PlaySingleSound(&GameManager::firstAidSound);
  Heal(medkitHP_Restore);
  RefreshPlayerPanel();
  UpdateHealth();
}

void CharacterObject::PickUpFreeCoupon() {
  if (!IsAlive()) return;
  PlaySingleSound(&GameManager::freeCouponSound);
  if (GameManager* gm = manager.get()) gm->currentFreeRerolls = AddSaturated(gm->currentFreeRerolls, 1);
  RefreshTeamPanel();
}

// --- super magnet -------------------------------------------------------------------------

void CharacterObject::PickUpMagneticGrab() {
  ReportAchievement(kBandSuperMagnet, "achievement_super_magnet");
  StartRoutine(StartSuperMagneticGrab(), "StartSuperMagneticGrab");
}

// Every pickup starts its own run of this routine, but all runs share timeWithMagneticGrab. The
// run that finishes first sets it to 0, which also ends a later one on its next check.
Routine CharacterObject::StartSuperMagneticGrab() {
  // Kept as a handle because the routine sleeps across frames: the effect may be gone by the time
  // it is switched off, and get() then gives null.
  Handle<Object> visual = PlaceUnderMe(EffectId::kSuperMagnetEffect);
  if (Object* v = visual.get()) v->SetPosition(object().position() + Vec3{0, kSuperMagnetRise, 0});
  const GameManager* gm = manager.get();
  timeWithMagneticGrab = (gm ? static_cast<float>(gm->superMagnetTimer) : 0.0f) + kSuperMagnetBase;
  PlaySingleSound(&GameManager::superMagnetSound);
  if (CircleCollider* magnet = myEssenceMagnet.get()) magnet->SetRadius(superMagnetRadius);
  // A death or the won run sets the duration to 0.
  for (float elapsed = 0; elapsed < timeWithMagneticGrab; elapsed += Time::deltaTime()) co_await NextFrame{};
  if (Object* v = visual.get()) v->SetActive(false);
  timeWithMagneticGrab = 0;
  // Takes back the widened radius set at the start of the run.
  SetEssenceMagnetSize();
  StopSoundIfPlaying(&GameManager::superMagnetSound);
}

// --- adrenaline ----------------------------------------------------------------------------

void CharacterObject::PickAdrenaline() {
  if (GameManager* gm = manager.get()) gm->currentAdrenalineBoostCollected = AddSaturated(gm->currentAdrenalineBoostCollected, 1);
  RefreshTeamPanel();
}

void CharacterObject::UseAdrenaline() {
  GameManager* gm = manager.get();
  if (!gm || alreadyDead || !IsAlive()) return;
  // The remaining time lives in the game manager, so one boost runs at a time for the whole team.
  // A press during a running boost returns here, before the stock is lowered.
  if (!(gm->currentAdrenalineBoostCollected > 0) || gm->timeWithAdrenalineBoost > 0) return;
  --gm->currentAdrenalineBoostCollected;
  RefreshTeamPanel();
  StartRoutine(StartAdrenalineBoost(), "StartAdrenalineBoost");
  ReportAchievement(kBandAdrenaline, "achievement_adrenaline");
}

// The character that pressed the button counts the team's shared time down, frame by frame, and
// cleans up when it runs out.
Routine CharacterObject::StartAdrenalineBoost() {
  GameManager* gm = manager.get();
  if (!gm) co_return;
  // Marks this character as the one running the countdown, which is how EndDrivenBoosts knows what
  // to end.
  drivesAdrenaline_ = true;
  adrenalineAura_ = PlaceUnderMe(EffectId::kAdrenalineAura);
  gm->timeWithAdrenalineBoost = static_cast<float>(gm->adrenalineBoostTimer) + kAdrenalineBase;
  PlaySingleSound(&GameManager::adrenalineBoostPick);
  PlaySingleSound(&GameManager::adrenalineBoostHeartBeat);
  if (CameraEffects* effects = MainCameraEffects()) effects->StartLensDistortion();
  // Called after the time is set, since the boost mass applies while the boost runs.
  SetMass();
  Handle<GameManager> shared = gm;
  // Lowered here only; a death or the won run sets it to 0. The panel shows the
  // seconds left from the second frame on.
  for (bool first = true; shared && shared->timeWithAdrenalineBoost > 0; first = false) {
    co_await NextFrame{};
    // If the manager vanished during the wait, the loop stops but the cleanup below still runs for
    // the camera and the aura.
    if (!shared) break;
    // The last step can pass below zero, for example from 0.01 to -0.01; EndAdrenalineBoost puts
    // it back to 0.
    shared->timeWithAdrenalineBoost -= Time::deltaTime();
    if (!first) RefreshTeamPanel();
  }
  EndAdrenalineBoost();
}

// Reached from the routine's end and from EndDrivenBoosts, possibly both for one boost. The aura
// handle is emptied, so a second call finds no aura to switch off.
void CharacterObject::EndAdrenalineBoost() {
  drivesAdrenaline_ = false;
  StopSoundIfPlaying(&GameManager::adrenalineBoostHeartBeat);
  if (CameraEffects* effects = MainCameraEffects()) effects->StopLensDistortion();
  if (Object* aura = adrenalineAura_.get()) aura->SetActive(false);
  adrenalineAura_ = nullptr;
  // Cleared before SetMass, so that the mass is chosen with the boost already over.
  if (GameManager* gm = manager.get()) gm->timeWithAdrenalineBoost = 0;
  SetMass();
}

// --- pills ------------------------------------------------------------------------------------

void CharacterObject::PickUpPills() {
  if (GameManager* gm = manager.get()) gm->currentPillsBoostCollected = AddSaturated(gm->currentPillsBoostCollected, 1);
  RefreshTeamPanel();
}

void CharacterObject::UsePills() {
  GameManager* gm = manager.get();
  if (!gm || alreadyDead || !IsAlive()) return;
  // The same gate as for adrenaline, but on the pills' own stock and time, so the two boosts can
  // run side by side.
  if (!(gm->currentPillsBoostCollected > 0) || gm->timeWithPillsBoost > 0) return;
  ReportAchievement(kBandJunkie, "achievement_junkie");
  --gm->currentPillsBoostCollected;
  RefreshTeamPanel();
  StartRoutine(StartPillsBoost(), "StartPillsBoost");
}

// Sizes are worked out from the resting scale, never from the current one, so repeated calls don't
// add up: a rest of 1.0 with a growth of 0.5 gives 1.5 each time. A growth of 0 restores the rest.
// originalScales needs an entry for each eye.
void CharacterObject::SetEyesScale(float growth) {
  for (size_t i = 0; i < myEyes.size(); ++i) {
    const Vec3 rest = originalScales[i];
    if (Object* e = myEyes[i].get()) e->SetLocalScale(growth > 0 ? Vec3{rest.x + growth, rest.y + growth, 1} : rest);
  }
}

// Built like StartAdrenalineBoost. The time is the team's, while the eyes that grow belong to the
// character that took the pills.
Routine CharacterObject::StartPillsBoost() {
  GameManager* gm = manager.get();
  if (!gm) co_return;
  drivesPills_ = true;
  SetEyesScale(kPillsEyeGrowth);
  gm->timeWithPillsBoost = static_cast<float>(gm->pillsBoostTimer) + kPillsBase;
  if (CameraEffects* effects = MainCameraEffects()) effects->StartPillEffects();
  PlaySingleSound(&GameManager::pillsBoostSound);
  SetPillsOverlay(true);
  Handle<GameManager> shared = gm;
  for (bool first = true; shared && shared->timeWithPillsBoost > 0; first = false) {
    co_await NextFrame{};
    if (!shared) break;
    shared->timeWithPillsBoost -= Time::deltaTime();
    if (!first) RefreshTeamPanel();
  }
  EndPillsBoost();
}

void CharacterObject::EndPillsBoost() {
  drivesPills_ = false;
  SetPillsOverlay(false);
  if (CameraEffects* effects = MainCameraEffects()) effects->StopPillEffects();
  SetEyesScale(0);
  if (GameManager* gm = manager.get()) gm->timeWithPillsBoost = 0;
}

// Ends the boosts counted down by this character and leaves a teammate's running. Each End method
// clears its flag, so calling this twice does nothing more.
void CharacterObject::EndDrivenBoosts() {
  if (drivesAdrenaline_) EndAdrenalineBoost();
  if (drivesPills_) EndPillsBoost();
}

// --- help weapons -------------------------------------------------------------------------------

void CharacterObject::PickFlameThrower() { StartRoutine(SetUseFlameThrower(), "SetUseFlameThrower"); }

// The flame has two components to bind to this character, one for turning and one for damage;
// either may be missing. The duration is set even if no effect could be placed.
Routine CharacterObject::SetUseFlameThrower() {
  Handle<Object> flame = PlaceUnderMe(EffectId::kFlamethrower);
  if (Object* f = flame.get()) {
    if (auto* turning = f->GetComponent<UsableWeapon>()) turning->ActivateWeapon(this);
    if (auto* damage = f->GetComponent<FlameAreaDamage>()) damage->ActivateWeapon(this);
  }
  const GameManager* gm = manager.get();
  timeWithFlamethrower = (gm ? static_cast<float>(gm->flamethrowerExtraTimer) : 0.0f) + kFlamethrowerBase;
  PlaySingleSound(&GameManager::flamethrowerSound);
  // A second flame shares the duration: both end when the first one's time is over.
  for (float elapsed = 0; elapsed < timeWithFlamethrower; elapsed += Time::deltaTime()) co_await NextFrame{};
  StopSoundIfPlaying(&GameManager::flamethrowerSound);
  if (Object* f = flame.get()) f->SetActive(false);
  timeWithFlamethrower = 0;
}

// Limited by rounds and not by time, so no routine is started. With an upgrade level of 0, or no
// game manager, the count is the base alone.
void CharacterObject::PickAssaultRifle() {
  if (Object* rifle = PlaceUnderMe(EffectId::kAssaultRifle))
    if (auto* weapon = rifle->GetComponent<AssaultRifleWeapon>()) weapon->ActivateWeapon(this);
  const GameManager* gm = manager.get();
  // A second rifle sets the full count again; both fire from the same rounds.
  roundWithAssaultRifle = kRifleRoundsBase + kRifleRoundsPerLevel * (gm ? gm->assaultRifleExtraTimer : 0);
}

// --- the won run -----------------------------------------------------------------------------------

void CharacterObject::DisableAllEffectsEnding() {
  // Setting the durations to 0 makes the waiting routines leave their loops and do their own
  // cleanup, such as visuals, eyes and mass. The sounds, overlay and camera effects are stopped
  // here at once instead of a frame later.
  timeWithMagneticGrab = 0;
  StopSoundIfPlaying(&GameManager::superMagnetSound);
  if (GameManager* gm = manager.get()) {
    // Shared by the team, so this ends the boosts whichever character is counting them down.
    gm->timeWithAdrenalineBoost = 0;
    gm->timeWithPillsBoost = 0;
  }
  StopSoundIfPlaying(&GameManager::adrenalineBoostHeartBeat);
  SetPillsOverlay(false);
  if (CameraEffects* effects = MainCameraEffects()) effects->StopAllCameraEffects();
  timeWithFlamethrower = 0;
  StopSoundIfPlaying(&GameManager::flamethrowerSound);
}

}  // namespace horde
