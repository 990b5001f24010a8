// The attack cycles of WeaponMelee: the looped strikes, the contact attacks with
// what each places and opens, and the animals' poses during them.
#include <cmath>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "weapons/AreaDamage.h"
#include "weapons/MeleeEffect.h"
#include "weapons/MudEffect.h"
#include "weapons/WeaponMelee.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// Index into the carrier's eye list; RhinoAngryAttackAnimation reads it directly, so a rhino needs
// at least two eyes there.
constexpr int kRhinoAngryEye = 1;
constexpr int kSlamFirstMarker = 2;  // the ground slam's child shown under the first slam only
constexpr const char* kAltCollectorTag = "altcol";  // orbs and loot that touch it go to the giraffe
constexpr const char* kUntagged = "Untagged";
constexpr const char* kBiteClip = "bite_animation";

void SetUniformScale(Object& o, float s) { o.SetLocalScale({s, s, 1}); }

// Switches the renderer and leaves the object active. That matters for the tail whip, whose sprite
// sits on the weapon object that also runs the attack loop. A null object or one without a
// renderer is passed over.
void ShowSprite(Object* o, bool shown) {
  if (SpriteRenderer* s = o ? o->GetComponent<SpriteRenderer>() : nullptr) s->SetEnabled(shown);
}

// Fills a zone's code and weapon before its object is switched on, so a zone left
// on by its template never answers with the code of its last use.
AreaDamage* PrepareZone(Object& effect, WeaponMelee* weapon, int32_t code, CharacterObject* character) {
  AreaDamage* zone = effect.GetComponent<AreaDamage>();
  // Null tells the caller to leave out the zone's start call; the effect itself is still shown.
  if (!zone) return nullptr;
  zone->weaponIDType = code;
  zone->thisWeapon = weapon;
  // Written even when null, so a pooled zone does not keep the carrier of its last use.
  zone->characterObjectAttacking = character;
  return zone;
}

}  // namespace

// isAttacking stays set through the wait, which is what spaces out contact attacks: OnTriggerStay
// refuses enemies until it clears. The shown time and the real wait are separate because the
// bear's perk shortens the wait alone.
Routine WeaponMelee::EndContactCycle(float shown, float wait) {
  ShowCooldown(shown);
  co_await Wait{wait};
  // Dropping the target lets the next contact choose afresh instead of measuring against an enemy
  // that was already struck.
  closestEnemy = nullptr;
  isAttacking = false;
}

// --- looped cycles -------------------------------------------------------------------------

Routine WeaponMelee::HeadBumpAttackCycle() {
  CharacterObject* carrier = characterObjectAttacking.get();
  const Vec2 v = carrier ? carrier->directionMoving : Vec2{};
  // Without a direction there is nowhere to strike. The cycle ends before setting isAttacking or
  // the hitbox, and the loop tries again after its cooldown.
  if (v.SqrLength() < kNoDirection || !CarrierAlive()) co_return;
  isAttacking = true;
  if (Collider* hitbox = attackHitbox.get()) hitbox->SetEnabled(true);
  if (CarrierId() == kSheep) {
    // The carrier needs no null test here: without one the direction is zero and the routine has
    // already returned.
    carrier->HeadSheepAnimation();
    carrier->BlinkOnce();
  }
  Object* root = BodyRoot();
  const Vec3 base = root ? root->position() : CarrierPosition();
  // Hitbox and visual lie on one line from the body root. With the default offset, a root at the
  // origin and direction (1, 0), the hitbox goes to x = 70 and the visual to x = 100.
  object().SetPosition({base.x + effectOffset * v.x, base.y + effectOffset * v.y, 0});
  PlaySoundGroup(&GameManager::sheepRamSounds);
  const float ahead = effectOffset + kHeadBumpVisualAhead;
  const Vec3 visualAt{base.x + ahead * v.x, base.y + ahead * v.y, 0};
  if (Object* fx = TakeEffect(kEffectHeadBump, visualAt)) {
    fx->SetPosition(visualAt);
    fx->SetActive(true);
    PlayHitVisual(*fx);
  }
  ShowCooldown(Cooldown());
  co_await Wait{kHeadBumpHold};
  if (Collider* hitbox = attackHitbox.get()) hitbox->SetEnabled(false);
  // Cleared after the short hold, not after the cooldown as in the contact cycles, because
  // AutoAttack already spaces these strikes.
  isAttacking = false;
}

Routine WeaponMelee::TailWhipAttackCycle() {
  isAttacking = true;
  if (Collider* hitbox = attackHitbox.get()) hitbox->SetEnabled(true);
  ShowSprite(&object(), true);
  // The swing runs as its own routine, lasting about as long as the hitbox stays on, so this one
  // can time the hitbox with a single wait.
  StartRoutine(AnimateTailWhip(Handle<Object>(&object())), "AnimateTailWhip");
  ShowCooldown(Cooldown());
  co_await Wait{kTailWhipHold};
  if (Collider* hitbox = attackHitbox.get()) hitbox->SetEnabled(false);
  isAttacking = false;
}

Routine WeaponMelee::AnimateTailWhip(Handle<Object> whip) {
  if (!whip) co_return;
  const Vec3 at = CarrierPosition();
  whip->SetPosition({at.x, at.y - kTailWhipDrop, at.z});
  float elapsed = 0;
  while (true) {
    // Looked up again on each frame, since the object may be gone after the previous wait.
    Object* o = whip.get();
    if (!o) co_return;
    if (elapsed >= kTailWhipHold) {
      o->SetLocalRotation(Quat::Euler(0, 0, kTailWhipToDeg));
      ShowSprite(o, false);
      co_return;
    }
    elapsed += Time::deltaTime();
    const float t = math::Clamp01(elapsed / kTailWhipHold);
    // Turns evenly from 80 to -80 degrees over 0.2 s: after 0.05 s the whip is at 40, after 0.1 s
    // at 0. The clamp stops a long frame from swinging past the end.
    o->SetLocalRotation(Quat::Euler(0, 0, kTailWhipFromDeg + (kTailWhipToDeg - kTailWhipFromDeg) * t));
    co_await NextFrame{};
  }
}

Routine WeaponMelee::HornedRampageCycle() {
  CharacterObject* carrier = characterObjectAttacking.get();
  const Vec2 v = carrier ? carrier->directionMoving : Vec2{};
  // A carrier that stands still or is dead gets no charge; the next try comes with the loop's next
  // pass.
  if (v.SqrLength() < kNoDirection || !CarrierAlive()) {
    co_await NextFrame{};
    co_return;
  }
  isAttacking = true;
  if (CarrierId() == kRhino) {
    StartRoutine(RhinoAngryAttackAnimation(), "RhinoAngryAttackAnimation");
    PlaySoundGroup(&GameManager::rhinoRampageSounds);
    carrier->HeadRhinoAnimation();
  }
  const float b = LevelFactor();
  // Reach and size grow together, so a larger charge also starts further out: a weight of 0 gives
  // 90 units at scale 1, a weight of 1 gives 145 units at scale 2.5.
  effectOffset = kHornedOffsetBase + kHornedOffsetPerLevel * b;
  Object* root = BodyRoot();
  const Vec3 base = root ? root->position() : CarrierPosition();
  if (Object* fx = TakeEffect(kEffectHornedCharge, {base.x + effectOffset * v.x, base.y + effectOffset * v.y, 0})) {
    SetUniformScale(*fx, 1 + kHornedScalePerLevel * b);
    fx->SetPosition({base.x + effectOffset * v.x, base.y + effectOffset * v.y, 0});
    fx->SetRotation(Quat::Euler(0, 0, std::atan2(v.y, v.x) * kRad2Deg));
    // The zone gets the carrier as well as the weapon. Its code must be in place before the effect
    // is switched on, and the damage is started after that.
    AreaDamage* zone = PrepareZone(*fx, this, kZoneHornedCharge, carrier);
    fx->SetActive(true);
    if (zone)
      zone->StartGenericAreaDamage();
    else
      log::Warning("AreaDamage component missing on Horned Rampage effect!");
  }
  ShowCooldown(Cooldown());
  co_await Wait{kHornedChargeHold};
  isAttacking = false;
}

Routine WeaponMelee::PepperScentCycle() {
  if (!CarrierAlive()) co_return;
  isAttacking = true;
  ShowCooldown(Cooldown());
  const float b = LevelFactor();
  // This is the size of the weapon object, whose trigger deals the hits through OnTriggerEnter.
  // The visual cloud is scaled separately: a weight of 1 gives 2 here and 24 for the cloud.
  const float s = 1 + b;
  if (Object* fx = TakeEffect(kEffectPepperScent)) {
    const Vec3 at = CarrierPosition();
    fx->SetPosition({at.x, at.y - kPepperDrop, at.z + kPepperDepth});
    if (CharacterObject* carrier = characterObjectAttacking.get()) fx->SetParent(&carrier->object(), true);
    fx->SetActive(true);
    const float cloud = kPepperCloudBase + kPepperCloudPerLevel * b;
    // Set after the parenting, so that it holds as the scale relative to the carrier.
    fx->SetLocalScale({cloud, cloud, 1});
  }
  float elapsed = 0;
  while (elapsed < kPepperGrowth) {
    elapsed += Time::deltaTime();
    // Growth is linear over 0.1 s: with a final size of 2, the object is at 1 after 0.05 s.
    // Growing from nothing is what brings enemies into the trigger one after another.
    const float grown = s * math::Clamp01(elapsed / kPepperGrowth);
    object().SetLocalScale({grown, grown, 1});
    co_await NextFrame{};
  }
  object().SetLocalScale({s, s, 1});
  // isAttacking is still set when this routine ends; DisablePepperScent clears it, roughly 0.25 s
  // after the start.
  StartRoutine(DisablePepperScent(kPepperHold), "DisablePepperScent");
}

Routine WeaponMelee::DisablePepperScent(float seconds) {
  co_await Wait{seconds};
  // Scaling to zero takes away the reach while the object stays active, so its attack loop keeps
  // running.
  object().SetLocalScale({0, 0, 0});
  isAttacking = false;
}

// --- contact cycles ----------------------------------------------------------------------------

Routine WeaponMelee::BiteAttackCycle(Vec3 e) {
  PlaySoundGroup(&GameManager::wolfBiteSounds);
  if (CarrierId() == kWolf) StartRoutine(WolfBiteAnimation(), "WolfBiteAnimation");
  isAttacking = true;
  if (Object* fx = TakeEffect(kEffectBite, e)) {
    fx->SetPosition(e);
    fx->SetActive(true);
    PlayHitVisual(*fx);
  }
  // Read once, so the time shown on the panel and the time waited are the same figure.
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::StompAttackCycle(Vec3 e) {
  PlaySoundGroup(&GameManager::StompSounds);
  const bool elephant = CarrierId() == kElephant;
  // The routine is named for the bear but shows the attack pose of whichever animal carries the
  // weapon; elephant, gorilla and cat use it too.
  if (elephant) StartRoutine(BearMaulAnimation(), "BearMaulAnimation");
  isAttacking = true;
  if (Object* fx = TakeEffect(kEffectStomp, e)) {
    fx->SetPosition(e);
    AreaDamage* zone = PrepareZone(*fx, this, kZoneStomp, nullptr);
    fx->SetActive(true);
    PlayHitVisual(*fx);
    if (zone) zone->StartGenericAreaDamage();
  }
  if (elephant) {
    // Adds critical chance and luck of both character and weapon, and sets the sum against a roll
    // from 0 to 200. A sum of 50 therefore splashes one stomp in four, and from 200 up practically
    // every stomp does.
    const float chance = characterAttacking->GetCharacterTotalCriticalChance() +
                         characterAttacking->GetCharacterTotalLuck() + thisWeapon->CriticalChance +
                         thisWeapon->Luck;
    if (GameRandom().Range(0.0f, kStompSplashRollMax) < chance) StartRoutine(StompSplash(e), "StompSplash");
  }
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::StompSplash(Vec3 e) {
  if (Object* fx = TakeEffect(kEffectStompSplash)) {
    fx->SetPosition(e);
    AreaDamage* zone = PrepareZone(*fx, this, kZoneStompSplash, nullptr);
    fx->SetActive(true);
    if (zone) zone->StartStompSplash(thisWeapon->WeaponLevel);
  }
  // Nothing here waits, so this statement is what makes the function a coroutine that can return a
  // Routine.
  co_return;
}

Routine WeaponMelee::MudTossAttackCycle(Vec3 e) {
  PlaySoundGroup(&GameManager::mudTossSounds);
  isAttacking = true;
  if (Object* fx = TakeEffect(kEffectMudCone)) {
    const Vec3 at = CarrierPosition();
    const Vec3 p{at.x, at.y - kConeDrop, at.z};
    fx->SetPosition(p);
    // The angle is taken from the lowered cone, not from the carrier's centre. With the carrier at
    // the origin and the enemy at (15, 0), the cone leaves from (0, -15) and points up at 45
    // degrees.
    fx->SetRotation(Quat::Euler(0, 0, std::atan2(e.y - p.y, e.x - p.x) * kRad2Deg));
    MudEffect* cone = fx->GetComponent<MudEffect>();
    if (cone) {
      cone->weaponIDType = kZoneMudToss;
      cone->thisWeapon = this;
      // Clears the follow target; the toxic cone, which uses the same component, is given the
      // carrier instead.
      cone->transformToFollow = nullptr;
    }
    fx->SetActive(true);
    if (cone) cone->PlayEffect();
  }
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::MaulBearAttackCycle(Vec3 e) {
  const bool bear = CarrierId() == kBear;
  if (bear) {
    StartRoutine(BearMaulAnimation(), "BearMaulAnimation");
    PlaySoundGroup(&GameManager::bearMaulSounds);
  }
  isAttacking = true;
  if (Object* fx = TakeEffect(kEffectMaul, e)) {
    fx->SetPosition(e);
    const float s = LevelBlend(kMaulScaleFrom, kMaulScaleTo, thisWeapon->WeaponLevel);
    SetUniformScale(*fx, s);
    fx->SetRotation(Quat::Euler(0, 0, AngleFromCarrier(e) + Jitter()));
    AreaDamage* zone = PrepareZone(*fx, this, kZoneMaul, nullptr);
    fx->SetActive(true);
    PlayHitVisual(*fx);
    if (zone) zone->StartGenericAreaDamage();
  }
  const float c = Cooldown();
  float wait = c;
  // The counter moves for the bear alone, since the test stops at the first condition. Mauls one
  // to four wait the full cooldown; the fifth resets the count and waits 0.01 s, though the panel
  // still gets the full time.
  if (bear && ++currentMaulGiven >= kMaulsForPerk) {
    currentMaulGiven = 0;
    wait = kQuickWait;
  }
  co_await EndContactCycle(c, wait);
}

Routine WeaponMelee::NeckSwingAttackCycle(Vec3 e) {
  PlaySoundGroup(&GameManager::giraffe_headSwingSounds);
  CharacterObject* carrier = characterObjectAttacking.get();
  if (carrier) carrier->BlinkOnce();
  isAttacking = true;
  if (Object* fx = TakeEffect(kEffectNeckSwing, e)) {
    // The tag is written in both cases because the effect comes from a pool: one last used by the
    // giraffe would otherwise go on collecting for another animal.
    fx->SetTag(CarrierId() == kGiraffe ? kAltCollectorTag : kUntagged);
    fx->SetPosition(e);
    fx->SetRotation(Quat::Euler(0, 0, AngleFromCarrier(e)));
    SetUniformScale(*fx, 1 + kNeckSwingScalePerLevel * LevelFactor());
    AreaDamage* zone = PrepareZone(*fx, this, kZoneNeckSwing, carrier);
    fx->SetActive(true);
    PlayHitVisual(*fx);
    if (zone) zone->StartGenericAreaDamage();
  }
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::GroundSlamCycle(Vec3 e) {
  if (CarrierId() == kGorilla) {
    PlaySoundGroup(&GameManager::groundSlamSounds);
    StartRoutine(BearMaulAnimation(), "BearMaulAnimation");
  }
  isAttacking = true;
  const Vec3 p{e.x, e.y - kSlamDrop, e.z};
  // Step and start point are fixed before the loop, so a carrier that moves during the slams does
  // not bend their line.
  const Vec3 d = e - CarrierPosition();
  const int32_t slams = thisWeapon->WeaponLevel;
  for (int32_t i = 0; i < slams; ++i) {
    // One slam per weapon level, marching on past the enemy. At level 3, with the enemy 100 units
    // to the right, they land 0, 89 and 178 units beyond it, each lowered by 36.
    const Vec3 at = p + d * (kSlamStride * static_cast<float>(i));
    if (Object* fx = TakeEffect(kEffectGroundSlam, at)) {
      fx->SetPosition(at);
      AreaDamage* zone = PrepareZone(*fx, this, kZoneGroundSlam, nullptr);
      fx->SetActive(true);
      // Set for each slam, not just the first, because a pooled effect may come back with the
      // marker as its last use left it.
      if (Object* marker = fx->GetChild(kSlamFirstMarker)) marker->SetActive(i == 0);
      if (zone) zone->StartAreaDamageWithTimer(kSlamWindow);
    }
    co_await Wait{kSlamGap};
  }
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::CatScratchAttackCycle(Vec3 e) {
  const bool cat = CarrierId() == kCat;
  PlaySoundGroup(&GameManager::catScratchSounds);
  if (cat) {
    PlaySoundGroup(&GameManager::catScratchSounds);
    StartRoutine(BearMaulAnimation(), "BearMaulAnimation");
  }
  isAttacking = true;
  if (Object* fx = TakeEffect(kEffectScratch, e)) {
    fx->SetPosition(e);
    fx->SetRotation(Quat::Euler(0, 0, AngleFromCarrier(e) + Jitter()));
    fx->SetActive(true);
    PlayHitVisual(*fx);
  }
  // The scratch opens no zone and hits the kept target directly. If that zombie has gone, the
  // relay gets null and deals nothing.
  HitWithCatScratch(closestEnemy.get());
  float c = Cooldown();
  if (cat) {
    const MapManager* map = mapManager.get();
    const float level = map ? static_cast<float>(map->currentLevel) : 1.0f;
    // The chance follows the map's level, not the weapon's: 20 percent at level 1, 70 at level 30
    // and the same beyond. Without a map it counts as level 1.
    const float chance =
        kQuickStrikeFrom + kQuickStrikeRise * math::Clamp01((level - 1) / static_cast<float>(kQuickStrikeLastLevel - 1));
    // Replaces the cooldown itself, so the panel shows the short wait too, unlike the bear's perk.
    if (GameRandom().Range(0.0f, 100.0f) < chance) c = kQuickWait;
  }
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::ToxicCloudAttackCycle(Vec3 e) {
  PlaySoundGroup(&GameManager::mudTossSounds);
  isAttacking = true;
  CharacterObject* carrier = characterObjectAttacking.get();
  // Starting value for when the pool yields no cone; the cloud below is still aimed from here.
  Vec3 conePosition = CarrierPosition();
  if (Object* fx = TakeEffect(kEffectToxicCone)) {
    const Vec3 at = CarrierPosition();
    conePosition = {at.x, at.y - kConeDrop, at.z};
    fx->SetPosition(conePosition);
    fx->SetRotation(Quat::Euler(0, 0, std::atan2(e.y - conePosition.y, e.x - conePosition.x) * kRad2Deg));
    MudEffect* cone = fx->GetComponent<MudEffect>();
    if (cone) {
      cone->weaponIDType = kToxicCloud;
      cone->thisWeapon = this;
      cone->transformToFollow = carrier ? &carrier->object() : nullptr;
    }
    fx->SetActive(true);
    if (cone) cone->PlayEffect();
  }
  if (Object* cloud = TakeEffect(kEffectToxicCloud)) {
    // The duration is set before the cloud is switched on: weapon level 2 gives 5 seconds.
    if (ParticleSystem* ps = cloud->GetComponent<ParticleSystem>())
      ps->duration = static_cast<float>(thisWeapon->WeaponLevel + kCloudDurationExtra);
    Object* root = BodyRoot();
    const Vec3 base = root ? root->position() : CarrierPosition();
    // Covers 70 percent of the stretch from cone to enemy, but measured out from the body root: an
    // enemy 100 units to the right of the cone puts the cloud 70 units to the right of the root.
    cloud->SetPosition(base + (e - conePosition) * kCloudReach);
    AreaDamage* zone = PrepareZone(*cloud, this, kToxicCloud, carrier);
    cloud->SetActive(true);
    if (zone) zone->StartUntilEffectDisables();
  }
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::PawPunchCycle(Vec3 e) {
  isAttacking = true;
  if (Object* fx = TakeEffect(kEffectPawPunch, e)) {
    // The punch starts at the weapon and gets its goal through targetPosition, 15 units below the
    // enemy; the other contact visuals are placed on the enemy itself.
    fx->SetPosition(object().position());
    fx->SetRotation(Quat::Euler(0, 0, AngleFromCarrier(e) + Jitter()));
    SetUniformScale(*fx, 1 + kPawPunchScalePerLevel * LevelFactor());
    if (MeleeEffect* visual = fx->GetComponent<MeleeEffect>()) visual->targetPosition = {e.x, e.y - kTargetDrop, e.z};
    AreaDamage* zone = PrepareZone(*fx, this, kPawPunch, nullptr);
    fx->SetActive(true);
    PlayHitVisual(*fx);
    if (zone) zone->StartPawPunch();
  }
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

Routine WeaponMelee::KickbackCycle(Vec3 e) {
  isAttacking = true;
  object().SetLocalRotation(Quat::Identity());
  if (Object* fx = TakeEffect(kEffectKickback, e)) {
    fx->SetPosition(e);
    // The kick faces plainly right or left and does not tilt towards the enemy. An enemy at
    // exactly the carrier's x counts as right.
    fx->SetRotation(Quat::Euler(0, 0, e.x >= CarrierPosition().x ? 0.0f : 180.0f));
    SetUniformScale(*fx, 1 + kKickbackScalePerLevel * LevelFactor());
    if (MeleeEffect* visual = fx->GetComponent<MeleeEffect>()) visual->targetPosition = {e.x, e.y - kTargetDrop, e.z};
    AreaDamage* zone = PrepareZone(*fx, this, kKickback, nullptr);
    fx->SetActive(true);
    PlayHitVisual(*fx);
    if (zone) zone->StartGenericAreaDamage();
  }
  const float c = Cooldown();
  co_await EndContactCycle(c, c);
}

// --- the animals' poses ------------------------------------------------------------------------------

Routine WeaponMelee::BearMaulAnimation() {
  CharacterObject* carrier = characterObjectAttacking.get();
  if (!carrier) co_return;
  // Pose and eyes are kept as handles because the carrier may be gone after the wait; ShowSprite
  // passes over those that read as none.
  Handle<Object> pose = AttackPose();
  const auto eyes = carrier->GetEyes();
  ShowSprite(pose.get(), true);
  // The eyes are separate sprites, so they are hidden while the pose is shown and brought back
  // with it gone.
  for (const Handle<Object>& eye : eyes) ShowSprite(eye.get(), false);
  co_await Wait{kAnimalPoseHold};
  ShowSprite(pose.get(), false);
  for (const Handle<Object>& eye : eyes) ShowSprite(eye.get(), true);
}

Routine WeaponMelee::WolfBiteAnimation() {
  Handle<Object> pose = AttackPose();
  Object* o = pose.get();
  if (!o) co_return;
  o->SetActive(true);
  const Animator* animator = o->GetComponent<Animator>();
  // The pose stays on for the length of the bite clip; without an animator the wait is 0 and the
  // pose goes off again right after.
  co_await Wait{animator ? animator->GetClipLength(kBiteClip) : 0.0f};
  if (Object* p = pose.get()) p->SetActive(false);
}

Routine WeaponMelee::RhinoAngryAttackAnimation() {
  CharacterObject* carrier = characterObjectAttacking.get();
  MapManager* map = mapManager.get();
  if (!carrier || !map) co_return;
  Handle<Object> eye = carrier->GetEyes()[kRhinoAngryEye];
  SpriteRenderer* sprite = eye ? eye->GetComponent<SpriteRenderer>() : nullptr;
  if (!sprite) co_return;
  Handle<SpriteRenderer> s = sprite;
  s->sprite = map->weaponTemplates.rhinoEyeSprites[1];
  co_await Wait{kAnimalPoseHold};
  SpriteRenderer* r = s.get();
  // Puts back the fixed first sprite, not whatever was shown before. Eye and map are both looked
  // up again, since either may have gone during the wait.
  if (MapManager* m = mapManager.get(); r && m) r->sprite = m->weaponTemplates.rhinoEyeSprites[0];
}

}  // namespace horde
