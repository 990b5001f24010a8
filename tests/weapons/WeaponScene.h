// The small scene the weapon tests share: the scene "gameplay" with its effect pool
// and weapon templates, players joined with their animals as a run sets them up,
// and zombies handed out as the run director does it, made to stand still with a
// deep health so every strike they take can be counted.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/CharacterStats.h"
#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/GameplayScene.h"
#include "scenes/ZombieTemplates.h"
#include "tests/support/TempProfileFolder.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponMelee.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {

inline constexpr double kTestFrame = 1.0 / 60.0;
inline constexpr float kDeepHealth = 1e6f;

class WeaponScene : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedGameRandom(5);
    RegisterGameplayScene(engine_);
    engine_.LoadScene("gameplay");
    engine_.Advance(0.1);
    gm_ = engine_.FindWithTag("manager")->GetComponent<GameManager>();
    map_ = gm_->mapManager.get();
    ASSERT_NE(map_, nullptr);
    gm_->currentMapChoose = 1;
    gm_->displayHitValues = 0;
  }

  // A joined player's animal at pos, its weapons made but not started, with no
  // knockback, criticals or life steal of its own so the hits stay countable.
  CharacterObject* Join(int charId, Vec3 pos) {
    Object* player = engine_.CreateObject("Player");
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map_->playerObjects.size());
    map_->playerObjects.emplace_back(player);
    map_->playerInputTypes.emplace_back("Keyboard");
    Object* o = engine_.Instantiate(AnimalTemplate(charId), pos);
    auto* c = o->GetComponent<CharacterObject>();
    c->SetNewCharacter(charId);
    o->SetParent(player);
    ui->MyCharacter = o;
    CharacterStats& s = *c->myCharStats;
    s.Knockback = s.CriticalChance = s.LifeSteal = s.HealthRegen = 0;
    s.MaxHealth = s.Health = kDeepHealth;
    for (const ItemRef& w : s.WeaponItems) Quiet(*w);
    return c;
  }
  static void Quiet(Item& w) { w.Knockback = w.CriticalChance = w.CriticalDamage = 0; }
  static WeaponManager& Loadout(CharacterObject* c) { return *c->GetComponent<WeaponManager>(); }
  static WeaponMelee* Melee(CharacterObject* c, size_t index = 0) {
    Object* o = Loadout(c).weaponObjects[index].get();
    return o ? o->GetComponent<WeaponMelee>() : nullptr;
  }

  // A zombie of kind 100 standing still at pos with a deep health.
  ZombieObject* Zombie(Vec3 pos) {
    Object* o = engine_.Instantiate(ZombieTemplate(100), pos);
    auto* z = o->GetComponent<ZombieObject>();
    z->SetupMainVars();
    z->SetNewCharacter(100);
    z->RelocateZombie();
    o->SetPosition(pos);
    o->SetActive(true);
    z->myCharStats->Health = z->myCharStats->MaxHealth = kDeepHealth;
    z->speed = 0;
    return z;
  }

  // Game times at which each zombie lost health, frame by frame, over seconds.
  std::vector<std::vector<double>> HitTimes(const std::vector<ZombieObject*>& zombies, double seconds) {
    std::vector<std::vector<double>> out(zombies.size());
    std::vector<float> last;
    for (ZombieObject* z : zombies) last.push_back(z->myCharStats->Health);
    const long frames = static_cast<long>(seconds / kTestFrame + 0.5);
    for (long f = 0; f < frames; ++f) {
      engine_.Frame(kTestFrame);
      for (size_t i = 0; i < zombies.size(); ++i) {
        const float h = zombies[i]->myCharStats->Health;
        if (h < last[i]) out[i].push_back(engine_.gameTime());
        last[i] = h;
      }
    }
    return out;
  }
  std::vector<double> HitTimes(ZombieObject* z, double seconds) { return HitTimes(std::vector{z}, seconds)[0]; }

  int ActiveEffects(int number) const {
    int n = 0;
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[static_cast<size_t>(number)].effectList)
      if (h && h->activeSelf()) ++n;
    return n;
  }
  Object* ActiveEffect(int number) const {
    for (const Handle<Object>& h : map_->effectManager->effectConfigs[static_cast<size_t>(number)].effectList)
      if (h && h->activeSelf()) return h.get();
    return nullptr;
  }

  TempProfileFolder profile_{"weapons"};
  Engine engine_;
  HeadlessBackend backend_{engine_};
  GameManager* gm_ = nullptr;
  MapManager* map_ = nullptr;
};

}  // namespace horde
