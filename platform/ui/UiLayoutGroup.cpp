/*
 * Places child rectangles in rows, columns and grids. Each SetLayout collects the children,
 * measures the block they form with its spacing, shifts that block within the padding by the
 * alignment, and hands each child to Place as a distance from the top left corner. Rows and
 * columns keep the children's sizes, while a grid gives them all cellSize. RebuildLayoutsUnder
 * runs the groups from the top of a tree downwards.
 */
#include "platform/ui/UiLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace horde {

// Hidden children take up no room. The result is a member reused by the next call, so it must not
// be kept across one.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
  children_.clear();
  for (Object* ch : object().children())
    if (ch->activeSelf())
      if (auto* rt = ch->GetComponent<RectTransform>()) children_.push_back(rt);
  return children_;
}

Rect LayoutGroup::GroupRect() const {
  const auto* rt = GetComponent<RectTransform>();
  return rt ? rt->rect() : Rect{};
}

void LayoutGroup::Place(RectTransform& child, float left, float top, Vec2 size) {
  // Both anchors sit on the parent's top left corner, so sizeDelta is the full size and no
  // stretching is left over.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // Turns a top left offset into a pivot position with y up: left 10, top 20, size 100 by 40 and a
  // centred pivot give (60, -40).
  child.anchoredPosition = {left + child.pivot.x * size.x, -(top + (1 - child.pivot.y) * size.y)};
}

void HorizontalLayoutGroup::SetLayout() {
  const auto& kids = LayoutChildren();
  // Also protects the spacing sum below, where an unsigned size of 0 minus 1 would wrap around.
  if (kids.empty()) return;
  Rect r = GroupRect();
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (RectTransform* k : kids) total += k->size().x;
  // The alignment factor shares out the spare width: 300 inside, two children of 100 and a spacing
  // of 10 leave 90, so a factor of 0.5 starts 45 past the padding. Children that are too wide make
  // the spare width negative.
  float x = padding.left + (innerW - total) * AlignmentX(childAlignment);
  for (RectTransform* k : kids) {
    Vec2 size = k->size();
    Place(*k, x, padding.top + (innerH - size.y) * AlignmentY(childAlignment), size);
    x += size.x + spacing;
  }
}

void VerticalLayoutGroup::SetLayout() {
  const auto& kids = LayoutChildren();
  if (kids.empty()) return;
  Rect r = GroupRect();
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (RectTransform* k : kids) total += k->size().y;
  // y is a distance down from the top edge, so the first child is the topmost.
  float y = padding.top + (innerH - total) * AlignmentY(childAlignment);
  for (RectTransform* k : kids) {
    Vec2 size = k->size();
    Place(*k, padding.left + (innerW - size.x) * AlignmentX(childAlignment), y, size);
    y += size.y + spacing;
  }
}

void GridLayoutGroup::SetLayout() {
  const auto& kids = LayoutChildren();
  if (kids.empty()) return;
  int n = static_cast<int>(kids.size());
  Rect r = GroupRect();
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  // At least 1, as it is used as a divisor below.
  int fixed = std::max(1, constraintCount);
  int cols = 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount: cols = fixed; break;
    // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3 columns.
    case GridConstraint::FixedRowCount: cols = (n + fixed - 1) / fixed; break;
    case GridConstraint::Flexible:
      if (cellSize.x + spacing.x > 0)
        cols = static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
      break;
  }
  // Capping at n makes the measured width cover only columns in use, so a short single row is
  // still aligned properly.
  cols = std::clamp(cols, 1, n);
  int rows = (n + cols - 1) / cols;
  float usedW = cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
  float usedH = cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
  float left = padding.left + (innerW - usedW) * AlignmentX(childAlignment);
  float top = padding.top + (innerH - usedH) * AlignmentY(childAlignment);
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    float x = left + static_cast<float>(i % cols) * (cellSize.x + spacing.x);
    float y = top + static_cast<float>(i / cols) * (cellSize.y + spacing.y);
    Place(*kids[static_cast<size_t>(i)], x, y, cellSize);
  }
}

void RebuildLayoutsUnder(Object& root) {
  if (!root.activeInHierarchy()) return;
  // Parents first: a grid sizes its cells before their own groups place theirs.
  for (const auto& c : root.components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled()) g->SetLayout();
  for (Object* ch : root.children()) RebuildLayoutsUnder(*ch);
}

void ForceRebuildLayoutImmediate(RectTransform& rect) { RebuildLayoutsUnder(rect.object()); }

}  // namespace horde
