// A text in the world (damage numbers, countdowns, world labels): the same rich
// text as screen texts, placed at its object's position in world units and drawn
// with the sprites by sorting layer and order. BuildWorldTextList gathers the
// active ones for the backend, which projects them through the camera.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"

namespace horde {

class WorldText : public Component {
 public:
  WorldText();
  ~WorldText() override;

  Color color = Color::White();
  float fontSize = 24;  // world units, times the object's scale
  UiAlignment alignment = UiAlignment::MiddleCenter;
  bool bold = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  const std::string& text() const { return content_.source(); }
  void SetText(std::string_view text) { content_.Set(text, true); }
  const std::string& plainText() const { return content_.plain(); }
  const RichTextContent& content() const { return content_; }

  static const std::vector<WorldText*>& All();

 private:
  RichTextContent content_;
};

// One world text to draw: its world position and pointers into list's runs.
struct WorldTextDraw {
  const WorldText* source = nullptr;
  Vec3 position;       // world units
  float rotationDeg = 0;
  UiDrawItem item;     // colour, runs, font size (world units), alignment
};

// The engine's active, enabled world texts in creation order; runs and strings go
// into chars (corners of each item are left zero: the camera places them).
void BuildWorldTextList(Engine& engine, std::vector<WorldTextDraw>& out, UiDrawList& chars);

}  // namespace horde
