// The engine's demo scene (equipment for the smoke test and the benchmarks, not
// part of the game): walkers steered by their own routines toward moving targets,
// among static props, with orb triggers and pooled bullets, each drawn as a
// sprite, seen by a camera over the middle of the map.
#pragma once

#include <cstdint>

#include "platform/Engine.h"

namespace horde::demo {

struct DemoConfig {
  int walkers = 368;     // dynamic circles, each steered every 0.01 s
  int targets = 4;       // kinematic circles moving around the map
  int props = 2400;      // static circles and boxes
  int orbs = 1000;       // trigger circles with a per-frame routine
  int bullets = 250;     // pooled fast triggers
  float mapHalfSize = 4000.0f;
  // The windowed look: animated walkers, particles and labels on the targets, and
  // an interface canvas of 200 widgets and 50 texts. Off for headless runs.
  bool showcase = false;
};

// What the demo counted, for the printed summary and the tests.
struct DemoStats {
  int64_t orbTouches = 0;
  int64_t bulletHits = 0;
  int64_t bulletsFired = 0;
  int64_t steerings = 0;
};

// Registers the scene "demo" built from config; stats are reset when it loads.
void RegisterDemoScene(Engine& engine, const DemoConfig& config = {});
const DemoStats& Stats();

}  // namespace horde::demo
