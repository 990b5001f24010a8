// A synthetic full horde on the headless backend, beside the same bodies in a bare
// Box2D world: simulated seconds per wall second for each, and their ratio (the
// cost of the engine layer over the physics floor).
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "scenes/DemoScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kScale = 0.01f;  // metres per game unit

double EngineRate(double simSeconds, const horde::demo::DemoConfig& cfg) {
  horde::Engine engine({.seed = 7});
  horde::demo::RegisterDemoScene(engine, cfg);
  engine.LoadScene("demo");
  horde::HeadlessRunner runner(engine, kFrame);
  runner.Advance(1.0);  // warm-up: pools filled, contacts settled
  auto t0 = Clock::now();
  runner.Advance(simSeconds);
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return simSeconds / wall;
}

// The same scene without the engine: bodies stepped and steered by hand.
double BareRate(double simSeconds, const horde::demo::DemoConfig& cfg) {
  b2World world(b2Vec2(0, 0));
  horde::Random rng(7);
  const float h = cfg.mapHalfSize;
  auto circle = [&](b2Body* body, float r, bool sensor) {
    b2CircleShape s;
    s.m_radius = r * kScale;
    b2FixtureDef fd;
    fd.shape = &s;
    fd.isSensor = sensor;
    fd.density = 1;
    fd.friction = 0.4f;  // the engine's default
    body->CreateFixture(&fd);
  };
  b2BodyDef staticDef;
  b2Body* props = world.CreateBody(&staticDef);
  for (int i = 0; i < cfg.props; ++i) {
    b2Vec2 p(rng.Range(-h, h) * kScale, rng.Range(-h, h) * kScale);
    if (i % 2 == 0) {
      b2CircleShape s;
      s.m_radius = rng.Range(10.0f, 40.0f) * kScale;
      s.m_p = p;
      props->CreateFixture(&s, 0);
    } else {
      b2PolygonShape s;
      s.SetAsBox(rng.Range(10.0f, 40.0f) * kScale, rng.Range(10.0f, 40.0f) * kScale, p, 0);
      props->CreateFixture(&s, 0);
    }
  }
  std::vector<b2Body*> targets, walkers, bullets;
  for (int i = 0; i < cfg.targets; ++i) {
    b2BodyDef d;
    d.type = b2_kinematicBody;
    targets.push_back(world.CreateBody(&d));
    circle(targets.back(), 40, false);
  }
  for (int i = 0; i < cfg.walkers; ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.fixedRotation = true;
    d.position.Set(rng.Range(-h, h) * kScale, rng.Range(-h, h) * kScale);
    walkers.push_back(world.CreateBody(&d));
    circle(walkers.back(), 25, false);
  }
  b2Body* orbs = world.CreateBody(&staticDef);
  for (int i = 0; i < cfg.orbs; ++i) {
    b2CircleShape s;
    s.m_radius = 20 * kScale;
    s.m_p.Set(rng.Range(-h, h) * kScale, rng.Range(-h, h) * kScale);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.isSensor = true;
    orbs->CreateFixture(&fd);
  }
  for (int i = 0; i < cfg.bullets; ++i) {
    b2BodyDef d;
    d.type = b2_kinematicBody;
    d.bullet = true;
    bullets.push_back(world.CreateBody(&d));
    circle(bullets.back(), 8, true);
  }
  double t = 0, acc = 0;
  size_t nextBullet = 0;
  auto frame = [&] {
    t += kFrame;
    acc += kFrame;
    while (acc >= 0.02 - 1e-9) {
      acc -= 0.02;
      world.Step(0.02f, 8, 3);
    }
    for (size_t i = 0; i < targets.size(); ++i) {
      float a = static_cast<float>(t) * (0.2f + 0.05f * i) + 1.5f * i;
      float r = (600.0f + 400.0f * i) * kScale;
      b2Vec2 want(std::cos(a) * r, std::sin(a) * r);
      targets[i]->SetLinearVelocity(5.0f * (want - targets[i]->GetPosition()));
    }
    for (b2Body* w : walkers) {
      b2Vec2 me = w->GetPosition(), best(0, 0);
      float bestD = INFINITY;
      for (b2Body* tg : targets) {
        float d = (tg->GetPosition() - me).LengthSquared();
        if (d < bestD) { bestD = d; best = tg->GetPosition(); }
      }
      b2Vec2 dir = best - me;
      dir.Normalize();
      w->SetLinearVelocity(300 * kScale * dir);
    }
    b2Body* b = bullets[nextBullet++ % bullets.size()];
    float a = rng.Range(0.0f, 6.2831853f);
    b->SetTransform(targets[nextBullet % targets.size()]->GetPosition(), 0);
    b->SetLinearVelocity(2400 * kScale * b2Vec2(std::cos(a), std::sin(a)));
  };
  for (int i = 0; i < 60; ++i) frame();
  auto t0 = Clock::now();
  long frames = std::lround(simSeconds / kFrame);
  for (long i = 0; i < frames; ++i) frame();
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return simSeconds / wall;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  horde::log::SetMinimumLevel(horde::LogLevel::Warning);
  horde::demo::DemoConfig cfg;  // the late-run horde: 368 walkers, 2400 props, 1000 orbs, 250 bullets
  double bare = BareRate(seconds, cfg);
  double engine = EngineRate(seconds, cfg);
  std::printf("full horde, %.0f simulated s: engine %.1f sim-s/wall-s, bare Box2D %.1f sim-s/wall-s, "
              "engine cost %.2fx the bare world (goal <= 1.30)\n",
              seconds, engine, bare, bare / engine);
  return 0;
}
