// The effect pool and the screen effects: hand-out and hand-back by effect number,
// invalid numbers, clearing at a run's end, the entries' object layouts, and the
// small self-running effects (sorting, fades, hue, shake, focus pass, camera
// overrides) on their clocks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CameraEffects.h"
#include "core/ChangeHueSaturation.h"
#include "core/EarthquakeController.h"
#include "core/EffectFadeOut.h"
#include "core/EffectManager.h"
#include "core/FocusEffectController.h"
#include "core/FocusEffectRendererFeature.h"
#include "core/SpriteSorter.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/Time.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "scenes/EffectPool.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class EffectTest : public ::testing::Test {
 protected:
  void TearDown() override { RenderPipeline::SetCurrent(RenderPipeline::MakeDefault()); }

  // An object that stays off while its components are set up, then switched on.
  template <class T>
  T* Make(const std::function<void(Object&, T&)>& setUp = {}) {
    Object* o = engine.CreateObject("subject");
    o->SetActive(false);
    T* c = o->AddComponent<T>();
    if (setUp) setUp(*o, *c);
    o->SetActive(true);
    return c;
  }

  Engine engine;
  HeadlessBackend backend{engine};
};

// The run director and the pool with the game's own entries, made as a scene so
// that each finds the other by tag when created.
class PoolTest : public EffectTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("pool", [](Engine& e) {
      Object* fx = e.CreateObject("EffectManager");
      fx->SetTag("effectManager");
      fx->AddComponent<EffectManager>()->effectConfigs = BuildEffectPool();
      e.CreateObject("MapManager")->SetTag("mapmanager");
      e.FindRoot("MapManager")->AddComponent<MapManager>();
    });
    engine.LoadScene("pool");
    map = engine.FindRoot("MapManager")->GetComponent<MapManager>();
    pool = map->effectManager.get();
  }
  MapManager* map = nullptr;
  EffectManager* pool = nullptr;
};

// Fault guarded: a free object must be reused (moved to the entry's default
// position, keeping scale and parent), an object in use never handed out twice,
// and a copy made only when every object of the number is on.
TEST_F(PoolTest, HandsOutFreeObjectElseANewCopy) {
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->mapManager.get(), map);
  Object* first = map->ReturnOrCreateEffect(7);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->position(), kEffectPoolPosition);
  EXPECT_EQ(map->ReturnOrCreateEffect(7), first);  // not switched on: still free

  first->SetActive(true);
  Object* second = map->ReturnOrCreateEffect(7);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(pool->effectConfigs[7].effectList.size(), 2u);

  Object* holder = engine.CreateObject("holder");
  first->SetParent(holder);
  first->SetPosition({120, -40, 0});
  first->SetLocalScale({2, 2, 1});
  first->SetActive(false);  // handed back
  second->SetActive(true);
  EXPECT_EQ(map->ReturnOrCreateEffect(7), first);
  EXPECT_EQ(first->position(), kEffectPoolPosition);
  EXPECT_EQ(first->localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(first->parent(), holder);
  EXPECT_EQ(pool->effectConfigs[7].effectList.size(), 2u);
}

// Fault guarded: the sorting overload must reach the pickup's picture and shadow
// while the object is still switched off.
TEST_F(PoolTest, SortingOverloadSortsEveryRendererOfTheOffObject) {
  Object* orb = map->ReturnOrCreateEffect(12, -4250);
  ASSERT_NE(orb, nullptr);
  ASSERT_EQ(orb->childCount(), 2);
  for (Object* part : orb->children()) EXPECT_EQ(part->GetComponent<SpriteRenderer>()->sortingOrder, -4250);
}

// Fault guarded: a number outside the table must be reported with the exact text
// and give none, never an object of another entry or a crash.
TEST_F(PoolTest, InvalidIndexIsLoggedAndYieldsNone) {
  for (int bad : {-1, 110, 4000}) {
    log::Capture logs;
    EXPECT_EQ(map->ReturnOrCreateEffect(bad), nullptr);
    EXPECT_EQ(pool->ReturnOrCreateEffect(bad, 5), nullptr);
    ASSERT_EQ(logs.Count(LogLevel::Error), 2);
    EXPECT_EQ(logs.entries()[0].text, "Invalid effect index: " + std::to_string(bad));
  }
  log::Capture logs;
  EXPECT_NE(map->ReturnOrCreateEffect(109), nullptr);
  EXPECT_NE(map->ReturnOrCreateEffect(0), nullptr);
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

// Fault guarded: at a run's end everything must be switched off and the
// objects hung under characters detached before the characters are destroyed;
// an object destroyed with a parent must not break the pool afterwards.
TEST_F(PoolTest, ClearingSwitchesAllOffDetachesAndRaisesTheFlag) {
  Object* character = engine.CreateObject("character");
  Object* magnet = map->ReturnOrCreateEffect(65);   // hangs under a character while in use
  Object* carrot = map->ReturnOrCreateEffect(7);
  Object* offUnder = map->ReturnOrCreateEffect(84); // off already, still under the character
  for (Object* o : {magnet, carrot, offUnder}) o->SetParent(character);
  magnet->SetActive(true);
  carrot->SetActive(true);
  Object* orb = map->ReturnOrCreateEffect(12);
  orb->SetActive(true);
  ASSERT_FALSE(map->hasCompeltedRemovedAllEffects);

  map->DisableAllEffects();
  for (Object* o : {magnet, carrot, offUnder, orb}) EXPECT_FALSE(o->activeSelf()) << o->name;
  EXPECT_EQ(magnet->parent(), nullptr);
  EXPECT_EQ(offUnder->parent(), nullptr);
  EXPECT_EQ(carrot->parent(), character);  // its entry keeps parents
  EXPECT_TRUE(map->hasCompeltedRemovedAllEffects);

  engine.Destroy(character);  // takes the carrot with it
  engine.Frame(kFrame);
  Object* again = map->ReturnOrCreateEffect(7);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, carrot);
  map->DisableAllEffects();
  EXPECT_NE(map->ReturnOrCreateEffect(65), nullptr);
}

// Fault guarded: every number must build an object, stored switched off, with the
// parts its users address by child position.
TEST_F(PoolTest, EveryEntryBuildsTheLayoutItsUsersAddress) {
  for (int n = 0; n < EffectId::kCount; ++n) {
    Object* o = pool->ReturnOrCreateEffect(n);
    ASSERT_NE(o, nullptr) << n;
    EXPECT_FALSE(o->activeSelf()) << n;
    EXPECT_EQ(o->name, pool->effectConfigs[static_cast<size_t>(n)].name);
  }
  auto at = [&](int n) { return pool->effectConfigs[static_cast<size_t>(n)].effectList[0].get(); };
  auto child = [&](int n, int i) { return at(n)->GetChild(i); };
  struct Check {
    int number;
    const char* what;
    std::function<bool()> holds;
  };
  const std::vector<Check> checks = {
      {6, "damage number text", [&] { return at(6)->GetComponent<TextLabel>() != nullptr; }},
      {0, "hit visual parts 0-2", [&] { return child(0, 2) && child(0, 2)->GetComponent<SpriteRenderer>(); }},
      {11, "quack ring shown on child 1", [&] { return child(11, 1)->activeSelf(); }},
      {13, "flash sparkle child", [&] { return child(13, 0) && child(13, 0)->GetComponent<SpriteRenderer>(); }},
      {15, "pickup picture, shadow, trigger",
       [&] { return child(15, 1) && at(15)->GetComponent<CapsuleCollider>()->isTrigger(); }},
      {22, "cone: particles under child 0, polygon off",
       [&] {
         return child(22, 0)->GetComponent<ParticleSystem>() && !at(22)->GetComponent<PolygonCollider>()->enabled();
       }},
      {26, "splash particles under child 0 (off)",
       [&] { return !child(26, 0)->activeSelf() && child(26, 0)->GetComponent<ParticleSystem>(); }},
      {34, "explosive countdown text on child 1", [&] { return child(34, 1)->GetComponent<TextLabel>() != nullptr; }},
      {38, "caltrops zone stays on", [&] { return at(38)->GetComponent<CircleCollider>()->enabled(); }},
      {24, "maul zone starts off", [&] { return !at(24)->GetComponent<CircleCollider>()->enabled(); }},
      {40, "barrier tag, hit state on child 3",
       [&] {
         return at(40)->CompareTag("barrier") && child(40, 3)->GetComponent<Animator>()->controller->Find("barrier_hit");
       }},
      {85, "turret circle on child 2, plant states on child 4",
       [&] {
         return child(85, 2)->GetComponent<CircleCollider>() &&
                child(85, 4)->GetComponent<Animator>()->controller->Find("sunflower_attack");
       }},
      {52, "fish states and body",
       [&] {
         return child(52, 0)->GetComponent<Animator>()->controller->Find("fish_toss_die") &&
                child(52, 1) && at(52)->GetComponent<RigidBody>();
       }},
      {76, "repulse zone on child 2", [&] { return child(76, 2)->GetComponent<CircleCollider>() != nullptr; }},
      {73, "butterfly states on child 0",
       [&] { return child(73, 0)->GetComponent<Animator>()->controller->Find("butterfly_move") != nullptr; }},
      {95, "tree shop tag and entrance", [&] { return at(95)->CompareTag("treeShop") && child(95, 0); }},
      {78, "slot machine tag", [&] { return at(78)->CompareTag("slotMachine"); }},
      {109, "bank tag", [&] { return at(109)->CompareTag("bank"); }},
      {94, "beaver children 0 and 1", [&] { return child(94, 1)->GetComponent<SpriteRenderer>() != nullptr; }},
  };
  for (const Check& c : checks) EXPECT_TRUE(c.holds()) << c.number << ": " << c.what;
}

// Fault guarded: the sorter must round -100 x y half to even in float, reach
// the map's edge without overflow and follow the object every physics step.
TEST_F(EffectTest, SpriteSorterOrdersByHeightEachPhysicsStep) {
  SpriteSorter* sorter = Make<SpriteSorter>([](Object& o, SpriteSorter&) { o.AddComponent<SpriteRenderer>(); });
  auto* sprite = sorter->object().GetComponent<SpriteRenderer>();
  struct Case { float y; int32_t order; };
  for (Case c : {Case{0.125f, -12}, Case{0.375f, -38}, Case{0.1f, -10}, Case{-0.005f, 0},
                 Case{4220.0f, -422000}, Case{-4220.0f, 422000}}) {
    sorter->object().SetPosition({50, c.y, 0});
    engine.Frame(Time::fixedDeltaTime());
    EXPECT_EQ(sprite->sortingOrder, c.order) << c.y;
  }
}

// Fault guarded: the fade must show opaque white, wait, fade on game time (not
// while the game stands) and hand the object back by switching it off.
TEST_F(EffectTest, FadeOutWaitsFadesAndSwitchesItselfOff) {
  EffectFadeOut* fade = Make<EffectFadeOut>([](Object& o, EffectFadeOut& f) {
    o.AddComponent<SpriteRenderer>()->color = {1, 0, 0, 0.2f};
    f.startInTime = 0.5f;
    f.fadeTime = 1.0f;
  });
  Object& o = fade->object();
  auto* sprite = o.GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->color, Color::White());
  engine.Advance(0.45);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  engine.SetTimeScale(0);
  engine.Advance(2.0);
  EXPECT_TRUE(o.activeSelf());
  engine.SetTimeScale(1);
  engine.Advance(0.55);  // half of the fade
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
  engine.Advance(0.55);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
  o.SetActive(true);  // the next use starts opaque again
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

// Fault guarded: the hue must start at -1, take hueChangeDuration per sweep,
// turn at both ends and stand still at time scale 0.
TEST_F(EffectTest, HueCyclesBetweenEndsOnGameTime) {
  ChangeHueSaturation* hue =
      Make<ChangeHueSaturation>([](Object& o, ChangeHueSaturation&) { o.AddComponent<SpriteRenderer>(); });
  const Material& m = *hue->object().GetComponent<SpriteRenderer>()->drawMaterial();
  engine.Frame(0);
  EXPECT_FLOAT_EQ(m.GetFloat("_Hue"), -1.0f);
  engine.Advance(1.0);
  EXPECT_NEAR(m.GetFloat("_Hue"), 0.0f, 0.02f);
  engine.Advance(1.0);
  EXPECT_NEAR(m.GetFloat("_Hue"), 1.0f, 0.02f);
  engine.Advance(0.5);
  EXPECT_NEAR(m.GetFloat("_Hue"), 0.5f, 0.03f);
  EXPECT_FALSE(hue->increasing);
  engine.SetTimeScale(0);
  float held = m.GetFloat("_Hue");
  engine.Advance(1.0);
  EXPECT_FLOAT_EQ(m.GetFloat("_Hue"), held);
}

// Fault guarded: the shake writes its parameters each frame and a pulse fades the
// intensity from full to nothing, then returns to the steady values.
TEST_F(EffectTest, ShakePulseFadesOverItsDuration) {
  auto material = std::make_shared<Material>(nullptr, "shake");
  EarthquakeController* quake = Make<EarthquakeController>([&](Object&, EarthquakeController& q) {
    q.earthquakeMaterial = material;
    q.enableEffect = true;
  });
  engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(material->GetFloat("_ToggleEffect"), 1.0f);
  EXPECT_FLOAT_EQ(material->GetFloat("_ShakeIntensity"), 0.02f);
  EXPECT_FLOAT_EQ(material->GetFloat("_ShakeSpeed"), 5.0f);
  EXPECT_FLOAT_EQ(material->GetFloat("_WaveFrequency"), 20.0f);
  quake->triggerPulse = true;
  engine.Advance(1.0);
  EXPECT_NEAR(material->GetFloat("_ShakeIntensity"), 0.01f, 0.0005f);
  EXPECT_FALSE(quake->triggerPulse);
  engine.Advance(1.1);
  EXPECT_FLOAT_EQ(material->GetFloat("_ShakeIntensity"), 0.02f);
  EXPECT_LE(quake->pulseTimer, 0.0f);
}

// Fault guarded: the focus pass must be on the 2D renderer only while the
// controller is enabled, carry its four values, and a missing pipeline must be
// reported instead of crashing.
TEST_F(EffectTest, FocusPassFollowsTheControllerAndReportsMissingPipeline) {
  engine.CreateObject("cam")->AddComponent<Camera>();
  FocusEffectController* focus = Make<FocusEffectController>([](Object&, FocusEffectController& f) {
    f.CenterX = 0.25f;
    f.Eyes = 1.0f;
  });
  RendererData& data = *RenderPipeline::current()->rendererData[0];
  ASSERT_EQ(data.features().size(), 1u);
  focus->Size = 3.0f;
  engine.Frame(kFrame);
  ASSERT_EQ(backend.renderer().lastPasses().size(), 1u);
  const FullScreenPass& pass = *backend.renderer().lastPasses()[0];
  EXPECT_EQ(pass.tempTexture, "FocusTemp");
  EXPECT_FLOAT_EQ(pass.material->GetFloat("_CenterX"), 0.25f);
  EXPECT_FLOAT_EQ(pass.material->GetFloat("_Size"), 3.0f);
  EXPECT_FLOAT_EQ(pass.material->GetFloat("_Eyes"), 1.0f);
  EXPECT_EQ(pass.material->shader()->name(), "Hidden/FocusEffect");
  focus->SetEnabled(false);
  EXPECT_TRUE(data.features().empty());
  EXPECT_EQ(focus->feature, nullptr);

  RenderPipeline::SetCurrent(nullptr);
  log::Capture logs;
  Make<FocusEffectController>();
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "no render pipeline asset"));
}

class CameraEffectsTest : public EffectTest {
 protected:
  void SetUp() override {
    fx = Make<CameraEffects>([](Object&, CameraEffects& c) { c.profile = std::make_shared<VolumeProfile>(); });
  }
  float aberration() const { return fx->profile->TryGet<ChromaticAberration>()->intensity.value; }
  float distortion() const { return fx->profile->TryGet<LensDistortion>()->intensity.value; }
  CameraEffects* fx = nullptr;
};

// Fault guarded: the grey-scale option maps 0..1 to saturation 0..-100 and clamps.
TEST_F(CameraEffectsTest, GrayscaleSetsClampedSaturation) {
  ASSERT_TRUE(fx->isInitialized);
  for (auto [v, saturation] : {std::pair{0.5f, -50.0f}, {2.0f, -100.0f}, {-1.0f, 0.0f}}) {
    fx->SetGrayscale(v);
    EXPECT_FLOAT_EQ(fx->profile->TryGet<ColorAdjustments>()->saturation.value, saturation) << v;
  }
  CameraEffects* bare = Make<CameraEffects>();  // no profile: stays uninitialised
  bare->SetGrayscale(1);
  bare->StartPillEffects();
  bare->StopAllCameraEffects();
  EXPECT_FALSE(bare->isInitialized);
}

// Fault guarded: the boost animations run over their duration in game time,
// stand still at time scale 0, and overlapping ones end on the later end value.
TEST_F(CameraEffectsTest, AnimationsRunOnGameTime) {
  fx->StartLensDistortion();
  engine.Advance(0.5);
  EXPECT_NEAR(distortion(), -0.2f, 0.02f);  // the ease-in-out is half way at half time
  engine.SetTimeScale(0);
  float held = distortion();
  engine.Advance(1.0);
  EXPECT_FLOAT_EQ(distortion(), held);
  engine.SetTimeScale(1);
  engine.Advance(0.6);
  EXPECT_FLOAT_EQ(distortion(), -0.4f);

  fx->StartPillEffects();
  engine.Advance(0.5);
  fx->StopPillEffects();  // both write until the start ends; the stop ends later
  engine.Advance(0.3);
  EXPECT_GT(aberration(), 0.0f);
  engine.Advance(1.0);
  EXPECT_FLOAT_EQ(aberration(), 0.0f);
}

// Fault guarded: stopping all camera effects (a death, a won run) must also end
// the running animations; left running they wrote the effects back on.
TEST_F(CameraEffectsTest, StopAllEndsRunningAnimations) {
  fx->StartPillEffects();
  fx->StartLensDistortion();
  engine.Advance(0.3);
  ASSERT_GT(aberration(), 0.0f);
  fx->StopAllCameraEffects();
  EXPECT_FLOAT_EQ(aberration(), 0.0f);
  EXPECT_FLOAT_EQ(distortion(), 0.0f);
  engine.Advance(1.5);
  EXPECT_FLOAT_EQ(aberration(), 0.0f);
  EXPECT_FLOAT_EQ(distortion(), 0.0f);
}

// Fault guarded: the scene "gameplay" must give the pool all its entries and the
// main camera initialised screen effects before any start step runs.
TEST(EffectSceneTest, GameplaySceneWiresThePoolAndTheCameraEffects) {
  TempProfileFolder profile{"fx"};
  {
    Engine engine;
    HeadlessBackend backend{engine};
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    auto* map = engine.FindWithTag("mapmanager")->GetComponent<MapManager>();
    ASSERT_NE(map->effectManager.get(), nullptr);
    EXPECT_EQ(map->effectManager->effectConfigs.size(), static_cast<size_t>(EffectId::kCount));
    EXPECT_EQ(map->effectManager->mapManager.get(), map);
    ASSERT_NE(Camera::main(), nullptr);
    auto* fx = Camera::main()->GetComponent<CameraEffects>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->isInitialized);
    EXPECT_EQ(fx->profile, Camera::main()->postProcess);
  }
}

}  // namespace
}  // namespace horde
