#include "app/sim/SimulatedPlayers.h"

#include <algorithm>
#include <cmath>

#include "core/CharacterStats.h"
#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "core/UpgradePrices.h"
#include "platform/Object.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSelectable.h"
#include "run/BlackfaderScript.h"
#include "run/ItemSelectionScript.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"
#include "world/TreeScript.h"

namespace horde::sim {

namespace {

using namespace menu_state;

constexpr uint8_t kUp = 1, kLeft = 2, kDown = 4, kRight = 8;
struct KeyBit {
  uint8_t bit;
  const char* key;
};
constexpr KeyBit kMoveKeys[] = {{kUp, "w"}, {kLeft, "a"}, {kDown, "s"}, {kRight, "d"}};
// A stick component beyond this holds the key of its direction (diagonals included).
constexpr float kKeyThreshold = 0.38f;
// Stick changes smaller than this are not sent again.
constexpr float kStickChange = 0.05f;
// Pickups worth walking to, with the orbs.
constexpr int kPickups[] = {EffectId::kEssenceOrb,     EffectId::kCoinsPickup,        EffectId::kApplePickup,
                            EffectId::kMedkitPickup,   EffectId::kFreeCouponPickup,   EffectId::kMagnetPickup,
                            EffectId::kPillsPickup,    EffectId::kAdrenalinePickup,   EffectId::kFlamethrowerPickup,
                            EffectId::kAssaultRiflePickup};
constexpr int kSpecialTrees[] = {EffectId::kBankTree, EffectId::kWaitingBeaver, EffectId::kSlotMachineTree,
                                 EffectId::kTreeShop};
// Seconds of real time: the end panel's continue is pressed this often until taken.
constexpr float kContinueEvery = 1.0f;
// The main menu's and the library's buttons the shopping presses.
constexpr const char* kPlayButton = "Button_Play";
constexpr const char* kLibraryButton = "Button_Library";
constexpr const char* kLibraryBackButton = "BackButton";
constexpr int kBuyButtonChild = 2;  // of an upgrade row
// Level-up steps.
enum LevelUpStep { kWaitCards, kChooseCard, kBuyCard, kCheckBuy, kAskReady, kPressReady, kCheckReady, kDone };

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

bool Live(const Handle<Object>& h) { return h && h->activeInHierarchy(); }

Object* Child(Object* o, int index) { return o && index < o->childCount() ? o->GetChild(index) : nullptr; }

bool Usable(Object* o) {
  if (!o || !o->activeInHierarchy()) return false;
  const Selectable* s = o->GetComponent<Selectable>();
  return s && s->IsInteractable();
}

// The nearest live object of an effect-pool entry to p within reach; the distance is
// written to best.
Object* NearestEffect(const EffectManager& effects, int number, Vec2 p, float& best, const Object* skip) {
  Object* found = nullptr;
  if (number < 0 || number >= static_cast<int>(effects.effectConfigs.size())) return nullptr;
  for (const Handle<Object>& h : effects.effectConfigs[static_cast<size_t>(number)].effectList) {
    if (!Live(h) || h.get() == skip) continue;
    const float d = Vec2::Distance(Flat(h->position()), p);
    if (d < best) {
      best = d;
      found = h.get();
    }
  }
  return found;
}

// What a card is worth to a player: weapons (new in a free place, or a level more of
// one it has) first, then passive items by the stats that keep the team alive and
// killing. 0 for a card it cannot take.
constexpr float kNewWeaponWorth = 80;       // a weapon in a free place
constexpr float kWeaponLevelWorth = 60;     // a level more of a weapon carried
constexpr float kWeaponRarityWorth = 10;    // per rarity step of a weapon
constexpr float kItemRarityWorth = 5;       // per rarity step of a passive item
// A passive item's worth per point of each stat.
constexpr float kHealthWorth = 2, kRegenWorth = 4, kDefenseWorth = 4, kLifeStealWorth = 4;
constexpr float kDamageWorth = 2;           // each of melee, ranged and magic damage
constexpr float kCooldownWorth = 2, kCriticalWorth = 1, kXpWorth = 3, kSpeedWorth = 1;
constexpr float kRangeWorth = 0.02f;
constexpr float kCurseWorth = -4;

float CardWorth(const Item& card, const CharacterStats& stats, int32_t places) {
  const float rarity = static_cast<float>(card.ItemRarity);
  if (card.TypeOfItem == Item::kWeapon) {
    if (stats.HasThisAbility(card))
      return stats.ReturnThisAbilityLevel(card) < PlayerUISetup::kMaxWeaponLevel
                 ? kWeaponLevelWorth + kWeaponRarityWorth * rarity
                 : 0;
    const bool room = static_cast<int32_t>(stats.WeaponItems.size()) < places &&
                      stats.GetNumberOfHasToBePlacedItems() <= PlayerUISetup::kMaxPlaceableBeforeNew;
    return room && !card.IsPlaceableWeapon ? kNewWeaponWorth + kWeaponRarityWorth * rarity : 0;
  }
  if (card.TypeOfItem != Item::kPassiveItem) return 0;
  const float worth = kHealthWorth * card.MaxHealth + kRegenWorth * card.HealthRegen +
                      kDefenseWorth * card.Defense + kLifeStealWorth * card.LifeSteal +
                      kDamageWorth * (card.BonusMelee + card.BonusRanged + card.BonusMagic) +
                      kCooldownWorth * card.Cooldown + kCriticalWorth * card.CriticalChance +
                      kXpWorth * card.BonusXP + kSpeedWorth * card.MoveSpeed + kRangeWorth * card.Range +
                      kCurseWorth * card.Curse;
  return worth > 0 ? worth + kItemRarityWorth * rarity : 0;
}

// What a player holds, growing by one with each card bought: its passive items and
// its weapons' levels (a new weapon comes at level 1).
int Owned(const CharacterStats& stats) {
  int owned = static_cast<int>(stats.BonusItems.size());
  for (const ItemRef& w : stats.WeaponItems)
    if (w) owned += w->WeaponLevel;
  return owned;
}

}  // namespace

const char* RunEndName(RunEnd end) {
  switch (end) {
    case RunEnd::kLost: return "lost";
    case RunEnd::kWon: return "won";
    default: return "none";
  }
}

SimulatedPlayers::SimulatedPlayers(Engine& engine, HeadlessInput& input, uint64_t seed)
    : engine_(engine), input_(input), random_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

uint32_t SimulatedPlayers::NextRandom() {
  // xorshift64*: the choices of the players, apart from the game's own generator.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  return static_cast<uint32_t>((random_ * 0x2545F4914F6CDD1Dull) >> 32);
}

void SimulatedPlayers::Update() {
  ++frame_;
  for (Bot& bot : bots_) ReleasePending(bot);
  if (InputDevice* keyboard = menuKey_.get()) input_.ReleaseKey(keyboard, "enter");
  menuKey_ = Handle<InputDevice>();
  Object* managerObject = engine_.FindWithTag("manager");
  GameManager* gm = managerObject ? managerObject->GetComponent<GameManager>() : nullptr;
  MapManager* map = gm ? gm->mapManager.get() : nullptr;
  if (!gm || !map) return;

  const int32_t state = gm->currentMenuDisplaying;
  const bool playing = state >= kRunStarting && state <= kBank && state != kRunEnd;
  if (playing && !inRun_) {
    inRun_ = true;
    sawEnd_ = false;
    backAtMenu_ = false;
    gemsAtStart_ = gm->totalGems;
    team_ = 0;
  }
  if (state == kRunEnd && inRun_ && !sawEnd_) {
    sawEnd_ = true;
    reachedLevel_ = map->currentLevel;
    lastEnd_ = gm->wasWon ? RunEnd::kWon : RunEnd::kLost;
  }
  if (state == kMainMenu && inRun_ && sawEnd_) {
    // The continue tore the run down and paid its gems in the same step.
    inRun_ = false;
    backAtMenu_ = true;
    ++runsEnded_;
    rewardsPaid_ = gm->totalGems - gemsAtStart_;
  }

  // Before the first run, gems in the profile go to the library's upgrades.
  if (!inRun_ && runsEnded_ == 0 && !shoppingDone_ && (state == kMainMenu || state == kLibrary)) Library(*gm);

  BindBots(*map);
  if (inRun_) {
    int bound = 0;
    for (const Bot& bot : bots_) bound += bot.player && bot.device;
    team_ = std::max(team_, bound);
  }
  for (int i = 0; i < kMaxPlayers; ++i) {
    Bot& bot = bots_[static_cast<size_t>(i)];
    Object* player = bot.player.get();
    PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
    if (!ui || !bot.device) continue;
    if (bot.panelState != state) {
      bot.panelState = state;
      bot.step = 0;
      bot.waits = 0;
      bot.buys = 0;
      bot.triedCards = 0;
      bot.nextAction = engine_.realTime() + kActionGap;
    }
    switch (state) {
      case kGameplay: Steer(bot, i, *map); break;
      case kLevelUp: Move(bot, {}); LevelUp(bot, i, *map, *gm, *ui); break;
      case kSlotMachine:
      case kTreeShop:
      case kBank: Move(bot, {}); Trees(bot, *gm, *ui); break;
      case kRunEnd: Move(bot, {}); if (i == 0) RunEndPanel(bot, *gm, *ui); break;
      case kPause:
        // Nobody means to stand here: resume.
        Move(bot, {});
        if (engine_.realTime() >= bot.nextAction) {
          bot.nextAction = engine_.realTime() + kContinueEvery;
          Press(bot, bot.keyboard ? "escape" : "start");
        }
        break;
      default: Move(bot, {}); break;
    }
    // The shop owner's chat stands the game at a tenth of its speed in gameplay.
    if (state == kGameplay) Trees(bot, *gm, *ui);
  }
}

// The main menu's library with player 1's keyboard: the upgrades of kUpgradesToBuy,
// a level at a time in the table's order while the gems reach, then back to the main
// menu, where the focus is left on Play.
void SimulatedPlayers::Library(GameManager& gm) {
  const double now = engine_.realTime();
  if (now < menuNextAction_) return;
  menuNextAction_ = now + kActionGap;
  Object* events = gm.globalEventSystem.get();
  UiFocus* focus = events ? events->GetComponent<UiFocus>() : nullptr;
  InputDevice* keyboard = nullptr;
  for (InputDevice* d : input_.system().devices())
    if (d->kind() == DeviceKind::Keyboard) {
      keyboard = d;
      break;
    }
  if (!focus || !keyboard || !focus->AcceptsInput()) return;
  const int upgrade = NextUpgrade(gm);
  const int32_t state = gm.currentMenuDisplaying;
  Object* target = nullptr;
  if (state == kMainMenu) {
    Object* menu = gm.Buttons_MainMenu.get();
    if (!menu || !menu->activeInHierarchy()) return;  // the start-up screen is still up
    if (upgrade < 0) {
      // Nothing (more) to buy: the pointer rests on Play, and the shopping is over.
      if (Object* play = menu->FindChild(kPlayButton); Usable(play)) focus->SetSelected(play->GetComponent<Selectable>());
      shoppingDone_ = true;
      return;
    }
    target = menu->FindChild(kLibraryButton);
  } else {
    Object* panel = gm.Panel_Library.get();
    target = upgrade < 0 ? (panel ? panel->FindChild(kLibraryBackButton) : nullptr)
                         : Child(Child(gm.BoostPanel.get(), upgrade), kBuyButtonChild);
  }
  if (!Usable(target)) return;
  if (focus->selectedObject() != target) {
    focus->SetSelected(target->GetComponent<Selectable>());
    return;
  }
  input_.PressKey(keyboard, "enter");
  menuKey_ = keyboard;
}

// The first upgrade of kUpgradesToBuy below its wanted level whose next level the
// gems pay, or -1.
int SimulatedPlayers::NextUpgrade(const GameManager& gm) const {
  const auto upgrades = Upgrades();
  for (const WantedUpgrade& want : kUpgradesToBuy)
    for (size_t k = 0; k < upgrades.size(); ++k) {
      const UpgradeRow& row = upgrades[k];
      if (row.key != want.key) continue;
      const int32_t level = gm.*row.level;
      const std::vector<int32_t>& prices = gm.*row.prices;
      if (level < want.level && level < static_cast<int32_t>(prices.size()) &&
          gm.totalGems >= prices[static_cast<size_t>(level)])
        return static_cast<int>(k);
    }
  return -1;
}

// Each joined player gets the bot of its number; a new run's players get fresh bots.
void SimulatedPlayers::BindBots(MapManager& map) {
  for (int i = 0; i < kMaxPlayers; ++i) {
    Bot& bot = bots_[static_cast<size_t>(i)];
    Object* player = i < static_cast<int>(map.playerObjects.size()) ? map.playerObjects[static_cast<size_t>(i)].get() : nullptr;
    if (bot.player.get() == player) continue;
    bot = Bot{};
    bot.player = player;
    PlayerInput* input = player ? player->GetComponent<PlayerInput>() : nullptr;
    if (!input) continue;
    for (InputDevice* d : input->devices())
      if (d->kind() == DeviceKind::Keyboard || d->kind() == DeviceKind::Gamepad) {
        bot.device = d;
        bot.keyboard = d->kind() == DeviceKind::Keyboard;
        break;
      }
  }
}

void SimulatedPlayers::Steer(Bot& bot, int index, MapManager& map) {
  Object* player = bot.player.get();
  PlayerUISetup* ui = player->GetComponent<PlayerUISetup>();
  Object* character = ui->MyCharacter.get();
  if (!character || !ui->myCharacterStats || ui->myCharacterStats->Health <= 0) {
    Move(bot, {});
    return;
  }
  const Vec2 p = Flat(character->position());
  const double now = engine_.realTime();
  if (Vec2::Distance(p, bot.lastPos) > kStuckDistance) {
    bot.lastPos = p;
    bot.progressTime = now;
  } else if (bot.heading.Length() > 0.5f && now - bot.progressTime > kStuckSeconds) {
    bot.asideUntil = now + kStuckSeconds * 0.6;
    bot.asideSign = (NextRandom() & 1) ? 1.0f : -1.0f;
    bot.progressTime = now;
    // Stepping aside again and again on the way to one thing: it lies behind
    // something (an orb beyond the edge, a tree in a corner); leave it for a while.
    if (++bot.stuckTimes >= kStuckTries && bot.goal) {
      bot.unreachable = bot.goal;
      bot.unreachableUntil = now + kGiveUpSeconds;
      bot.stuckTimes = 0;
    }
  }
  // Decisions every few frames, staggered by player.
  if ((frame_ + index) % kDecideEvery != 0) {
    Move(bot, bot.heading);
    return;
  }

  // The horde: a push away from the zombies close by, and the nearest one to fight.
  Vec2 flee, nearestAt;
  float nearestZombie = kHuntReach;
  for (const Handle<Object>& h : map.zombiePool) {
    if (!Live(h) || h->tag() != "enemy") continue;
    const Vec2 z = Flat(h->position());
    const Vec2 away = p - z;
    const float d = away.Length();
    if (d < nearestZombie) {
      nearestZombie = d;
      nearestAt = z;
    }
    if (d >= kFleeRadius || d < 1) continue;
    flee += away / d * (1 - d / kFleeRadius);
  }
  const CharacterStats& stats = *ui->myCharacterStats;
  const bool hurt = stats.Health < stats.GetCharacterMaxTotalHealth() * kHurtShare;

  Vec2 goal;
  bool hasGoal = false;
  Object* target = nullptr;
  const Object* skip = now < bot.unreachableUntil ? bot.unreachable.get() : nullptr;
  if (EffectManager* effects = map.effectManager.get()) {
    // Orbs at hand first, then a special tree not visited lately (the first player
    // seeks them anywhere), then orbs further off. Just after a visit, the special
    // trees push the player off, so it does not bump the same one again.
    const bool resting = engine_.gameTime() < treeRestUntil_;
    float best = kNearPickup;
    for (int number : kPickups)
      if (Object* o = NearestEffect(*effects, number, p, best, skip)) target = o;
    if (!target && !resting) {
      float far = index == 0 ? 2 * kHuntReach : kSpecialReach;
      for (int number : kSpecialTrees)
        if (Object* o = NearestEffect(*effects, number, p, far, skip)) target = o;
    }
    if (resting)
      for (int number : kSpecialTrees) {
        float near = kTreeLeave;
        if (Object* o = NearestEffect(*effects, number, p, near, nullptr)) flee += (p - Flat(o->position())).Normalized();
      }
    best = kOrbReach;
    if (!target)
      for (int number : kPickups)
        if (Object* o = NearestEffect(*effects, number, p, best, skip)) target = o;
    if (target) {
      goal = Flat(target->position());
      hasGoal = true;
    }
  }
  Vec2 dir;
  if (hasGoal) {
    dir = (goal - p).Normalized();
  } else if (nearestZombie < kHuntReach && !hurt) {
    // Into weapon reach of the nearest zombie, then round it.
    const Vec2 to = (nearestAt - p).Normalized();
    dir = nearestZombie > kEngageDistance ? to : Vec2{-to.y, to.x} * (index % 2 ? 1.0f : -1.0f);
  } else {
    float best = kTreeReach;
    for (const Handle<Object>& h : map.GroundTreeList) {
      if (!Live(h) || h.get() == skip) continue;
      const float d = Vec2::Distance(Flat(h->position()), p);
      if (d < best) {
        best = d;
        goal = Flat(h->position());
        target = h.get();
      }
    }
    dir = (goal - p).Normalized();  // a tree, else the middle of the map
  }
  if (target != bot.goal.get()) {
    bot.goal = target;
    bot.stuckTimes = 0;
  }
  const float panic = hurt ? kFleeRadius : kPanicRadius;
  if (nearestZombie < panic && flee.Length() > 0.01f) dir = flee.Normalized() + dir * 0.25f;
  else dir += flee;
  if (std::fabs(p.x) > kEdge) dir.x -= p.x > 0 ? 1.0f : -1.0f;
  if (std::fabs(p.y) > kEdge) dir.y -= p.y > 0 ? 1.0f : -1.0f;
  if (now < bot.asideUntil) dir = Vec2{-dir.y, dir.x} * bot.asideSign + dir * 0.3f;
  bot.heading = dir.Length() > 0.01f ? dir.Normalized() : Vec2{};
  Move(bot, bot.heading);
}

void SimulatedPlayers::LevelUp(Bot& bot, int index, MapManager& map, GameManager& gm, PlayerUISetup& ui) {
  if (!gm.isLevelUpPause || bot.step == kDone) return;
  const double now = engine_.realTime();
  if (now < bot.nextAction) return;
  bot.nextAction = now + kActionGap;
  Object* buttons = ui.Panel_PlayerChooseItems.get();
  switch (bot.step) {
    case kWaitCards: {
      for (int i = 0; buttons && i < buttons->childCount(); ++i)
        if (Usable(buttons->GetChild(i))) {
          bot.step = kChooseCard;
          return;
        }
      // No card to take after a while: only the ready mark is left.
      if (++bot.waits > kCardWaits) bot.step = kAskReady;
      return;
    }
    case kChooseCard: {
      // The team's essence goes to the first player first: a strong one carries the
      // team further than four weak ones. The others shop once those before them are done.
      for (int j = 0; j < index; ++j) {
        const Bot& other = bots_[static_cast<size_t>(j)];
        if (other.player && other.device && other.panelState == kLevelUp && other.step < kAskReady) return;
      }
      bot.step = kAskReady;
      if (!ui.myCharacterStats) return;
      // The affordable cards, then the first of them or a seeded one.
      int affordable[PlayerUISetup::kMaxCardButtons];
      int count = 0;
      const auto& cards = map.lootedItemsToBePicked;
      for (int c = 0; c < static_cast<int>(cards.size()) && count < PlayerUISetup::kMaxCardButtons; ++c) {
        const ItemRef& card = cards[static_cast<size_t>(c)];
        if (card && !card->wasBough &&
            map.GetItemPrice(*card, ui.myCharacterStats->ID_character) <= map.totalEssenceCollectedUponLevelUp)
          affordable[count++] = c;
      }
      if (count == 0) return;
      // The card worth most to this player; one it cannot take, or tried and refused, is left.
      float best = 0;
      int pick = -1;
      for (int k = 0; k < count; ++k) {
        const float worth = CardWorth(*cards[static_cast<size_t>(affordable[k])], *ui.myCharacterStats,
                                      gm.maxStartingWeapons + gm.extraWeapons);
        if (worth > best && !(bot.triedCards & (1u << affordable[k]))) {
          best = worth;
          pick = affordable[k];
        }
      }
      if (pick < 0) return;
      bot.triedCards |= 1u << pick;
      bot.ownedBefore = Owned(*ui.myCharacterStats);
      for (int i = 0; buttons && i < buttons->childCount(); ++i) {
        Object* b = buttons->GetChild(i);
        const auto* script = b->GetComponent<ItemSelectionScript>();
        if (script && script->myIndex == pick && Usable(b)) {
          ui.SelectUIElement(b);
          bot.pickedCard = pick;
          bot.step = kBuyCard;
          return;
        }
      }
      return;
    }
    case kBuyCard:
      Submit(bot);
      bot.step = kCheckBuy;
      return;
    case kCheckBuy: {
      // The cards are the team's: a card another player took shows as bought too, so
      // only what this player now holds tells.
      const bool bought = ui.myCharacterStats && Owned(*ui.myCharacterStats) > bot.ownedBefore;
      if (bought) {
        ++cardsBought_;
        ++bot.buys;
      }
      // A refused card is left for the next one worth buying.
      bot.step = !bought || bot.buys < kBuysPerLevelUp ? kChooseCard : kAskReady;
      return;
    }
    case kAskReady:
      // The ready key puts the focus on the ready button; submit presses it.
      Press(bot, bot.keyboard ? "r" : "buttonEast");
      bot.step = kPressReady;
      return;
    case kPressReady: {
      // Submit only once the ready button has the focus; else ask again.
      const UiFocus* focus = ui.GetComponent<UiFocus>();
      Object* ready = Child(ui.MyLevelUpPart(), PlayerUISetup::kReadyChild);
      if (focus && ready && focus->selectedObject() == ready) Submit(bot);
      bot.step = kCheckReady;
      return;
    }
    case kCheckReady:
      bot.step = ui.isReadyToPlay ? kDone : kAskReady;
      return;
    default: return;
  }
}

// The special trees' panels and the shop owner's chat: each bot answers the one its
// player opened.
void SimulatedPlayers::Trees(Bot& bot, GameManager& gm, PlayerUISetup& ui) {
  const double now = engine_.realTime();
  Object* chat = ui.Panel_BusinessBeaverChatButtons.get();
  const bool chatOpen = chat && chat->activeInHierarchy();
  const int32_t state = gm.currentMenuDisplaying;
  if (state == kGameplay && !chatOpen) return;
  if (now < bot.nextAction) return;
  bot.nextAction = now + kActionGap;
  treeRestUntil_ = engine_.gameTime() + kTreeRest;
  if (chatOpen) {
    // Take the offer: the chat's first button.
    if (SubmitOn(bot, ui, Child(chat, 0))) ++treesAnswered_;
    return;
  }
  Object* offer = nullptr;  // what the panel is for (a roll, a deposit), once
  Object* back = nullptr;
  switch (state) {
    case kSlotMachine:
      offer = Child(ui.Panel_SlotMachineButtons.get(), PlayerUISetup::kRollButton);
      back = Child(ui.Panel_SlotMachineButtons.get(), PlayerUISetup::kSlotBackButton);
      break;
    case kTreeShop: back = Child(ui.Panel_ShopPanel.get(), PlayerUISetup::kShopBackButton); break;
    case kBank:
      offer = Child(ui.Panel_BankButtonsAndInfo.get(), PlayerUISetup::kDepositButton);
      back = Child(ui.Panel_BankPanel.get(), PlayerUISetup::kBankExitButton);
      break;
    default: return;
  }
  if (!Usable(back)) return;  // another player's panel
  if (bot.step == 0 && Usable(offer)) {
    if (SubmitOn(bot, ui, offer)) {
      bot.step = 1;
      bot.nextAction = now + kPanelWait;  // the reels spin, the balance counts
    }
    return;
  }
  bot.step = 1;
  if (SubmitOn(bot, ui, back)) ++treesAnswered_;
}

void SimulatedPlayers::RunEndPanel(Bot& bot, GameManager& gm, PlayerUISetup& ui) {
  const double now = engine_.realTime();
  if (now < bot.nextAction) return;
  bot.nextAction = now + kContinueEvery;
  Object* fader = gm.BackfaderTransition.get();
  // The game puts the continue under every player's focus once its reward is set.
  Object* button = Child(Child(fader, BlackfaderScript::kFrameChild), 0);
  const UiFocus* focus = ui.GetComponent<UiFocus>();
  if (Usable(button) && focus && focus->selectedObject() == button) Submit(bot);
}

// Submit once the player's focus is on target; until then the focus is put there, as
// a pointer over it would. False while it waits.
bool SimulatedPlayers::SubmitOn(Bot& bot, PlayerUISetup& ui, Object* target) {
  if (!Usable(target)) return false;
  const UiFocus* focus = ui.GetComponent<UiFocus>();
  if (!focus) return false;
  if (focus->selectedObject() != target) {
    ui.SelectUIElement(target);
    return false;
  }
  Submit(bot);
  return true;
}

void SimulatedPlayers::Move(Bot& bot, Vec2 direction) {
  InputDevice* device = bot.device.get();
  if (!device) return;
  if (!bot.keyboard) {
    if (Vec2::Distance(direction, bot.stick) < kStickChange) return;
    bot.stick = direction;
    input_.SetStick(device, "leftStick", direction);
    return;
  }
  uint8_t want = 0;
  if (direction.y > kKeyThreshold) want |= kUp;
  if (direction.y < -kKeyThreshold) want |= kDown;
  if (direction.x > kKeyThreshold) want |= kRight;
  if (direction.x < -kKeyThreshold) want |= kLeft;
  for (const KeyBit& k : kMoveKeys) {
    const bool on = want & k.bit, was = bot.keysHeld & k.bit;
    if (on && !was) input_.PressKey(device, k.key);
    if (!on && was) input_.ReleaseKey(device, k.key);
  }
  bot.keysHeld = want;
}

void SimulatedPlayers::Press(Bot& bot, const char* control) {
  InputDevice* device = bot.device.get();
  if (!device || bot.release) return;
  input_.PressButton(device, control);
  bot.release = control;
}

void SimulatedPlayers::ReleasePending(Bot& bot) {
  if (!bot.release) return;
  if (InputDevice* device = bot.device.get()) input_.ReleaseButton(device, bot.release);
  bot.release = nullptr;
}

}  // namespace horde::sim
