// The draw list: every live renderer of an engine's active objects with its
// world pose, in the exact order the backend draws them (first drawn first):
// sorting-layer rank, then sorting order, then the order they went live.
// The list is rebuilt into the caller's vector each frame; once it has grown to
// the scene's size, building allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace horde {

class Engine;
class Renderer;
class SpriteRenderer;
class TextLabel;
class ParticleSystem;

enum class DrawKind : uint8_t { Sprite, Text, Particles };

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  const Renderer* renderer = nullptr;  // cast by kind to SpriteRenderer, TextLabel or ParticleSystem
  // World pose: draw the unit quad scaled by size x scale, rotated by angle, at position.
  Vec2 position;        // world units
  float z = 0;          // world z (not used for order)
  float angle = 0;      // degrees, counter-clockwise
  Vec2 scale{1, 1};     // signed: a negative x is a mirror (negative scale or a half-turn about y)
  Vec2 size;            // world units before scale (sprites; text and particles: 0)
  Color color;
  bool flipX = false, flipY = false;  // the renderer's own flips, on top of scale
  int layerRank = 0;
  int32_t order = 0;
  uint32_t sequence = 0;

  const SpriteRenderer* sprite() const;
  const TextLabel* text() const;
  const ParticleSystem* particles() const;
};

// A world-space view rectangle: sprites wholly outside it are left out of a draw
// list before it is sorted (a map's worth of props costs only its pose then).
struct DrawView {
  Vec2 min, max;
};

// Fills out (cleared first) with the engine's visible renderers in draw order.
// Sprites without a sprite name, empty texts and particle systems with no live
// particles are left out; with a view, so are sprites outside it (counted in
// culled when given).
void BuildDrawList(const Engine& engine, std::vector<DrawItem>& out, const DrawView* view = nullptr,
                   int* culled = nullptr);

}  // namespace horde
