#include "weapons/PlaceableObject.h"

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/TurrentWeapon.h"
#include "world/MapManager.h"

namespace horde {

namespace {

constexpr int32_t kCaltrops = 118, kBarrier = 119, kSentinelEffigy = 126, kSunflower = 137, kCactus = 138;
constexpr float kSortScale = -5;

// What a wear does by weapon id: the hit (sound, animation, wilting) and the break
// (its own sound, turret off, routines stopped, the shared smash sound, the debris).
struct WearRow {
  int32_t id;
  SoundGroup GameManager::*hitSounds;   // null: silent
  bool hitAnimation;                    // "barrier_hit" on the body
  bool wilts;
  Handle<AudioSource> GameManager::*breakSound;
  bool breakSmashFirst;                 // one woodSmashSounds before the shared one
  bool turretOff;
  bool stopsRoutines;
  bool smash;                           // the shared woodSmashSounds
  int debris;
};
// clang-format off
constexpr WearRow kWearRows[] = {
  {kCaltrops,       nullptr,                     false, false, nullptr,                   false, false, false, true,  EffectId::kDebris},
  {kBarrier,        &GameManager::woodHitSounds, true,  false, nullptr,                   true,  false, true,  true,  EffectId::kDebris},
  {kSentinelEffigy, nullptr,                     false, false, nullptr,                   true,  true,  true,  true,  EffectId::kDebris},
  {kSunflower,      nullptr,                     false, true,  &GameManager::plantDestroy, false, false, true,  false, EffectId::kSunflowerDebris},
  {kCactus,         nullptr,                     true,  false, nullptr,                   false, false, false, true,  EffectId::kDebris},
};
// clang-format on

const WearRow* FindWear(int32_t id) {
  for (const WearRow& r : kWearRows)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace

void PlaceableObject::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  if (!healthBackground) healthBackground = object().GetChild(kChildHealth);
  if (!healthBar)
    if (Object* bg = healthBackground.get()) healthBar = bg->GetChild(0);
}

// Back in the pool: it breaks no more until its next set-up.
void PlaceableObject::Disabled() { broken_ = true; }

void PlaceableObject::SetupObject(const ItemRef& newItem, const CharacterStats& thisCharacter) {
  if (!newItem) return;
  myItemID = newItem->ItemID;
  const GameManager* gm = manager.get();
  const float penalty = gm ? gm->wildSmithingHealthPenalty : 0.0f;
  // A penalty of 0 would make the object unbreakable: the stat adds nothing then.
  float h = newItem->Health + (penalty > 0 ? thisCharacter.GetCharacterTotalWildsmithing() / penalty : 0.0f);
  if (thisCharacter.ID_character == kBeaver) h = h * kBeaverHealth;
  if (thisCharacter.ID_character == kMeerkat && myItemID == kSentinelEffigy) h = h * kMeerkatEffigyHealth;
  health = maxHealth = h;
  broken_ = !(health > 0);
  if (myItemID == kSentinelEffigy) StartRoutine(ResortEffigy(), "ResortEffigy");
}

// The renderer is kept between steps and looked for again only once it is gone.
Routine PlaceableObject::ResortEffigy() {
  Handle<SpriteRenderer> kept;
  while (true) {
    SpriteRenderer* own = kept.get();
    if (!own) kept = own = GetComponent<SpriteRenderer>();
    if (own) own->sortingOrder = math::RoundToInt(kSortScale * object().position().y) - kEffigyOrderBelow;
    co_await Wait{kResortInterval};
  }
}

void PlaceableObject::UpdateHealth() {
  const bool shown = !(health >= maxHealth);
  if (Object* bg = healthBackground.get()) bg->SetActive(shown);
  Object* bar = healthBar.get();
  if (!bar) return;
  bar->SetActive(shown);
  if (!shown) return;
  Vec3 scale = bar->localScale();
  scale.x = maxHealth > 0 ? health / maxHealth * kHealthBarScale : 0.0f;
  bar->SetLocalScale(scale);
}

void PlaceableObject::GetHit() {
  // Several zombies and zones may wear it in one physics step: the one that
  // breaks it is the last that counts.
  if (broken_) return;
  health -= 1;
  UpdateHealth();
  const WearRow* row = FindWear(myItemID);
  GameManager* gm = manager.get();
  if (health <= 0) {
    Break();
    return;
  }
  if (!row) return;
  if (row->wilts && health < maxHealth * kWiltBelow)
    if (Object* plant = object().GetChild(kChildPlant))
      if (auto* s = plant->GetComponent<SpriteRenderer>())
        if (const MapManager* map = mapManager.get()) s->sprite = map->weaponTemplates.sunflowerPlantSprites[kWiltedLook];
  if (row->hitSounds && gm) gm->PlayRandom(gm->*(row->hitSounds));
  if (row->hitAnimation)
    if (Object* body = object().GetChild(kChildBody))
      if (auto* a = body->GetComponent<Animator>()) a->Play("barrier_hit");
}

void PlaceableObject::Break() {
  broken_ = true;
  const WearRow* row = FindWear(myItemID);
  GameManager* gm = manager.get();
  if (row) {
    if (row->breakSound && gm)
      if (AudioSource* s = (gm->*(row->breakSound)).get()) s->Play();
    if (row->breakSmashFirst && gm) gm->PlayRandom(gm->woodSmashSounds);
    if (row->turretOff)
      if (Object* turret = object().GetChild(kChildTurret)) turret->SetActive(false);
    if (row->stopsRoutines) StopAllRoutines();
    if (row->smash && gm) gm->PlayRandom(gm->woodSmashSounds);
    MapManager* map = mapManager.get();
    if (Object* debris = map ? map->ReturnOrCreateEffect(row->debris) : nullptr) {
      const Vec3 p = object().position();
      debris->SetPosition({p.x, p.y - kDebrisDrop, p.z});
      debris->SetActive(true);
    }
  }
  object().SetActive(false);
}

void PlaceableObject::StartTurret() {
  Object* turret = object().GetChild(kChildTurret);
  if (!turret) return;
  turret->SetActive(true);
  if (auto* t = turret->GetComponent<TurrentWeapon>()) t->ResetAll();
}

}  // namespace horde
