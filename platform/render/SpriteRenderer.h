// The sprite renderer: one sprite by name, tinted by a colour (alpha fades it),
// mirrored by its flips, drawn at a size in world units. No art ships yet: the
// backend draws a generated placeholder for each name, so real art can replace
// them one by one under the same names.
#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace horde {

// The size of each sprite in world units (what a renderer draws when it sets no
// size of its own). A settable table filled from scene data; an unknown name has
// kDefaultSpriteSize.
class SpriteCatalog {
 public:
  static constexpr Vec2 kDefaultSpriteSize{64.0f, 64.0f};
  // Sets a sprite's size in world units; a non-positive side is taken as the default's.
  static void SetSize(std::string_view sprite, Vec2 worldSize);
  static Vec2 Size(std::string_view sprite);
  static bool Has(std::string_view sprite);
  static void Clear();
};

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(Kind::Sprite) {}
  std::string sprite;  // empty: nothing is drawn
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // World units before the object's scale: the own size when set, else the sprite's.
  Vec2 size() const { return hasSize_ ? size_ : SpriteCatalog::Size(sprite); }
  // Sets the own size in world units; negative sides are taken as 0.
  void SetSize(Vec2 worldSize);
  // Back to the sprite's size.
  void ResetSize() { hasSize_ = false; }

 private:
  Vec2 size_;
  bool hasSize_ = false;
};

}  // namespace horde
