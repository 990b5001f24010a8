#include "world/ZombieObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/render/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// Child positions of the template (see the header).
constexpr int kChildBodyRoot = 0, kChildShadow = 1, kChildHealthBackground = 2, kChildBossIcon = 3;
constexpr int kHeadSpitMouth = 2;
constexpr Color kRedEyes{1, 0, 0, 1};
constexpr Color kShadowColor{0, 0, 0, 0.5f};
constexpr float kHealthBarUnset = 1e-10f;
constexpr float kBlackEyeY = 0.14f;

// Weapons that never knock back, and the caltrops' share.
constexpr int32_t kNoKnockbackWeapons[] = {122, 130, 134, 138};
constexpr float kCaltropsKnockback = 0.1f;
constexpr float kHornedChargeKnockback = 2;

// The help-weapon windows of a weapon kill: team levels, roll threshold (0 to 99).
struct HelpWindow { int32_t from, to, threshold; };
constexpr HelpWindow kHelpWindows[] = {
    {4, 6, 6}, {8, 10, 5}, {13, 15, 4}, {19, 20, 3}, {24, 25, 2}, {28, 28, 1},
};
constexpr int kHelpRollRange = 100;
constexpr int kDesireChanceRange = 20;
constexpr int kRifleDropDivisor = 6, kEliteDropDivisor = 5;
constexpr int kKindDropExtraRange = 100;
// Weapon-kill loot by a real x in 0 to 100.
constexpr float kCoinsBelow = 90, kMedkitUpTo = 92, kMagnetBelow = 95, kAdrenalineBelow = 97.5f;
constexpr int32_t kMedkitOnlyBelowLevel = 5;
// Fixed-damage-kill loot.
constexpr float kFixedCoinsBelow = 92, kFixedMedkitUpTo = 98;
// Pickup loot values.
constexpr int32_t kCoinsLoot = 1, kMedkitLoot = 2, kBoostLoot = 1, kFlamerLoot = 7, kRifleLoot = 8;
// The desire balloon on return: r in 0 to 2z - 1 at most z / 12; a moan one time in 3.
constexpr int kDesireDivisor = 12, kMoanRange = 3;

// The kind table's rules; a kind outside the table follows none of them.
bool KindRule(int32_t kind, bool ZombieKindRow::*rule) {
  const ZombieKindRow* row = FindZombieKind(kind);
  return row && row->*rule;
}

RandomRange GameRange() {
  return [](int lo, int hi) { return GameRandom().Range(lo, hi); };
}

}  // namespace

ZombieObject::ZombieObject() = default;

// --- lifecycle ---------------------------------------------------------------------

// The lists and names filled later get their room with the new zombie, so its first
// start, death or spit, frames later, allocates nothing.
void ZombieObject::Created() {
  animationToUseToMove = GameRandom().Range(1, 4);
  myEyes.reserve(kEyes);
  dieState_.reserve(kStateNameRoom);
  spitState_.reserve(kStateNameRoom);
}

void ZombieObject::Enabled() { StartRoutine(StartMoving(), "StartMoving"); }

void ZombieObject::Started() {
  // The status overlays hang under the zombie (and stay there, switched off, until
  // another zombie takes them): room for them now, not at the first freezing hit.
  object().ReserveChildren(object().childCount() + kStatusOverlayRoom);
  RandomZombies();
  SetEyesSizes();
  // The eyes are found only now, after the first hand-out has reset the looks.
  if (KindRule(myCharacterID, &ZombieKindRow::redEyes)) SetRedEyes();
}

void ZombieObject::Disabled() { SetZombieHibernating(); }

Routine ZombieObject::StartMoving() {
  co_await Wait{kStartDelay};
  StartRoutine(UpdateMovementRoutine(), "UpdateMovementRoutine");
  StartRoutine(CheckVisibilityRoutine(), "CheckVisibilityRoutine");
  SetMovingAnimation();
  StartAttackLoop();
}

void ZombieObject::SetZombieHibernating() {
  canMove = false;
  isHibernating = true;
  movementHolds_ = 0;
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
  object().SetPosition(kActorParkPosition);
}

// --- hand-out ------------------------------------------------------------------------

void ZombieObject::SetupMainVars() {
  Object& o = object();
  myRigidBody = o.GetComponent<RigidBody>();
  myCollider_ = o.GetComponent<CircleCollider>();
  mainCamera = Camera::main();
  Engine& e = engine();
  Object* mm = e.FindWithTag("mapmanager");
  mapManager = mm ? mm->GetComponent<MapManager>() : nullptr;
  Object* gm = e.FindWithTag("manager");
  manager = gm ? gm->GetComponent<GameManager>() : nullptr;

  Object* bodyRoot = o.GetChild(kChildBodyRoot);
  Object* main = bodyRoot ? bodyRoot->GetChild(0) : nullptr;
  myMainBody = main;
  animator = main ? main->GetComponent<Animator>() : nullptr;
  spriteRenderersOfCharacter.clear();
  if (main) {
    // The copy is still switched off at its first hand-out: inactive parts count.
    // Gathered into a list kept for every hand-out.
    static std::vector<SpriteRenderer*> found;
    found.clear();
    main->GetComponentsInChildren<SpriteRenderer>(found, true);
    for (SpriteRenderer* r : found) spriteRenderersOfCharacter.emplace_back(r);
  }
  Object* shadow = o.GetChild(kChildShadow);
  spriteRendererOfShadow = shadow ? shadow->GetComponent<SpriteRenderer>() : nullptr;
  sortPartsOf_ = kNoSortParts;
  SetPlayerTarget();
}

void ZombieObject::SetNewCharacter(int charNumber) {
  myCharacterID = charNumber;
  sortPartsOf_ = kNoSortParts;
  // The block of the last hand-out is made anew in place, its lists' room kept.
  if (myCharStats) myCharStats->Renew(charNumber, GameRange());
  else myCharStats = std::make_unique<CharacterStats>(charNumber, GameRange());
  standState_.assign(myCharStats->Name).append("_stand");
  freezeState_.assign(myCharStats->Name).append("_freeze");
  moveState_.assign(myCharStats->Name).append("_move");
  if (const ZombieKindRow* row = Row()) {
    if (row->walk == ZombieWalk::kVariant) moveState_ += std::to_string(animationToUseToMove);
    else if (row->walk == ZombieWalk::kFirst) moveState_ += "1";
  }
  ChooseArmour();
  SetZombieHealthAccordingToStats();
  SetMass();
  if (IsBrute()) {
    Object& o = object();
    healthBackground = o.GetChild(kChildHealthBackground);
    healthBar = healthBackground ? healthBackground->GetChild(0) : nullptr;
    iconZombieBossType = o.GetChild(kChildBossIcon);
    if (healthBar && initialHealthBarScale.SqrLength() < kHealthBarUnset)
      initialHealthBarScale = healthBar->localScale();
  }
}

// The armour belongs to the hand-out, not to the object: a zombie pooled in an
// earlier run at a high level comes back bare at level 1.
void ZombieObject::ChooseArmour() {
  const int32_t level = TeamLevel();
  const bool armoured = KindRule(myCharacterID, &ZombieKindRow::wearsArmour);
  hasMetalProtection = armoured && level >= kMetalArmourLevel;
  hasWoodProtection = armoured && !hasMetalProtection && level >= kWoodArmourLevel;
  ApplyTorso();
}

void ZombieObject::ApplyTorso() {
  if (!KindRule(myCharacterID, &ZombieKindRow::wearsArmour) || torsoSprite_.empty() || spriteRenderersOfCharacter.empty())
    return;
  SpriteRenderer* torso = spriteRenderersOfCharacter[0].get();
  if (!torso) return;
  if (hasMetalProtection) torso->sprite = LookSprite(ZombieSpriteList::kTorso, kMetalTorso);
  else if (hasWoodProtection) torso->sprite = LookSprite(ZombieSpriteList::kTorso, kWoodTorso);
  else torso->sprite = torsoSprite_;
}

void ZombieObject::SetZombieHealthAccordingToStats() {
  if (!myCharStats) return;
  GameManager* gm = manager.get();
  float f = ZombieHealthFactor(gm ? gm->currentMapChoose : 0, NumberOfPlayers());
  if (hasWoodProtection) f *= kWoodArmourFactor;
  if (hasMetalProtection) f *= kMetalArmourFactor;
  myCharStats->Health = myCharStats->HealthInitial * f;
  myCharStats->MaxHealth = myCharStats->MaxHealthInitial * f;
}

void ZombieObject::SetMass() {
  RigidBody* body = myRigidBody.get();
  if (!body) return;
  const ZombieKindRow* row = Row();
  body->SetMass(row ? row->mass : 1.0f);
}

// Looks are chosen once per object; a kind-100 torso only shows the plain picture
// while the hand-out gives it no armour.
void ZombieObject::RandomZombies() {
  const ZombieKindRow* row = Row();
  if (!row || !row->hasLooks) return;
  Object* head = Head();
  myEyes.clear();
  if (head) {
    for (int i = 0; i < kEyes; ++i)
      if (Object* eye = head->GetChild(i)) myEyes.emplace_back(eye);
  }
  auto draw = [this](const ZombieLook& look) {
    return LookSprite(look.list, GameRandom().Range(look.first, look.last + 1));
  };
  if (row->torso.list != ZombieSpriteList::kNone && !spriteRenderersOfCharacter.empty()) {
    if (SpriteRenderer* torso = spriteRenderersOfCharacter[0].get()) {
      torso->sprite = draw(row->torso);
      torsoSprite_ = torso->sprite;
      ApplyTorso();
    }
  }
  if (row->head.list != ZombieSpriteList::kNone && head) {
    if (SpriteRenderer* r = head->GetComponent<SpriteRenderer>()) r->sprite = draw(row->head);
  }
}

void ZombieObject::SetEyesSizes() {
  for (const Handle<Object>& eye : myEyes)
    if (Object* e = eye.get()) e->SetLocalScale({1, GameRandom().Range(kEyeMin, kEyeMax), 1});
}

void ZombieObject::RelocateZombie() {
  ResetValues();
  isHibernating = false;
  canMove = true;
  ResetVisuals();
  Vec3 p;
  if (OffScreenPosition(p)) object().SetPosition(p);
  if (TeamLevel() >= kBossLevel) object().SetActive(false);
  if (KindRule(myCharacterID, &ZombieKindRow::throwsGrenades)) ResetGrenade();
}

void ZombieObject::ResetValues() {
  SetZombieHealthAccordingToStats();
  // A freeze or confusion ends with the reset; left running, its routine would end
  // one of the next life early.
  if (isFrozen) SetMovingAnimation();
  StopRoutine("ApplyFreeze");
  StopRoutine("ApplyConfused");
  isFrozen = false;
  isConfused = false;
  hasSpecialDesire = false;
  canMove = true;
  isReadyToSpitt = true;
  timePoisoned = 0;
  confusedTarget = {};
  StopRoutine("PoisonChain");
  // Holds of the last life must not end in this one.
  StopRoutine("StopMovementTemporarily");
  movementHolds_ = 0;
  if (CircleCollider* c = myCollider_.get()) c->SetEnabled(true);
  SetEyesSizes();
}

void ZombieObject::ResetVisuals() {
  for (const Handle<SpriteRenderer>& h : spriteRenderersOfCharacter)
    if (SpriteRenderer* r = h.get()) r->color = Color::White();
  if (SpriteRenderer* s = spriteRendererOfShadow.get()) s->color = kShadowColor;
  if (KindRule(myCharacterID, &ZombieKindRow::redEyes)) SetRedEyes();
}

void ZombieObject::SetRedEyes() {
  for (const Handle<Object>& eye : myEyes)
    if (Object* e = eye.get())
      if (SpriteRenderer* r = e->GetComponent<SpriteRenderer>()) r->color = kRedEyes;
}

// --- target and movement ---------------------------------------------------------------

// The living player characters are those of the joined players' interface
// controllers; the nearest in the plane wins, the earlier player on a tie.
void ZombieObject::SetPlayerTarget() {
  playerTarget = nullptr;
  targetCharacter_ = nullptr;
  MapManager* map = mapManager.get();
  if (!map) return;
  const Vec3 me = object().position();
  float best = 0;
  for (const Handle<Object>& player : map->playerObjects) {
    Object* p = player.get();
    PlayerUISetup* ui = p ? p->GetComponent<PlayerUISetup>() : nullptr;
    Object* character = ui ? ui->MyCharacter.get() : nullptr;
    CharacterObject* c = character ? character->GetComponent<CharacterObject>() : nullptr;
    if (!c || !c->myCharStats || c->myCharStats->Health <= 0) continue;
    const Vec2 d = (character->position() - me).xy();
    const float dist = d.SqrLength();
    if (!playerTarget || dist < best) {
      best = dist;
      playerTarget = character;
      targetCharacter_ = c;
    }
  }
}

void ZombieObject::DisableMovementFor(float duration) {
  if (!object().activeInHierarchy()) return;
  StartRoutine(StopMovementTemporarily(duration), "StopMovementTemporarily");
}

Routine ZombieObject::StopMovementTemporarily(float duration) {
  ++movementHolds_;
  canMove = false;
  co_await Wait{duration};
  if (--movementHolds_ <= 0) {
    movementHolds_ = 0;
    canMove = true;
  }
}

float ZombieObject::GetCharacterSpeedIncrease() const {
  return myCharStats ? myCharStats->GetCharacterTotalSpeed() : 0.0f;
}

void ZombieObject::SetMovingAnimation() {
  Animator* a = animator.get();
  if (a && !moveState_.empty() && !a->IsInState(moveState_)) a->Play(moveState_);
}

void ZombieObject::PlayState(const std::string& state) {
  Animator* a = animator.get();
  if (a && !state.empty() && !a->IsInState(state)) a->Play(state);
}

Routine ZombieObject::UpdateMovementRoutine() {
  while (true) {
    UpdateMovement();
    co_await Wait{updateRate};
  }
}

// A zombie that stops chasing (no target, frozen or dead) stops where it is instead
// of sliding on at its last chase velocity; a knockback or shove still running
// keeps its push until its hold ends.
void ZombieObject::FreezeBody() {
  if (movementHolds_ > 0) return;
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
}

void ZombieObject::UpdateMovement() {
  if (!myCharStats) return;
  Object* target = playerTarget.get();
  CharacterObject* character = targetCharacter_.get();
  if (!target || !character) {
    PlayState(standState_);
    FreezeBody();
    return;
  }
  if (!character->myCharStats || character->myCharStats->Health <= 0) {
    SetPlayerTarget();
    return;
  }
  if (!canMove || isFrozen || myCharStats->Health <= 0) {
    if (isFrozen || myCharStats->Health <= 0) FreezeBody();
    return;
  }
  Object& o = object();
  const Vec3 me = o.position();
  myTargetPosition = isConfused ? confusedTarget : target->position();
  const float v = speed * (1 + std::max(GetCharacterSpeedIncrease(), kMinSpeedTotal) / 100);
  const float d = (myTargetPosition - me).xy().Length();
  Vec3 chased = myTargetPosition;
  if (KindRule(myCharacterID, &ZombieKindRow::leads) && d > kLeadRange) {
    const Vec2 dir = character->directionMoving;
    const float lead = v * predictionTime * predictionMultiplier;
    chased.x += dir.x * lead;
    chased.y += dir.y * lead;
  }
  bool approach = true;
  if (KindRule(myCharacterID, &ZombieKindRow::spits)) {
    if (d > kSpitNear && d <= kSpitFar) {
      if (isReadyToSpitt) StartSpit(chased);
      else SetMovingAnimation();
    } else if (d <= kSpitNear) {
      moveDirection = {};
      PlayState(standState_);
      if (isReadyToSpitt) StartSpit(chased);
      approach = false;
    } else {
      SetMovingAnimation();
    }
  }
  if (approach) moveDirection = d > stopDistance ? (chased - me).Normalized().xy() : Vec2{};
  if (std::fabs(moveDirection.x) > kFacingThreshold) {
    if (Object* bodyRoot = o.GetChild(kChildBodyRoot)) {
      // The two facings are made once; a body already facing the way it walks
      // (nearly every step) is told apart without the angle between them.
      static const Quat kFacingRight = Quat::Euler(0, 180.0f, 0), kFacingLeft = Quat::Euler(0, 0.0f, 0);
      const Quat& wanted = moveDirection.x > 0 ? kFacingRight : kFacingLeft;
      const Quat now = bodyRoot->localRotation();
      if (now != wanted && Quat::Angle(now, wanted) > kFacingToleranceDeg) bodyRoot->SetLocalRotation(wanted);
    }
  }
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity(moveDirection * v);
  UpdateSortingOrderAndOthers();
  if (firstTime) {
    firstTime = false;
    SetMovingAnimation();
  }
}

void ZombieObject::UpdateSortingOrderAndOthers() {
  const int32_t s = math::RoundToInt(kSortScale * object().position().y);
  currentSortingValue = s;
  SetSortingOrderAccordingToCharacter(s);
}

void ZombieObject::SetSortingOrderAccordingToCharacter(int32_t s) {
  if (sortPartsOf_ != myCharacterID) GatherSortParts();
  if (sortParts_.shadow) sortParts_.shadow->sortingOrder = s + kShadowOffset;
  for (size_t i = 0; i < sortParts_.count; ++i)
    if (SpriteRenderer* r = sortParts_.body[i]) r->sortingOrder = s + sortParts_.offsets[i];
  if (sortParts_.mouth) sortParts_.mouth->sortingOrder = s + 2;
}

// The renderers are the zombie's own parts, made with it and never destroyed apart
// from it: gathered once per hand-out, the step's sorting reaches them without
// handle lookups.
void ZombieObject::GatherSortParts() {
  sortPartsOf_ = myCharacterID;
  sortParts_.shadow = spriteRendererOfShadow.get();
  sortParts_.count = 0;
  sortParts_.mouth = nullptr;
  const ZombieKindRow* row = Row();
  sortParts_.offsets = row ? ZombieSortOffsets(row->sortGroup) : std::span<const int32_t>{};
  if (!row) return;
  sortParts_.count = std::min({sortParts_.offsets.size(), spriteRenderersOfCharacter.size(), SortParts::kMostParts});
  for (size_t i = 0; i < sortParts_.count; ++i) sortParts_.body[i] = spriteRenderersOfCharacter[i].get();
  if (row->sortGroup == ZombieSortGroup::kSpitter) {
    Object* head = Head();
    Object* mouth = head ? head->GetChild(kHeadSpitMouth) : nullptr;
    sortParts_.mouth = mouth ? mouth->GetComponent<SpriteRenderer>() : nullptr;
  }
}

Routine ZombieObject::CheckVisibilityRoutine() {
  while (object().activeInHierarchy()) {
    co_await Wait{GameRandom().Range(kVisibilityMin, kVisibilityMax)};
    // A dead body waits for its own return: relocating it would revive it in its
    // death pose, and the return would move it once more.
    if (IsAlive() && IsZombieOutOfBounds() && !isHibernating) RelocateZombie();
  }
}

bool ZombieObject::IsZombieOutOfBounds() const {
  if (!mainCamera && !Camera::main()) return false;
  if (IsBrute()) return false;
  Object* target = playerTarget.get();
  if (!target) return false;
  return Vec3::Distance(object().position(), target->position()) > kStrayDistance;
}

// --- contacts --------------------------------------------------------------------------

void ZombieObject::OnCollisionEnter(const Contact& c) { OnContact(c); }
void ZombieObject::OnCollisionStay(const Contact& c) { OnContact(c); }

bool ZombieObject::ContactReady() const {
  return myCharStats && myCharStats->Health > 0 && Time::time() >= lastDamageTime + myCharStats->Cooldown;
}

void ZombieObject::OnContact(const Contact& c) {
  Object* other = c.other;
  if (!other || !myCharStats) return;
  const bool ready = ContactReady();
  if (other->CompareTag("Player")) {
    if (!ready || isFrozen) return;
    CharacterObject* character = other->GetComponentInParent<CharacterObject>();
    if (character) ApplyDamage(*character);
    return;
  }
  if (other->CompareTag("barrier")) {
    if (!ready || isFrozen) return;
    lastDamageTime = Time::time();
    HitBarrier(*other);
    return;
  }
  if (IsBrute() && myCharStats->Health > 0) {
    if (other->CompareTag("enemy")) {
      if (ZombieObject* z = other->GetComponentInParent<ZombieObject>()) ApplyKnockbackFromBrute(*z);
      return;
    }
    if (other->CompareTag("tree")) {
      HitTree(*other);
      return;
    }
  }
  if (other->CompareTag("ally") && ready && !isFrozen) {
    PlaySoundGroup(&GameManager::zombieHitSounds);
    lastDamageTime = Time::time();
    HitAlly(*other);
  }
}

void ZombieObject::ApplyDamage(CharacterObject& character) {
  PlaySoundGroup(&GameManager::zombieHitSounds);
  lastDamageTime = Time::time();
  Handle<CharacterObject> hit = &character;
  character.GetHit(*myCharStats, &object());
  // The quills answer only while the porcupine is still there.
  if (CharacterObject* c = hit.get(); c && c->myCharacterID == kPorcupine) GetHitPorcupineQuillBody(&c->object());
}

void ZombieObject::ApplyKnockbackFromBrute(ZombieObject& other) {
  const Vec3 dir = (other.object().position() - object().position()).Normalized();
  if (RigidBody* body = other.myRigidBody.get()) {
    body->SetVelocity({});
    body->AddForce(dir.xy() * (KnockbackMultiplier * kBruteShoveFactor), ForceMode::Impulse);
  }
  other.DisableMovementFor(kBruteShoveHold);
}

// --- hits taken --------------------------------------------------------------------------

int32_t ZombieObject::TeamLevel() const {
  MapManager* map = mapManager.get();
  return map ? map->currentLevel : 1;
}

float ZombieObject::GetHit(const CharacterStats& wasAttackBy, const Item& itemUsed, Collider* other,
                           CharacterObject* thisCharObject) {
  if (!myCharStats || myCharStats->Health <= 0) return 0;
  Handle<CharacterObject> attacker = thisCharObject;
  const double multiplier = itemUsed.WeaponDamageMultiplier();
  double bonus = 0;
  switch (itemUsed.ClassWeapon()) {
    case Item::WeaponClass::MELEE:
      bonus = (double{wasAttackBy.BonusMelee} + wasAttackBy.GetAttackFromBonusItems(0)) * multiplier;
      break;
    case Item::WeaponClass::RANGED:
      bonus = (double{wasAttackBy.BonusRanged} + wasAttackBy.GetAttackFromBonusItems(1)) * multiplier;
      break;
    case Item::WeaponClass::MAGIC:
      bonus = (double{wasAttackBy.BonusMagic} + wasAttackBy.GetAttackFromBonusItems(2)) * multiplier;
      break;
    case Item::WeaponClass::PLACEABLE: {
      GameManager* gm = manager.get();
      const double penalty = gm ? gm->wildSmithingAttackPenalty : 5.0;
      bonus = (double{wasAttackBy.Wildsmithing} + wasAttackBy.GetAttackFromBonusItems(3)) / penalty;
      break;
    }
  }
  float damage = static_cast<float>(std::nearbyint(double{itemUsed.WeaponDamage} + bonus));
  const float criticalChance = wasAttackBy.GetCharacterTotalCriticalChance() + itemUsed.CriticalChance;
  const bool critical = GameRandom().Range(0.0f, kCriticalRollMax) < criticalChance;
  if (critical) {
    // A factor below 1 would make a critical hit weaker than a plain one.
    const float k = wasAttackBy.GetCharacterTotalCriticalDamage() + itemUsed.CriticalDamage;
    damage *= std::max(k, 1.0f);
  }
  const float hit = damage > 0 ? damage : 1.0f;
  myCharStats->Health -= hit;
  GetHitNumber(hit, critical);
  if (CharacterObject* c = attacker.get()) c->IncreaseTotalDmgDone(hit);

  if (myCharStats->Health <= 0) {
    if (CharacterObject* c = attacker.get()) c->IncreaseKills();
    ApplyKnockback(wasAttackBy, itemUsed, other, attacker.get());
    if (CircleCollider* col = myCollider_.get()) col->SetEnabled(false);
    TellDirectorOfKill();
    PlaySoundGroup(&GameManager::zombieDieSounds);
    if (TeamLevel() >= kBossLevel && IsBrute()) {
      UpdateHealth();
      if (GameManager* gm = manager.get()) gm->SetWinPanel();
    }
    SetEssenceAfterDead();
    SetLootAfterDead(wasAttackBy);
    SetDeathEffects(itemUsed.ItemID);
    myCharStats->Health = 0;
    canMove = false;
    StartRelocateDelayer();
  } else {
    ApplyKnockback(wasAttackBy, itemUsed, other, attacker.get());
    StartRoutine(FlashRed(), "FlashRed");
    StatusAfterHit(wasAttackBy, itemUsed, criticalChance);
  }
  if (IsBrute()) UpdateHealth();
  return hit;
}

void ZombieObject::StatusAfterHit(const CharacterStats& wasAttackBy, const Item& itemUsed, float criticalChance) {
  const Item::AttackType type = itemUsed.TypeOfAttack();
  if (type != Item::AttackType::ICE && type != Item::AttackType::MENTAL) return;
  float chance = 0.5f * (criticalChance + wasAttackBy.GetCharacterTotalLuck() + itemUsed.Luck);
  if (itemUsed.ItemID == kIceShards) chance += 2.0f * static_cast<float>(itemUsed.WeaponLevel);
  if (wasAttackBy.ID_character == kKangaroo)
    chance *= 1.0f + 5.0f * static_cast<float>(wasAttackBy.WeaponItems.size());
  const bool taken = GameRandom().Range(0.0f, kStatusRollMax) < chance && !IsBrute();
  if (!taken) return;
  if (type == Item::AttackType::ICE && !isFrozen) {
    const float seconds = static_cast<float>(itemUsed.WeaponLevel + 1) +
                          kFreezeCriticalSeconds * math::Clamp01(criticalChance / 100);
    StartRoutine(ApplyFreeze(seconds), "ApplyFreeze");
    SetFrozenEffect(seconds);
    GameManager* gm = manager.get();
    if (AudioSource* s = gm ? gm->iceShardsErupt_sound.get() : nullptr) s->Play();
  } else if (type == Item::AttackType::MENTAL && !isConfused) {
    float seconds = 0;
    if (wasAttackBy.ID_character == kGorilla && itemUsed.ItemID == kGroundSlam) seconds = kGroundSlamConfusion;
    if (wasAttackBy.ID_character == kDuck && itemUsed.ItemID == kQuack) seconds = kQuackConfusion;
    if (seconds > 0) StartRoutine(ApplyConfused(seconds), "ApplyConfused");
  }
}

float ZombieObject::GetHitPorcupineQuillBody(Object* attackByBy) {
  CharacterObject* porcupine = attackByBy ? attackByBy->GetComponent<CharacterObject>() : nullptr;
  return TakeFixedHit(kQuillBase + kQuillPerLevel * static_cast<float>(TeamLevel()), porcupine, true);
}
float ZombieObject::GetHitSnakePoison() { return TakeFixedHit(kPoisonTick, nullptr, true); }
float ZombieObject::GetHitByExplosionGeneric() { return TakeFixedHit(kBlastDamage, nullptr, true); }
// The help weapons' kills bring no further zombie and count for no lifetime total.
float ZombieObject::GetHitFlamethrower(CharacterObject* wasAttackBy) {
  return TakeFixedHit(kFlamerDamage, wasAttackBy, false);
}
float ZombieObject::GetHitAssaultRifle(CharacterObject* wasAttackBy) {
  return TakeFixedHit(kRifleDamage, wasAttackBy, false);
}

float ZombieObject::TakeFixedHit(float damage, CharacterObject* credited, bool tellDirector) {
  if (!myCharStats || myCharStats->Health <= 0) return 0;
  Handle<CharacterObject> credit = credited;
  myCharStats->Health -= damage;
  GetHitNumber(damage, false);
  if (CharacterObject* c = credit.get()) c->IncreaseTotalDmgDone(damage);
  if (myCharStats->Health <= 0) {
    if (CharacterObject* c = credit.get()) c->IncreaseKills();
    if (CircleCollider* col = myCollider_.get()) col->SetEnabled(false);
    if (tellDirector) TellDirectorOfKill();
    PlaySoundGroup(&GameManager::zombieDieSounds);
    if (TeamLevel() >= kBossLevel && IsBrute())
      if (GameManager* gm = manager.get()) gm->SetWinPanel();
    SetEssenceAfterDead();
    SetLootAfterDead();
    SetDeathEffects(kDeathCodeFixed);
    myCharStats->Health = 0;
    canMove = false;
    StartRelocateDelayer();
  } else {
    StartRoutine(FlashRed(), "FlashRed");
  }
  if (IsBrute()) UpdateHealth();
  return damage;
}

float ZombieObject::GetTotalKnockback(const CharacterStats& wasAttackBy, const Item& itemUsed) {
  return itemUsed.Knockback + wasAttackBy.GetCharacterTotalKnockback();
}

void ZombieObject::ApplyKnockback(const CharacterStats& wasAttackBy, const Item& itemUsed, Collider* enemy,
                                  CharacterObject* thisCharObject) {
  float a = GetTotalKnockback(wasAttackBy, itemUsed);
  if (std::find(std::begin(kNoKnockbackWeapons), std::end(kNoKnockbackWeapons), itemUsed.ItemID) !=
      std::end(kNoKnockbackWeapons))
    return;
  if (itemUsed.ItemID == kCaltrops) a *= kCaltropsKnockback;
  if (itemUsed.ItemID == kHornedCharge && wasAttackBy.ID_character == kRhino) a *= kHornedChargeKnockback;
  RigidBody* body = myRigidBody.get();
  if (!body || a <= 0 || IsBrute() || !thisCharObject) return;
  Object& hitObject = enemy ? enemy->object() : object();
  const Vec3 dir = (hitObject.position() - thisCharObject->object().position()).Normalized();
  body->SetVelocity({});
  body->AddForce(dir.xy() * (a * KnockbackMultiplier), ForceMode::Impulse);
  ZombieObject* owner = enemy ? hitObject.GetComponentInParent<ZombieObject>() : this;
  (owner ? owner : this)->DisableMovementFor(kKnockbackHoldMin + kKnockbackHoldRange * math::Clamp01(a / kKnockbackFull));
}

void ZombieObject::BlackEyedPunch() {
  if (myEyes.size() != 2) return;
  if (Object* eye = myEyes[static_cast<size_t>(GameRandom().Range(0, 2))].get()) eye->SetLocalScale({1, kBlackEyeY, 1});
}

void ZombieObject::StartPoisonEffect() {
  if (!object().activeInHierarchy()) return;
  StartRoutine(PoisonChain(), "PoisonChain");
}

Routine ZombieObject::PoisonChain() {
  co_await Wait{kPoisonInterval};
  --timePoisoned;
  GetHitSnakePoison();
  if (timePoisoned > 0) StartPoisonEffect();
}

void ZombieObject::SetDeathValues() {
  if (myCharStats) myCharStats->Health = 0;
  canMove = false;
}

Routine ZombieObject::FlashRed() {
  SetBodyColor(hitEffectColor);
  co_await Wait{flashDuration};
  float t = 0;
  while (true) {
    t += Time::deltaTime();
    if (!(t < flashDuration)) break;
    SetBodyColor(Color::Lerp(hitEffectColor, Color::White(), math::Clamp01(t / flashDuration)));
    co_await NextFrame{};
  }
  SetBodyColor(Color::White());
  if (KindRule(myCharacterID, &ZombieKindRow::redEyes)) SetRedEyes();
}

void ZombieObject::SetBodyColor(Color c) {
  for (const Handle<SpriteRenderer>& h : spriteRenderersOfCharacter)
    if (SpriteRenderer* r = h.get()) r->color = c;
}

Routine ZombieObject::ApplyFreeze(float timeOfFreeze) {
  isFrozen = true;
  PlayState(freezeState_);
  FreezeBody();
  float elapsed = 0;
  while (elapsed < timeOfFreeze) {
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  isFrozen = false;
  SetMovingAnimation();
}

Routine ZombieObject::ApplyConfused(float timeEffect) {
  isConfused = true;
  SetConfusedEffect(timeEffect);
  const Vec3 me = object().position();
  Object* target = playerTarget.get();
  const Vec3 u = target ? (target->position() - me).Normalized() : Vec3{};
  const Vec3 r = GameRandom().InsideUnitSphere();
  const Vec3 w = Vec3{0.5f * r.x - u.x, -u.y, 0.5f * r.z - u.z}.Normalized();
  confusedTarget = me + w * kConfusedDistance;
  float elapsed = 0;
  while (elapsed < timeEffect) {
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  isConfused = false;
}

void ZombieObject::SetFrozenEffect(float duration) {
  if (Object* overlay = PlaceStatusOverlay(EffectId::kFrozenOverlay, -kFrozenOverlayDrop)) ActivateStatusOverlay(*overlay, duration);
}

void ZombieObject::SetConfusedEffect(float duration) {
  if (Object* overlay = PlaceStatusOverlay(EffectId::kConfusionOverlay, kConfusedOverlayRise)) ActivateStatusOverlay(*overlay, duration);
}

// The overlay hangs under the zombie, so it follows the body, drawn just above it.
Object* ZombieObject::PlaceStatusOverlay(int number, float yOffset) {
  MapManager* map = mapManager.get();
  Object* overlay = map ? map->ReturnOrCreateEffect(number, currentSortingValue + kOverlayOrder) : nullptr;
  if (!overlay) return nullptr;
  const Vec3 p = object().position();
  overlay->SetPosition({p.x, p.y + yOffset, p.z});
  overlay->SetParent(&object());
  return overlay;
}

void ZombieObject::GetHitNumber(float value, bool critical) {
  GameManager* gm = manager.get();
  if (gm && ShowsHitNumber(gm->displayHitValues, critical)) ShowHitNumber(value, critical);
}

void ZombieObject::UpdateHealth() {
  Object* bg = healthBackground.get();
  Object* bar = healthBar.get();
  Object* icon = iconZombieBossType.get();
  const bool alive = IsAlive();
  for (Object* o : {bg, bar, icon})
    if (o) o->SetActive(alive);
  if (!alive || !bar) return;
  const float fill = myCharStats->Health / myCharStats->GetCharacterMaxTotalHealth();
  bar->SetLocalScale({fill * initialHealthBarScale.x, initialHealthBarScale.y, initialHealthBarScale.z});
}

// --- death and drops ----------------------------------------------------------------------

int32_t ZombieObject::FirstBodyOrder() const {
  SpriteRenderer* r = spriteRenderersOfCharacter.empty() ? nullptr : spriteRenderersOfCharacter[0].get();
  return r ? r->sortingOrder : currentSortingValue;
}

Object* ZombieObject::PlaceEffect(int number, Vec3 position) {
  MapManager* map = mapManager.get();
  Object* effect = map ? map->ReturnOrCreateEffect(number) : nullptr;
  if (!effect) return nullptr;
  effect->SetPosition(position);
  effect->SetActive(true);
  return effect;
}

// A pickup's picture (child 0) is drawn with the zombie's body, its shadow just below.
Object* ZombieObject::PlacePickup(int number, Vec3 position, int32_t loot) {
  MapManager* map = mapManager.get();
  Object* pickup = map ? map->ReturnOrCreateEffect(number) : nullptr;
  if (!pickup) return nullptr;
  const int32_t order = FirstBodyOrder();
  for (int i = 0; i < 2; ++i)
    if (Object* child = pickup->GetChild(i))
      if (SpriteRenderer* r = child->GetComponent<SpriteRenderer>()) r->sortingOrder = order - i;
  pickup->SetPosition(position);
  if (number == EffectId::kEssenceOrb) SetOrbEssence(*pickup, loot);
  else SetPickupLoot(*pickup, loot);
  pickup->SetActive(true);
  return pickup;
}

void ZombieObject::SetEssenceAfterDead() {
  const Vec3 p = object().position();
  PlacePickup(EffectId::kEssenceOrb, {p.x, p.y - kOrbDrop, p.z}, ZombieEssence(myCharacterID, TeamLevel()));
}

bool ZombieObject::RollHelpWindow() {
  const int32_t level = TeamLevel();
  for (int i = 0; i < static_cast<int>(std::size(kHelpWindows)); ++i) {
    const HelpWindow& w = kHelpWindows[i];
    if (level < w.from || level > w.to) continue;
    bool* flamer = HelpWeaponFlag(i, false);
    bool* rifle = HelpWeaponFlag(i, true);
    if (!flamer || !rifle) return false;
    if (GameRandom().Range(0, kHelpRollRange) <= w.threshold && !*flamer) {
      *flamer = true;
      DropHelpWeapon(false);
      return true;
    }
    if (GameRandom().Range(0, kHelpRollRange) <= w.threshold && !*rifle) {
      *rifle = true;
      DropHelpWeapon(true);
      return true;
    }
  }
  return false;
}

void ZombieObject::DropHelpWeapon(bool rifle) {
  const Vec3 p = object().position();
  const Vec3 below{p.x, p.y - kOrbDrop, p.z};
  if (rifle) PlacePickup(EffectId::kAssaultRiflePickup, below, kRifleLoot);
  else PlacePickup(EffectId::kFlamethrowerPickup, below, kFlamerLoot);
}

void ZombieObject::SetLootAfterDead(const CharacterStats& /*wasAttackBy*/) {
  bool drops = WillDropLoot();
  if (RollHelpWindow()) return;
  if (hasSpecialDesire && !drops) drops = GameRandom().Range(0, kDesireChanceRange) == 0;
  const Vec3 p = object().position();
  const Vec3 below{p.x, p.y - kOrbDrop, p.z};
  if (!drops) {
    if (!myCharStats) return;
    const int z = CurrentZombies();
    if (myCharStats->IsZombieToDropRifle()) {
      if (GameRandom().Range(0, z + kKindDropExtraRange) <= z / kRifleDropDivisor) DropHelpWeapon(true);
    } else if (myCharStats->IsEliteZombies()) {
      if (GameRandom().Range(0, z + kKindDropExtraRange) <= z / kEliteDropDivisor)
        DropHelpWeapon(GameRandom().Range(0, 2) == 0);
    }
    return;
  }
  const float x = GameRandom().Range(0.0f, 100.0f);
  if (x < kCoinsBelow) PlacePickup(EffectId::kCoinsPickup, p, kCoinsLoot);
  else if (x <= kMedkitUpTo || TeamLevel() < kMedkitOnlyBelowLevel) PlacePickup(EffectId::kMedkitPickup, p, kMedkitLoot);
  else if (x < kMagnetBelow) PlacePickup(EffectId::kMagnetPickup, below, kBoostLoot);
  else if (x < kAdrenalineBelow) PlacePickup(EffectId::kAdrenalinePickup, below, kBoostLoot);
  else PlacePickup(EffectId::kPillsPickup, below, kBoostLoot);
}

void ZombieObject::SetLootAfterDead() {
  if (!WillDropLoot()) return;
  const Vec3 p = object().position();
  const float x = GameRandom().Range(0.0f, 100.0f);
  if (x < kFixedCoinsBelow) PlacePickup(EffectId::kCoinsPickup, p, kCoinsLoot);
  else if (x <= kFixedMedkitUpTo) PlacePickup(EffectId::kMedkitPickup, p, kMedkitLoot);
  else PlacePickup(EffectId::kMagnetPickup, {p.x, p.y - kOrbDrop, p.z}, kBoostLoot);
}

void ZombieObject::SetDeathEffects(int itemId) {
  const ZombieKindRow* row = Row();
  if (!row || row->sortGroup == ZombieSortGroup::kFat) return;  // the fat kinds burst instead
  Object* main = myMainBody.get();
  const Vec3 p = main ? main->position() : object().position();
  const int32_t order = FirstBodyOrder();
  MapManager* map = mapManager.get();
  auto place = [&](int number) {
    if (Object* e = map ? map->ReturnOrCreateEffect(number, order) : nullptr) {
      e->SetPosition(p);
      e->SetActive(true);
    }
  };
  if (itemId != kAcornArtillery && itemId != kCarrotExplosive) {
    place(EffectId::kDeathBloodSplash);
    place(EffectId::kHitBloodSplash);
  } else {
    place(EffectId::kBlastDeath);
  }
  GameManager* gm = manager.get();
  if (gm && gm->showExtraBlood == 1) PlaceEffect(EffectId::kBloodPool, {p.x, p.y - kBloodPoolDrop, kBloodPoolZ});
}

void ZombieObject::StartRelocateDelayer() {
  if (!object().activeInHierarchy()) return;
  StartRoutine(RelocateDelayer(), "RelocateDelayer");
}

Routine ZombieObject::RelocateDelayer() {
  if (const ZombieKindRow* row = Row()) {
    // Named in a buffer the zombie keeps: a kill builds no string.
    auto die = [this](const char* suffix, int variant) -> const std::string& {
      dieState_.assign(myCharStats->Name).append(suffix);
      if (variant > 0) dieState_ += static_cast<char>('0' + variant);
      return dieState_;
    };
    switch (row->death) {
      case ZombieDeath::kVariant: PlayState(die("_dieNormal", GameRandom().Range(1, 4))); break;
      case ZombieDeath::kFat: PlayState(die("_dieNormal", 1)); BurstFatZombie(); break;
      case ZombieDeath::kEliteFat: PlayState(die("_dieNormal", 2)); BurstFatZombie(); break;
      case ZombieDeath::kBrute: PlayState(die("_die", 1)); break;
      case ZombieDeath::kPlain: PlayState(die("_dieNormal", 0)); break;
    }
  }
  co_await Wait{kFadeDelay};
  StartRoutine(FadeOutRenderes(), "FadeOutRenderes");
  StopRoutine("PoisonChain");
  co_await Wait{kReturnDelay};
  RelocateZombie();  // from team level 30 on this switches the zombie off for good
  SetMovingAnimation();
  SetPlayerTarget();
  const int z = CurrentZombies();
  const int r = z > 0 ? GameRandom().Range(0, 2 * z) : 0;
  if (r <= z / kDesireDivisor) {
    ShowDesireBalloon();
    hasSpecialDesire = true;
    if (GameRandom().Range(0, kMoanRange) == 0) PlaySoundGroup(&GameManager::zombieMoansSounds);
  }
}

Routine ZombieObject::FadeOutRenderes() {
  const float duration = 2 * flashDuration;
  float elapsed = 0;
  while (true) {
    const float alpha = duration > 0 ? 1 - math::Clamp01(elapsed / duration) : 0.0f;
    for (const Handle<SpriteRenderer>& h : spriteRenderersOfCharacter)
      if (SpriteRenderer* r = h.get()) r->color.a = alpha;
    if (SpriteRenderer* s = spriteRendererOfShadow.get()) s->color.a = alpha;
    if (elapsed >= duration) break;
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
}

Object* ZombieObject::Head() const {
  Object* main = myMainBody.get();
  return main ? main->GetChild(0) : nullptr;
}

void ZombieObject::PlaySoundGroup(SoundGroup GameManager::*group) {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->*group);
}

}  // namespace horde
