/*
 * Drives a run: team XP and level, the zombie horde and its pool, level events, the bank, level-up
 * cards and loot drops. Kills enter through OnZombieKilled, which may add zombies subject to a
 * wait and a cap; XP enters through AddXP, and a gained level opens the level-up panel. Spawn
 * pace, card draws and card prices read currentLevel, so it must be right before any of them runs.
 * Prices and odds are worked out by LevelUpOffers from the state held here. Created looks up the
 * two managers, and code that needs one checks for null.
 */
#include "world/MapManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/CharacterStats.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "core/TextKeys.h"
#include "platform/render/Camera.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "world/LevelUpOffers.h"
#include "world/ZombieKinds.h"
#include "world/ZombieObject.h"

namespace horde {

namespace {

// The animals' templates in character-id order.
constexpr Template MapManager::*kCharacterTemplates[] = {
    &MapManager::CharTemplate_Sheep,     &MapManager::CharTemplate_Wolf,
    &MapManager::CharTemplate_Rabbit,    &MapManager::CharTemplate_Duck,
    &MapManager::CharTemplate_Elephant,  &MapManager::CharTemplate_Pig,
    &MapManager::CharTemplate_Eagle,     &MapManager::CharTemplate_Bear,
    &MapManager::CharTemplate_Giraffe,   &MapManager::CharTemplate_Turtle,
    &MapManager::CharTemplate_Snake,     &MapManager::CharTemplate_Gorilla,
    &MapManager::CharTemplate_Cat,       &MapManager::CharTemplate_Beaver,
    &MapManager::CharTemplate_Rhino,     &MapManager::CharTemplate_Porcupine,
    &MapManager::CharTemplate_Skunk,     &MapManager::CharTemplate_Pelican,
    &MapManager::CharTemplate_Deer,      &MapManager::CharTemplate_Armadillo,
    &MapManager::CharTemplate_Meerkat,   &MapManager::CharTemplate_Penguin,
    &MapManager::CharTemplate_Kanguru,   &MapManager::CharTemplate_Unicorn,
};

struct KindTemplate {
  int32_t kind;
  Template MapManager::*field;
};
// Searched by ZombieTemplate, so the kinds need not be contiguous (111 is followed by 200). A new
// kind needs a row here, or CreateNewZombie returns null for it.
constexpr KindTemplate kActorTemplates[] = {
    {100, &MapManager::zombieTemplate},
    {101, &MapManager::fatZombieTemplate},
    {102, &MapManager::angryZombieTemplate},
    {103, &MapManager::ZombieSpitterTemplate},
    {104, &MapManager::eliteZombieTemplate},
    {105, &MapManager::eliteFatZombieTemplate},
    {106, &MapManager::eliteAngryZombieTemplate},
    {107, &MapManager::eliteZombieSpitterTemplate},
    {108, &MapManager::ZombieBruteBossTemplate},
    {109, &MapManager::ZombieCopTemplate},
    {110, &MapManager::ZombieMilitaryTemplate},
    {111, &MapManager::ZombieBomberTemplate},
    {200, &MapManager::BusinessBeaverTemplate},
};

// Lifetime kill bands: the achievement reported while the kill count lies in [from, to].
struct KillBand {
  // Both ends are included, and each band starts one above the previous band's end, so a count
  // fits one band at most: 49 is in the first, 50 in the second, 9 in none.
  int32_t from, to;
  const char* key;
};
constexpr KillBand kKillBands[] = {
    {10, 49, "achievement_grave_tickler"},
    {50, 199, "achievement_undead_wrangler"},
    {200, 499, "achievement_corpse_crusher"},
    {500, 1999, "achievement_zombie_reaper"},
    {2000, 9999, "achievement_apocalypse_architect"},
    {10000, INT32_MAX, "achievement_extinction_harbinger"},
};

// Boss helpers, in the order they enter.
constexpr int32_t kBossHelpers4[] = {SpawnTable::kMilitary, SpawnTable::kBomber};
constexpr int32_t kBossHelpers5[] = {SpawnTable::kBomber,   SpawnTable::kBomber,
                                     SpawnTable::kBomber,   SpawnTable::kBomber,
                                     SpawnTable::kMilitary, SpawnTable::kMilitary,
                                     SpawnTable::kCop};

constexpr int32_t kBaseLevelUpCards[] = {4, 5, 6, 7};  // by 1 to 4 players
constexpr int32_t kOtherPlayersLevelUpCards = 7;
constexpr float kBankBonusPerLevel = 2;  // interest points per bankExtraInterestBonus level

// Children of the team resources panel: the level text, and the XP bar's holder.
constexpr int kLevelTextChild = 2, kXpBarHolderChild = 3;


// Only x and y are tested, edges included, so a point exactly at 1.0 counts as seen. Without a
// camera nothing is on screen, which makes the spawn search accept its first point.
bool OnScreen(const Camera* camera, Vec3 p) {
  if (!camera) return false;
  const Vec3 v = camera->WorldToViewportPoint(p);
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

// Limits x and y to the map square and puts the point on the z = 0 plane, whatever z came in.
Vec3 ClampToMap(Vec3 p) {
  return {std::clamp(p.x, -MapManager::kMapHalfExtent, MapManager::kMapHalfExtent),
          std::clamp(p.y, -MapManager::kMapHalfExtent, MapManager::kMapHalfExtent), 0};
}

CharacterObject* CharacterComponent(const Object* character) {
  return character ? character->GetComponent<CharacterObject>() : nullptr;
}

}  // namespace

// Copies the default rows into zombieTypes, so this manager draws from its own list.
MapManager::MapManager() {
  const auto rows = SpawnTable::DefaultRows();
  zombieTypes.assign(rows.begin(), rows.end());
  barrierBoxes.Reserve(kBarrierRoom);
}

void MapManager::Created() {
  // Either lookup may find nothing. A missing EffectManager is logged because every effect request
  // would then return null.
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("effectManager")) effectManager = o->GetComponent<EffectManager>();
  if (!effectManager) log::Error("MapManager: Missing EffectManager.");
}

// --- team progress and run reset -------------------------------------------------------------

void MapManager::ResetGameStats() {
  currentZombies = 0;
  currentLevel = 1;
  currentXP = 0;
  totalEssenceCollectedUponLevelUp = 0;
  totalLootCollectedUponLevelUp = 0;
  // These counters set the tree-shop prices, so clearing them brings the goods back to their
  // starting prices.
  timesExchangedLootForTickedPrice = timesExchangedLootForAdrenalinePrice = timesExchangedLootForPillsPrice =
      timesExchangedLootForProtectiveBootsPrice = timesExchangedLootForAxePrice = 0;
  spawnedHelpFlamer.fill(false);
  spawnedHelpRifle.fill(false);
  firstTimeShop = true;
  firstTimeTalkToBeaver = true;
  RemoveAllLocks();
  if (GameManager* gm = manager.get()) {
    // The starting boosts are copied before ResetStartingBoosts is called, so the run begins with
    // the values they held until then.
    gm->currentAdrenalineBoostCollected = gm->startingBoostAdrenaline;
    gm->currentPillsBoostCollected = gm->startingBoostPills;
    // One free reroll comes on top of the extra ones: extraRerolls 2 gives 3.
    gm->currentFreeRerolls = AddSaturated(gm->extraRerolls, 1);
    gm->ResetStartingBoosts();
  }
  currentBalanceOnBank = 0;
  rerollsUsedInUpdate = 0;
}

namespace {
// Guards all four help-drop accessors. An invalid window reads as not spawned and a write to it is
// dropped; without the test a negative window would turn into a huge index when cast to size_t.
bool ValidHelpWindow(int window) { return window >= 0 && window < MapManager::kHelpDropWindows; }
}  // namespace

bool MapManager::HasSpawnedHelpFlamer(int window) const {
  return ValidHelpWindow(window) && spawnedHelpFlamer[static_cast<size_t>(window)];
}
bool MapManager::HasSpawnedHelpRifle(int window) const {
  return ValidHelpWindow(window) && spawnedHelpRifle[static_cast<size_t>(window)];
}
void MapManager::SetHasSpawnedHelpFlamer(int window, bool v) {
  if (ValidHelpWindow(window)) spawnedHelpFlamer[static_cast<size_t>(window)] = v;
}
void MapManager::SetHasSpawnedHelpRifle(int window, bool v) {
  if (ValidHelpWindow(window)) spawnedHelpRifle[static_cast<size_t>(window)] = v;
}

// One call raises the level by at most one, however large xp is, because RefreshXP checks once and
// drops the remainder.
void MapManager::AddXP(float xp) {
  currentXP += xp;
  RefreshXP();
}

// The bracket is 1 at level 4, so the cost there is baseCost + 4 × increasePerLevel. At level 14
// it is 2, giving baseCost + 28 × increasePerLevel, and at level 1 it is 0.7.
float MapManager::RequiredXP(int32_t level) const {
  const float L = static_cast<float>(level);
  return baseCost + increasePerLevel * L * (1.0f + 0.1f * static_cast<float>(level - 4));
}

// The same curve read one level lower: GetRequiredEssence(5) equals RequiredXP(4), the cost of
// leaving level 4. A change to one formula must be made in the other too.
float MapManager::GetRequiredEssence(int32_t targetLevel) const {
  const float t = static_cast<float>(targetLevel - 1);
  return baseCost + increasePerLevel * t * (1.0f + 0.1f * static_cast<float>(targetLevel - 5));
}

// Updates the bar and the level text, then decides on a level-up. A missing panel, bar or text
// skips only the display; the level logic still runs.
void MapManager::RefreshXP() {
  const float need = RequiredXP(currentLevel);
  GameManager* gm = manager.get();
  Object* panel = gm ? gm->PlayersInfoCollectedStuffPanel.get() : nullptr;
  Object* holder = panel ? panel->GetChild(kXpBarHolderChild) : nullptr;
  if (Image* bar = holder && holder->GetChild(0) ? holder->GetChild(0)->GetComponent<Image>() : nullptr)
    bar->fillAmount = std::clamp(currentXP / need, 0.0f, 1.0f);
  Text* levelText = panel && panel->GetChild(kLevelTextChild) ? panel->GetChild(kLevelTextChild)->GetComponent<Text>() : nullptr;
  auto writeLevel = [&] {
    if (levelText) levelText->SetText(Translate(TextKey::kLevel) + " " + std::to_string(currentLevel));
  };
  writeLevel();
  // With 130 XP against a need of 100, the level goes up by one and XP restarts at 0, not 30. At
  // kBossLevel the level stays put and XP may go on growing, while the bar is clamped at full. If
  // every player is dead the XP is kept, so a later refresh with someone alive can still raise the
  // level.
  if (currentLevel < kBossLevel && currentXP >= need && !AreAllPlayersDeath()) {
    currentXP = 0;  // the excess is lost
    currentLevel += 1;
    writeLevel();
    // Called after currentLevel has gone up, so offers and prices worked out from here on use the
    // new level.
    if (gm) gm->SetLevelUpPanel();
  }
}

Object* MapManager::CharacterOf(const Object& player) {
  PlayerController* controls = player.GetComponent<PlayerController>();
  return controls ? controls->MyCharacter.get() : nullptr;
}

// False for null, for an object without a CharacterObject and for one without stats, so the result
// of CharacterOf can be passed in unchecked.
bool MapManager::IsAliveCharacter(const Object* character) {
  const CharacterObject* c = CharacterComponent(character);
  return c && c->myCharStats && c->myCharStats->Health > 0;
}

// An empty player list counts as all dead, and so does a list whose players have no character yet.
bool MapManager::AreAllPlayersDeath() const {
  for (const Handle<Object>& player : playerObjects)
    if (player && IsAliveCharacter(CharacterOf(*player))) return false;
  return true;
}

// --- players ------------------------------------------------------------------------------------

const Template& MapManager::CharacterTemplate(int32_t charId) const {
  // A shared empty template lets an unknown id return a valid reference that tests false, which is
  // how SetupPlayersCharacters detects it.
  static const Template kNone;
  if (charId < 0 || charId >= static_cast<int32_t>(std::size(kCharacterTemplates))) return kNone;
  return this->*kCharacterTemplates[charId];
}

Template* MapManager::CharacterTemplateField(int32_t charId) {
  if (charId < 0 || charId >= static_cast<int32_t>(std::size(kCharacterTemplates))) return nullptr;
  return &(this->*kCharacterTemplates[charId]);
}

void MapManager::SetupPlayersCharacters() {
  // Side by side around the centre: characters made on one spot would shove each other apart.
  const float first = -kCharacterSpacing * 0.5f * static_cast<float>(playerObjects.size() > 0 ? playerObjects.size() - 1 : 0);
  // With four players the places are -1.5, -0.5, 0.5 and 1.5 times kCharacterSpacing; a lone
  // player stands at 0. The size test above keeps an empty list from wrapping size() - 1 round to
  // a huge unsigned number.
  float x = first;
  for (const Handle<Object>& handle : playerObjects) {
    Object* player = handle.get();
    PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
    if (!ui) continue;
    const int32_t id = ui->characterPick;
    const Template& t = CharacterTemplate(id);
    if (!t) {
      log::Error("MapManager: no character template for id {}", id);
      continue;
    }
    Object* character = engine().Instantiate(t, Vec3{x, 0, 0});
    // Advances only once a character has been made, so a skipped player leaves no gap in the row.
    x += kCharacterSpacing;
    if (CharacterObject* c = character->GetComponent<CharacterObject>()) c->SetNewCharacter(id);
    character->SetParent(player);
    if (PlayerController* controls = player->GetComponent<PlayerController>()) {
      // The link is stored before SetMyCharacter, which gets no argument, and isReadyToPlay is
      // raised last, when the character is in place.
      controls->MyCharacter = character;
      controls->SetMyCharacter();
      controls->isReadyToPlay = true;
    }
    ui->MyCharacter = character;
    SetCharacterStatsOnPanel(*player, *character);
  }
}

void MapManager::RessurrectDeathPlayersAndFullHP() {
  for (const Handle<Object>& player : playerObjects) {
    CharacterObject* c = player ? CharacterComponent(CharacterOf(*player)) : nullptr;
    if (!c || !c->myCharStats) continue;
    if (c->myCharStats->Health <= 0)
      c->RessurrectCharacter();
    else
      c->SetFullHP();
  }
}

void MapManager::ResetCollectedLoot() {
  totalLootCollectedUponLevelUp = 0;
  RefreshCollectedStuff();
}

void MapManager::SetPlayersHightlight(bool value) {
  playersHighlighted = value;
  for (const Handle<Object>& player : playerObjects)
    if (player) SetHighlight(*player, value);
}

void MapManager::DisableAllPlayersCurrentEffects() {
  for (const Handle<Object>& player : playerObjects)
    if (Object* character = player ? CharacterOf(*player) : nullptr) EndCharacterEffects(*character);
}

// --- zombies ------------------------------------------------------------------------------------

void MapManager::GenerateStartingZombies(int32_t mapValue) {
  // A run places its zombies before the run reset; they belong to its first level,
  // not to the level the last run ended at (armour is chosen at the hand-out).
  currentLevel = 1;
  // Rows marked countsStart add the adjustable number: a row count of 3 with startingZombieCount
  // 10 places 13. This loop does not add them to currentZombies.
  for (const StartingZombieRow& row : SpawnTable::StartingRows()) {
    if (row.map != mapValue) continue;
    const int32_t count = row.count + (row.countsStart ? startingZombieCount : 0);
    for (int32_t i = 0; i < count; ++i) NewZombie(row.kind);
  }
}

// The wait is baseInterval at level 1 and shrinks by the same step each level. minInterval is the
// floor; without it a high enough level would bring the wait to zero or below.
float MapManager::SpawnInterval(int32_t level) const {
  return std::max(minInterval, baseInterval - intervalReductionPerLevel * static_cast<float>(level - 1));
}

// Spawning is driven by kills, not by a timer of its own. A kill inside the wait adds no zombie
// but is still counted for the achievements.
void MapManager::OnZombieKilled() {
  GameManager* gm = manager.get();
  if (gm) {
    gm->IncrementZombiesKilled();
    ReportKillAchievements(gm->numberOfZombiesKilled);
  }
  if (currentLevel >= kBossLevel) return;  // the boss stage brings no zombies
  const float now = Time::time();
  if (now < lastSpawnTime + SpawnInterval(currentLevel) || currentZombies >= maxZombies) return;
  // A fraction is dropped, so 2.7 zombies per kill means 2, and 0.9 means none. The loop checks
  // the cap again before each one: with 99 of 100 present, a batch of 2 stops after the first.
  const int32_t spawns = static_cast<int32_t>(std::floor(zombiesPerKill));
  for (int32_t i = 0; i < spawns && currentZombies < maxZombies; ++i) SpawnZombie();
  // Moved only when the wait and the cap let the kill through. Kills turned away by the cap leave
  // the old time, so the first kill after room appears need not wait again.
  lastSpawnTime = now;
}

// Only the band holding the current count is reported: a count first seen at 60 reports the band
// from 50 but not the one from 10. reportedBands_ skips a band already dealt with, since this runs
// on each kill.
void MapManager::ReportKillAchievements(int32_t kills) {
  for (size_t band = 0; band < std::size(kKillBands); ++band) {
    const KillBand& b = kKillBands[band];
    if (kills >= b.from && kills <= b.to && !reportedBands_[band])
      UnlockAchievement(static_cast<int>(band), b.key);
  }
}

void MapManager::SpawnZombie() {
  GameManager* gm = manager.get();
  const std::vector<ZombieType>& available = GetAvailableZombies(currentLevel, gm ? gm->currentMapChoose : 0);
  if (available.empty()) return;
  NewZombie(SelectZombieId(available));
  currentZombies += 1;
}

// The result is one buffer refilled by each call, so a reference kept from an earlier call shows
// the newer list. Reserving room for every type first avoids regrowth while zombies spawn.
const std::vector<MapManager::ZombieType>& MapManager::GetAvailableZombies(int32_t level, int32_t currentMapPlaying) {
  if (availableZombies_.capacity() < zombieTypes.size()) availableZombies_.reserve(zombieTypes.size());
  SpawnTable::Available(zombieTypes, level, currentMapPlaying, availableZombies_);
  return availableZombies_;
}

int32_t MapManager::SelectZombieId(const std::vector<ZombieType>& available) const {
  return SpawnTable::SelectId(available, GameRandom());
}

// HandOut comes before SetActive, so the actor is set up for its kind by the time it switches on.
// Null means there was no template to build the kind from.
Object* MapManager::NewZombie(int32_t zombieId) {
  Object* actor = ReturnOrCreateZombie(zombieId);
  if (!actor) return nullptr;
  HandOut(*actor, zombieId);
  actor->SetActive(true);
  return actor;
}

void MapManager::SpawnBruteZombie() {
  if (Object* boss = NewZombie(kZombieBrute)) PointAtBoss(*boss);
}

void MapManager::GenerateBossHelpers4() { AddBossHelpers(kBossHelpers4); }
void MapManager::GenerateBossHelpers5() { AddBossHelpers(kBossHelpers5); }

// The helpers come with every ring for as long as the brute lives; unbounded they
// would grow the horde by about 130 a minute.
void MapManager::AddBossHelpers(std::span<const int32_t> kinds) {
  if (bossHelpers.capacity() < static_cast<size_t>(kMaxBossHelpers)) bossHelpers.reserve(kMaxBossHelpers);
  for (int32_t kind : kinds) {
    // Checked before each helper, so a batch can be cut short and the end of the list loses out:
    // with three places left, kBossHelpers5 adds three bombers and no military or cop.
    if (LivingBossHelpers() >= kMaxBossHelpers) return;
    if (Object* helper = NewZombie(kind)) bossHelpers.emplace_back(helper);
  }
}

// Counting also prunes. Entries that are gone, switched off or no longer alive are erased first,
// so helpers that have died free their places under kMaxBossHelpers and the list stays short.
int32_t MapManager::LivingBossHelpers() {
  std::erase_if(bossHelpers, [](const Handle<Object>& h) {
    const Object* o = h.get();
    const ZombieObject* z = o && o->activeSelf() ? o->GetComponent<ZombieObject>() : nullptr;
    return !z || !z->IsAlive();
  });
  return static_cast<int32_t>(bossHelpers.size());
}

// Null for a kind without a row. A row's template may itself be empty, which is why
// CreateNewZombie tests both.
const Template* MapManager::ZombieTemplate(int32_t kind) const {
  for (const KindTemplate& row : kActorTemplates)
    if (row.kind == kind) return &(this->*row.field);
  return nullptr;
}

Template* MapManager::ZombieTemplateField(int32_t kind) {
  // Reuses the const search. Casting const away is allowed because this method runs on a non-const
  // manager.
  return const_cast<Template*>(std::as_const(*this).ZombieTemplate(kind));
}

Object* MapManager::ReturnOrCreateZombie(int32_t zombieType) {
  Object* found = nullptr;
  if (HasAZombieInactiveToReturn(zombieType, found)) return found;
  return CreateNewZombie(zombieType);
}

// thiZombie is written only when the result is true. Being switched off is what marks an actor as
// free, so one taken here has to be switched on before the next request, as NewZombie does;
// otherwise the same actor would be found again.
bool MapManager::HasAZombieInactiveToReturn(int32_t propNumber, Object*& thiZombie) const {
  for (const Handle<Object>& handle : zombiePool) {
    Object* actor = handle.get();
    if (!actor || actor->activeSelf()) continue;
    if (PooledKind(*actor) == propNumber) {
      thiZombie = actor;
      return true;
    }
  }
  return false;
}

Object* MapManager::CreateNewZombie(int32_t kind) {
  const Template* t = ZombieTemplate(kind);
  if (!t || !*t) return nullptr;
  Object* actor = engine().Instantiate(*t, kActorParkPosition);
  // Joins the pool at once, so it can be found and reused after it is switched off.
  zombiePool.emplace_back(actor);
  return actor;
}

Vec3 MapManager::SpawnCentre() const {
  // The first living player, so zombies never gather around a dead one.
  const Object* fallback = nullptr;
  for (const Handle<Object>& handle : playerObjects) {
    const PlayerUISetup* ui = handle ? handle->GetComponent<PlayerUISetup>() : nullptr;
    const Object* character = ui ? ui->MyCharacter.get() : nullptr;
    if (!character) continue;
    if (IsAliveCharacter(character)) return character->position();
    // The first dead character serves only when nobody is alive; with no character at all the
    // centre is the origin.
    if (!fallback) fallback = character;
  }
  return fallback ? fallback->position() : Vec3{};
}

// Picks a random direction and a distance from kSpawnDistanceMin up to that plus
// kSpawnDistanceSpread. A point in view is pushed further out along the same direction, clamped to
// the map and tested again; a failed point costs one attempt.
Vec3 MapManager::GetRandomCircularOffScreenPosition() {
  const Vec3 centre = SpawnCentre();
  const Camera* camera = Camera::main();
  for (int attempt = 0; attempt < kSpawnPointAttempts; ++attempt) {
    const float a = GameRandom().Range(0.0f, 360.0f) * kDeg2Rad;
    const float d = kSpawnDistanceMin + GameRandom().Range(0.0f, kSpawnDistanceSpread);
    const Vec3 dir{std::cos(a), std::sin(a), 0};
    Vec3 p = centre + dir * d;
    if (OnScreen(camera, p)) p += dir * kOnScreenPush;
    p = ClampToMap(p);
    // The clamp can pull a pushed point back into view near the map's edge.
    if (!OnScreen(camera, p)) return p;
  }
  // Hemmed in by the map's edge: the map corner farthest from the view.
  const Vec3 view = camera ? camera->object().position() : centre;
  // Each axis takes the side opposite the view: a view at (30, -10) gives (-kMapHalfExtent,
  // kMapHalfExtent). An axis at exactly 0 takes the positive side. This corner is returned without
  // another view test.
  return {view.x > 0 ? -kMapHalfExtent : kMapHalfExtent, view.y > 0 ? -kMapHalfExtent : kMapHalfExtent, 0};
}

void MapManager::RemoveHideAllZombies() {
  for (const Handle<Object>& handle : zombiePool) {
    Object* actor = handle.get();
    if (!actor) continue;
    // Routines are stopped on each component before the switch-off, so none is left running in an
    // actor that waits for reuse. The actors stay in zombiePool.
    for (const auto& component : actor->components()) component->StopAllRoutines();
    actor->SetActive(false);
    // A copy never handed out was never switched on, so it hears no switch-off.
    HibernateActor(*actor);
  }
}

// --- level events ---------------------------------------------------------------------------------

void MapManager::CheckForEvents() {
  // Interest is added on every call, whatever the level, while the events belong to single levels.
  // A second call at the same level would repeat both, so this should run once per level.
  switch (currentLevel) {
    case kBossLevel:
      SpawnBruteZombie();
      if (GameManager* gm = manager.get()) gm->SetBossMusicPlaying();
      break;
    case kSlotMachineLevel: GenerateSlotMachine(); break;
    case kBusinessBeaverLevel: GenerateBusinessBeaver(); break;
    case kBankTreeLevel: GenerateBankTree(); break;
    default: break;
  }
  RefreshBank();
}

void MapManager::RefreshBank() {
  const GameManager* gm = manager.get();
  // Each bonus level adds 2 points to the default rate, so bankExtraInterestBonus 3 adds 6. At a
  // rate of 10 percent a balance of 50 becomes 55, and 15 earns 1.5, cut to 1, and becomes 16.
  const float rate = bankInterestDefault + kBankBonusPerLevel * static_cast<float>(gm ? gm->bankExtraInterestBonus : 0);
  currentBalanceOnBank = LevelUpOffers::BankBalanceAfterInterest(currentBalanceOnBank, rate);
}

// --- level-up offers and economy -------------------------------------------------------------------

void MapManager::FillThePossibleItemsToGenerate() {
  // Rebuilds both pools from the current unlocks. Without a GameManager the lists passed are
  // empty, so unlockable entries count as locked and no golden pin is offered.
  FillPossibleWeaponsToGenerate();
  const GameManager* gm = manager.get();
  possibleItemsToBeLooted = LevelUpOffers::ItemPool(gm ? gm->hasPurchasableBonusToBuy : std::vector<int32_t>{},
                                                    gm ? std::span<const bool>(gm->hasTrophyChar) : std::span<const bool>{});
}

void MapManager::FillPossibleWeaponsToGenerate() {
  const GameManager* gm = manager.get();
  possibleWeaponsToBeLooted = LevelUpOffers::WeaponPool(gm ? gm->hasPurchasableAbilityToBuy : std::vector<int32_t>{});
}

void MapManager::GenerateRandomLootBasedOnCatch(int32_t numberOfItemsToGenerate) {
  lootedItemsToBePicked.clear();
  lootedItemsToBePicked = RandomLootBasedOnCatch(numberOfItemsToGenerate);
}

std::vector<ItemRef> MapManager::RandomLootBasedOnCatch(int32_t numberOfItemsToGenerate) {
  // The players' weapons, each object once.
  std::vector<ItemRef> weapons;
  for (const Handle<Object>& player : playerObjects) {
    const CharacterObject* c = player ? CharacterComponent(CharacterOf(*player)) : nullptr;
    if (!c || !c->myCharStats) continue;
    for (const ItemRef& w : c->myCharStats->WeaponItems)
      if (w && std::find(weapons.begin(), weapons.end(), w) == weapons.end()) weapons.push_back(w);
  }
  const GameManager* gm = manager.get();
  // The input holds references to the pools and to the local weapons list, so it must not outlive
  // this call.
  const LevelUpOffers::DrawInput in{
      .weaponPool = possibleWeaponsToBeLooted,
      .itemPool = possibleItemsToBeLooted,
      .locked = lootedItemsLocked,
      .currentWeapons = weapons,
      .luck = GetTotalLuckFromAllPlayers(),
      .teamLoot = totalLootCollectedUponLevelUp,
      .levelUpCards = numberOfItemsToGenerate == -1 ? GetLevelUpItemsNumber() : startingItems,
      .map = gm ? gm->currentMapChoose : 0,
      .level = currentLevel,
  };
  // startingItems goes in by reference: a level-up draw (-1) stores its base card number there,
  // and later rerolls read it back as levelUpCards.
  return LevelUpOffers::DrawCards(in, numberOfItemsToGenerate, startingItems, GameRandom());
}

// A plain sum that is not clamped and includes dead players, so each user applies the limit: two
// players at 70 give 140, which WillDropLoot treats as 100.
float MapManager::GetTotalLuckFromAllPlayers() const {
  float luck = 0;
  for (const Handle<Object>& player : playerObjects) {
    const CharacterObject* c = player ? CharacterComponent(CharacterOf(*player)) : nullptr;
    if (c && c->myCharStats) luck += c->myCharStats->GetCharacterTotalLuck();
  }
  return luck;
}

int32_t MapManager::GetLevelUpItemsNumber() const {
  const int32_t players = GetNumberOfPlayers();
  // Two players get 5 cards, or 6 when extraLootOnReroll is 1. The range test keeps players - 1
  // inside the array; 0 or 5 players fall to 7.
  const int32_t base = players >= 1 && players <= 4 ? kBaseLevelUpCards[players - 1] : kOtherPlayersLevelUpCards;
  const GameManager* gm = manager.get();
  return base + (gm ? gm->extraLootOnReroll : 0);
}

void MapManager::AddTotalEssenceBonus() {
  for (const Handle<Object>& player : playerObjects) {
    const CharacterObject* c = player ? CharacterComponent(CharacterOf(*player)) : nullptr;
    if (c && c->myCharStats) totalEssenceCollectedUponLevelUp += c->myCharStats->GetCharacterTotalBonusEssence();
  }
}

void MapManager::RemoveAllBoughItems() {
  // Empty entries are kept, since only a card that exists can be marked as bought. The panels are
  // refreshed after the removal so that they show the shortened list.
  std::erase_if(lootedItemsToBePicked, [](const ItemRef& card) { return card && card->wasBough; });
  RefreshCollectedStuff();
  RefreshCardPanels();
}

int32_t MapManager::GetRerollCurrentCost() const {
  const GameManager* gm = manager.get();
  return LevelUpOffers::RerollCost(gm ? gm->rerollPrice : 0, GetNumberOfPlayers(), currentLevel,
                                   rerollsUsedInUpdate, rerollAddPerUse);
}

// Level 5 gives 3 × 1.5 = 4.5, cut to 4. Level 1 gives -1.5, cut to -1, so the increment is
// negative there.
float MapManager::GetPriceIncrement() const { return LevelUpOffers::PriceIncrement(currentLevel); }

float MapManager::GetItemPrice(const Item& item, int32_t buyerCharacterId) const {
  return LevelUpOffers::CardPrice(item, buyerCharacterId, GetPriceIncrement(), GetNumberOfPlayers());
}

// This getter and the four after it each read their own counter, so exchanging for one good leaves
// the other prices alone.
int32_t MapManager::GetCurrentLootExchangeForTickedPrice() const {
  return LevelUpOffers::ExchangePrice(LevelUpOffers::Exchange::Ticket, timesExchangedLootForTickedPrice);
}
int32_t MapManager::GetCurrentLootExchangeForAdrenalinePrice() const {
  return LevelUpOffers::ExchangePrice(LevelUpOffers::Exchange::Adrenaline, timesExchangedLootForAdrenalinePrice);
}
int32_t MapManager::GetCurrentLootExchangeForPillsPrice() const {
  return LevelUpOffers::ExchangePrice(LevelUpOffers::Exchange::Pills, timesExchangedLootForPillsPrice);
}
int32_t MapManager::GetCurrentLootExchangeForProtectiveBootsPrice() const {
  return LevelUpOffers::ExchangePrice(LevelUpOffers::Exchange::ProtectiveBoots,
                                      timesExchangedLootForProtectiveBootsPrice);
}
int32_t MapManager::GetCurrentLootExchangeForAxePrice() const {
  return LevelUpOffers::ExchangePrice(LevelUpOffers::Exchange::Axe, timesExchangedLootForAxePrice);
}

bool MapManager::WillDropLoot() {
  const float luck = std::clamp(GetTotalLuckFromAllPlayers(), -LevelUpOffers::kLuckLimit, LevelUpOffers::kLuckLimit);
  killsSinceReset += 1;
  // Uses the drops counted before this kill; a drop made now weighs on the next kill's chance.
  const float chance = LevelUpOffers::LootDropChance(luck, recentDrops, BASE_DROP_CHANCE, LUCK_MULTIPLIER, DROP_PENALTY);
  const bool drops = GameRandom().Value() < chance;
  if (drops) recentDrops += 1;
  // The window closes after KILL_WINDOW kills and both counters restart. With luck above 75 they
  // restart on every kill, so an earlier drop never counts against the next one.
  if (killsSinceReset >= KILL_WINDOW || luck > 75) {
    recentDrops = 0;
    killsSinceReset = 0;
  }
  return drops;
}

// --- effect pool ---------------------------------------------------------------------------------------

Object* MapManager::ReturnOrCreateEffect(int Number) {
  // Null when there is no EffectManager, so callers must test the result before placing the
  // effect.
  EffectManager* pool = effectManager.get();
  return pool ? pool->ReturnOrCreateEffect(Number) : nullptr;
}

Object* MapManager::ReturnOrCreateEffect(int Number, int sortOrder) {
  EffectManager* pool = effectManager.get();
  return pool ? pool->ReturnOrCreateEffect(Number, sortOrder) : nullptr;
}

void MapManager::DisableAllEffects() {
  if (EffectManager* pool = effectManager.get()) pool->DisableAllEffects();
}

}  // namespace horde
