// A plain world-space text label (damage numbers, countdowns, translated world
// labels): text, colour, font size and alignment, sorted like any renderer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace horde {

enum class TextAlignment : uint8_t { Left, Center, Right };

class TextLabel : public Renderer {
 public:
  TextLabel() : Renderer(Kind::Text) {}
  static constexpr float kDefaultFontSize = 36.0f;  // world units of line height

  std::string text;
  Color color = Color::White();
  float fontSize = kDefaultFontSize;
  TextAlignment alignment = TextAlignment::Center;  // about the object's position
};

}  // namespace horde
