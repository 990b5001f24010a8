// A synthetic full horde on the headless backend, beside the same bodies in a bare
// Box2D world: simulated seconds per wall second for each, and their ratio (the
// cost of the engine layer over the physics floor).
//
// The bare side does by hand what the demo's routines do, on the same clock:
// targets orbit, walkers of mass 1 steer every frame, props sit on the engine's
// few static bodies (each holding scattered squares of the map), orbs (each on a
// static body of its own, as the engine moves reshaped static colliders off the
// shared ones) rebuild their circle when its bobbing radius drifts by more than a unit, and a
// bullet is fired every 0.02 s wait (at most once a frame) and retired after
// 0.5 s. Both sides print their body, proxy and contact counts at the end, so a
// reader can see that they hold the same world.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <algorithm>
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

// The demo scene on the engine, warmed up.
class EngineHorde {
 public:
  explicit EngineHorde(const horde::demo::DemoConfig& cfg) : engine_({.seed = 7}), runner_(engine_, kFrame) {
    horde::demo::RegisterDemoScene(engine_, cfg);
    engine_.LoadScene("demo");
    runner_.Advance(kWarmup);
  }
  void Frame() { runner_.Frame(); }
  WorldCounts Counts() { return Count(engine_.physics().impl().world); }

 private:
  horde::Engine engine_;
  horde::HeadlessRunner runner_;
};

// The same scene without the engine: bodies stepped and steered by hand.
class BareHorde {
 public:
  explicit BareHorde(const horde::demo::DemoConfig& cfg) : world_(b2Vec2(0, 0)), rng_(7) {
    const float h = cfg.mapHalfSize;
    // Drawn in the demo's order, each coordinate in its own statement (argument
    // order is unspecified): x, then y.
    auto point = [&] {
      float x = rng_.Range(-h, h);
      float y = rng_.Range(-h, h);
      return b2Vec2(x * kScale, y * kScale);
    };
    for (int i = 0; i < cfg.targets; ++i) {
      b2BodyDef d;
      d.type = b2_kinematicBody;
      targets_.push_back(world_.CreateBody(&d));
      AddFixture(targets_.back(), CircleShape(40), false);
    }
    for (b2Body*& host : propHosts_) {
      b2BodyDef d;
      host = world_.CreateBody(&d);
    }
    for (int i = 0; i < cfg.props; ++i) {
      b2Vec2 p = point();
      if (i % 2 == 0) {
        b2CircleShape s = CircleShape(rng_.Range(10.0f, 40.0f));
        s.m_p = p;
        AddFixture(PropHost(p), s, false);
      } else {
        float w = rng_.Range(20.0f, 80.0f);
        float hh = rng_.Range(20.0f, 80.0f);
        b2PolygonShape s;
        s.SetAsBox(0.5f * w * kScale, 0.5f * hh * kScale, p, 0);
        AddFixture(PropHost(p), s, false);
      }
    }
    for (int i = 0; i < cfg.walkers; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.fixedRotation = true;
      d.position = point();
      b2Body* w = world_.CreateBody(&d);
      AddFixture(w, CircleShape(25), false);
      b2MassData md;
      w->GetMassData(&md);
      md.mass = 1.0f;  // the RigidBody's mass, as the engine sets it
      w->SetMassData(&md);
      walkers_.push_back(w);
    }
    for (int i = 0; i < cfg.orbs; ++i) {
      b2BodyDef d;
      d.position = point();
      b2Body* b = world_.CreateBody(&d);
      orbs_.push_back({b, AddFixture(b, CircleShape(kOrbRadius), true), kOrbRadius, 0});
    }
    for (Orb& o : orbs_) o.phase = rng_.Range(0.0f, 6.28f);
    for (long i = std::lround(kWarmup / kFrame); i > 0; --i) Frame();
  }

  void Frame() {
    t_ += kFrame;
    acc_ += kFrame;
    while (acc_ >= 0.02 - 1e-9) {
      acc_ -= 0.02;
      world_.Step(0.02f, horde::PhysicsWorld::kVelocityIterations, horde::PhysicsWorld::kPositionIterations);
    }
    const float time = static_cast<float>(t_);
    for (size_t i = 0; i < targets_.size(); ++i) {
      float a = time * (0.2f + 0.05f * static_cast<float>(i)) + 1.5f * static_cast<float>(i);
      float r = (600.0f + 400.0f * static_cast<float>(i)) * kScale;
      b2Vec2 want(std::cos(a) * r, std::sin(a) * r);
      targets_[i]->SetLinearVelocity(5.0f * (want - targets_[i]->GetPosition()));
    }
    for (Orb& o : orbs_) {
      float r = kOrbRadius + 2.0f * std::sin(time * 2.0f + o.phase);
      if (std::fabs(r - o.radius) <= 1.0f) continue;
      o.radius = r;
      o.body->DestroyFixture(o.fixture);
      o.fixture = AddFixture(o.body, CircleShape(r), true);
    }
    for (b2Body* w : walkers_) {
      b2Vec2 me = w->GetPosition(), best(0, 0);
      float bestD = INFINITY;
      for (b2Body* tg : targets_) {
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
    if (t_ >= fireAt_) {
      Fire();
      fireAt_ = t_ + kFireInterval;
    }
    while (!live_.empty() && live_.front().expires <= t_) {
      world_.DestroyBody(live_.front().body);
      live_.pop_front();
    }
  }
  WorldCounts Counts() { return Count(world_); }

 private:
  struct Orb {
    b2Body* body;
    b2Fixture* fixture;
    float radius, phase;
  };
  struct Bullet {
    b2Body* body;
    double expires;
  };
  static b2CircleShape CircleShape(float r) {
    b2CircleShape s;
    s.m_radius = r * kScale;
    return s;
  }
  static b2Fixture* AddFixture(b2Body* body, const b2Shape& shape, bool sensor) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.density = sensor ? 0.0f : 1.0f;  // triggers add no mass
    fd.friction = kFriction;
    return body->CreateFixture(&fd);
  }
  b2Body* PropHost(b2Vec2 at) {
    return propHosts_[horde::PhysicsWorld::Impl::StaticHostIndex({at.x / kScale, at.y / kScale})];
  }
  void Fire() {
    b2BodyDef d;
    d.type = b2_kinematicBody;
    d.bullet = true;
    d.position = targets_[nextTarget_++ % targets_.size()]->GetPosition();
    float a = rng_.Range(0.0f, 6.2831853f);
    d.linearVelocity = kBulletSpeed * kScale * b2Vec2(std::cos(a), std::sin(a));
    b2Body* b = world_.CreateBody(&d);
    AddFixture(b, CircleShape(8), true);
    live_.push_back({b, t_ + kBulletLife});
  }

  b2World world_;
  horde::Random rng_;
  std::vector<b2Body*> targets_, walkers_;
  std::vector<Orb> orbs_;
  b2Body* propHosts_[horde::PhysicsWorld::Impl::kStaticHosts] = {};
  std::deque<Bullet> live_;  // fired in order, so they expire in order
  double t_ = 0, acc_ = 0, fireAt_ = kFireInterval;
  size_t nextTarget_ = 0;
};

// Runs the two sides in turns of a few frames each, so that a load on the machine
// that comes and goes weighs on both alike: wall seconds of each side, and the
// cost ratio (b's wall time over a's) of each turn.
template <class A, class B>
void RunInTurns(A& a, B& b, long frames, double& wallA, double& wallB, std::vector<double>& ratios) {
  constexpr long kTurn = 60;  // frames: a second of play, long enough that switching costs little
  for (long done = 0; done < frames; done += kTurn) {
    const long n = std::min(kTurn, frames - done);
    auto t0 = Clock::now();
    for (long i = 0; i < n; ++i) a.Frame();
    auto t1 = Clock::now();
    for (long i = 0; i < n; ++i) b.Frame();
    auto t2 = Clock::now();
    const double da = std::chrono::duration<double>(t1 - t0).count();
    const double db = std::chrono::duration<double>(t2 - t1).count();
    wallA += da;
    wallB += db;
    ratios.push_back(db / da);
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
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
  BareHorde bare(cfg);
  EngineHorde engine(cfg);
  double bareWall = 0, engineWall = 0;
  std::vector<double> ratios;
  RunInTurns(bare, engine, std::lround(seconds / kFrame), bareWall, engineWall, ratios);
  std::printf("full horde, %.0f simulated s, world at the end:\n", seconds);
  PrintCounts("engine", engine.Counts());
  PrintCounts("bare", bare.Counts());
  std::printf("engine %.1f sim-s/wall-s, bare Box2D %.1f sim-s/wall-s, engine cost %.2fx the bare world "
              "(median of %zu one-second turns; goal <= 1.10)\n",
              seconds / engineWall, seconds / bareWall, Median(ratios), ratios.size());
  return 0;
}
