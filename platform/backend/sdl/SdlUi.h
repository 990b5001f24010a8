// The interface painter: the canvases' draw list (BuildUiDrawList: rectangles,
// images with their fills, rich texts in colour and bold) drawn over the finished
// screen image in pixels, one batch per atlas page or glyph run.
#pragma once

#include "platform/ui/UiDrawList.h"
#include "platform/backend/sdl/SdlBatch.h"
#include "platform/backend/sdl/SdlText.h"

namespace horde {
class Engine;
}

namespace horde::sdl {

class BatchDrawer;
class SpriteAtlas;

// The shown part of an image fill in the unit square (u right, v up): a polygon
// as a fan around its first point. Returns the number of points (0: nothing
// shown). None and a full fill give the whole square.
int FillPolygon(FillMethod method, float amount, int origin, bool clockwise, Vec2 out[12]);

class UiPainter {
 public:
  UiPainter(SpriteAtlas& atlas, TextRenderer& text, BatchDrawer& drawer);

  // Builds the engine's interface list and draws it on the bound framebuffer
  // (width x height pixels). Returns the number of draw calls.
  int Draw(Engine& engine, int width, int height);
  const UiDrawList& lastList() const { return list_; }

 private:
  void AddImage(const UiDrawItem& item);
  void AddText(const UiDrawItem& item);

  SpriteAtlas& atlas_;
  TextRenderer& text_;
  BatchDrawer& drawer_;
  UiDrawList list_;
  std::vector<TextSpan> spans_;
  TextBlock block_;
  Batch batch_;
};

}  // namespace horde::sdl
