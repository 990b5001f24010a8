/*
 * Sets up and runs a crowded scene: targets circle the origin, walkers chase the nearest one, a
 * gun fires pooled bullets from the targets and orbs pulse. Build resets the shared counters and
 * target list, then creates the objects in the numbers DemoConfig asks for; its showcase flag adds
 * sparks, labels, walker animation and a HUD. Walkers and gun find the targets through g_targets,
 * and the components count their work in g_stats, which Stats hands out.
 */
#include "scenes/DemoScene.h"

#include <cmath>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/Time.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "scenes/TemplateParts.h"

namespace horde::demo {
namespace {

DemoStats g_stats;
constexpr float kViewHalfHeight = 1200.0f;  // the camera shows the targets' orbits
constexpr int kHudIcons = 200;
constexpr int kHudTexts = 50;
constexpr int kHudColumns = 10;
constexpr float kHudIcon = 40.0f;            // canvas units
constexpr float kWalkerSpeed = 300.0f;
constexpr float kSteerInterval = 0.01f;
constexpr float kBulletSpeed = 2400.0f;
constexpr float kBulletLife = 0.5f;
constexpr float kFireInterval = 0.02f;


class DemoTarget : public Component {
 public:
  float radius = 1000, speed = 0.3f, phase = 0;
  void Started() override { StartRoutine(Orbit(), "Orbit"); }

 private:
  Routine Orbit() {
    auto* body = GetComponent<RigidBody>();
    while (true) {
      // The angle comes from the clock and is not summed frame by frame, so no error builds up. At
      // a speed of 0.3 a full turn takes about 21 seconds.
      float t = Time::time() * speed + phase;
      Vec2 want{std::cos(t) * radius, std::sin(t) * radius};
      // Steers by velocity in proportion to the gap: 10 units off the wanted point gives 50 units
      // per second, so the target eases onto its orbit instead of jumping there.
      body->SetVelocity((want - body->position()) * 5.0f);
      co_await NextFrame();
    }
  }
};

struct Targets {
  // Handles, not pointers, so that readers can test for a target that is gone and pass over it.
  std::vector<Handle<Object>> list;
};
Targets g_targets;

class DemoWalker : public Component {
 public:
  void Enabled() override { StartRoutine(Steer(), "Steer"); }

 private:
  Routine Steer() {
    auto* body = GetComponent<RigidBody>();
    while (true) {
      Vec2 me = object().position().xy();
      Vec2 best;
      // Still infinite after the loop only if no target was found; the walker then keeps its last
      // velocity.
      float bestD = INFINITY;
      for (const Handle<Object>& t : g_targets.list) {
        Object* o = t.get();
        if (!o) continue;
        // Squared distances sort the same way as real ones and save a square root per target.
        float d = (o->position().xy() - me).SqrLength();
        if (d < bestD) { bestD = d; best = o->position().xy(); }
      }
      // Normalizing keeps the speed the same at any distance: a target (300, 400) away gives a
      // velocity of (180, 240).
      if (bestD < INFINITY) body->SetVelocity((best - me).Normalized() * kWalkerSpeed);
      ++g_stats.steerings;
      co_await Wait{kSteerInterval};
    }
  }
};

class DemoOrb : public Component {
 public:
  void Enabled() override { StartRoutine(Pulse(), "Pulse"); }
  void OnTriggerEnter(const Contact&) override { ++g_stats.orbTouches; }

 private:
  // An orb's per-frame work: a slow bob of its collider radius.
  Routine Pulse() {
    auto* circle = GetComponent<CircleCollider>();
    // A random start within one full turn keeps the orbs from pulsing in step.
    float phase = GameRandom().Range(0.0f, 6.28f);
    while (true) {
      float r = 20.0f + 2.0f * std::sin(Time::time() * 2.0f + phase);
      // The wanted radius swings between 18 and 22, but the collider changes only when it is more
      // than 1 off: from 20, a wanted 20.8 is ignored and 21.1 is set. This spares the physics a
      // change in most frames.
      if (std::fabs(r - circle->radius()) > 1.0f) circle->SetRadius(r);
      co_await NextFrame();
    }
  }
};

class DemoBullet : public Component {
 public:
  void OnTriggerEnter(const Contact& c) override {
    // The bullet is not stopped here, so one shot can count several walkers before it expires.
    if (c.OtherHasTag("walker")) ++g_stats.bulletHits;
  }
  // Started on every switch-on because a pooled bullet is used again and again; Started would time
  // its first flight only.
  void Enabled() override { StartRoutine(Expire(), "Expire"); }

 private:
  Routine Expire() {
    // At 2400 units per second, half a second carries a bullet 1200 units.
    co_await Wait{kBulletLife};
    // Switching off instead of destroying is what hands the bullet back: Fire looks for inactive
    // ones.
    object().SetActive(false);
  }
};

// Fires pooled bullets from the targets: reuses an inactive one, else makes one.
class DemoGun : public Component {
 public:
  // An upper limit, not a number made in advance. With a shot every 0.02 seconds and a life of
  // 0.5, about 25 bullets in flight are enough to keep the gun supplied.
  int poolSize = 250;
  void Started() override { StartRoutine(Fire(), "Fire"); }

 private:
  Routine Fire() {
    while (true) {
      // Has to come first in the loop: the continue statements below jump back here, and without a
      // wait on that path the routine would spin and never give the frame back.
      co_await Wait{kFireInterval};
      Object* bullet = nullptr;
      for (const Handle<Object>& b : pool_)
        if (b && !b->activeSelf()) { bullet = b.get(); break; }
      if (!bullet && static_cast<int>(pool_.size()) < poolSize) {
        bullet = engine().Instantiate(BulletTemplate());
        // Switched off at once, so that switching it on below is a real change and starts a fresh
        // life timer.
        bullet->SetActive(false);
        pool_.push_back(Handle<Object>(bullet));
      }
      if (!bullet || g_targets.list.empty()) continue;
      // Takes the targets in turn. The index moves on even if this target is gone, so the next
      // shot tries another; the bullet stays inactive and is found again.
      Object* from = g_targets.list[next_++ % g_targets.list.size()].get();
      if (!from) continue;
      // Moved while still inactive, so it does not show up or touch anything at the place where
      // its last flight ended.
      bullet->SetPosition(from->position());
      bullet->SetActive(true);
      float a = GameRandom().Range(0.0f, 6.2831853f);
      bullet->GetComponent<RigidBody>()->SetVelocity(Vec2{std::cos(a), std::sin(a)} * kBulletSpeed);
      ++g_stats.bulletsFired;
    }
  }
  static const Template& BulletTemplate() {
    static const Template t{"bullet", [](Object& o) {
      auto* b = o.AddComponent<RigidBody>();
      b->SetBodyType(BodyType::Kinematic);
      // In a sixtieth of a second a bullet covers 40 units, more than twice its own width of 16,
      // so checking only its end positions could miss a contact.
      b->SetFastMoving(true);
      auto* c = o.AddComponent<CircleCollider>();
      c->SetRadius(8);
      c->SetTrigger(true);
      o.AddComponent<DemoBullet>();
      AddSprite(o, "bullet", {16, 16}, "Foreground");
    }};
    return t;
  }
  std::vector<Handle<Object>> pool_;
  size_t next_ = 0;
};

// A prop's sprite covers its collider: a rock for a circle, a crate for a box.
void AddPropSprite(Object& o) {
  // Reads the shape from the collider, which must therefore be added and sized first. A circle of
  // radius 30 gets a rock of 60 by 60.
  if (auto* c = o.GetComponent<CircleCollider>()) AddSprite(o, "rock", Vec2{2, 2} * c->radius(), "Background");
  else if (auto* b = o.GetComponent<BoxCollider>()) AddSprite(o, "crate", b->size(), "Background");
}

std::shared_ptr<const AnimatorController> WalkController() {
  static auto c = std::make_shared<AnimatorController>(
      AnimatorController{"walker", {{"walk", "walk", 0.5f, true, 1.0f, ""}}, "walk"});
  return c;
}

// The showcase's interface: cooldown icons whose radial fills run, and texts with
// rich-text colours and bold.
class DemoHud : public Component {
 public:
  DemoHud() { SetCalls(calls::kFrame); }
  // Plain pointers to images on child objects of the same canvas; an image destroyed earlier would
  // have to be taken out of this list.
  std::vector<Image*> icons;
  void FrameUpdate() override {
    float t = static_cast<float>(Time::time());
    // Each fill takes 4 seconds and runs 0.037 ahead of the icon before it. At 2 seconds icon 10
    // shows 0.87, while icon 14 reaches 1.018 and wraps to 0.018.
    for (size_t i = 0; i < icons.size(); ++i)
      icons[i]->fillAmount = std::fmod(t * 0.25f + static_cast<float>(i) * 0.037f, 1.0f);
  }
};

void BuildHud(Engine& engine) {
  Object* canvas = engine.CreateObject("hud");
  canvas->AddComponent<Canvas>();
  auto* hud = canvas->AddComponent<DemoHud>();
  static constexpr const char* kIcons[] = {"fireball", "frost_nova", "shield", "heal", "dash"};
  for (int i = 0; i < kHudIcons; ++i) {
    Object* o = engine.CreateObject("icon", canvas);
    // Fills the grid row by row: icon 23 falls in column 3, row 2, and is placed at (144, 100).
    int col = i % kHudColumns, row = i / kHudColumns;
    o->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0},
                                          {12 + col * (kHudIcon + 4), 12 + row * (kHudIcon + 4)}, {kHudIcon, kHudIcon});
    auto* img = o->AddComponent<Image>();
    img->sprite = kIcons[i % 5];
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;
    hud->icons.push_back(img);
  }
  for (int i = 0; i < kHudTexts; ++i) {
    Object* o = engine.CreateObject("label", canvas);
    o->AddComponent<RectTransform>()->Set({1, 1}, {1, 1}, {1, 1}, {-12, -12 - i * 20.0f}, {420, 20});
    auto* text = o->AddComponent<Text>();
    text->fontSize = 16;
    text->alignment = UiAlignment::UpperRight;
    text->SetText("Wave <b>" + std::to_string(i + 1) + "</b>: <color=#FFD23F>" + std::to_string((i + 1) * 25) +
                  " gold</color>, <color=#FF5A5A>" + std::to_string(10 + i * 7) + "</color> zombies");
  }
}

void Build(Engine& engine, const DemoConfig& cfg) {
  g_stats = {};
  // The list outlives a scene, so handles from an earlier build have to go before new targets are
  // added.
  g_targets.list.clear();
  Random& rng = GameRandom();
  const float h = cfg.mapHalfSize;

  for (int i = 0; i < cfg.targets; ++i) {
    Object* o = engine.CreateObject("target" + std::to_string(i));
    o->SetTag("target");
    auto* b = o->AddComponent<RigidBody>();
    b->SetBodyType(BodyType::Kinematic);
    auto* c = o->AddComponent<CircleCollider>();
    c->SetRadius(40);
    auto* t = o->AddComponent<DemoTarget>();
    // Every target gets its own orbit: target 1 circles at 1000 units with 0.25 radians per
    // second, 1.5 radians ahead at the start.
    t->radius = 600.0f + 400.0f * i;
    t->speed = 0.2f + 0.05f * i;
    t->phase = 1.5f * i;
    AddSprite(*o, "target", {80, 80}, "Characters");
    if (cfg.showcase) {
      auto* sparks = o->AddComponent<ParticleSystem>();
      sparks->startLifetime = 0.8f;
      sparks->startSize = 10;
      sparks->startColor = {1.0f, 0.8f, 0.3f, 1};
      Object* label = engine.CreateObject("label", o);
      label->SetLocalPosition({0, 70});
      label->AddComponent<TextLabel>()->text = "target " + std::to_string(i + 1);
    }
    g_targets.list.push_back(Handle<Object>(o));
  }
  for (int i = 0; i < cfg.props; ++i) {
    Object* o = engine.CreateObject("prop");
    // Braces evaluate from left to right, so x is drawn before y. The draws share one random
    // stream with the later loops, and adding or moving one shifts the whole layout after it.
    o->SetPosition({rng.Range(-h, h), rng.Range(-h, h)});
    if (i % 2 == 0) o->AddComponent<CircleCollider>()->SetRadius(rng.Range(10.0f, 40.0f));
    else o->AddComponent<BoxCollider>()->SetSize({rng.Range(20.0f, 80.0f), rng.Range(20.0f, 80.0f)});
    AddPropSprite(*o);
  }
  for (int i = 0; i < cfg.walkers; ++i) {
    Object* o = engine.CreateObject("walker");
    o->SetTag("walker");
    o->SetPosition({rng.Range(-h, h), rng.Range(-h, h)});
    auto* b = o->AddComponent<RigidBody>();
    b->SetFreezeRotation(true);
    b->SetMass(1);
    o->AddComponent<CircleCollider>()->SetRadius(25);
    o->AddComponent<DemoWalker>();
    AddSprite(*o, "walker", {50, 50}, "Characters");
    if (cfg.showcase) o->AddComponent<Animator>()->controller = WalkController();
  }
  for (int i = 0; i < cfg.orbs; ++i) {
    Object* o = engine.CreateObject("orb");
    o->SetPosition({rng.Range(-h, h), rng.Range(-h, h)});
    auto* c = o->AddComponent<CircleCollider>();
    c->SetRadius(20);
    c->SetTrigger(true);
    o->AddComponent<DemoOrb>();
    AddSprite(*o, "orb", {40, 40}, "Default");
  }
  Object* gun = engine.CreateObject("gun");
  gun->AddComponent<DemoGun>()->poolSize = cfg.bullets;

  Object* view = engine.CreateObject("camera");
  view->SetTag(Camera::kMainCameraTag);
  auto* camera = view->AddComponent<Camera>();
  camera->SetOrthographicSize(kViewHalfHeight);
  camera->postProcess = std::make_shared<VolumeProfile>();
  if (cfg.showcase) BuildHud(engine);
}

}  // namespace

void RegisterDemoScene(Engine& engine, const DemoConfig& config) {
  // The config is copied into the lambda because Build runs later, when the caller's object may no
  // longer exist.
  engine.RegisterScene("demo", [config](Engine& e) { Build(e, config); });
}

// Refers to the live counters, so the values keep changing while the scene runs and return to zero
// when it is built again.
const DemoStats& Stats() { return g_stats; }

}  // namespace horde::demo
