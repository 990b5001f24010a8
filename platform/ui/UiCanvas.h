// The screen canvas: the root of an interface tree. It scales its tree with the
// screen: the canvas is referenceResolution in size, adjusted in width or height
// (matchWidthOrHeight, blended in log space) so it fills the screen, and one canvas
// unit is scaleFactor() pixels. The screen size is one settable value (the backend
// sets it from the window; headless keeps the default).
//
// At the end of every frame each canvas refreshes its tree: layout groups place
// their children and selectables take the colour of their state. Canvas::
// ForceUpdateCanvases does the same at once.
#pragma once

#include "platform/Component.h"
#include "platform/ui/UiRectTransform.h"

namespace horde {

constexpr Vec2 kDefaultScreenSize{1920, 1080};

// The screen in pixels; non-positive sizes are ignored.
void SetUiScreenSize(Vec2 pixels);
Vec2 UiScreenSize();

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  Vec2 referenceResolution{1920, 1080};  // canvas units the layout was made for
  bool scaleWithScreenSize = true;       // false: constantScaleFactor
  float matchWidthOrHeight = 0.5f;       // 0 follows the width, 1 the height
  float constantScaleFactor = 1.0f;
  int sortingOrder = 0;                  // canvases draw in this order, higher on top

  // Pixels per canvas unit.
  float scaleFactor() const;
  // The canvas rectangle in canvas units: (0, 0) to screen size / scaleFactor.
  // (Its local space, as ScreenPointToLocalPointInRectangle gives it for the
  // canvas object, has the origin at the centre.)
  Rect rect() const;
  // Canvas point (units, bottom-left origin) to screen pixels, and back.
  Vec2 CanvasToScreen(Vec2 p) const { return p * scaleFactor(); }
  Vec2 ScreenToCanvas(Vec2 p) const { return p / scaleFactor(); }

  // Runs this canvas's layout groups (top down) and refreshes its selectables.
  void UpdateCanvas();
  // UpdateCanvas on every canvas of the engine.
  static void ForceUpdateCanvases(Engine& engine);
  // The engine's canvases in draw order (sortingOrder, then creation order).
  // Reuses out's capacity.
  static void GetCanvases(Engine& engine, std::vector<Canvas*>& out);

  void AfterFrame() override { UpdateCanvas(); }
};

}  // namespace horde
