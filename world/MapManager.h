// The run director, found by the scene tag "mapmanager": the joined players and their
// characters, team level and team XP, the team essence and loot purses, the bank, the
// help-weapon drop flags, the spawn table with the zombie pool (spawning on kills, the
// starting zombies of each map, where a zombie enters play), the level events with the
// boss, the level-up cards and the run economy (rules in LevelUpOffers.h), and the
// forwarding to the effect pool. It has no per-frame step: it acts when the shared
// state calls it and when a zombie dies. Other components read and write its fields.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Item.h"
#include "core/RunConstants.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "weapons/WeaponKinds.h"
#include "world/BarrierBoxes.h"
#include "world/CharacterBoxes.h"
#include "world/SpawnTable.h"

namespace horde {

class EffectManager;
class GameManager;

class MapManager : public Component {
 public:
  using ZombieType = horde::ZombieType;

  // Tuning values.
  static constexpr int32_t maxZombies = 350;          // zombies a run's kills may add
  static constexpr size_t kBarrierRoom = 1024;        // placed barriers the shots' list has room for
  static constexpr float kSpawnDistanceMin = 800;     // from the centre player
  static constexpr float kSpawnDistanceSpread = 550;  // added at random on top
  static constexpr float kOnScreenPush = 600;         // a point on screen moves this much further out
  static constexpr float kMapHalfExtent = 3480;       // entry points stay within ±this
  static constexpr int kSpawnPointAttempts = 16;      // fresh draws before the far-corner fallback
  static constexpr int32_t KILL_WINDOW = 30;
  static constexpr float BASE_DROP_CHANCE = 0.05f;
  static constexpr float LUCK_MULTIPLIER = 0.1f;
  static constexpr float DROP_PENALTY = 0.06f;
  static constexpr int32_t kBankTreeLevel = 2, kBusinessBeaverLevel = 5, kSlotMachineLevel = 8;
  static constexpr float kCharacterSpacing = 150;     // world units between new characters

  MapManager();

  void Created() override;
  // Dresses the map before the first frame.
  void Started() override;

  // --- scene links ---------------------------------------------------------------
  Handle<GameManager> manager;          // found by the tag "manager"
  Handle<EffectManager> effectManager;  // found by the tag "effectManager"

  // --- players -------------------------------------------------------------------
  // Joined player objects in joining order; the index is the player number.
  std::vector<Handle<Object>> playerObjects;
  // The placed barriers' boxes, shared by the zombie shots in flight.
  BarrierBoxes barrierBoxes;
  // The players' characters' boxes, shared by the same shots.
  CharacterBoxes characterBoxes;
  // "Keyboard", "Gamepad" or "Other", index-aligned with playerObjects.
  std::vector<std::string> playerInputTypes;

  // --- team progress -------------------------------------------------------------
  int32_t currentLevel = 1;  // team level, 1 to kBossLevel
  float currentXP = 0;       // team XP toward the next level
  float baseCost = 50;       // the XP requirement's constants
  float increasePerLevel = 8;

  // --- level-up cards --------------------------------------------------------------
  std::vector<ItemRef> possibleItemsToBeLooted, possibleWeaponsToBeLooted;  // offer pools
  std::vector<ItemRef> lootedItemsToBePicked;  // the current cards
  std::vector<ItemRef> lootedItemsLocked;      // cards kept for the next level-up
  int32_t startingItems = 4;                   // base number of cards of the last level-up
  int32_t recentDrops = 0, killsSinceReset = 0;  // the loot-drop window; kept across runs
  int32_t rerollAddPerUse = 2;
  int32_t rerollsUsedInUpdate = 0;  // rerolls paid with essence this run

  // --- purses and exchanges ----------------------------------------------------------
  float totalEssenceCollectedUponLevelUp = 0;  // team essence of the run
  int32_t totalLootCollectedUponLevelUp = 0;   // team loot
  int32_t timesExchangedLootForTickedPrice = 0, timesExchangedLootForAdrenalinePrice = 0,
          timesExchangedLootForPillsPrice = 0, timesExchangedLootForProtectiveBootsPrice = 0,
          timesExchangedLootForAxePrice = 0;

  // --- special trees -------------------------------------------------------------------
  bool firstTimeShop = true, firstTimeTalkToBeaver = true;
  int32_t currentBalanceOnBank = 0;
  float bankInterestDefault = 10;  // percent per level-up

  // --- help-weapon drops: one flamethrower and one rifle per level window and run ---------
  // By level window 0 to 5 (the windows 1 to 6 of the drop table); a run's reset clears them.
  static constexpr int kHelpDropWindows = 6;
  std::array<bool, kHelpDropWindows> spawnedHelpFlamer{}, spawnedHelpRifle{};

  // --- spawning ----------------------------------------------------------------------------
  std::vector<ZombieType> zombieTypes;  // the spawn table (SpawnTable::DefaultRows)
  int32_t startingZombieCount = 5;
  int32_t currentZombies = 0;  // zombies added by kills this run
  float lastSpawnTime = 0;     // game time of the last spawn on a kill; never reset
  float baseInterval = 3;      // seconds between spawns at level 1
  float intervalReductionPerLevel = 0.07f;
  float minInterval = 1;
  float zombiesPerKill = 1;

  // --- pools and templates (scene data) -------------------------------------------------------
  // Every zombie and business-beaver object ever made, active or not.
  std::vector<Handle<Object>> zombiePool;
  // The boss helpers handed out, at most kMaxBossHelpers, living or not yet dropped.
  std::vector<Handle<Object>> bossHelpers;
  // The animals' character templates, by character id 0 to 23.
  Template CharTemplate_Sheep, CharTemplate_Wolf, CharTemplate_Rabbit, CharTemplate_Duck,
      CharTemplate_Elephant, CharTemplate_Pig, CharTemplate_Eagle, CharTemplate_Bear,
      CharTemplate_Giraffe, CharTemplate_Turtle, CharTemplate_Snake, CharTemplate_Gorilla,
      CharTemplate_Cat, CharTemplate_Beaver, CharTemplate_Rhino, CharTemplate_Porcupine,
      CharTemplate_Skunk, CharTemplate_Pelican, CharTemplate_Deer, CharTemplate_Armadillo,
      CharTemplate_Meerkat, CharTemplate_Penguin, CharTemplate_Kanguru, CharTemplate_Unicorn;
  // The actor templates by kind: 100 to 111 and the business beaver 200.
  Template zombieTemplate, fatZombieTemplate, angryZombieTemplate, ZombieSpitterTemplate,
      eliteZombieTemplate, eliteFatZombieTemplate, eliteAngryZombieTemplate,
      eliteZombieSpitterTemplate, ZombieBruteBossTemplate, ZombieCopTemplate,
      ZombieMilitaryTemplate, ZombieBomberTemplate, BusinessBeaverTemplate;
  // The weapon objects' templates by weapon kind and the rhino's eye sprites.
  WeaponTemplates weaponTemplates;

  // --- map dressing (scene data, but the lists) -------------------------------------------------
  // Props by kind: 0 ground vegetation, 1 a tree of the first look, 2 a terrain
  // decoration, 3 a tree of the second look, 4 a rugged decoration. Made once, under
  // PropsHolder, and re-placed for every run; never destroyed.
  static constexpr int32_t kPropVegetation = 0, kPropTree1 = 1, kPropDecoration = 2, kPropTree2 = 3,
                           kPropRugged = 4;
  static constexpr int32_t kVegetationProps = 1800, kTreeProps = 250, kDecorationProps = 200,
                           kRuggedProps = 150, kButterflies = 30;
  Template GroundVegationTemplate, TreeType1_Template, TerrainDecorationTemplate, TreeType2_Template,
      TerrainDecorationRuggedTemplate;
  std::vector<Handle<Object>> GroundVegationList, GroundTreeList, TerrainDecorationList,
      TerrainDecorationRuggedList;
  std::vector<std::string> groundVegetationPropsSprites;  // entries 0 to 8
  std::vector<std::string> groundTreesPropsSprites;       // entries 0 and 1
  std::vector<std::string> terrainDecorationSprites;      // 0 to 5 plain, 6 to 10 rugged
  std::vector<std::string> woodCuttingSprites;            // 0 normal chips, 1 a lumber axe's
  Color terrainDecColor1 = Color::White(), terrainDecColor2 = Color::White();
  Handle<Object> PropsHolder;
  // The ground under the props: its tiles' picture by map 1 to 5, set at each run.
  Handle<Object> groundHolder;
  std::vector<std::string> mapGroundSprites;

  // Raised once the effect pool has switched everything off at a run's end; the
  // return to the main menu waits for it.
  bool hasCompeltedRemovedAllEffects = false;

  // --- team progress and run reset ----------------------------------------------------------------
  // Clears the run state for a new run (the cards, lastSpawnTime and the loot-drop
  // window stay).
  void ResetGameStats();
  // Adds xp to team XP, then RefreshXP.
  void AddXP(float xp);
  // Redraws the XP bar and level text; performs at most one level-up.
  void RefreshXP();
  // XP needed at team level L to reach L + 1.
  float RequiredXP(int32_t level) const;
  // XP needed at level targetLevel - 1 to reach targetLevel.
  float GetRequiredEssence(int32_t targetLevel) const;
  // True when no joined player's character has health above 0 (also with no player).
  bool AreAllPlayersDeath() const;
  int32_t GetNumberOfPlayers() const { return static_cast<int32_t>(playerInputTypes.size()); }
  int32_t GetCurrentLevel() const { return currentLevel; }
  int32_t GetCurrentZombies() const { return currentZombies; }

  // --- players ----------------------------------------------------------------------------------------
  // Makes every joined player's character from its pick, in joining order.
  void SetupPlayersCharacters();
  // The character template of id 0 to 23; an empty template for any other id.
  const Template& CharacterTemplate(int32_t charId) const;
  // The field that holds it, for the scene data; null for any other id.
  Template* CharacterTemplateField(int32_t charId);
  void RessurrectDeathPlayersAndFullHP();
  void ResetCollectedLoot();
  // Shows (true) or hides every joined player's highlight; the flag is kept in
  // playersHighlighted.
  void SetPlayersHightlight(bool value);
  bool playersHighlighted = false;  // what the players' highlights were last set to
  void DisableAllPlayersCurrentEffects();
  // The pickups' achievements (apples, super magnet, boosts), by band 0 to
  // kPickupBandCount - 1: each reported once per launch.
  void ReportPickupAchievement(int pickupBand, const char* key);

  // --- zombies ------------------------------------------------------------------------------------------
  // Places the starting zombies of map mapValue (none for an unknown map) at team
  // level 1: the run reset that follows would set it anyway.
  void GenerateStartingZombies(int32_t mapValue);
  // A kill: lifetime count, kill achievements, perhaps one more zombie.
  void OnZombieKilled();
  // Seconds between two spawns on kills at team level `level`.
  float SpawnInterval(int32_t level) const;
  // An inactive pooled actor last used as that kind, else a new copy (switched off
  // only if the template makes it so); null for a kind without a template.
  Object* ReturnOrCreateZombie(int32_t zombieType);
  // The brute's helpers on maps 4 and 5, brought with each of its knife rings; no
  // more than kMaxBossHelpers of them live at once.
  void GenerateBossHelpers4();
  void GenerateBossHelpers5();
  static constexpr int32_t kMaxBossHelpers = 40;
  // Boss helpers handed out this run and still alive (dead ones are dropped first).
  int32_t LivingBossHelpers();
  // Where a zombie enters play: 800 to 1350 from a living player, off screen, on the map.
  Vec3 GetRandomCircularOffScreenPosition();
  // Stops the routines of every pooled actor, switches it off and parks it.
  void RemoveHideAllZombies();
  // The template field of a kind (scene data), or null.
  const Template* ZombieTemplate(int32_t kind) const;
  Template* ZombieTemplateField(int32_t kind);

  // --- level events ---------------------------------------------------------------------------------------
  // The event of the level just reached, then one bank-interest step.
  void CheckForEvents();
  // Special trees and the business beaver (map dressing and the beaver escort).
  // The bank tree and the slot machine at a random point within ±3000.
  void GenerateBankTree();
  void GenerateSlotMachine();
  // The business beaver waiting on a random active tree within ±2250 (MapManagerEscort.cpp).
  void GenerateBusinessBeaver();
  // The following beaver at (locationAt_x, locationAt_y, locationAt_z), following
  // attachToThisCharacter; called when a player accepts the beaver's chat.
  void GenerateBusinessOwnerBeaver(float locationAt_x, float locationAt_y, float locationAt_z,
                                   Object* attachToThisCharacter);
  static constexpr float kBeaverTreeReach = 2250;  // the waiting beaver's tree lies within ±this
  static constexpr float kBeaverOnTreeRise = 15;   // it sits this far above its tree
  // The tree shop at least 2000 from fromLocation, within ±2800.
  void GenerateShopTree(Vec3 fromLocation);
  // A point within ±maxValue at least 2000 from fromLocation (100 draws, then a point
  // 2000 away in a random direction, clamped).
  Vec3 GetRandomPosition(float maxValue, Vec3 fromLocation);

  // --- map dressing ------------------------------------------------------------------------------
  // Re-scatters every prop for a new run (felled trees stand again, waiting
  // characters are forgotten), lays the chosen map's ground and frees the butterflies.
  void RegenerateProps();
  void GenerateRandomVegetation(int32_t count);
  void GenerateRandomTrees(int32_t count);
  void GenerateRandomTerrainDecorations(int32_t count);
  void GenerateRandomTerrainDecorationsRugged(int32_t count);
  // The first switched-off prop of that kind's list moved to the origin, else a new
  // copy there; null for an unknown kind or an empty template.
  Object* ReturnOrCreateProp(int32_t propNumber);
  // count butterflies from the effect pool, each switched on and sent off.
  void GenerateButterFlies(int32_t count);
  // A felled tree: the tree achievements of the lifetime count, each band once a launch.
  void ReportTreeAchievements(int32_t trees);

  // --- level-up offers and economy ---------------------------------------------------------------------
  // Rebuilds both offer pools from the unlock lists and trophies.
  void FillThePossibleItemsToGenerate();
  void FillPossibleWeaponsToGenerate();
  // Replaces the cards: -1 a level-up draw, else a reroll of that many.
  void GenerateRandomLootBasedOnCatch(int32_t numberOfItemsToGenerate);
  std::vector<ItemRef> RandomLootBasedOnCatch(int32_t numberOfItemsToGenerate);
  float GetTotalLuckFromAllPlayers() const;
  // 4 to 7 cards by number of players, plus the extra-loot upgrade.
  int32_t GetLevelUpItemsNumber() const;
  void AddTotalEssenceBonus();
  void RemoveAllBoughItems();
  int32_t GetRerollCurrentCost() const;
  void IncreaseRerollsUse() { ++rerollsUsedInUpdate; }
  float GetPriceIncrement() const;
  // The price a card costs the animal buyerCharacterId in this run, never below 0.
  float GetItemPrice(const Item& item, int32_t buyerCharacterId) const;
  int32_t GetCurrentLootExchangeForTickedPrice() const;
  int32_t GetCurrentLootExchangeForAdrenalinePrice() const;
  int32_t GetCurrentLootExchangeForPillsPrice() const;
  int32_t GetCurrentLootExchangeForProtectiveBootsPrice() const;
  int32_t GetCurrentLootExchangeForAxePrice() const;
  void IncrementTimesExchangedLootForTicket() { ++timesExchangedLootForTickedPrice; }
  void IncrementTimesExchangedLootForAdrenaline() { ++timesExchangedLootForAdrenalinePrice; }
  void IncrementTimesExchangedLootForPills() { ++timesExchangedLootForPillsPrice; }
  void IncrementTimesExchangedLootForProtectiveBoots() { ++timesExchangedLootForProtectiveBootsPrice; }
  void IncrementTimesExchangedLootForAxe() { ++timesExchangedLootForAxePrice; }
  void SetDepositOnBank(int32_t value) { currentBalanceOnBank += value; }
  void SetClearBank() { currentBalanceOnBank = 0; }
  int32_t GetCurrentBalanceOnBank() const { return currentBalanceOnBank; }
  float GetBankInterestRate() const { return bankInterestDefault; }
  // Whether a zombie that has just died leaves loot; moves the drop window on.
  bool WillDropLoot();

  // --- special-tree flags and help-weapon drops ------------------------------------------------------------
  void SetFirstTimeShop(bool value) { firstTimeShop = value; }
  bool GetFirstTimeShop() const { return firstTimeShop; }
  void SetFirstTimeTalkToBeaver(bool value) { firstTimeTalkToBeaver = value; }
  bool GetFirstTimeTalkToBeaver() const { return firstTimeTalkToBeaver; }
  // The drop flags by level window 0 to 5; another window reads false and sets nothing.
  bool HasSpawnedHelpFlamer(int window) const;
  bool HasSpawnedHelpRifle(int window) const;
  void SetHasSpawnedHelpFlamer(int window, bool v);
  void SetHasSpawnedHelpRifle(int window, bool v);

  // --- effect pool ------------------------------------------------------------------------------------------------
  // Forwards to the effect pool (null when it is missing).
  Object* ReturnOrCreateEffect(int Number);
  Object* ReturnOrCreateEffect(int Number, int sortOrder);
  void DisableAllEffects();

 private:
  void SpawnZombie();
  // The spawn rows open at that level and map, in a list the director keeps (valid
  // until the next call).
  const std::vector<ZombieType>& GetAvailableZombies(int32_t level, int32_t currentMapPlaying);
  int32_t SelectZombieId(const std::vector<ZombieType>& available) const;
  // Hands out one actor of that kind: pool, set-up, kind, place, switch on.
  Object* NewZombie(int32_t zombieId);
  void SpawnBruteZombie();
  void AddBossHelpers(std::span<const int32_t> kinds);
  Object* CreateNewZombie(int32_t kind);
  bool HasAZombieInactiveToReturn(int32_t propNumber, Object*& thiZombie) const;
  void ReportKillAchievements(int32_t kills);
  void RefreshBank();
  // The character of a player object (through its controls), or null.
  static Object* CharacterOf(const Object& player);
  static bool IsAliveCharacter(const Object* character);
  Vec3 SpawnCentre() const;

  // Links to the modules around the run director (MapManagerLinks.cpp), each in one place.
  static int32_t PooledKind(const Object& actor);
  static void HandOut(Object& actor, int32_t kind);
  // Marks a pooled zombie parked, handed out or not.
  static void HibernateActor(Object& actor);
  void RemoveAllLocks();
  void RefreshCollectedStuff();
  void RefreshCardPanels();
  static void SetCharacterStatsOnPanel(Object& player, Object& character);
  static void SetHighlight(Object& player, bool value);
  static void EndCharacterEffects(Object& character);
  void PointAtBoss(Object& boss);
  void PointAtTree(Handle<Object> GameManager::*arrow, Handle<Object> GameManager::*icon, Object& tree);
  // key: the achievement key, table text.
  void UnlockAchievement(int band, std::string_view key);

  // Map dressing helpers (MapManagerProps.cpp).
  std::vector<Handle<Object>>* PropList(int32_t propNumber);
  Object* PlaceSpecialTree(int treeEffect, Vec3 at);
  void LayGround();

  // Achievement bands already reported this launch (or under way): the kill bands
  // first, then the tree bands, then the pickups'.
  static constexpr int kKillBandCount = 6, kTreeBandCount = 4, kPickupBandCount = 6;
  std::array<bool, kKillBandCount + kTreeBandCount + kPickupBandCount> reportedBands_{};
  std::array<bool, kKillBandCount + kTreeBandCount + kPickupBandCount> heldBands_{};  // handed over signed out
  std::vector<ZombieType> availableZombies_;  // GetAvailableZombies' list, its room kept
};

}  // namespace horde
