// A synthetic full horde on the headless backend, beside the same bodies in a bare
// Box2D world: simulated seconds per wall second for each, and their ratio (the
// cost of the engine layer over the physics floor).
//
// The bare side does by hand what the demo's routines do, on the same clock:
// targets orbit, walkers of mass 1 steer every frame, orbs (each on a static body
// of its own, as the engine moves reshaped static colliders off the shared body)
// rebuild their circle when its bobbing radius drifts by more than a unit, and a
// bullet is fired every 0.02 s wait (at most once a frame) and retired after
// 0.5 s. Both sides print their body, proxy and contact counts at the end, so a
// reader can see that they hold the same world.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/PhysicsImpl.h"
#include "scenes/DemoScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmup = 1.0;  // seconds: pools filled, every orb reshaped once, contacts settled
constexpr float kScale = 1.0f / horde::PhysicsWorld::kUnitsPerMetre;
// The demo's tuning (scenes/DemoScene.cpp), repeated for the bare side.
constexpr float kWalkerSpeed = 300.0f;
constexpr float kBulletSpeed = 2400.0f;
constexpr float kBulletLife = 0.5f;
constexpr float kFireInterval = 0.02f;
constexpr float kOrbRadius = 20.0f;
constexpr float kFriction = 0.4f;  // the engine's collider default

struct WorldCounts {
  int bodies = 0, proxies = 0, contacts = 0, touching = 0;
};

WorldCounts Count(b2World& world) {
  WorldCounts c{world.GetBodyCount(), world.GetProxyCount(), world.GetContactCount(), 0};
  for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) c.touching += k->IsTouching();
  return c;
}

struct Result {
  double rate = 0;  // simulated seconds per wall second
  WorldCounts counts;
};

Result EngineRun(double simSeconds, const horde::demo::DemoConfig& cfg) {
  horde::Engine engine({.seed = 7});
  horde::demo::RegisterDemoScene(engine, cfg);
  engine.LoadScene("demo");
  horde::HeadlessRunner runner(engine, kFrame);
  runner.Advance(kWarmup);
  auto t0 = Clock::now();
  runner.Advance(simSeconds);
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return {simSeconds / wall, Count(engine.physics().impl().world)};
}

// The same scene without the engine: bodies stepped and steered by hand.
Result BareRun(double simSeconds, const horde::demo::DemoConfig& cfg) {
  b2World world(b2Vec2(0, 0));
  horde::Random rng(7);
  const float h = cfg.mapHalfSize;
  auto fixture = [](b2Body* body, const b2Shape& shape, bool sensor) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.density = sensor ? 0.0f : 1.0f;  // triggers add no mass
    fd.friction = kFriction;
    return body->CreateFixture(&fd);
  };
  auto circleShape = [](float r) {
    b2CircleShape s;
    s.m_radius = r * kScale;
    return s;
  };
  // Drawn in the demo's order, each coordinate in its own statement (argument
  // order is unspecified): x, then y.
  auto point = [&] {
    float x = rng.Range(-h, h);
    float y = rng.Range(-h, h);
    return b2Vec2(x * kScale, y * kScale);
  };

  std::vector<b2Body*> targets;
  for (int i = 0; i < cfg.targets; ++i) {
    b2BodyDef d;
    d.type = b2_kinematicBody;
    targets.push_back(world.CreateBody(&d));
    fixture(targets.back(), circleShape(40), false);
  }
  b2BodyDef staticDef;
  b2Body* props = world.CreateBody(&staticDef);  // the engine's shared static body
  for (int i = 0; i < cfg.props; ++i) {
    b2Vec2 p = point();
    if (i % 2 == 0) {
      b2CircleShape s = circleShape(rng.Range(10.0f, 40.0f));
      s.m_p = p;
      fixture(props, s, false);
    } else {
      float w = rng.Range(20.0f, 80.0f);
      float hh = rng.Range(20.0f, 80.0f);
      b2PolygonShape s;
      s.SetAsBox(0.5f * w * kScale, 0.5f * hh * kScale, p, 0);
      fixture(props, s, false);
    }
  }
  std::vector<b2Body*> walkers;
  for (int i = 0; i < cfg.walkers; ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.fixedRotation = true;
    d.position = point();
    b2Body* w = world.CreateBody(&d);
    fixture(w, circleShape(25), false);
    b2MassData md;
    w->GetMassData(&md);
    md.mass = 1.0f;  // the RigidBody's mass, as the engine sets it
    w->SetMassData(&md);
    walkers.push_back(w);
  }
  struct Orb {
    b2Body* body;
    b2Fixture* fixture;
    float radius, phase;
  };
  std::vector<Orb> orbs;
  for (int i = 0; i < cfg.orbs; ++i) {
    b2BodyDef d;
    d.position = point();
    b2Body* b = world.CreateBody(&d);
    orbs.push_back({b, fixture(b, circleShape(kOrbRadius), true), kOrbRadius, 0});
  }
  for (Orb& o : orbs) o.phase = rng.Range(0.0f, 6.28f);

  struct Bullet {
    b2Body* body;
    double expires;
  };
  std::deque<Bullet> live;  // fired in order, so they expire in order
  double t = 0, acc = 0, fireAt = kFireInterval;
  size_t nextTarget = 0;
  const b2CircleShape bulletShape = circleShape(8);
  auto fire = [&] {
    b2BodyDef d;
    d.type = b2_kinematicBody;
    d.bullet = true;
    d.position = targets[nextTarget++ % targets.size()]->GetPosition();
    float a = rng.Range(0.0f, 6.2831853f);
    d.linearVelocity = kBulletSpeed * kScale * b2Vec2(std::cos(a), std::sin(a));
    b2Body* b = world.CreateBody(&d);
    fixture(b, bulletShape, true);
    live.push_back({b, t + kBulletLife});
  };
  auto frame = [&] {
    t += kFrame;
    acc += kFrame;
    while (acc >= 0.02 - 1e-9) {
      acc -= 0.02;
      world.Step(0.02f, horde::PhysicsWorld::kVelocityIterations, horde::PhysicsWorld::kPositionIterations);
    }
    const float time = static_cast<float>(t);
    for (size_t i = 0; i < targets.size(); ++i) {
      float a = time * (0.2f + 0.05f * static_cast<float>(i)) + 1.5f * static_cast<float>(i);
      float r = (600.0f + 400.0f * static_cast<float>(i)) * kScale;
      b2Vec2 want(std::cos(a) * r, std::sin(a) * r);
      targets[i]->SetLinearVelocity(5.0f * (want - targets[i]->GetPosition()));
    }
    for (Orb& o : orbs) {
      float r = kOrbRadius + 2.0f * std::sin(time * 2.0f + o.phase);
      if (std::fabs(r - o.radius) <= 1.0f) continue;
      o.radius = r;
      o.body->DestroyFixture(o.fixture);
      o.fixture = fixture(o.body, circleShape(r), true);
    }
    for (b2Body* w : walkers) {
      b2Vec2 me = w->GetPosition(), best(0, 0);
      float bestD = INFINITY;
      for (b2Body* tg : targets) {
        float d = (tg->GetPosition() - me).LengthSquared();
        if (d < bestD) {
          bestD = d;
          best = tg->GetPosition();
        }
      }
      b2Vec2 dir = best - me;
      dir.Normalize();
      w->SetLinearVelocity(kWalkerSpeed * kScale * dir);
    }
    if (t >= fireAt) {
      fire();
      fireAt = t + kFireInterval;
    }
    while (!live.empty() && live.front().expires <= t) {
      world.DestroyBody(live.front().body);
      live.pop_front();
    }
  };
  for (long i = std::lround(kWarmup / kFrame); i > 0; --i) frame();
  auto t0 = Clock::now();
  for (long i = std::lround(simSeconds / kFrame); i > 0; --i) frame();
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return {simSeconds / wall, Count(world)};
}

void PrintCounts(const char* side, const WorldCounts& c) {
  std::printf("  %-6s %5d bodies, %5d proxies, %5d contacts (%d touching)\n", side, c.bodies, c.proxies,
              c.contacts, c.touching);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  horde::log::SetMinimumLevel(horde::LogLevel::Warning);
  horde::demo::DemoConfig cfg;  // the late-run horde: 368 walkers, 2400 props, 1000 orbs, bullets every 0.02 s
  Result bare = BareRun(seconds, cfg);
  Result engine = EngineRun(seconds, cfg);
  std::printf("full horde, %.0f simulated s, world at the end:\n", seconds);
  PrintCounts("engine", engine.counts);
  PrintCounts("bare", bare.counts);
  std::printf("engine %.1f sim-s/wall-s, bare Box2D %.1f sim-s/wall-s, engine cost %.2fx the bare world "
              "(goal <= 1.10)\n",
              engine.rate, bare.rate, bare.rate / engine.rate);
  return 0;
}
