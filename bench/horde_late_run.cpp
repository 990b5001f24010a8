// The full horde of a late run on the headless backend: the most zombies the spawn
// rules allow (the map's starting zombies plus every zombie kills may add), handed
// out by the run director's pool and chasing four players who circle a map of the
// dressed size, with their movement steps, contact hits and off-screen checks, each
// player striking with a full loadout of melee weapons; then the same horde against
// players each carrying six ranged weapons at level 10, with their projectiles in
// flight and the heap allocations of the measured frames counted; then the same horde
// against players who each set a sentinel effigy down every 0.2 s (the pace the pills
// allow) for a minute, with the live placed objects counted as they pile up; then the
// boss stage: team level 30 on map 5, the brute alive among that horde for two
// minutes with its knife rings and its helpers. Prints simulated seconds per wall
// second beside the engine's synthetic horde.
//
// The players steer through the real input path: each has a gamepad of the
// headless backend whose left stick is set every frame, read by its
// PlayerController on each physics step. Beside each figure, a bare Box2D world
// holding the same bodies: at the start of every one-second turn the engine's
// world is copied as it stands (body types, poses, velocities, masses, fixtures
// with their shapes, filters and layers), then stepped as many times as the engine
// stepped in that turn, its moving bodies holding their velocities as the chase
// keeps setting them. The printed ratio is the median of the turns' cost ratios,
// so a machine load that comes and goes weighs on both alike. Each section also
// prints its heap allocations per frame (bench/support/CountingAllocator), over all
// the measured frames and over those in which the scene made no object.
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "bench/support/CountingAllocator.h"
#include "bench/support/FrameKinds.h"
#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/PlayerInputManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/PhysicsImpl.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/DemoScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/ZombieTemplates.h"
#include "world/EssenceScript.h"
#include "weapons/WeaponManager.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPlayers = 4;
constexpr int kAnimals[kPlayers] = {0, 1, 4, 14};  // sheep, wolf, elephant, rhino
constexpr int kLateLevel = 29;                     // returns still run, no spawning stop yet
constexpr float kCircleRadius = 1800;              // the players' path, well inside the map
constexpr float kImmortal = 1e9f;                  // the players outlast the measurement
// A full loadout of melee weapons on every character, its starting weapon first:
// the contact kinds, the looped strikes and the charges, all striking the horde.
constexpr int kMeleeLoadout[] = {101, 104, 108, 112, 113, 116, 117, 122, 128, 129, 100, 107, 120, 130};
constexpr int kFullLoadout = 8;  // five and the three levels of the extra-weapons upgrade
// The ranged section: every ranged and self-deployed kind that fires at the horde,
// six to a character at the top level, in place of the melee loadout.
constexpr int kRangedKinds[] = {102, 105, 106, 109, 110, 114, 115, 121, 123, 124, 125, 127, 131, 132, 133, 136, 103, 135};
constexpr int kRangedLoadout = 6, kTopLevel = 10;
// The effect numbers of the player's missiles (the acorn shells and their shadows too).
constexpr int kMissileEffects[] = {7, 20, 21, 23, 28, 30, 32, 42, 52, 54, 56, 60, 68, 70, 71, 77};
constexpr int kMissileSampleFrames = 10;
// With HORDE_ALLOC_STACKS set, the measured frames' allocation stacks, kept apart.
constexpr int kSteadyStacks = 0, kOtherStacks = 1;
constexpr long kTurnFrames = 60;  // a second of play: one copy of the world, then both sides timed

// --- the bare world ----------------------------------------------------------------
struct WorldCounts {
  int bodies = 0, fixtures = 0, contacts = 0, touching = 0;
};

WorldCounts Count(b2World& world) {
  WorldCounts c{world.GetBodyCount(), 0, world.GetContactCount(), 0};
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++c.fixtures;
  for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) c.touching += k->IsTouching();
  return c;
}

// A copy of the engine's Box2D world at one moment, without the engine: the same
// bodies and fixtures, filtered by the same layer table, in the same list order.
class BareWorld {
 public:
  BareWorld(b2World& from, const horde::PhysicsWorld::Impl& engine) : world_(from.GetGravity()) {
    std::copy(std::begin(engine.layerMask), std::end(engine.layerMask), std::begin(filter_.mask));
    world_.SetContactFilter(&filter_);
    world_.SetContactListener(&listener_);
    // Box2D puts a new body and a new fixture at the front of its list: made from
    // the back, the copy keeps the engine's order, and with it the solver's.
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::vector<b2Fixture*> fixtures;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
      const b2Body& b = **it;
      b2BodyDef d;
      d.type = b.GetType();
      d.position = b.GetPosition();
      d.angle = b.GetAngle();
      d.linearVelocity = b.GetLinearVelocity();
      d.angularVelocity = b.GetAngularVelocity();
      d.linearDamping = b.GetLinearDamping();
      d.angularDamping = b.GetAngularDamping();
      d.allowSleep = b.IsSleepingAllowed();
      d.awake = b.IsAwake();
      d.fixedRotation = b.IsFixedRotation();
      d.bullet = b.IsBullet();
      d.enabled = b.IsEnabled();
      d.gravityScale = b.GetGravityScale();
      b2Body* copy = world_.CreateBody(&d);
      fixtures.clear();
      for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(const_cast<b2Fixture*>(f));
      for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
        b2FixtureDef fd;
        fd.shape = (*f)->GetShape();
        fd.friction = (*f)->GetFriction();
        fd.restitution = (*f)->GetRestitution();
        fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
        fd.density = (*f)->GetDensity();
        fd.isSensor = (*f)->IsSensor();
        fd.filter = (*f)->GetFilterData();
        const auto* collider = reinterpret_cast<const horde::Collider::Impl*>((*f)->GetUserData().pointer);
        fd.userData.pointer = collider ? static_cast<uintptr_t>(collider->layer) + 1 : 0;
        copy->CreateFixture(&fd);
      }
      if (d.type == b2_dynamicBody) {
        b2MassData mass;
        b.GetMassData(&mass);
        copy->SetMassData(&mass);
      }
      if (d.type != b2_staticBody) movers_.push_back({copy, d.linearVelocity});
    }
    // Contacts found and their manifolds computed, as the engine's world already
    // holds them; no time passes.
    world_.Step(0, horde::PhysicsWorld::kVelocityIterations, horde::PhysicsWorld::kPositionIterations);
    listener_.heard.clear();
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  void Step() {
    for (const Mover& m : movers_) m.body->SetLinearVelocity(m.velocity);
    world_.Step(horde::kFixedDeltaTime, horde::PhysicsWorld::kVelocityIterations,
                horde::PhysicsWorld::kPositionIterations);
    listener_.heard.clear();
  }
  WorldCounts Counts() { return Count(world_); }

 private:
  struct Mover {
    b2Body* body;
    b2Vec2 velocity;  // what the chase keeps setting, held
  };
  // The engine's layer table; a fixture's user data is its layer + 1, 0 for none.
  struct LayerFilter : b2ContactFilter {
    uint32_t mask[horde::PhysicsWorld::kMaxLayers] = {};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      const uintptr_t la = a->GetUserData().pointer, lb = b->GetUserData().pointer;
      if (!la || !lb) return true;
      return (mask[la - 1] >> (lb - 1)) & 1u;
    }
  };
  // Contacts beginning and ending are heard, as a game's world must hear them (and
  // Box2D then also calls its solve hooks on every contact): queued, then dropped.
  struct Listener : b2ContactListener {
    std::vector<std::pair<b2Contact*, bool>> heard;
    Listener() { heard.reserve(4096); }
    void BeginContact(b2Contact* c) override { heard.emplace_back(c, true); }
    void EndContact(b2Contact* c) override { heard.emplace_back(c, false); }
  };
  b2World world_;
  LayerFilter filter_;
  Listener listener_;
  std::vector<Mover> movers_;
};

// The timed stretches of the measured frames: the engine's frames of each turn,
// then the bare copy of the world taken at the turn's start, stepped as often.
class Turns {
 public:
  explicit Turns(horde::Engine& engine) : engine_(engine) {}
  void Begin() {
    Pause();
    horde::PhysicsWorld::Impl& physics = engine_.physics().impl();
    bare_.reset();
    bare_ = std::make_unique<BareWorld>(physics.world, physics);
    stepsAtBegin_ = physics.step;
    turnWall_ = 0;
    Resume();
  }
  void End() {
    Pause();
    const uint64_t steps = engine_.physics().impl().step - stepsAtBegin_;
    const auto t0 = Clock::now();
    for (uint64_t i = 0; i < steps; ++i) bare_->Step();
    const double bare = std::chrono::duration<double>(Clock::now() - t0).count();
    bareWall += bare;
    if (bare > 0) ratios.push_back(turnWall_ / bare);
    engineCounts = Count(engine_.physics().impl().world);
    bareCounts = bare_->Counts();
    Resume();
  }
  // Time outside the engine's frames (samples taken by the bench) is left out.
  void Pause() {
    if (!running_) return;
    const double d = std::chrono::duration<double>(Clock::now() - t0_).count();
    wall += d;
    turnWall_ += d;
    running_ = false;
  }
  void Resume() {
    running_ = true;
    t0_ = Clock::now();
  }
  double MedianRatio() const {
    std::vector<double> v = ratios;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }

  double wall = 0, bareWall = 0;
  std::vector<double> ratios;
  WorldCounts engineCounts, bareCounts;

 private:
  horde::Engine& engine_;
  std::unique_ptr<BareWorld> bare_;
  uint64_t stepsAtBegin_ = 0;
  double turnWall_ = 0;
  bool running_ = false;
  Clock::time_point t0_;
};

// The placed section: one sentinel effigy on each character, in place of its other
// weapons, deployed at the 0.2 s floor while pills run the whole time.
constexpr int kPlacedWeapon = 126;
constexpr float kPillsForGood = 1e9f;
constexpr int kPlacedSampleFrames = 600;  // ten simulated seconds

struct Loadout {
  int melee = 0;   // melee weapons per character, its starting weapon among them
  int ranged = 0;  // ranged weapons per character at the top level, in place of the melee ones
  bool placed = false;  // an effigy each, in place of the other weapons
  bool boss = false;  // the boss stage: team level 30, the brute kept alive, its helpers coming
};

struct FrameTally {
  long frames = 0;
  uint64_t allocations = 0;
};

struct Outcome {
  int zombies = 0;
  double damage = 0;
  int missilesInFlight = 0;  // the most at one time, sampled
  size_t missilePoolBefore = 0, missilePool = 0;  // missile objects pooled before and after the measurement
  size_t pooledObjectsMade = 0;  // effect objects of every kind made during the measurement
  std::string mostMade;          // the entry that made the most of them
  std::string effectsMade;       // how many each entry made, of those that made any
  double allocationsPerFrame = 0;
  FrameTally frames[3];          // the measured frames by FrameKind, and their heap allocations
  std::vector<int> placedLive;       // live placed objects at the end of each sample
  std::vector<double> placedRates;   // sim-s/wall-s of each sample
  int zombiesAtEnd = 0, mostHelpers = 0;  // the boss stage: living zombies, most living helpers
  double bareRate = 0, costRatio = 0;  // the bare copies of the world, and the median turn's cost over them
  WorldCounts engineWorld, bareWorld;  // at the end of the last turn
  uint64_t stateHash = 0;              // the scene at the end: the same for the same code, whatever the machine
};

int LivePlaced(const horde::EffectManager& effects) {
  int live = 0;
  for (const horde::Handle<horde::Object>& h : effects.effectConfigs[horde::EffectId::kSentinelEffigy].effectList)
    if (h && h->activeSelf()) ++live;
  return live;
}

constexpr int kBossStageSeconds = 120;  // the brute fights for two minutes
constexpr int kBossSampleFrames = 30;

int LivingZombies(const horde::MapManager& map) {
  int n = 0;
  for (const horde::Handle<horde::Object>& h : map.zombiePool) {
    const horde::ZombieObject* z = h && h->activeSelf() ? h->GetComponent<horde::ZombieObject>() : nullptr;
    if (z && z->IsAlive()) ++n;
  }
  return n;
}

int ActiveMissiles(const horde::EffectManager& effects, size_t& pool) {
  int active = 0;
  pool = 0;
  for (int number : kMissileEffects) {
    const auto& list = effects.effectConfigs[static_cast<size_t>(number)].effectList;
    pool += list.size();
    for (const horde::Handle<horde::Object>& h : list)
      if (h && h->activeSelf()) ++active;
  }
  return active;
}

// Every kind the late spawn table mixes in; one brute joins them.
constexpr int kHordeKinds[] = {100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 111};

// --- the dressed map ---------------------------------------------------------------
// The gameplay scene's first frame has placed every prop and tree; a late run also
// leaves its orbs lying: some along the players' path, the rest across the map. Their
// pay would open the level-up pause and stop the measurement, so the team's XP
// requirement is put out of reach.
constexpr int kLateRunOrbs = 800;
constexpr float kOrbEssence = 12;
constexpr float kOrbsOnPathShare = 0.5f, kPathSpread = 300, kMapSpread = 3400;

struct Dressing {
  size_t props = 0, trees = 0;
  int orbs = 0;
};

Dressing DressLateRunMap(horde::MapManager& map) {
  map.baseCost = 1e9f;
  horde::Random& r = horde::GameRandom();
  Dressing d;
  for (int i = 0; i < kLateRunOrbs; ++i) {
    horde::Object* orb = map.ReturnOrCreateEffect(horde::EffectId::kEssenceOrb);
    if (!orb) break;
    horde::Vec3 at;
    if (static_cast<float>(i) < kOrbsOnPathShare * kLateRunOrbs) {
      const float a = r.Range(0.0f, 6.2831853f), radius = kCircleRadius + r.Range(-kPathSpread, kPathSpread);
      at = {std::cos(a) * radius, std::sin(a) * radius, 0};
    } else {
      at = {r.Range(-kMapSpread, kMapSpread), r.Range(-kMapSpread, kMapSpread), 0};
    }
    orb->GetComponent<horde::EssenceScript>()->SetEssenceValue(kOrbEssence);
    orb->SetPosition(at);
    orb->SetActive(true);
    ++d.orbs;
  }
  d.props = map.GroundVegationList.size() + map.TerrainDecorationList.size() + map.TerrainDecorationRuggedList.size();
  d.trees = map.GroundTreeList.size();
  return d;
}

Dressing g_dressing;

// The gameplay scene's join service, or one made as the development start makes it.
horde::PlayerInputManager* JoinService(horde::Engine& engine, horde::GameManager& gm) {
  if (horde::PlayerInputManager* m = gm.playerInputManager.get()) return m;
  for (horde::Object* root : engine.roots())
    if (auto* m = root->GetComponentInChildren<horde::PlayerInputManager>(true)) return m;
  auto* m = engine.CreateObject("PlayerInputManager")->AddComponent<horde::PlayerInputManager>();
  m->playerPrefab = horde::PlayerObjectTemplate(horde::InputActionAsset::Load("input_actions"));
  m->joinBehavior = horde::PlayerJoinBehavior::JoinPlayersManually;
  m->joiningAtStart = false;
  return m;
}

double HordeRate(double simSeconds, const Loadout& loadout, Outcome& out) {
  const int weapons = loadout.ranged > 0 || loadout.placed ? 0 : loadout.melee;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("horde-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  horde::SetProfileFolder(dir);
  double rate = 0;
  {
    horde::Engine engine({.seed = 7});
    horde::InputSystem input;
    horde::HeadlessInput pads(input);
    horde::HeadlessBackend backend(engine);
    horde::SeedGameRandom(7);
    horde::RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    auto* gm = engine.FindWithTag("manager")->GetComponent<horde::GameManager>();
    horde::MapManager* map = gm->mapManager.get();
    gm->currentMapChoose = 5;
    map->currentLevel = kLateLevel;
    for (int kind = horde::kZombieFirstKind; kind <= horde::kZombieLastKind; ++kind)
      *map->ZombieTemplateField(kind) = horde::ZombieTemplate(kind);

    // Each player joins with a gamepad of its own, as the lobby joins them.
    horde::PlayerInputManager* joins = JoinService(engine, *gm);
    horde::CharacterObject* characters[kPlayers] = {};
    horde::InputDevice* gamepads[kPlayers] = {};
    for (int p = 0; p < kPlayers; ++p) {
      gamepads[p] = pads.AddGamepad();
      joins->EnableJoining();  // each registration refuses joining again
      horde::PlayerInput* joined = joins->JoinPlayer(-1, "Gamepad", std::span(&gamepads[p], 1));
      if (!joined) {
        std::fprintf(stderr, "horde_late_run: the join service refused player %d\n", p + 1);
        std::exit(1);
      }
      horde::Object* player = &joined->object();
      gm->playerInputContext = player;
      gm->SetAndroidPlayer();
      auto* ui = player->GetComponent<horde::PlayerUISetup>();
      ui->myPlayerNumber = p;
      const float a = 6.2831853f * static_cast<float>(p) / kPlayers;
      horde::Object* o = engine.Instantiate(horde::AnimalTemplate(kAnimals[p]),
                                            {std::cos(a) * kCircleRadius, std::sin(a) * kCircleRadius, 0});
      auto* c = o->GetComponent<horde::CharacterObject>();
      c->SetNewCharacter(kAnimals[p]);
      c->myCharStats->MaxHealth = c->myCharStats->Health = kImmortal;
      if (weapons <= 0) {
        auto* loadout = o->GetComponent<horde::WeaponManager>();
        while (loadout && !loadout->weapons.empty()) loadout->RemoveWeaponAt(0);
        c->myCharStats->WeaponItems.clear();
      }
      if (loadout.placed) {
        horde::ItemRef effigy = horde::MakeItem(kPlacedWeapon);
        c->myCharStats->WeaponItems.push_back(effigy);
        c->AddWeapon(effigy);
      }
      for (int k = 0; k < loadout.ranged; ++k) {
        horde::ItemRef weapon = horde::MakeItem(kRangedKinds[(p * kRangedLoadout + k) % std::size(kRangedKinds)]);
        while (weapon->WeaponLevel < kTopLevel) weapon->UpgradeThisItem();
        c->myCharStats->WeaponItems.push_back(weapon);
        c->AddWeapon(weapon);
      }
      for (int k = 0, added = 0; added < weapons - 1; ++k) {
        const int id = kMeleeLoadout[(p * 3 + k) % std::size(kMeleeLoadout)];
        if (id == c->myCharStats->WeaponItems[0]->ItemID) continue;
        horde::ItemRef weapon = horde::MakeItem(id);
        c->myCharStats->WeaponItems.push_back(weapon);
        c->AddWeapon(weapon);
        ++added;
      }
      o->SetParent(player);
      ui->MyCharacter = o;
      if (auto* controls = player->GetComponent<horde::PlayerController>()) {
        controls->MyCharacter = o;
        controls->SetMyCharacter();
        controls->isReadyToPlay = true;
      }
      characters[p] = c;
    }
    joins->DisableJoining();
    gm->currentMenuDisplaying = horde::menu_state::kGameplay;

    out.zombies = map->startingZombieCount + horde::MapManager::maxZombies;
    for (int i = 0; i < out.zombies; ++i) {
      // The boss stage brings its brute with the level's event instead.
      const int kind = i == 0 && !loadout.boss ? horde::kZombieBrute : kHordeKinds[i % std::size(kHordeKinds)];
      horde::Object* z = map->ReturnOrCreateZombie(kind);
      if (!z) continue;
      auto* zombie = z->GetComponent<horde::ZombieObject>();
      zombie->SetupMainVars();
      zombie->SetNewCharacter(kind);
      zombie->RelocateZombie();
      z->SetActive(true);
    }

    if (loadout.boss) {
      // The horde of level 29 is there when level 30 brings the brute, which outlives
      // the measurement; its knife rings bring the map's helpers.
      map->currentLevel = horde::kBossLevel;
      map->CheckForEvents();
      for (const horde::Handle<horde::Object>& h : map->zombiePool) {
        auto* z = h && h->activeSelf() ? h->GetComponent<horde::ZombieObject>() : nullptr;
        if (z && z->myCharacterID == horde::kZombieBrute) z->myCharStats->Health = z->myCharStats->MaxHealth = kImmortal;
      }
    }

    // The players walk their circle: each frame tilts every gamepad's left stick
    // along it, and each physics step the controls hand the direction on.
    double t = 0;
    auto frame = [&] {
      t += kFrame;
      for (int p = 0; p < kPlayers; ++p) {
        const float a = static_cast<float>(t) * 0.2f + 6.2831853f * static_cast<float>(p) / kPlayers;
        pads.SetStick(gamepads[p], "leftStick", {-std::sin(a), std::cos(a)});
      }
      pads.Frame(engine, kFrame);
    };
    g_dressing = DressLateRunMap(*map);
    if (loadout.placed) gm->timeWithPillsBoost = kPillsForGood;
    // Warm-up: loops started, the horde closing in; with missiles, long enough for
    // their pools to fill.
    const int warmup = loadout.ranged > 0 ? 2400 : 120;
    for (int i = 0; i < warmup; ++i) frame();
    const horde::EffectManager& effects = *map->effectManager;
    const long frames = std::lround(simSeconds / kFrame);
    const horde::bench::AllocationTally before = horde::bench::Allocations();
    std::vector<size_t> pooledBefore;
    for (const auto& entry : effects.effectConfigs) pooledBefore.push_back(entry.effectList.size());
    ActiveMissiles(effects, out.missilePoolBefore);
    Turns turns(engine);
    horde::bench::FrameSorter kinds(engine);
    double sampleWall = 0;
    horde::bench::SetAllocationStacks(horde::bench::AllocationStacksWanted());
    for (long i = 0; i < frames; ++i) {
      if (i % kTurnFrames == 0) turns.Begin();
      horde::bench::KeepFrameStacks(-1);  // the bench's own, between frames
      const uint64_t allocationsBefore = horde::bench::Allocations().count;
      kinds.Before();
      frame();
      const horde::bench::FrameKind kind = kinds.After();
      FrameTally& tally = out.frames[static_cast<size_t>(kind)];
      ++tally.frames;
      tally.allocations += horde::bench::Allocations().count - allocationsBefore;
      horde::bench::KeepFrameStacks(kind == horde::bench::FrameKind::Steady ? kSteadyStacks : kOtherStacks);
      if (loadout.placed && (i + 1) % kPlacedSampleFrames == 0) {
        turns.Pause();
        out.placedRates.push_back(kPlacedSampleFrames * kFrame / (turns.wall - sampleWall));
        sampleWall = turns.wall;
        out.placedLive.push_back(LivePlaced(effects));
        turns.Resume();
      }
      if (loadout.boss && i % kBossSampleFrames == 0) out.mostHelpers = std::max(out.mostHelpers, map->LivingBossHelpers());
      if (loadout.ranged > 0 && i % kMissileSampleFrames == 0) {
        turns.Pause();
        out.missilesInFlight = std::max(out.missilesInFlight, ActiveMissiles(effects, out.missilePool));
        turns.Resume();
      }
      if ((i + 1) % kTurnFrames == 0 || i + 1 == frames) turns.End();
    }
    turns.Pause();
    horde::bench::SetAllocationStacks(false);
    const double wall = turns.wall;
    out.bareRate = simSeconds / turns.bareWall;
    out.costRatio = turns.MedianRatio();
    out.engineWorld = turns.engineCounts;
    out.bareWorld = turns.bareCounts;
    out.allocationsPerFrame =
        static_cast<double>(horde::bench::Allocations().count - before.count) / static_cast<double>(frames);
    ActiveMissiles(effects, out.missilePool);
    size_t most = 0;
    for (size_t i = 0; i < effects.effectConfigs.size(); ++i) {
      const size_t made = effects.effectConfigs[i].effectList.size() - pooledBefore[i];
      out.pooledObjectsMade += made;
      if (made > 0)
        out.effectsMade += fmt::format("{} {} {}", out.effectsMade.empty() ? "" : ",", made, effects.effectConfigs[i].name);
      if (made > most) {
        most = made;
        out.mostMade = effects.effectConfigs[i].name;
      }
    }
    rate = simSeconds / wall;
    if (horde::bench::AllocationStacksWanted()) {
      horde::bench::PrintAllocationStacks(stdout, kSteadyStacks, "  allocations of the steady frames");
      horde::bench::PrintAllocationStacks(stdout, kOtherStacks, "  allocations of the other frames");
    }
    out.zombiesAtEnd = LivingZombies(*map);
    for (const horde::CharacterObject* c : characters) out.damage += c->GetTotalDmgDone();
    out.stateHash = horde::HeadlessRunner(engine).StateHash();
  }
  horde::SetProfileFolder({});
  fs::remove_all(dir);
  return rate;
}

double SyntheticRate(double simSeconds) {
  horde::Engine engine({.seed = 7});
  horde::demo::DemoConfig cfg;
  horde::demo::RegisterDemoScene(engine, cfg);
  engine.LoadScene("demo");
  horde::HeadlessRunner runner(engine, kFrame);
  runner.Advance(1.0);
  const auto t0 = Clock::now();
  runner.Advance(simSeconds);
  return simSeconds / std::chrono::duration<double>(Clock::now() - t0).count();
}

// The bare copies beside the figure above them, and both worlds at the end of the
// last turn.
void PrintBare(const Outcome& o) {
  std::printf("  bare Box2D world holding the same bodies: %.1f sim-s/wall-s; the whole game costs %.2fx it "
              "(median of the one-second turns; design goal <= 1.35)\n",
              o.bareRate, o.costRatio);
  for (const auto& [side, c] : {std::pair{"engine", o.engineWorld}, std::pair{"bare", o.bareWorld}})
    std::printf("    %-6s %5d bodies, %5d fixtures, %5d contacts (%d touching)\n", side, c.bodies, c.fixtures,
                c.contacts, c.touching);
  auto perFrame = [&](horde::bench::FrameKind k) {
    const FrameTally& t = o.frames[static_cast<size_t>(k)];
    return t.frames ? static_cast<double>(t.allocations) / static_cast<double>(t.frames) : 0.0;
  };
  using horde::bench::FrameKind;
  std::printf("  heap allocations per frame: %.3f over all the measured frames; %.3f over the %ld steady ones (no object "
              "made in them or the frame before, no milestone); %.1f over the %ld that made objects or started them; "
              "%.1f over the %ld one-time frames (the profile saved or a key sent to the games service)\n",
              o.allocationsPerFrame, perFrame(FrameKind::Steady), o.frames[0].frames, perFrame(FrameKind::Making),
              o.frames[1].frames, perFrame(FrameKind::OneTime), o.frames[2].frames);
  if (!o.effectsMade.empty()) std::printf("  pooled effects made during the measurement:%s\n", o.effectsMade.c_str());
  std::printf("  scene state hash at the end %016llx\n", static_cast<unsigned long long>(o.stateHash));
}

}  // namespace

// horde_late_run [seconds] [melee weapons] [ranged weapons] [placed seconds]: melee
// weapons per player for the first section (default 8, 0 for none); ranged weapons
// per player for the second (default 6, 0 skips it); simulated seconds of the placed
// section (default 60, 0 skips it); simulated seconds of the boss stage (default 120,
// 0 skips it).
int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const int weapons = argc > 2 ? std::atoi(argv[2]) : kFullLoadout;
  const int ranged = argc > 3 ? std::atoi(argv[3]) : kRangedLoadout;
  const double placedSeconds = argc > 4 ? std::atof(argv[4]) : 60.0;
  const int boss = argc > 5 ? std::atoi(argv[5]) : kBossStageSeconds;
  horde::log::SetMinimumLevel(horde::LogLevel::Error);
  if (placedSeconds > 0) {
    Outcome placed;
    const double rate = HordeRate(placedSeconds, {.placed = true}, placed);
    std::printf("the same horde against an effigy set down every 0.2 s by each player (pills running), %.0f simulated s: "
                "%.1f sim-s/wall-s (%.0f damage dealt); per 10 s, live placed objects and sim-s/wall-s:",
                placedSeconds, rate, placed.damage);
    for (size_t i = 0; i < placed.placedLive.size(); ++i)
      std::printf(" %d (%.1f)", placed.placedLive[i], placed.placedRates[i]);
    std::printf("\n");
    PrintBare(placed);
    if (seconds <= 0) return 0;
  }
  Outcome melee;
  const double horde = HordeRate(seconds, {.melee = weapons}, melee);
  const double synthetic = SyntheticRate(seconds);
  std::printf("late-run horde, %d zombies chasing %d players with %d melee weapons each (%.0f damage dealt), %.0f simulated s: %.1f sim-s/wall-s "
              "(goal >= 60); engine synthetic horde %.1f sim-s/wall-s\n",
              melee.zombies, kPlayers, weapons, melee.damage, seconds, horde, synthetic);
  PrintBare(melee);
  if (ranged > 0) {
    Outcome shots;
    const double rate = HordeRate(seconds, {.ranged = ranged}, shots);
    std::printf("the same horde against %d ranged weapons each at level %d (%.0f damage dealt): %.1f sim-s/wall-s, "
                "up to %d missiles in flight, %zu missiles pooled before and %zu after; %.2f heap allocations per "
                "frame while %zu pooled effects were made, most of them %s\n",
                ranged, kTopLevel, shots.damage, rate, shots.missilesInFlight, shots.missilePoolBefore,
                shots.missilePool, shots.allocationsPerFrame, shots.pooledObjectsMade, shots.mostMade.c_str());
    PrintBare(shots);
  }
  if (boss > 0) {
    Outcome stage;
    const double rate = HordeRate(boss, {.melee = weapons, .boss = true}, stage);
    std::printf("the boss stage on map 5: the brute alive for %d simulated s among the %d zombies of level 29 with its "
                "helpers (at most %d living at once, %d seen), %d melee weapons each: %.1f sim-s/wall-s, %d zombies "
                "living at the end\n",
                boss, stage.zombies, horde::MapManager::kMaxBossHelpers, stage.mostHelpers, weapons, rate,
                stage.zombiesAtEnd);
    PrintBare(stage);
  }
  std::printf("on a dressed map: %zu props, %zu trees, %d orbs lying\n", g_dressing.props, g_dressing.trees,
              g_dressing.orbs);
  return 0;
}
