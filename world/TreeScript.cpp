/*
 * Runs a tree's life from hit to fall and back to standing. Hits from players and zombies meet in
 * TakeHit, which lowers health and starts either the hit animation or GetDestroyed; fire takes its
 * own path through SetBurned and Burn. The flags falling_ and burning_ keep the fall and the fire
 * from starting twice, and stay set until ResetTree clears them. Created must have run first,
 * since it finds the picture, the health bar and the managers that the other methods use.
 */
#include "world/TreeScript.h"

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "world/LootScript.h"
#include "world/MapManager.h"

namespace horde {

namespace {
// Positions among the tree's children, so the child order in the template matters.
constexpr int kChildPicture = 0, kChildHealth = 1;
constexpr int kChipsNormal = 0, kChipsLumberAxe = 1;  // woodCuttingSprites entries
constexpr const char* kStandState = "tree_stand";
constexpr const char* kHitState = "tree_hit";
}  // namespace

// Lower on the map means a higher order: y 10 gives -46 and y 2 gives -6.
int32_t TreeScript::SortingOrderAt(float y) { return math::RoundToInt(4.0f - 5.0f * y); }

void TreeScript::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  if (Object* picture = object().GetChild(kChildPicture)) {
    picture_ = picture->GetComponent<SpriteRenderer>();
    // References already set are kept; just the unset ones are looked up.
    if (!animator) animator = picture->GetComponent<Animator>();
  }
  if (Object* bg = object().GetChild(kChildHealth)) {
    if (!healthBackground) healthBackground = bg;
    if (!healthBar) healthBar = bg->GetChild(0);
  }
  health = maxHealth;
  UpdateHealth();
  if (SpriteRenderer* s = picture_.get()) originalSprite = s->sprite;
}

SpriteRenderer* TreeScript::Picture() const { return picture_.get(); }

// --- hits --------------------------------------------------------------------------

void TreeScript::GetHit(float value, CharacterObject* thisCharObject) {
  // A missing character or missing stats count as no axe, but the hit still counts as a player's
  // and can bring loot.
  const bool axe = thisCharObject && thisCharObject->myCharStats && thisCharObject->myCharStats->HasLumberAxe();
  TakeHit(value, kPlayerHitGap, axe, true);
}

void TreeScript::GetHitByZombie(float value, ZombieObject* /*thisCharObject*/) {
  TakeHit(value, kZombieHitGap, false, false);
}

void TreeScript::TakeHit(float value, float gap, bool lumberAxe, bool byPlayer) {
  // Players and zombies share one hit clock per tree and differ in the gap they pass, so a
  // zombie's hit can hold back a player's.
  const float now = Time::time();
  // A falling tree takes no more hits: it falls, and counts, once.
  if (falling_ || now < lastDamageTime + gap) return;
  const Vec3 p = object().position();
  if (Object* chips = PlaceEffect(EffectId::kWoodChips, {p.x + kChipsX, p.y + kChipsY, p.z})) {
    MapManager* map = mapManager.get();
    const size_t entry = lumberAxe ? kChipsLumberAxe : kChipsNormal;
    SpriteRenderer* s = chips->GetComponent<SpriteRenderer>();
    if (map && s && entry < map->woodCuttingSprites.size()) s->sprite = map->woodCuttingSprites[entry];
    chips->SetActive(true);
  }
  health -= value;
  if (health <= 0) {
    // Set before the routine starts, so later hits and SetBurned already see the tree as falling.
    falling_ = true;
    StartRoutine(GetDestroyed(byPlayer), "GetDestroyed");
  } else {
    StartRoutine(HitRoutine(), "HitRoutine");
  }
  UpdateHealth();
  lastDamageTime = now;
}

Routine TreeScript::HitRoutine() {
  if (GameManager* gm = manager.get()) gm->PlayRandom(gm->woodHitSounds);
  if (Animator* a = animator.get()) a->Play(kHitState);
  co_await NextFrame{};
}

Routine TreeScript::GetDestroyed(bool byPlayer) {
  GameManager* gm = manager.get();
  if (gm) {
    // The count must rise before it is reported, so that this tree is included. Trees felled by
    // zombies count too.
    gm->IncrementTreesTaken();
    if (MapManager* map = mapManager.get()) map->ReportTreeAchievements(gm->numberOfTreesTaken);
    gm->PlayRandom(gm->woodSmashSounds);
  }
  // Runs beside this routine, so the picture fades while the fall delay passes.
  StartRoutine(FadeOut(), "FadeOut");
  const Vec3 p = object().position();
  if (Object* fall = PlaceEffect(EffectId::kDebris, {p.x, p.y - kFallEffectDrop, p.z})) fall->SetActive(true);
  co_await Wait{kFallDelay};
  // Loot depends on who struck the last blow. It is dropped before the tree is switched off.
  if (byPlayer) DropLoot();
  object().SetActive(false);
}

Routine TreeScript::FadeOut() {
  for (float t = 0; t < kFadeTime; t += Time::deltaTime()) {
    if (SpriteRenderer* s = picture_.get()) s->color.a = 1 - math::Clamp01(t / kFadeTime);
    co_await NextFrame{};
  }
  // The loop ends before its alpha reaches 0, so the last step is set here.
  if (SpriteRenderer* s = picture_.get()) s->color.a = 0;
}

void TreeScript::DropLoot() {
  MapManager* map = mapManager.get();
  if (!map) return;
  const float x = GameRandom().Range(0.0f, 100.0f);
  // One draw from 0 to 100 decides: below kAppleBelow an apple, below kCouponBelow a coupon, above
  // that a magnet. Under kMagnetFromLevel the magnet's share goes to the coupon.
  const int number = x < kAppleBelow                                          ? EffectId::kApplePickup
                     : x < kCouponBelow || map->currentLevel < kMagnetFromLevel ? EffectId::kFreeCouponPickup
                                                                                : EffectId::kMagnetPickup;
  Object* pickup = map->ReturnOrCreateEffect(number);
  if (!pickup) return;
  const int32_t order = picture_ ? picture_->sortingOrder : SortingOrderAt(object().position().y);
  // The pickup's first child takes the tree's order and the second one less.
  for (int i = 0; i < 2; ++i)
    if (Object* child = pickup->GetChild(i))
      if (SpriteRenderer* r = child->GetComponent<SpriteRenderer>()) r->sortingOrder = order - i;
  const Vec3 p = object().position();
  pickup->SetPosition({p.x, p.y + YOffsetForLoot, p.z});
  if (LootScript* loot = pickup->GetComponent<LootScript>()) loot->SetLootValue(1);
  pickup->SetActive(true);
}

// --- fire ------------------------------------------------------------------------------

void TreeScript::SetBurned() {
  // The flame touches the tree on every step; the fire is lit once.
  if (burning_ || falling_) return;
  burning_ = true;
  const Vec3 p = object().position();
  if (Object* fire = PlaceEffect(EffectId::kBurningTreeFire, {p.x, p.y + kFireY, p.z + kFireZ})) fire->SetActive(true);
  StartRoutine(Burn(), "Burn");
}

Routine TreeScript::Burn() {
  // Stays off until ResetTree enables it again.
  if (Animator* a = animator.get()) a->SetEnabled(false);
  co_await Wait{kBurnStep};
  if (SpriteRenderer* s = picture_.get()) s->sprite = BurnedTreeSprite;
  co_await Wait{kBurnStep};
  // The tree may have been felled during the waits; going on would overwrite the health of a
  // falling tree.
  if (falling_) co_return;
  health = kBurnedHealth;
  UpdateHealth();
}

// --- waiting character and looks ------------------------------------------------------------

void TreeScript::SetCharacterOnTree(int typeOfCharOnTree) {
  typeOfCharEventOnTree = typeOfCharOnTree;
  hasCharacterOnTree = true;
}

void TreeScript::RemoveCharacterOnTree() {
  ClearCharacterOnTree();
  ResetTree();
}

// Forgets the waiting character without touching its object or the tree's looks;
// RemoveCharacterOnTree also resets the tree.
void TreeScript::ClearCharacterOnTree() {
  hasCharacterOnTree = false;
  typeOfCharEventOnTree = -1;
  charOnTree = Handle<Object>();
}

void TreeScript::StopTreeAnimation() {
  if (Animator* a = animator.get()) a->SetEnabled(false);
}

void TreeScript::ResetTree() {
  // Comes first: a pending GetDestroyed would switch the restored tree off, and a pending Burn
  // would give it the burned picture and health.
  StopAllRoutines();
  falling_ = false;
  burning_ = false;
  health = maxHealth;
  UpdateHealth();
  // Burn or StopTreeAnimation may have disabled the animator, so it is enabled before the standing
  // state is played.
  if (Animator* a = animator.get()) a->SetEnabled(true);
  if (SpriteRenderer* s = picture_.get()) {
    s->sprite = originalSprite;
    s->color = Color::White();
  }
  if (Animator* a = animator.get()) a->Play(kStandState);
}

void TreeScript::UpdateHealth() {
  // The bar is hidden at full health and once health is used up.
  const bool shown = health > 0 && health < maxHealth;
  if (Object* bg = healthBackground.get()) bg->SetActive(shown);
  Object* bar = healthBar.get();
  if (!bar) return;
  bar->SetActive(shown);
  if (!shown) return;
  Vec3 scale = bar->localScale();
  // Half health gives half of kHealthBarWidth; y and z keep their scale.
  scale.x = health / maxHealth * kHealthBarWidth;
  bar->SetLocalScale(scale);
}

// Returns the effect without switching it on, so the caller can finish it first, as TakeHit does
// with the chips' picture. Null when no manager or effect is available.
Object* TreeScript::PlaceEffect(int number, Vec3 position) {
  MapManager* map = mapManager.get();
  Object* effect = map ? map->ReturnOrCreateEffect(number) : nullptr;
  if (effect) effect->SetPosition(position);
  return effect;
}

}  // namespace horde
