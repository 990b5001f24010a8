// The interface's retained draw list: every visible graphic of every canvas in
// draw order (canvases by sorting order, then hierarchy order), with final screen
// corners, colours, sprites, fills and text runs; open drop-down lists come last.
// The SDL backend draws it each frame; the headless backend keeps it for tests.
// Strings are copied into the list's own buffer, so a list stays readable after
// the widgets change; a list reused frame after frame stops allocating once it
// has grown to the scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"

namespace horde {

enum class UiDrawKind : uint8_t { Image, Text };

struct UiTextRunDraw {
  uint32_t begin = 0, length = 0;  // in UiDrawList::chars
  Color color;                     // final colour, group alpha included
  bool bold = false;
};

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  const Object* object = nullptr;  // the widget; null for parts of an open drop-down list
  Vec2 corners[4];    // screen pixels: bottom-left, top-left, top-right, bottom-right
  Rect screenRect;    // bounds of the corners
  Color color;        // graphic colour x state tint x group alpha
  // Image: the sprite name in chars (empty: a plain rectangle) and the fill.
  uint32_t spriteBegin = 0, spriteLength = 0;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  // clamped to 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Text: runs [firstRun, firstRun + runCount) of UiDrawList::runs.
  uint32_t firstRun = 0, runCount = 0;
  float fontSize = 0;  // pixels
  UiAlignment alignment = UiAlignment::UpperLeft;
};

struct UiDrawList {
  std::vector<UiDrawItem> items;
  std::vector<UiTextRunDraw> runs;
  std::string chars;

  void Clear() { items.clear(); runs.clear(); chars.clear(); }
  std::string_view Sprite(const UiDrawItem& i) const {
    return std::string_view(chars).substr(i.spriteBegin, i.spriteLength);
  }
  std::string_view RunText(const UiTextRunDraw& r) const {
    return std::string_view(chars).substr(r.begin, r.length);
  }
  // A text item's runs joined (tests).
  std::string PlainText(const UiDrawItem& i) const;
  // The first item drawn for an object, or null.
  const UiDrawItem* Find(const Object* o) const;
  // Appends a text of runs over plain (used for world texts too).
  void AddRuns(UiDrawItem& item, const RichTextContent& text, Color textColor, bool bold);
};

// Refreshes every canvas (layout, state colours) and rebuilds out.
void BuildUiDrawList(Engine& engine, UiDrawList& out);

}  // namespace horde
