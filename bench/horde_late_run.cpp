// The full horde of a late run on the headless backend: the most zombies the spawn
// rules allow (the map's starting zombies plus every zombie kills may add), handed
// out by the run director's pool and chasing four players who circle a map of the
// dressed size, with their movement steps, contact hits and off-screen checks, each
// player striking with a full loadout of melee weapons. Prints
// simulated seconds per wall second beside the engine's synthetic horde.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/DemoScene.h"
#include "scenes/GameplayScene.h"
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

// weapons: melee weapons per character, its starting weapon among them; 0 for none.
double HordeRate(double simSeconds, int weapons, int& zombies, double& damage) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("horde-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  horde::SetProfileFolder(dir);
  double rate = 0;
  {
    horde::Engine engine({.seed = 7});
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

    horde::CharacterObject* characters[kPlayers] = {};
    for (int p = 0; p < kPlayers; ++p) {
      horde::Object* player = engine.CreateObject("Player");
      auto* ui = player->AddComponent<horde::PlayerUISetup>();
      ui->myPlayerNumber = p;
      map->playerObjects.emplace_back(player);
      map->playerInputTypes.emplace_back("Keyboard");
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
      characters[p] = c;
    }

    zombies = map->startingZombieCount + horde::MapManager::maxZombies;
    for (int i = 0; i < zombies; ++i) {
      const int kind = i == 0 ? horde::kZombieBrute : kHordeKinds[i % std::size(kHordeKinds)];
      horde::Object* z = map->ReturnOrCreateZombie(kind);
      if (!z) continue;
      auto* zombie = z->GetComponent<horde::ZombieObject>();
      zombie->SetupMainVars();
      zombie->SetNewCharacter(kind);
      zombie->RelocateZombie();
      z->SetActive(true);
    }

    // The players walk their circle: each physics step hands a direction to the
    // character, as the controls do.
    double t = 0;
    auto frame = [&] {
      t += kFrame;
      for (int p = 0; p < kPlayers; ++p) {
        const float a = static_cast<float>(t) * 0.2f + 6.2831853f * static_cast<float>(p) / kPlayers;
        characters[p]->MoveChar({-std::sin(a), std::cos(a)});
      }
      engine.Frame(kFrame);
    };
    g_dressing = DressLateRunMap(*map);
    for (int i = 0; i < 120; ++i) frame();  // warm-up: loops started, the horde closing in
    const long frames = std::lround(simSeconds / kFrame);
    const auto t0 = Clock::now();
    for (long i = 0; i < frames; ++i) frame();
    rate = simSeconds / std::chrono::duration<double>(Clock::now() - t0).count();
    for (const horde::CharacterObject* c : characters) damage += c->GetTotalDmgDone();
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

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const int weapons = argc > 2 ? std::atoi(argv[2]) : kFullLoadout;
  horde::log::SetMinimumLevel(horde::LogLevel::Error);
  int zombies = 0;
  double damage = 0;
  const double horde = HordeRate(seconds, weapons, zombies, damage);
  const double synthetic = SyntheticRate(seconds);
  std::printf("late-run horde, %d zombies chasing %d players with %d melee weapons each (%.0f damage dealt), %.0f simulated s: %.1f sim-s/wall-s "
              "(goal >= 60); engine synthetic horde %.1f sim-s/wall-s\n",
              zombies, kPlayers, weapons, damage, seconds, horde, synthetic);
  std::printf("on a dressed map: %zu props, %zu trees, %d orbs lying\n", g_dressing.props, g_dressing.trees,
              g_dressing.orbs);
  return 0;
}
