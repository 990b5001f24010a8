/*
 * Runs an ally that walks after a player's character, can be hurt or killed on the way, and ends
 * by fading out, either at the shop tree or in death. SetupMainVars, SetNewCharacter and
 * ResetCharacter prepare it in that order; switching it on starts the walking and blinking
 * routines. UpdateMovement then settles target, speed, facing and draw order at each step. Both
 * endings run FadeOutRenderes, which switches the object off, and Disabled stops the routines and
 * parks it.
 */
#include "world/AllyCharacter.h"

#include <algorithm>
#include <cmath>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "run/HitNumbersScript.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"
#include "world/TreeShop.h"
#include "world/ZombieKinds.h"

namespace horde {

namespace {

constexpr int kChildBodyRoot = 0, kChildShadow = 1, kChildHealthBackground = 2;
constexpr Color kShadowColor{0, 0, 0, 0.5f};
constexpr float kHealthBarUnset = 1e-10f;
// Draw offsets of the body sprites from the sorting value, in the renderer list's order.
constexpr int32_t kSortOffsets[] = {0, 1, 2, 2, -1, 1, -1, -2, -3};

// Takes the place of a random draw and gives the lower bound, so stats built with it do not vary
// by chance.
int NoRandom(int lo, int /*hi*/) { return lo; }

bool LivingCharacter(const Object* o) {
  const CharacterObject* c = o ? o->GetComponent<CharacterObject>() : nullptr;
  return c && c->myCharStats && c->myCharStats->Health > 0;
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------

// Every hand-out blinks and shows its own bar: a beaver reused in a later run starts
// as fresh as its first.
void AllyCharacter::Enabled() {
  StartRoutine(StartMoving(), "StartMoving");
  // On the first switch-on Started has not run yet and starts the blinking itself; without this
  // test two blink loops would run at once.
  if (!started_) return;
  StartRoutine(BlinkRoutine(), "BlinkRoutine");
  UpdateHealth();
}

void AllyCharacter::Started() {
  started_ = true;
  Object* main = myMainBody.get();
  animator = main ? main->GetComponent<Animator>() : nullptr;
  // The eyes are children 0 and 1 of the head. Their open scales are read here and not at each
  // hand-out, so a blink cut short by a switch-off is not taken for the open size.
  Object* head = main ? main->GetChild(0) : nullptr;
  for (int i = 0; i < 2; ++i) {
    Object* eye = head ? head->GetChild(i) : nullptr;
    myEyes[static_cast<size_t>(i)] = eye;
    originalScales[static_cast<size_t>(i)] = eye ? eye->localScale() : Vec3::One();
  }
  StartRoutine(BlinkRoutine(), "BlinkRoutine");
  UpdateHealth();
}

void AllyCharacter::Disabled() { SetHibernating(); }

void AllyCharacter::SetHibernating() {
  // Ends the movement and blink loops, which have no exit of their own; Enabled starts new ones at
  // the next hand-out.
  StopAllRoutines();
  canMove = false;
  isHibernating = true;
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
  object().SetPosition(kActorParkPosition);
}

Routine AllyCharacter::StartMoving() {
  co_await Wait{kStartDelay};
  StartRoutine(UpdateMovementRoutine(), "UpdateMovementRoutine");
  PlayState(true);
}

Routine AllyCharacter::UpdateMovementRoutine() {
  while (true) {
    UpdateMovement();
    co_await Wait{updateRate};
  }
}

// --- hand-out ---------------------------------------------------------------------------------

void AllyCharacter::SetupMainVars(Object* character) {
  // Comes first in the hand-out: SetNewCharacter needs the rigid body found here for its mass, and
  // ResetCharacter needs the collider and the renderers.
  Object& o = object();
  myRigidBody = o.GetComponent<RigidBody>();
  myCollider = o.GetComponent<CircleCollider>();
  Engine& e = engine();
  if (Object* mm = e.FindWithTag("mapmanager")) mapManager = mm->GetComponent<MapManager>();
  if (Object* gm = e.FindWithTag("manager")) manager = gm->GetComponent<GameManager>();
  Object* bodyRoot = o.GetChild(kChildBodyRoot);
  Object* main = bodyRoot ? bodyRoot->GetChild(0) : nullptr;
  myMainBody = main;
  // Filled again at each hand-out. The order matters: SetSortingOrder pairs renderer i with
  // kSortOffsets[i], and DeathEffects takes its draw order from the first.
  spriteRenderersOfCharacter.clear();
  if (main)
    for (SpriteRenderer* r : main->GetComponentsInChildren<SpriteRenderer>(true)) spriteRenderersOfCharacter.emplace_back(r);
  Object* shadow = o.GetChild(kChildShadow);
  spriteRendererOfShadow = shadow ? shadow->GetComponent<SpriteRenderer>() : nullptr;
  healthBackground = o.GetChild(kChildHealthBackground);
  healthBar = healthBackground ? healthBackground->GetChild(0) : nullptr;
  // UpdateHealth shrinks the bar's x scale, so the full scale is recorded just once; read again on
  // reuse, a bar left at a quarter would become the new full width.
  if (Object* bar = healthBar.get(); bar && initialHealthBarScale.SqrLength() < kHealthBarUnset)
    initialHealthBarScale = bar->localScale();
  playerTarget = character;
  const CharacterObject* c = character ? character->GetComponent<CharacterObject>() : nullptr;
  // A percentage for UpdateMovement: a speed total of 15 gives 15 - 5 = 10, so 400 units per
  // second becomes 440. Without a character or stats the bonus is 0.
  speedBonus = c && c->myCharStats ? c->myCharStats->GetCharacterTotalSpeed() - kSpeedBonusOffset : 0.0f;
  inShop_ = false;
}

void AllyCharacter::SetNewCharacter(int32_t charNumber) {
  myCharacterID = charNumber;
  myCharStats = std::make_unique<CharacterStats>(charNumber, NoRandom);
  moveState_ = myCharStats->Name + "_move";
  standState_ = myCharStats->Name + "_stand";
  if (RigidBody* body = myRigidBody.get()) body->SetMass(1);
}

// Fills health from the stat block, so SetNewCharacter has to come before. The colours are set
// back because the fade of the last life left body and shadow at alpha 0.
void AllyCharacter::ResetCharacter() {
  if (myCharStats) myCharStats->Health = myCharStats->GetCharacterMaxTotalHealth();
  canMove = true;
  if (CircleCollider* c = myCollider.get()) c->SetEnabled(true);
  isHibernating = false;
  alreadyDead = false;
  SetBodyColor(Color::White());
  if (SpriteRenderer* s = spriteRendererOfShadow.get()) s->color = kShadowColor;
}

// --- movement ------------------------------------------------------------------------------------

const std::string& AllyCharacter::StateName(bool moving) { return moving ? moveState_ : standState_; }

// Movement steps call this again and again; the test for the current state keeps the clip from
// starting over at each step.
void AllyCharacter::PlayState(bool moving) {
  Animator* a = animator.get();
  const std::string& state = StateName(moving);
  if (a && !state.empty() && !a->IsInState(state)) a->Play(state);
}

// Gives null when the target has no CharacterObject. A dead character is replaced in playerTarget
// itself, so the ally stays with the new one, while speedBonus keeps its earlier value.
CharacterObject* AllyCharacter::FollowedCharacter() {
  Object* followed = playerTarget.get();
  CharacterObject* c = followed ? followed->GetComponent<CharacterObject>() : nullptr;
  if (!c || LivingCharacter(followed)) return c;
  // Its player died: the nearest living player leads it on (the earlier on a tie).
  MapManager* map = mapManager.get();
  if (!map) return c;
  Object* best = nullptr;
  float bestDistance = 0;
  const Vec3 me = object().position();
  for (const Handle<Object>& player : map->playerObjects) {
    const PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
    Object* character = ui ? ui->MyCharacter.get() : nullptr;
    if (!LivingCharacter(character)) continue;
    const float d = (character->position() - me).SqrLength();
    if (!best || d < bestDistance) {
      best = character;
      bestDistance = d;
    }
  }
  if (!best) return c;  // nobody lives: it waits by the last one
  playerTarget = best;
  return best->GetComponent<CharacterObject>();
}

void AllyCharacter::UpdateMovement() {
  Object* followed = playerTarget.get();
  if (!followed) {
    PlayState(false);
    return;
  }
  if (!canMove || !IsAlive()) {
    PlayState(false);
    if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
    return;
  }
  CharacterObject* character = FollowedCharacter();
  // Read again, as FollowedCharacter may just have put another player's character in playerTarget.
  followed = playerTarget.get();
  float stop = 0, start = 0;
  if (character) {
    stop = kStopDistance;
    start = kStartDistance;
    isMoving = character->isMoving;
  } else {
    isMoving = true;
  }
  myTargetPosition = followed->position();
  // At the floor of -80 the speed is 400 * (1 - 0.8) = 80; a bonus below -100 would otherwise turn
  // the speed negative and send the ally backwards.
  speedBonus = std::max(speedBonus, kMinSpeedBonus);
  const float v = speed * (1 + speedBonus / 100);
  const Vec3 me = object().position();
  const float d = (myTargetPosition - me).xy().Length();
  // Two distances keep it from starting and stopping at every small move: at 100 units it walks
  // while the character walks (over 85) but stays put while the character stands (not over 140).
  const bool go = isMoving ? d > stop : d > start;
  if (go) Go(myTargetPosition, v);
  else Stop();
  Face();
  // Lower on the screen means in front: y = 20 gives -100, y = -20 gives 100.
  SetSortingOrder(math::RoundToInt(kSortScale * object().position().y));
}

void AllyCharacter::Go(Vec3 followed, float v) {
  const Vec3 diff = followed - object().position();
  moveDirection = diff.Length() > kNoDirection ? diff.Normalized().xy() : Vec2{};
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity(moveDirection * v);
  PlayState(true);
}

void AllyCharacter::Stop() {
  // A zero direction makes Face return early, so a standing ally keeps looking the way it last
  // walked.
  moveDirection = {};
  if (RigidBody* body = myRigidBody.get()) body->SetVelocity({});
  PlayState(false);
}

void AllyCharacter::Face() {
  // Near-vertical walking leaves the facing alone, so small changes in x do not flip the picture
  // back and forth.
  if (std::fabs(moveDirection.x) <= kFacingThreshold) return;
  Object* bodyRoot = object().GetChild(kChildBodyRoot);
  if (!bodyRoot) return;
  const Quat wanted = Quat::Euler(0, moveDirection.x > 0 ? 180.0f : 0.0f, 0);
  if (Quat::Angle(bodyRoot->localRotation(), wanted) <= kFacingToleranceDeg) return;
  bodyRoot->SetLocalRotation(wanted);
  if (Object* bg = healthBackground.get()) bg->SetLocalRotation(wanted);
}

void AllyCharacter::SetSortingOrder(int32_t s) {
  currentSortingValue = s;
  if (SpriteRenderer* shadow = spriteRendererOfShadow.get()) shadow->sortingOrder = s + kShadowOffset;
  const size_t n = std::min(std::size(kSortOffsets), spriteRenderersOfCharacter.size());
  for (size_t i = 0; i < n; ++i)
    if (SpriteRenderer* r = spriteRenderersOfCharacter[i].get()) r->sortingOrder = s + kSortOffsets[i];
}

// --- blinking ------------------------------------------------------------------------------------

Routine AllyCharacter::BlinkRoutine() {
  if (!myCharStats) co_return;
  while (true) {
    // The wait is drawn anew for each round and counts from the end of the last blink. While
    // timeWithPillsBoost is above 0 the blink is left out, but the loop goes on.
    blinkInterval = GameRandom().Range(kBlinkMin, kBlinkMax);
    co_await Wait{blinkInterval};
    const GameManager* gm = manager.get();
    if (!gm || gm->timeWithPillsBoost <= 0) co_await Blink();
  }
}

// Each eye closes to its own width and depth.
Routine AllyCharacter::Blink() {
  // closed runs from 0 (open) to 1 (shut) and changes only the height: halfway, an open height of
  // 1 becomes 0.55.
  auto set = [this](float closed) {
    for (size_t i = 0; i < myEyes.size(); ++i) {
      const Vec3 open = originalScales[i];
      const Vec3 shut{open.x, kBlinkClosedY, open.z};
      if (Object* e = myEyes[i].get()) e->SetLocalScale(Vec3::Lerp(open, shut, std::clamp(closed, 0.0f, 1.0f)));
    }
  };
  // The loop ends before it draws the fully shut eye, so set(1) completes the move, as set(0) does
  // after the opening. The defaults add up to about 0.25 seconds a blink.
  for (float t = 0; t < blinkDuration; t += Time::deltaTime()) {
    set(blinkDuration > 0 ? t / blinkDuration : 1);
    co_await NextFrame{};
  }
  set(1);
  co_await Wait{kBlinkHold};
  for (float t = 0; t < blinkDuration; t += Time::deltaTime()) {
    set(blinkDuration > 0 ? 1 - t / blinkDuration : 0);
    co_await NextFrame{};
  }
  set(0);
}

// --- hits and death ------------------------------------------------------------------------------

void AllyCharacter::GetHit(const CharacterStats& characterAttackingMe, Object* /*objectAttacker*/) {
  if (!myCharStats) return;
  const float damage = PlayerHitDamage(characterAttackingMe.zombieAttack, myCharStats->GetCharacterTotalDefense());
  myCharStats->Health -= damage;
  GetHitNumber(damage, false);
  if (myCharStats->Health <= 0) {
    // alreadyDead lets the death effects and their fade start just once, even if another hit lands
    // on a dead ally.
    if (!alreadyDead) SetDeathStuff();
    if (CircleCollider* c = myCollider.get()) c->SetEnabled(false);
    if (GameManager* gm = manager.get()) gm->PlayRandom(gm->zombieDieSounds);
    // Overkill is cut to 0: 5 health less 12 damage would leave -7. UpdateHealth below then hides
    // the bar.
    myCharStats->Health = 0;
    canMove = false;
  } else {
    StartRoutine(FlashRed(), "FlashRed");
  }
  UpdateHealth();
}

void AllyCharacter::GetHitNumber(float value, bool critical) {
  GameManager* gm = manager.get();
  MapManager* map = mapManager.get();
  if (gm && map && ShowsHitNumber(gm->displayHitValues, critical)) HitNumbersScript::ShowAt(*map, object().position(), value, critical);
}

void AllyCharacter::UpdateHealth() {
  Object* bg = healthBackground.get();
  Object* bar = healthBar.get();
  const bool alive = IsAlive();
  if (bg) bg->SetActive(alive);
  if (bar) bar->SetActive(alive);
  if (!alive || !bar) return;
  // IsAlive has already ruled out a null stat block. Health 30 of 120 gives 0.25, a bar a quarter
  // as wide.
  const float fill = myCharStats->Health / myCharStats->GetCharacterMaxTotalHealth();
  bar->SetLocalScale({fill * initialHealthBarScale.x, initialHealthBarScale.y, initialHealthBarScale.z});
}

Routine AllyCharacter::FlashRed() {
  SetBodyColor(hitEffectColor);
  // Holds the full hit colour for one flashDuration, then blends to white over a second one. The
  // loop's test comes before the blend, so a duration of 0 is not divided by.
  co_await Wait{flashDuration};
  float t = 0;
  while (true) {
    t += Time::deltaTime();
    if (!(t < flashDuration)) break;
    SetBodyColor(Color::Lerp(hitEffectColor, Color::White(), std::clamp(t / flashDuration, 0.0f, 1.0f)));
    co_await NextFrame{};
  }
  SetBodyColor(Color::White());
}

void AllyCharacter::SetBodyColor(Color c) {
  for (const Handle<SpriteRenderer>& h : spriteRenderersOfCharacter)
    if (SpriteRenderer* r = h.get()) r->color = c;
}

void AllyCharacter::SetDeathStuff() {
  alreadyDead = true;
  if (CircleCollider* c = myCollider.get()) c->SetEnabled(false);
  if (GameManager* gm = manager.get()) {
    if (Object* arrow = gm->ArrowPointer_Shop.get()) arrow->SetActive(false);
    if (Object* icon = gm->ArrowPointer_ShopIcon.get()) icon->SetActive(false);
  }
  // A flash still running would write opaque colours over the fade and bring the body back into
  // view.
  StopRoutine("FlashRed");
  StartRoutine(DeathEffects(), "DeathEffects");
}

Routine AllyCharacter::DeathEffects() {
  const Object* bodyRoot = object().GetChild(kChildBodyRoot);
  // Position and draw order are read before the wait, so the splashes appear where the ally fell,
  // sorted with its first renderer.
  const Vec3 p = bodyRoot ? bodyRoot->position() : object().position();
  const SpriteRenderer* body = spriteRenderersOfCharacter.empty() ? nullptr : spriteRenderersOfCharacter[0].get();
  const int32_t order = body ? body->sortingOrder : currentSortingValue;
  PlaceEffect(EffectId::kDeathBloodSplash, p, true, order);
  PlaceEffect(EffectId::kHitBloodSplash, p, true, order);
  PlaceEffect(EffectId::kBloodPool, {p.x, p.y - kBloodPoolDrop, kBloodPoolZ}, false, 0);
  co_await Wait{kDeathFadeDelay};
  co_await FadeOutRenderes();
}

void AllyCharacter::PlaceEffect(int number, Vec3 at, bool sorted, int32_t order) {
  MapManager* map = mapManager.get();
  if (!map) return;
  Object* effect = sorted ? map->ReturnOrCreateEffect(number, order) : map->ReturnOrCreateEffect(number);
  if (!effect) return;
  effect->SetPosition(at);
  effect->SetActive(true);
}

// The fade of its end, in the shop or dead: then it switches itself off.
Routine AllyCharacter::FadeOutRenderes() {
  // Alpha is written before the end test, so the last pass draws 0; a duration of 0 goes clear at
  // once.
  const float duration = 2 * flashDuration;
  float elapsed = 0;
  while (true) {
    const float alpha = duration > 0 ? 1 - std::clamp(elapsed / duration, 0.0f, 1.0f) : 0.0f;
    for (const Handle<SpriteRenderer>& h : spriteRenderersOfCharacter)
      if (SpriteRenderer* r = h.get()) r->color.a = alpha;
    if (SpriteRenderer* s = spriteRendererOfShadow.get()) s->color.a = alpha;
    if (elapsed >= duration) break;
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  // Leads to Disabled, which stops the routines, so this has to stay the last step.
  object().SetActive(false);
}

// --- into the shop ----------------------------------------------------------------------------------

void AllyCharacter::OnCollisionEnter(const Contact& c) {
  // inShop_ keeps further contacts during the fade from starting a second one; SetupMainVars
  // clears it. The ally goes in even if the tagged object has no TreeShop.
  if (!c.OtherHasTag("treeShop") || !IsAlive() || inShop_) return;
  if (TreeShop* shop = c.other->GetComponent<TreeShop>()) shop->HasOwnerOnShop = true;
  EnterShop();
}

// Inside, it is out of the zombies' reach: one arrival, one owner.
void AllyCharacter::EnterShop() {
  inShop_ = true;
  if (CircleCollider* c = myCollider.get()) c->SetEnabled(false);
  if (GameManager* gm = manager.get())
    if (AudioSource* s = gm->openShopSound.get()) s->Play();
  StartRoutine(FadeOutRenderes(), "FadeOutRenderes");
}

}  // namespace horde
