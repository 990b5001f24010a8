// Layout groups: place the active children (with a RectTransform) of their object
// in a row, a column or a grid, inside the padding, aligned by childAlignment.
// Children keep their own sizes in rows and columns and take cellSize in grids;
// each child is anchored to the group's top-left corner. Layout runs at the end
// of every frame (Canvas) and at once through ForceRebuildLayoutImmediate.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"

namespace horde {

struct UiPadding {
  float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
};

class LayoutGroup : public Component {
 public:
  UiPadding padding;
  UiAlignment childAlignment = UiAlignment::UpperLeft;
  // Places the children now.
  virtual void SetLayout() = 0;

 protected:
  // The active children with a RectTransform, in order (reuses a member buffer).
  const std::vector<RectTransform*>& LayoutChildren();
  // Gives child size and puts its top-left corner left units right of the
  // group rectangle's left edge and top units below its top edge.
  static void Place(RectTransform& child, float left, float top, Vec2 size);
  Rect GroupRect() const;

 private:
  std::vector<RectTransform*> children_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;  // canvas units between children
  void SetLayout() override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  void SetLayout() override;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Fills rows left to right from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)
  void SetLayout() override;
};

// Runs every layout group in rect's subtree now, parents before children.
void ForceRebuildLayoutImmediate(RectTransform& rect);
// The same over any object's subtree (a canvas root).
void RebuildLayoutsUnder(Object& root);

}  // namespace horde
