// Simulated players (test equipment, not a game feature): a headless steering for
// each joined player that plays the way a person would, through the player's own
// devices only. Before its first run, with gems in the profile, it buys the
// permanent upgrades of kUpgradesToBuy in the main menu's library. In a run it moves
// toward essence orbs and pickups and away from the nearest zombies, bumps trees to
// chop them and the special trees to open them, buys up to kBuysPerLevelUp cards at
// each level-up (the ones worth most to it: weapons it has room for, then items that
// keep it alive and killing; the first player shops first, the others with what is
// left) and marks ready, answers the slot machine, the tree shop, the bank and the
// shop owner's chat, and takes the continue of the end panel.
//
// Everything it does is a device event (a stick or keys for moving, submit, the
// ready key) or a selection in a focus context (the player's own, or the menus'
// shared one), the way a pointer over a button selects it; it never moves a
// character or presses a button's code.
// Call Update before each frame; it reads the scene and queues that frame's events.
// Steady play allocates nothing: the scene's own lists are walked in place.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {

class GameManager;
class HeadlessInput;
class InputDevice;
class MapManager;
class Object;
class PlayerUISetup;

namespace sim {

enum class RunEnd : uint8_t { kNone, kLost, kWon };
const char* RunEndName(RunEnd end);  // "none", "lost", "won"

class SimulatedPlayers {
 public:
  static constexpr int kMaxPlayers = 4;
  // Tuning, in world units and seconds of real time.
  static constexpr float kFleeRadius = 260;     // zombies nearer than this push the player away
  static constexpr float kPanicRadius = 110;    // nearer than this, fleeing comes first
  static constexpr float kEngageDistance = 180; // the player closes in on a zombie to this
  static constexpr float kHuntReach = 2500;     // zombies further off are not sought
  static constexpr float kHurtShare = 0.35f;    // below this share of health it keeps away
  static constexpr float kNearPickup = 450;     // orbs and pickups this near come first
  static constexpr float kOrbReach = 1400;      // orbs and pickups further off are left
  static constexpr float kTreeReach = 1100;     // trees further off are left
  static constexpr float kSpecialReach = 2600;  // special trees are sought this far
  static constexpr float kEdge = 3200;          // beyond ±this the player turns inward
  static constexpr int kDecideEvery = 6;        // frames between steering decisions
  static constexpr float kActionGap = 0.35f;    // between two presses in a panel
  static constexpr float kPanelWait = 3;       // after a roll or a deposit, before leaving
  static constexpr float kTreeLeave = 320;      // a special tree just visited pushes this far
  static constexpr float kTreeRest = 25;        // game seconds after a special tree before seeking one again
  static constexpr int kCardWaits = 12;         // panel gaps without a card before only readying
  static constexpr int kBuysPerLevelUp = 4;     // cards each player buys at a level-up, at most
  static constexpr float kStuckSeconds = 1.0f;  // no progress this long: step aside
  static constexpr float kStuckDistance = 40;
  static constexpr int kStuckTries = 3;         // steps aside on the way to one thing before leaving it
  static constexpr float kGiveUpSeconds = 20;   // real time a thing left so stays left
  // The permanent upgrades bought in the library before the first run, each up to
  // its level, in this order while the gems reach.
  struct WantedUpgrade {
    const char* key;
    int32_t level;
  };
  static constexpr WantedUpgrade kUpgradesToBuy[] = {
      {"extraWeapons", 3},        {"extraLootOnReroll", 3}, {"appplesMoreHp", 5},
      {"overeatingEssence", 5},   {"superMagnetTimer", 5},  {"bankExtraInterestBonus", 5},
      {"adrenalineBoostTimer", 5}, {"pillsBoostTimer", 5},  {"flamethrowerExtraTimer", 5},
      {"assaultRifleExtraTimer", 5}, {"extraRerolls", 5},
  };

  // The seed draws the side a stuck player steps to (its own generator: the game's
  // stays untouched).
  SimulatedPlayers(Engine& engine, HeadlessInput& input, uint64_t seed = 0);

  // Reads the scene and queues this frame's device events; call before each frame.
  void Update();

  // Runs that reached their end panel and were continued past, and the last one's
  // outcome, the team level it reached and the gems it paid.
  int runsEnded() const { return runsEnded_; }
  RunEnd lastEnd() const { return lastEnd_; }
  int32_t reachedLevel() const { return reachedLevel_; }
  int32_t rewardsPaid() const { return rewardsPaid_; }
  // The players the simulated players played in the last run.
  int team() const { return team_; }
  // True once a run has ended and the game is back at the main menu.
  bool backAtMenu() const { return backAtMenu_; }
  // Cards bought and special-tree panels answered over all runs.
  int cardsBought() const { return cardsBought_; }
  int treesAnswered() const { return treesAnswered_; }

 private:
  struct Bot {
    Handle<Object> player;
    Handle<InputDevice> device;
    bool keyboard = false;
    uint8_t keysHeld = 0;      // w a s d as bits
    Vec2 stick;                // last stick value sent
    Vec2 heading;              // current steering direction
    const char* release = nullptr;  // a control pressed last frame, released now
    double nextAction = 0;     // real time of the next panel press
    int step = 0;              // progress through the open panel
    int waits = 0;             // panel presses spent waiting for its cards
    int buys = 0;              // cards bought at this level-up
    int pickedCard = -1;       // the card of the last buy
    uint32_t triedCards = 0;   // cards tried at this level-up, as bits
    int ownedBefore = 0;       // what the player held before the last buy
    int32_t panelState = -1;   // the menu state the step belongs to
    Vec2 lastPos;
    double progressTime = 0;   // real time of the last move of kStuckDistance
    double asideUntil = 0;     // real time until which it steps aside
    float asideSign = 1;
    Handle<Object> goal;       // the orb, pickup or tree it walks to
    int stuckTimes = 0;        // steps aside on the way to it
    Handle<Object> unreachable;  // the last goal it could not reach
    double unreachableUntil = 0;
  };

  void Library(GameManager& gm);
  int NextUpgrade(const GameManager& gm) const;
  void BindBots(MapManager& map);
  void Steer(Bot& bot, int index, MapManager& map);
  void LevelUp(Bot& bot, int index, MapManager& map, GameManager& gm, PlayerUISetup& ui);
  void Trees(Bot& bot, GameManager& gm, PlayerUISetup& ui);
  void RunEndPanel(Bot& bot, GameManager& gm, PlayerUISetup& ui);
  void Move(Bot& bot, Vec2 direction);
  void Press(Bot& bot, const char* control);
  bool SubmitOn(Bot& bot, PlayerUISetup& ui, Object* target);
  void Submit(Bot& bot) { Press(bot, bot.keyboard ? "enter" : "buttonSouth"); }
  void ReleasePending(Bot& bot);
  uint32_t NextRandom();

  Engine& engine_;
  HeadlessInput& input_;
  uint64_t random_;
  std::array<Bot, kMaxPlayers> bots_{};
  int frame_ = 0;
  double treeRestUntil_ = 0;  // game time
  double menuNextAction_ = 0;  // real time of the next press in the main menu
  Handle<InputDevice> menuKey_;  // the keyboard whose enter is released next frame
  bool shoppingDone_ = false;
  bool inRun_ = false, sawEnd_ = false, backAtMenu_ = false;
  int32_t gemsAtStart_ = 0;
  int runsEnded_ = 0;
  RunEnd lastEnd_ = RunEnd::kNone;
  int32_t reachedLevel_ = 0, rewardsPaid_ = 0;
  int cardsBought_ = 0, treesAnswered_ = 0;
  int team_ = 0;
};

}  // namespace sim
}  // namespace horde
