/*
 * Runs one player character: movement, hits, health, death and return, collecting, and contact
 * with trees and shops. Created looks up the managers and child parts, and SetNewCharacter
 * supplies the stats. Health lives in myCharStats; a hit lowers it, then either flashes the body
 * or starts the death, and afterwards the panel and the bar are refreshed. Anything that takes
 * time runs as a named routine, so the return from death can stop what is still pending. Moving
 * raises a notice shared by all characters, on which each listener recomputes its draw order.
 */
#include "player/CharacterObject.h"

#include <algorithm>
#include <cmath>

#include "core/CameraEffects.h"
#include "core/EffectId.h"
#include "core/GameManager.h"
#include "player/CharacterParts.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"
#include "world/TreeScript.h"
#include "world/TreeShop.h"

namespace horde {

namespace {

// Children of the character and of its parts, by position (the template's layout).
constexpr int kChildBodyRoot = 0, kChildMagnet = 1, kChildHighlight = 2, kChildHealth = 3,
              kChildDeathPicture = 4;
// Below the body root: the animated body holds the sprites, and its sibling is the shadow.
constexpr int kBodyRootAnimated = 0, kBodyRootShadow = 1;
// Below the animated body; the head's first two children are the eyes.
constexpr int kBodyHead = 0;

// Degrees about the vertical axis: the unturned body faces left, and half a turn makes it face
// right.
constexpr float kFacingLeftDeg = 0, kFacingRightDeg = 180;
constexpr float kDeerHealBase = 1, kDeerHealPerLevel = 0.1f;
constexpr Color kShadowColor{0, 0, 0, 0.5f};

// A zombie shot's attack by the shooter's kind; other kinds hit with their plain attack.
struct ShotRule {
  int shooterId;
  float attackFactor;
  float fixedAttack;  // used instead of the attack when above 0
};
constexpr ShotRule kShotRules[] = {
    {110, 2.0f, 0},   // military
    {109, 3.0f, 0},   // cop
    {108, 1.1f, 0},   // brute
    {111, 1.0f, 11},  // bomber: always 11, whatever its attack
};
// Shooters whose killing shot leaves a splash where they stand.
constexpr int kSplashShooters[] = {100, 101};

// The first row with the shooter's ID decides. With a zombieAttack of 10, shooter 110 hits for 20,
// 109 for 30, 108 and 111 for 11, and a shooter without a row for 10.
float ShotAttack(const CharacterStats& shooter) {
  for (const ShotRule& r : kShotRules)
    if (r.shooterId == shooter.ID_character)
      return r.fixedAttack > 0 ? r.fixedAttack : shooter.zombieAttack * r.attackFactor;
  return shooter.zombieAttack;
}

int GameRange(int lo, int hi) { return GameRandom().Range(lo, hi); }

}  // namespace

// One list for all characters: whichever of them moves, every subscriber hears it.
CharacterObject::OnMove CharacterObject::CharacterMoved;

// --- the move notice ----------------------------------------------------------------

void CharacterObject::OnMove::Subscribe(CharacterObject* c) {
  // Room for four players and their replacements, so joining allocates once.
  if (listeners_.capacity() == 0) listeners_.reserve(8);
  // Stored as a handle, so Raise can pass over a listener that no longer exists.
  listeners_.emplace_back(c);
}

// Removes one entry and stops, which matches the single entry that Enabled adds.
void CharacterObject::OnMove::Unsubscribe(CharacterObject* c) {
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i].get() == c) {
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void CharacterObject::OnMove::Raise() {
  // By index: a listener that leaves while hearing it does not skip the next one.
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (CharacterObject* c = listeners_[i].get()) c->UpdateSortingOrderAndOthers();
}

// --- lifecycle ------------------------------------------------------------------------

CharacterObject::CharacterObject() {
  // Registered under its name, so Enabled can start it from the name alone.
  DefineRoutine("CheckForHealthRegen", [this] { return CheckForHealthRegen(); });
}

void CharacterObject::Created() {
  // Managers are found by tag and the character's own parts by child position, so reordering the
  // template's children would attach the wrong objects.
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  // A missing manager is logged and set-up goes on; later uses look the handle up again and skip
  // their work when it is empty.
  if (!manager) log::Error("CharacterObject: Missing GameManager.");
  if (!mapManager) log::Error("CharacterObject: Missing MapManager.");
  myRigidBody = GetComponent<RigidBody>();
  bodyCollider_ = GetComponent<BoxCollider>();

  Object& self = object();
  if (Object* body = AnimatedBody()) {
    // The order found here matters: the sorting code pairs these sprites with the part offsets by
    // index, and the first one stands for the whole body in BodySortingOrder.
    for (SpriteRenderer* s : body->GetComponentsInChildren<SpriteRenderer>(true))
      spriteRenderersOfCharacter.emplace_back(s);
  }
  if (Object* root = BodyRoot())
    if (Object* shadow = root->GetChild(kBodyRootShadow)) spriteRendererOfShadow = shadow->GetComponent<SpriteRenderer>();
  if (Object* magnet = self.GetChild(kChildMagnet)) myEssenceMagnet = magnet->GetComponent<CircleCollider>();
  myHightlight = self.GetChild(kChildHighlight);
  healthBackground = self.GetChild(kChildHealth);
  if (Object* bg = healthBackground.get()) healthBar = bg->GetChild(0);
  // The width at full health. UpdateHealth scales from this and not from the current width,
  // otherwise each update would shrink the bar further.
  if (Object* bar = healthBar.get()) initialHealthBarScale = bar->localScale();
  myAnimalDeathEffect = self.GetChild(kChildDeathPicture);
}

void CharacterObject::Enabled() {
  CharacterMoved.Subscribe(this);
  // Switching only the component off and on keeps its routines: one loop is enough.
  if (!IsRunning("CheckForHealthRegen")) StartRoutine("CheckForHealthRegen");
}

void CharacterObject::Disabled() {
  CharacterMoved.Unsubscribe(this);
  // Switched off with its object, its routines are gone: the boosts they lowered
  // would otherwise run for the whole team for good.
  if (!object().activeInHierarchy()) EndDrivenBoosts();
}

void CharacterObject::Destroyed() { EndDrivenBoosts(); }

void CharacterObject::Started() {
  Object* body = AnimatedBody();
  if (body) animator = body->GetComponent<Animator>();
  if (Object* head = body ? body->GetChild(kBodyHead) : nullptr)
    for (int i = 0; i < 2; ++i)
      if (Object* eye = head->GetChild(i)) {
        myEyes[static_cast<size_t>(i)] = eye;
        // The open size, which each blink starts from and returns to.
        originalScales[static_cast<size_t>(i)] = eye->localScale();
      }
  StartRoutine(BlinkRoutine(), "BlinkRoutine");
  if (myCharStats) UpdateHealth();
}

Object* CharacterObject::BodyRoot() const { return object().GetChild(kChildBodyRoot); }

Object* CharacterObject::AnimatedBody() const {
  Object* root = BodyRoot();
  return root ? root->GetChild(kBodyRootAnimated) : nullptr;
}

// The boost timers belong to the manager, so a running boost counts for every character that
// shares it.
bool CharacterObject::AdrenalineRuns() const {
  GameManager* gm = manager.get();
  return gm && gm->timeWithAdrenalineBoost > 0;
}

bool CharacterObject::PillsRun() const {
  GameManager* gm = manager.get();
  return gm && gm->timeWithPillsBoost > 0;
}

// Once the run is won, a hit can still take health to zero or below, but it no longer starts the
// death.
bool CharacterObject::RunWon() const {
  GameManager* gm = manager.get();
  return gm && gm->wasWon;
}

// --- set-up and movement -----------------------------------------------------------------

void CharacterObject::SetNewCharacter(int charNumber) {
  // The ID is set before anything else because SetMass chooses the body's mass by it.
  myCharacterID = charNumber;
  myCharStats = std::make_shared<CharacterStats>(charNumber, GameRange);
  // Built once here, since SetMovingAnimation needs one of these names on each move.
  moveState_ = myCharStats->Name + "_move";
  standState_ = myCharStats->Name + "_stand";
  SetMass();
  for (const ItemRef& item : myCharStats->WeaponItems) LoadoutAdd(item);
  SetEssenceMagnetSize();
}

void CharacterObject::SetMass() {
  RigidBody* body = myRigidBody.get();
  if (!body) return;
  // The mass is a snapshot: it follows the start or end of the boost only when this runs again.
  body->SetMass(AdrenalineRuns() ? CharacterParts::kAdrenalineMass : CharacterParts::BodyMass(myCharacterID));
}

void CharacterObject::MoveChar(Vec2 direction) {
  if (!myCharStats) return;
  directionMoving = direction;
  // The floor applies to the character's own total; the adrenaline bonus is added on top of it
  // afterwards.
  float s = std::max(myCharStats->GetCharacterTotalSpeed(), kMinSpeedTotal);
  if (AdrenalineRuns()) s = s + kAdrenalineSpeed;
  // s is a percentage on top of speed: 25 gives speed * 1.25. The length of direction counts too,
  // so a direction of length 0.5 moves at half that.
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity(direction * speed * (1 + s / 100));

  bool moving;
  // A sideways part within the threshold leaves the facing alone, so walking straight up or down
  // does not flip the body.
  if (std::fabs(direction.x) > kFacingThreshold) {
    if (Object* root = BodyRoot()) {
      // Made once; a body already facing the way it walks is told apart without
      // the angle between them.
      static const Quat kRight = Quat::Euler(0, kFacingRightDeg, 0), kLeft = Quat::Euler(0, kFacingLeftDeg, 0);
      const Quat& wanted = direction.x > 0 ? kRight : kLeft;
      const Quat now = root->localRotation();
      if (now != wanted && Quat::Angle(now, wanted) > kFacingToleranceDeg) root->SetLocalRotation(wanted);
    }
    moving = true;
  } else {
    moving = std::fabs(direction.y) >= kMovingThreshold;
  }
  SetMovingAnimation(moving);
  // Every listener re-sorts, not just the one that moved, and this happens for a zero direction as
  // well.
  CharacterMoved.Raise();
}

void CharacterObject::SetMovingAnimation(bool isMovingChar) {
  isMoving = isMovingChar;
  Animator* a = animator.get();
  if (!a) return;
  const std::string& state = isMovingChar ? moveState_ : standState_;
  // Asked every step: replaying the state that already plays would restart its clip.
  if (!a->IsInState(state)) a->Play(state);
}

void CharacterObject::UpdateSortingOrderAndOthers() {
  // Only the height on the map sets the base order; body parts and shadow are then placed around
  // it by fixed offsets, so one character's pieces keep their order among themselves.
  const int sortingValue = math::RoundToInt(kSortScale * object().position().y);
  SetSortingOrderAccordingToCharacter(sortingValue);
  if (SpriteRenderer* shadow = spriteRendererOfShadow.get())
    shadow->sortingOrder = sortingValue + CharacterParts::kShadowOffset;
}

void CharacterObject::SetSortingOrderAccordingToCharacter(int sortingValue) {
  const auto offsets = CharacterParts::PartOffsets(myCharacterID);
  // The shorter list sets the limit: sprites without an offset keep the order they had, and spare
  // offsets are ignored.
  const size_t n = std::min(offsets.size(), spriteRenderersOfCharacter.size());
  for (size_t k = 0; k < n; ++k)
    if (SpriteRenderer* s = spriteRenderersOfCharacter[k].get()) s->sortingOrder = sortingValue + offsets[k];
}

void CharacterObject::SetEssenceMagnetSize() {
  CircleCollider* magnet = myEssenceMagnet.get();
  if (!magnet || !myCharStats) return;
  // A negative total counts as zero, so the radius starts at kMagnetBase, grows by kMagnetPerPoint
  // for each point and stops at kMagnetMax.
  const float points = std::max(myCharStats->GetCharacterTotalEssenceMagnet(), 0.0f);
  magnet->SetRadius(math::Clamp(kMagnetPerPoint * points + kMagnetBase, kMagnetBase, kMagnetMax));
}

// --- hits ----------------------------------------------------------------------------------------
// A dead character's body collider is off, so no zombie reaches it; the hits also
// refuse it outright, so a late call cannot run the death twice or hurt a corpse.

void CharacterObject::GetHit(const CharacterStats& characterAttackingMe, Object* /*objectAttacker*/) {
  if (!myCharStats || alreadyDead) return;
  // With a defence of 10 an armadillo counts as 20, but under adrenaline it gets 10 +
  // kAdrenalineDefense like everyone else.
  float d = myCharStats->GetCharacterTotalDefense();
  if (AdrenalineRuns())
    d = d + kAdrenalineDefense;  // the armadillo's doubling does not stack with it
  else if (myCharacterID == kArmadillo)
    d = 2 * d;
  const float damage = PlayerHitDamage(characterAttackingMe.zombieAttack, d);
  // Health is not floored at zero, which is why the checks here and in UpdateHealth ask for zero
  // or less rather than for exactly zero.
  myCharStats->Health -= damage;
  // Counts the whole blow, including the part beyond the health that was left.
  totalDmgTaken += damage;
  if (myCharStats->Health > 0 || RunWon())
    StartRoutine(FlashRed(), "FlashRed");
  else if (!alreadyDead)
    SetDeathStuff();
  // Both refreshes come after the death as well, so the panel is updated and the bar is hidden for
  // a character that just fell.
  RefreshPlayerPanel();
  UpdateHealth();
}

void CharacterObject::GetHitByProjectileFromZombie(const CharacterStats& characterAttackingMe,
                                                   Object* objectAttacker) {
  if (!myCharStats || alreadyDead) return;
  float d = myCharStats->GetCharacterTotalDefense();
  // Adrenaline adds no defence against shots, so here the armadillo's doubling holds during the
  // boost too.
  if (myCharacterID == kArmadillo) d = 2 * d;
  const float damage = PlayerHitDamage(ShotAttack(characterAttackingMe), d);
  myCharStats->Health -= damage;
  totalDmgTaken += damage;
  if (myCharStats->Health <= 0 && !RunWon()) {
    if (!alreadyDead) SetDeathStuff();
    const int shooter = characterAttackingMe.ID_character;
    if (objectAttacker && std::find(std::begin(kSplashShooters), std::end(kSplashShooters), shooter) !=
                              std::end(kSplashShooters))
      PlaceEffect(EffectId::kPukeSplash, objectAttacker->position());
  } else {
    StartRoutine(FlashRed(), "FlashRed");
  }
  // Blood and sound follow every shot that lands, whether it kills or not.
  PlaceEffect(EffectId::kHitBloodSplash, object().position(), BodySortingOrder() + kHitSplashOrder);
  PlaySoundGroup(&GameManager::genericHitSmallSounds);
  RefreshPlayerPanel();
  UpdateHealth();
}

void CharacterObject::GetHitByPuke() {
  if (!myCharStats || alreadyDead) return;
  // An eagle, or anyone under adrenaline, crosses puke unhurt while moving; standing still in it
  // they are hit like the others.
  if (isMoving && (myCharacterID == kEagle || AdrenalineRuns())) return;
  if (!canBeHitByPuke) return;
  // Closed from here until the routine started at the end of this method opens it again after
  // kPukeProtection. Without it, repeated contacts would each take health.
  canBeHitByPuke = false;
  // Six pairs of boots or more would make the hit heal; it does nothing instead.
  const float damage = std::max(kPukeDamage - kPukeDamage * myCharStats->GetNumberOfProtectiveBoots(), 0.0f);
  myCharStats->Health -= damage;
  totalDmgTaken += damage;
  if (myCharStats->Health > 0 || RunWon()) {
    StartRoutine(FlashRed(), "FlashRed");
    PlaceEffect(EffectId::kPukeSplash, object().position());
  } else if (!alreadyDead) {
    SetDeathStuff();
  }
  RefreshPlayerPanel();
  UpdateHealth();
  StartRoutine(RemovePukeDmgProtector(), "RemovePukeDmgProtector");
}

Routine CharacterObject::RemovePukeDmgProtector() {
  co_await Wait{kPukeProtection};
  canBeHitByPuke = true;
}

// Holds the hit colour for flashDuration, then blends to white over the same time again, so the
// whole flash lasts twice flashDuration.
Routine CharacterObject::FlashRed() {
  SetBodyColor(hitEffectColor);
  co_await Wait{flashDuration};
  float t = 0;
  while (true) {
    t += Time::deltaTime();
    if (!(t < flashDuration)) break;
    SetBodyColor(Color::Lerp(hitEffectColor, Color::White(), math::Clamp01(t / flashDuration)));
    co_await NextFrame{};
  }
  // The loop ends before a full blend is drawn, so white is set outright; otherwise a trace of the
  // hit colour would stay.
  SetBodyColor(Color::White());
}

// --- health ----------------------------------------------------------------------------------------

void CharacterObject::Heal(float amount) {
  // Reads myCharStats without a check and caps only at the top, so callers first make sure there
  // is a living character. On a dead one it could lift health back above zero.
  myCharStats->Health = std::min(myCharStats->Health + amount, MaxHealth());
}

void CharacterObject::ApplyLifeSteal(float damageDealt) {
  if (!IsAlive()) return;
  const float l = myCharStats->GetCharacterTotalLifeSteal();
  // l / kLifeStealDivisor is the share of the damage that comes back: with a share of 0.02,
  // dealing 50 heals 1.
  if (damageDealt > 0 && l > 0) Heal(l / kLifeStealDivisor * damageDealt);
  RefreshPlayerPanel();
  UpdateHealth();
}

void CharacterObject::ApplyLifeSteamFromBiteWolf(float healthToRegen) {
  if (!IsAlive()) return;
  Heal(healthToRegen);
  RefreshPlayerPanel();
  UpdateHealth();
}

void CharacterObject::RestoreHealthDeerAbility() {
  if (!IsAlive()) return;
  const MapManager* map = mapManager.get();
  const float level = map ? static_cast<float>(map->currentLevel) : 0.0f;
  // At level 10 this heals 1 + 0.1 * 10 = 2; without a map the level counts as 0 and it heals 1.
  Heal(kDeerHealBase + kDeerHealPerLevel * level);
  RefreshPlayerPanel();
  UpdateHealth();
}

void CharacterObject::SetFullHP() {
  if (!myCharStats) return;
  // Only the panel is refreshed. On a return from death the bar is already hidden, which also
  // suits full health.
  myCharStats->Health = MaxHealth();
  RefreshPlayerPanel();
}

void CharacterObject::UpdateHealth() {
  if (!myCharStats) return;
  const float health = myCharStats->Health, max = MaxHealth();
  // Shown only while hurt and alive: 60 of 100 shows the bar, while 100 of 100 or 0 hides it.
  // Being shown also means that max is above zero, so the division below is sound.
  const bool shown = !(health >= max || health <= 0);
  if (Object* bg = healthBackground.get()) bg->SetActive(shown);
  Object* bar = healthBar.get();
  if (!bar) return;
  bar->SetActive(shown);
  if (shown) {
    Vec3 scale = bar->localScale();
    // With 60 of 100 health and a starting width of 1.2 the bar becomes 0.72 wide.
    scale.x = initialHealthBarScale.x * health / max;
    bar->SetLocalScale(scale);
  }
}

Routine CharacterObject::CheckForHealthRegen() {
  while (true) {
    co_await Wait{kRegenInterval};
    // Missing stats cost one turn and do not end the loop, so regeneration begins by itself once
    // SetNewCharacter has run.
    if (!myCharStats) continue;
    const float r = myCharStats->GetCharacterTotalHealthRegen() / kRegenDivisor;
    // Health is tested as well as the rate, or a fallen character would be healed back above zero.
    if (myCharStats->Health > 0 && r > 0) {
      Heal(r);
      RefreshPlayerPanel();
      UpdateHealth();
    }
  }
}

// --- death and return ----------------------------------------------------------------------------------

void CharacterObject::SetDeathStuff() {
  // Set before everything else: the hit methods return on it, so nothing called from here can
  // start a second death.
  alreadyDead = true;
  if (BoxCollider* box = bodyCollider_.get()) box->SetEnabled(false);
  // Nothing steers a dead body any more: left moving, it would slide on for good.
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
  StartRoutine(SetCharDeath(), "SetCharDeath");

  timeWithMagneticGrab = 0;
  StopSoundIfPlaying(&GameManager::superMagnetSound);
  // The boosts are the whole team's: one death ends them for everybody.
  if (GameManager* gm = manager.get()) {
    gm->timeWithAdrenalineBoost = 0;
    gm->timeWithPillsBoost = 0;
  }
  StopSoundIfPlaying(&GameManager::adrenalineBoostHeartBeat);
  if (Camera* cam = Camera::main()) {
    // The overlay is found as the camera's first child, so that position must be kept.
    if (Object* pillsOverlay = cam->object().GetChild(0)) pillsOverlay->SetActive(false);
    if (auto* effects = cam->GetComponent<CameraEffects>()) effects->StopAllCameraEffects();
  }
  timeWithFlamethrower = 0;
  StopSoundIfPlaying(&GameManager::flamethrowerSound);
  roundWithAssaultRifle = 0;

  if (Object* h = myHightlight.get()) h->SetActive(false);
  SetEssenceMagnetOn(false);
  SetReadyToPlay(false);
  // Comes last, when this character is already marked dead and its controls are off, because the
  // answer depends on the whole team.
  OpenLoseScreenWhenAllDead();
}

// The effects appear at once and the body starts to fade after kDeathFadeDelay. Stopping this
// routine during the wait cancels the fade, which RessurrectCharacter relies on.
Routine CharacterObject::SetCharDeath() {
  SetDeathEffects();
  co_await Wait{kDeathFadeDelay};
  StartRoutine(FadeOutRenderes(), "FadeOutRenderes");
}

void CharacterObject::SetDeathEffects() {
  Object* root = BodyRoot();
  const Vec3 p = root ? root->position() : object().position();
  // Read once, so the splashes and the death picture are all ordered relative to the same body
  // layer.
  const int32_t o = BodySortingOrder();
  PlaceEffect(EffectId::kDeathBloodSplash, p, o);
  PlaceEffect(EffectId::kHitBloodSplash, p, o);
  PlaceEffect(EffectId::kBloodPool, Vec3{p.x, p.y - kBloodPoolDrop, kBloodPoolZ});
  Object* picture = myAnimalDeathEffect.get();
  if (!picture) return;
  SpriteRenderer* sprite = picture->GetComponent<SpriteRenderer>();
  // Made transparent before it is switched on, or it would appear at its former strength until
  // FadeIn first runs.
  if (sprite) sprite->color = Color{1, 1, 1, 0};
  // Has to be active before FadeIn starts, since that routine gives up on an inactive object and
  // jumps to full alpha.
  picture->SetActive(true);
  if (sprite) {
    sprite->sortingOrder = o + kDeathPictureOrder;
    StartRoutine(FadeIn(sprite, kDeathPictureFade), "FadeIn");
  }
}

Routine CharacterObject::FadeOutRenderes() {
  const float d = 2 * flashDuration;
  float elapsed = 0;
  while (elapsed < d) {
    // Time is added before the alpha is worked out, so the last pass reaches d and sets exactly 0.
    elapsed += Time::deltaTime();
    const float a = 1 - math::Clamp01(elapsed / d);
    SetBodyAlpha(a, a);
    co_await NextFrame{};
  }
}

Routine CharacterObject::FadeInRenderes() {
  const float d = 2 * flashDuration;
  float elapsed = 0;
  while (elapsed < d) {
    elapsed += Time::deltaTime();
    // Counts up to exactly 1 in the last pass. The shadow gets half the body's alpha and so ends
    // at 0.5, the alpha of kShadowColor.
    const float a = math::Clamp01(elapsed / d);
    SetBodyAlpha(a, a / 2);
    co_await NextFrame{};
  }
}

Routine CharacterObject::FadeIn(Handle<SpriteRenderer> sprite, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    // Looked up anew each frame, because the sprite may vanish between two of them. Hiding the
    // picture, as the return from death does, also ends the loop.
    SpriteRenderer* s = sprite.get();
    if (!s || !s->object().activeInHierarchy()) break;
    s->color.a = math::Clamp01(elapsed / duration);
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop writes the alpha before adding time, so it starts at 0 and stops short of 1; the full
  // value is set here.
  if (SpriteRenderer* s = sprite.get()) s->color.a = 1;
}

void CharacterObject::RessurrectCharacter() {
  alreadyDead = false;
  if (BoxCollider* box = bodyCollider_.get()) box->SetEnabled(true);
  // A running flash or fade-out would go on writing to the sprites and spoil the colours reset
  // below.
  StopRoutine("FlashRed");
  StopRoutine("FadeOutRenderes");
  // A death that has not begun its fade yet would fade the living character out.
  StopRoutine("SetCharDeath");
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
  SetReadyToPlay(true);
  SetEssenceMagnetOn(true);
  if (Object* picture = myAnimalDeathEffect.get()) picture->SetActive(false);

  // Restores alpha along with colour, since the fade-out leaves the body at 0. The shadow needs
  // its own line because SetBodyColor does not touch it.
  SetBodyColor(Color::White());
  if (SpriteRenderer* shadow = spriteRendererOfShadow.get()) shadow->color = kShadowColor;
  // Must come before SetFullHP: the search takes the first player with health above zero, and a
  // refilled character could find itself and stay where it fell.
  RelocateNearAlivePlayer();
  SetFullHP();
  StartRoutine(FadeInRenderes(), "FadeInRenderes");
  RefreshTeamHighlights();
}

void CharacterObject::RelocateNearAlivePlayer() {
  if (MapManager* map = mapManager.get()) {
    for (const Handle<Object>& playerHandle : map->playerObjects) {
      Object* player = playerHandle.get();
      PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
      Object* other = ui ? ui->MyCharacter.get() : nullptr;
      const CharacterObject* character = other ? other->GetComponent<CharacterObject>() : nullptr;
      // The first living player in list order is taken, not the nearest; with nobody alive the
      // character stays where it is.
      if (!character || !character->myCharStats || !(character->myCharStats->Health > 0)) continue;
      object().SetPosition(other->position());
      break;
    }
  }
  // The position changed without MoveChar, so no move notice was raised and the draw order is
  // brought up to date here.
  UpdateSortingOrderAndOthers();
}

void CharacterObject::PauseCharacter() {
  SetReadyToPlay(false);
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
  if (Animator* a = animator.get(); a && myCharStats) a->Play(myCharStats->Name + "_freeze");
  for (Object* child : object().children()) {
    // Only direct children are visited. A collector merely loses its collider and stays visible,
    // while a weapon is switched off whole.
    if (child->CompareTag("collector")) {
      if (auto* circle = child->GetComponent<CircleCollider>()) circle->SetEnabled(false);
    } else if (child->CompareTag("weapon")) {
      child->SetActive(false);
    }
  }
  if (BoxCollider* box = bodyCollider_.get()) box->SetEnabled(false);
}

// --- essence, loot and run statistics ------------------------------------------------------------------

void CharacterObject::AddEssence(float essenceAmount) {
  if (!IsAlive()) return;
  PlaySoundGroup(&GameManager::grabEssenceSounds);
  // essenceCollected and the map's level-up total also grow in AddEssenceNotCountable; the team XP
  // and essenceCollectedInRun grow only here.
  essenceCollected += essenceAmount;
  if (MapManager* map = mapManager.get()) map->totalEssenceCollectedUponLevelUp += essenceAmount;
  RefreshTeamPanel();
  AddTeamXP(essenceAmount);
  essenceCollectedInRun += essenceAmount;
}

// With 5 essence, essenceCollected and the map's level-up total both rise by 5, but the team gains
// no XP and essenceCollectedInRun stays as it was. A flash at the character shows the gain.
void CharacterObject::AddEssenceNotCountable(float essenceAmount) {
  if (!IsAlive()) return;
  PlaySoundGroup(&GameManager::grabEssenceSounds);
  essenceCollected += essenceAmount;
  if (MapManager* map = mapManager.get()) map->totalEssenceCollectedUponLevelUp += essenceAmount;
  RefreshTeamPanel();
  if (MapManager* map = mapManager.get())
    if (Object* flash = map->ReturnOrCreateEffect(EffectId::kEssenceGrabFlash)) {
      // Placed and marked before it is switched on, so it does not start out at some earlier
      // position.
      flash->SetPosition(object().position());
      MarkEssenceGrab(*flash);
      flash->SetActive(true);
    }
}

void CharacterObject::AddLoot(int lootAmount) {
  if (!IsAlive()) return;
  PlaySingleSound(&GameManager::grabItemSound);
  lootCollected += lootAmount;
  AddTeamLoot(lootAmount);
  RefreshTeamPanel();
}

void CharacterObject::AddToStatsEssenceAndItem(float essenceValue) {
  ++itemsCollected;
  essenceSpentInRun += essenceValue;
}

// --- weapons -------------------------------------------------------------------------------------------

float CharacterObject::GetTotalCooldown(const Item& weaponUsed) const {
  // Without stats the weapon's own cooldown stands, and a pills boost does not alter it.
  if (!myCharStats) return weaponUsed.Cooldown;
  return myCharStats->GetTotalCooldown(weaponUsed, PillsRun());
}

void CharacterObject::AddWeapon(const ItemRef& item) { LoadoutAdd(item); }

// The four presses hand the loadout the numbers 0 to 3 in this order; those of a dead character
// are dropped.
void CharacterObject::PressedActioA() { if (IsAlive()) LoadoutAction(0); }
void CharacterObject::PressedActioB() { if (IsAlive()) LoadoutAction(1); }
void CharacterObject::PressedActioX() { if (IsAlive()) LoadoutAction(2); }
void CharacterObject::PressedActioY() { if (IsAlive()) LoadoutAction(3); }

// --- visual cues and level-up ---------------------------------------------------------------------------

Routine CharacterObject::BlinkRoutine() {
  // Without stats the routine ends for good, so they must be set by the time it first runs or the
  // character will not blink by itself.
  if (!myCharStats) co_return;
  while (true) {
    // Drawn again for each blink, so the rhythm stays irregular and characters do not blink in
    // step.
    blinkInterval = GameRandom().Range(kBlinkMin, kBlinkMax);
    co_await Wait{blinkInterval};
    // Under pills the blink is left out but the loop goes on, so blinking returns when the boost
    // ends.
    if (!PillsRun()) co_await Blink();
  }
}

// closed runs from 0 (open) to 1 (shut), and only the height changes. At 1 the shut size is used
// as it is, without blending.
void CharacterObject::SetEyeScales(float closed) {
  for (size_t i = 0; i < myEyes.size(); ++i) {
    const Vec3 open = originalScales[i];
    const Vec3 shut{open.x, kBlinkClosedY, open.z};
    if (Object* e = myEyes[i].get()) e->SetLocalScale(closed >= 1 ? shut : Vec3::Lerp(open, shut, closed));
  }
}

// Each eye closes to its own width and depth: a pair of unlike eyes stays unlike.
Routine CharacterObject::Blink() {
  for (float t = 0; t < blinkDuration; t += Time::deltaTime()) {
    SetEyeScales(math::Clamp01(t / blinkDuration));
    co_await NextFrame{};
  }
  // The loop stops before it reaches 1, so the shut eye is set outright; the 0 at the end likewise
  // brings back the exact open size.
  SetEyeScales(1);
  co_await Wait{kBlinkHold};
  for (float t = 0; t < blinkDuration; t += Time::deltaTime()) {
    SetEyeScales(1 - math::Clamp01(t / blinkDuration));
    co_await NextFrame{};
  }
  SetEyeScales(0);
}

void CharacterObject::BlinkOnce() { StartRoutine(Blink(), "Blink"); }

// The head has an animator of its own, so the charge plays there while the body keeps its walking
// or standing state.
void CharacterObject::HeadRhinoAnimation() {
  Object* body = AnimatedBody();
  Object* head = body ? body->GetChild(kBodyHead) : nullptr;
  if (Animator* a = head ? head->GetComponent<Animator>() : nullptr) a->Play("rhino_head_charge");
}

void CharacterObject::HeadSheepAnimation() {
  Object* body = AnimatedBody();
  Object* head = body ? body->GetChild(kBodyHead) : nullptr;
  if (Animator* a = head ? head->GetComponent<Animator>() : nullptr) a->Play("sheep_head_charge");
}

void CharacterObject::UpdateAfterUpgradePanel() {
  // Not repeatable: each call gives a turtle or a meerkat another point, so it must run once per
  // level-up.
  if (!myCharStats) return;
  // While the super magnet lasts, only its sound is resumed; setting the size now would cut the
  // magnet back to what the stats allow.
  if (timeWithMagneticGrab > 0)
    ResumeSound(&GameManager::superMagnetSound);
  else
    SetEssenceMagnetSize();
  LoadoutUpdateRange();
  // Growth at every level-up.
  if (myCharacterID == kTurtle) myCharStats->Defense += 1;
  if (myCharacterID == kMeerkat) myCharStats->Range += 1;
  UpdateHealth();
}

// --- special trees --------------------------------------------------------------------------------------

void CharacterObject::OnCollisionEnter(const Contact& c) {
  if (!IsAlive() || !c.other) return;
  if (c.OtherHasTag(kTagTree)) {
    TreeScript* tree = c.other->GetComponent<TreeScript>();
    if (!tree) return;
    // An empty tree takes the hit. One with a character on it is hit only while the shop owner's
    // chat is open; otherwise the contact can open that chat, for the beaver event and after
    // kPanelGap.
    if (!tree->hasCharacterOnTree || ShopOwnerChatOpen()) {
      HitTree(*tree);
    } else if (Time::time() >= lastTimeCharacterOnTree + kPanelGap &&
               tree->typeOfCharEventOnTree == kCharacterEventBeaver) {
      currentCharTalking = tree->charOnTree;
      lastTimeCharacterOnTree = Time::time();
      OpenShopOwnerChat();
    }
  } else if (c.OtherHasTag(kTagSlotMachine)) {
    // The time is passed by reference, so slot machine, bank and shop each keep a gap of their
    // own.
    OpenPanelOnce(lastTimeSlotMachineHit, &GameManager::SetSlotMachinePanel);
  } else if (c.OtherHasTag(kTagBank)) {
    OpenPanelOnce(lastTimeBank, &GameManager::SetBankPanel);
  } else if (c.OtherHasTag(kTagTreeShop)) {
    const TreeShop* shop = c.other->GetComponent<TreeShop>();
    // OpenPanelOnce tests the gap again, but the knock needs the test here. The gap counts from
    // the last opened panel; a knock does not restart it.
    if (!(Time::time() >= lastTimeShop + kPanelGap)) return;
    if (shop && shop->HasOwnerOnShop)
      OpenPanelOnce(lastTimeShop, &GameManager::SetShopTreePanel);
    else
      PlaySingleSound(&GameManager::knockknockShopSound);
  }
}

void CharacterObject::OnCollisionStay(const Contact& c) {
  // Repeats the hit for as long as the contact lasts, but only on an empty tree; chats and panels
  // open on first contact alone.
  if (!IsAlive() || !c.OtherHasTag(kTagTree)) return;
  if (TreeScript* tree = c.other->GetComponent<TreeScript>(); tree && !tree->hasCharacterOnTree) HitTree(*tree);
}

void CharacterObject::HitTree(TreeScript& tree) {
  // A deer does the tree no damage. It heals instead, at most once per kDeerTreeGap, since contact
  // with the tree calls this again and again.
  if (myCharacterID == kDeer) {
    if (!(Time::time() >= lastTreeHitTime + kDeerTreeGap)) return;
    PlaceEffect(EffectId::kDeerHeal, object().position());
    RestoreHealthDeerAbility();
    lastTreeHitTime = Time::time();
    return;
  }
  tree.GetHit(GetTreeHitValue(), this);
}

float CharacterObject::GetTreeHitValue() const {
  float v = damageToTrees;
  if (!myCharStats) return v;
  // Axes compound, because each adds its share of the running value: with a bonus of 0.5 and a
  // base of 10, two of them give 15 and then 22.5. Empty entries are skipped.
  for (const ItemRef& item : myCharStats->BonusItems)
    if (item && item->ItemID == kLumberAxeId) v = v + v * kLumberAxeBonus;
  return v;
}

// open is a pointer to a member function, so one method serves each panel. The panel is opened for
// the player whose interface sits on the parent object.
void CharacterObject::OpenPanelOnce(float& lastTime, void (GameManager::*open)(int32_t)) {
  const float now = Time::time();
  if (!(now >= lastTime + kPanelGap)) return;
  GameManager* gm = manager.get();
  Object* parent = object().parent();
  PlayerUISetup* ui = parent ? parent->GetComponent<PlayerUISetup>() : nullptr;
  if (!gm || !ui) return;
  (gm->*open)(ui->myPlayerNumber);
  // Stamped only after the panel was opened, so an attempt without manager or interface does not
  // start the gap.
  lastTime = now;
}

// --- helpers --------------------------------------------------------------------------------------------

int32_t CharacterObject::BodySortingOrder() const {
  // The first sprite stands for the whole body, and 0 is returned when there is none.
  const SpriteRenderer* s = spriteRenderersOfCharacter.empty() ? nullptr : spriteRenderersOfCharacter[0].get();
  return s ? s->sortingOrder : 0;
}

// Overwrites alpha together with the colour and leaves the shadow alone.
void CharacterObject::SetBodyColor(Color c) {
  for (const Handle<SpriteRenderer>& h : spriteRenderersOfCharacter)
    if (SpriteRenderer* s = h.get()) s->color = c;
}

// Changes alpha only, so a tint on the body survives a fade.
void CharacterObject::SetBodyAlpha(float bodyAlpha, float shadowAlpha) {
  for (const Handle<SpriteRenderer>& h : spriteRenderersOfCharacter)
    if (SpriteRenderer* s = h.get()) s->color.a = bodyAlpha;
  if (SpriteRenderer* s = spriteRendererOfShadow.get()) s->color.a = shadowAlpha;
}

// Gives null when there is no map or no effect to be had. The position is set before the effect is
// switched on, so it starts in the right place.
Object* CharacterObject::PlaceEffect(int number, Vec3 position) {
  MapManager* map = mapManager.get();
  Object* effect = map ? map->ReturnOrCreateEffect(number) : nullptr;
  if (!effect) return nullptr;
  effect->SetPosition(position);
  effect->SetActive(true);
  return effect;
}

// The same steps, with a sorting order passed on for effects that must be layered against the
// body.
Object* CharacterObject::PlaceEffect(int number, Vec3 position, int32_t sortOrder) {
  MapManager* map = mapManager.get();
  Object* effect = map ? map->ReturnOrCreateEffect(number, sortOrder) : nullptr;
  if (!effect) return nullptr;
  effect->SetPosition(position);
  effect->SetActive(true);
  return effect;
}

}  // namespace horde
