#include "scenes/Tooltips.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "descriptions/ItemTexts.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "scenes/PanelWidgets.h"

namespace horde {

namespace {

using namespace panel;

// Over the players' canvases (order 1), whose card buttons tint the cards.
constexpr int kTooltipCanvasOrder = 2;
constexpr float kPad = 8, kHeaderHeight = 68, kPictureSize = 60, kBodyTop = kHeaderHeight + 2;
// Along the header: picture, name, essence mark, price, class icon.
constexpr float kIconSize = 32, kMarkSize = 28, kPriceWidth = 64, kPriceHeight = 40;
constexpr float kNameLeft = kPictureSize + 16, kClassIconLeft = kItemTooltipSize.x - kPad - kIconSize,
                kPriceLeft = kClassIconLeft - 4 - kPriceWidth, kMarkLeft = kPriceLeft - 4 - kMarkSize;
constexpr float kLineWidth = kItemTooltipSize.x - 2 * kPad;
constexpr float kBodyHeight = kItemTooltipSize.y - kBodyTop - 4;
// The description under a stat list may take three lines; a weapon's note two.
constexpr float kItemDescriptionLines = 3, kWeaponNoteLines = 2;
constexpr float kStatSectionHeight = 154;
// Where the players' tooltips stand. The level-up cards fill their display's rows from
// the top, left to right, so a tooltip keeps low: in the free right column's bottom
// corner when one player plays, else in the middle at the screen's bottom edge with
// no bottom panels (two players) or over them (150 units and their margin). Three
// and four tooltips are stacked in two rows, as little over the top row as the
// screen's height allows. Neighbours stand twice kGap apart.
constexpr float kGap = 2, kScreenEdge = 20;
constexpr float kOverBottomPanels = kScreenEdge + 150 + 8;
constexpr float kStacked = kItemTooltipSize.y + 2 * kGap;  // one tooltip over another
struct TooltipSpot {
  Vec2 anchor;  // on the screen, fractions of it
  Vec2 pivot;   // of the tooltip, held at the anchor
  Vec2 offset;  // canvas units from the anchor
};
constexpr Vec2 kBottomRight{1, 0}, kBottom{0.5f, 0};
constexpr Vec2 kBottomRightCorner{1, 0}, kBottomLeftCorner{0, 0}, kBottomMiddle{0.5f, 0};
// By the number of players (1 to 4), then by player number; a run never shows the
// spots of players it does not have.
constexpr TooltipSpot kSpots[4][4] = {
    {{kBottomRight, kBottomRightCorner, {-kScreenEdge, kScreenEdge}},
     {kBottom, kBottomLeftCorner, {kGap, kScreenEdge}},
     {kBottom, kBottomRightCorner, {-kGap, kOverBottomPanels}},
     {kBottom, kBottomLeftCorner, {kGap, kOverBottomPanels}}},
    {{kBottom, kBottomRightCorner, {-kGap, kScreenEdge}},
     {kBottom, kBottomLeftCorner, {kGap, kScreenEdge}},
     {kBottom, kBottomRightCorner, {-kGap, kOverBottomPanels}},
     {kBottom, kBottomLeftCorner, {kGap, kOverBottomPanels}}},
    {{kBottom, kBottomRightCorner, {-kGap, kScreenEdge + kStacked}},
     {kBottom, kBottomLeftCorner, {kGap, kScreenEdge + kStacked}},
     {kBottom, kBottomMiddle, {0, kScreenEdge}},
     {kBottom, kBottomLeftCorner, {kGap, kOverBottomPanels}}},
    {{kBottom, kBottomRightCorner, {-kGap, kOverBottomPanels + kStacked}},
     {kBottom, kBottomLeftCorner, {kGap, kOverBottomPanels + kStacked}},
     {kBottom, kBottomRightCorner, {-kGap, kOverBottomPanels}},
     {kBottom, kBottomLeftCorner, {kGap, kOverBottomPanels}}},
};

// The unlock shop's item and weapon sections are as tall as what they show: the
// header and the shown lines of their line list, so a short stat list stands in a
// short box. (The players' tooltips keep one size: their spots are stacked by it,
// and an item card's price stands at its bottom.)
class FitToShownLines : public LayoutGroup {
 public:
  void SetLayout() override {
    auto* rect = GetComponent<RectTransform>();
    Object* list = object().GetChild(kLineListChild);
    if (!rect || !list) return;
    float lines = 0;
    for (Object* line : list->children())
      if (const auto* r = line->activeSelf() ? line->GetComponent<RectTransform>() : nullptr) lines += r->sizeDelta.y;
    rect->sizeDelta.y = std::min(kBodyTop + lines + kPad, kItemTooltipSize.y);
  }

 private:
  static constexpr int kLineListChild = 1;  // the stat list or the weapon block
};
constexpr int kItemSectionChild = 0, kWeaponSectionChild = 1;

constexpr Color kBack{0.06f, 0.06f, 0.08f, 0.96f};
constexpr Color kEdge{1, 1, 1, 0.18f};
constexpr Vec2 kCentre{0.5f, 0.5f};

// A section: the whole tooltip's rectangle with its own backdrop, hidden.
Object* Section(Object* tooltip, std::string_view name, float height) {
  Object* s = Hidden(Placed(tooltip, name, {0, 0}, {kItemTooltipSize.x, height}));
  Picture(s, "", kBack);
  return s;
}

// Lines 1 to count - 1 of lineHeight stacked from the top, the last one taller;
// child 0 is never written.
Object* LineList(Object* parent, std::string_view name, Vec2 topLeft, Vec2 size, int count, float fontSize,
                 float lineHeight, float lastLines, bool linesShown) {
  Object* list = Placed(parent, name, topLeft, size);
  list->AddComponent<VerticalLayoutGroup>();
  Hidden(Placed(list, "Unused", {0, 0}, {0, 0}));
  for (int k = 1; k < count; ++k) {
    const bool last = k == count - 1;
    Object* line = Placed(list, last ? "Note" : "Line", {0, 0}, {size.x, lineHeight * (last ? lastLines : 1)});
    line->SetActive(linesShown && !last);
    Label(line, fontSize, UiAlignment::UpperLeft);
  }
  return list;
}

// A card's essence mark beside where its price box stands, the box's top at top.
void EssenceMark(Object* section, float top) {
  Picture(Hidden(Placed(section, "EssenceMark", {kMarkLeft, -(top + (kPriceHeight - kMarkSize) / 2)}, {kMarkSize, kMarkSize})),
          "essenceIcon");
}

Object* PriceBox(Object* section, float top) {
  Object* box = Hidden(Placed(section, "PriceBox", {kPriceLeft, -top}, {kPriceWidth, kPriceHeight}));
  Label(Placed(box, "Price", {0, 0}, {kPriceWidth, kPriceHeight}), kTooltipFont, UiAlignment::MiddleLeft, true);
  return box;
}

Object* Header(Object* section, float nameWidth, Object** picture) {
  Object* header = Placed(section, "Header", {0, 0}, {kItemTooltipSize.x, kHeaderHeight});
  *picture = Placed(header, "Picture", {kPad, -4}, {kPictureSize, kPictureSize});
  Picture(*picture, "");
  Label(Placed(header, "Name", {kNameLeft, -2}, {nameWidth, kHeaderHeight - 4}), kTooltipFont,
        UiAlignment::MiddleLeft, true);
  return header;
}

// A passive item's name may be one long word: it takes the header's width, and a
// card's price stands under the stat list.
void BuildItemSection(Object* tooltip) {
  Object* s = Section(tooltip, "ItemSection", kItemTooltipSize.y);
  Object* picture = nullptr;
  Header(s, kItemTooltipSize.x - kPad - kNameLeft, &picture);
  Picture(Hidden(Placed(picture, "Overlay", {0, 0}, {kPictureSize, kPictureSize})), "");
  LineList(s, "StatList", {kPad, -kBodyTop}, {kLineWidth, kBodyHeight - kPriceHeight}, kStatListDescriptionChild + 1,
           kTooltipFont, kTooltipLine, kItemDescriptionLines, false);
  EssenceMark(s, kItemTooltipSize.y - 4 - kPriceHeight);
  PriceBox(s, kItemTooltipSize.y - 4 - kPriceHeight);
}

void BuildWeaponSection(Object* tooltip) {
  Object* s = Section(tooltip, "WeaponSection", kItemTooltipSize.y);
  Object* picture = nullptr;
  Object* header = Header(s, kMarkLeft - kNameLeft - 4, &picture);
  Label(Widget(picture, "Rank", {1, 0}, {1, 0}, {2, -2}, {kPictureSize, kTooltipLine}), kTooltipFont,
        UiAlignment::LowerRight, true);
  Picture(Hidden(Placed(header, "Divider", {kPad, -(kHeaderHeight + 1)}, {kLineWidth, 2})), "", kEdge);
  Hidden(Placed(header, "Spacer", {0, 0}, {0, 0}));
  Picture(Placed(header, "ClassIcon", {kClassIconLeft, -(kHeaderHeight - kIconSize) / 2}, {kIconSize, kIconSize}), "");
  LineList(s, "WeaponBlock", {kPad, -kBodyTop}, {kLineWidth, kBodyHeight}, GameManager::kWeaponNoteChild + 1,
           kTooltipFont, kTooltipLine, kWeaponNoteLines, true);
  EssenceMark(s, (kHeaderHeight - kPriceHeight) / 2);
  // Weapons after the starting one can be taken off with a press on their slot.
  Picture(Hidden(Placed(s, "RemovableMark", {kPriceLeft, -(kHeaderHeight - kIconSize) / 2}, {kIconSize, kIconSize})),
          "removeMark");
  PriceBox(s, (kHeaderHeight - kPriceHeight) / 2);
}

void BuildStatSection(Object* tooltip) {
  Object* s = Section(tooltip, "StatSection", kStatSectionHeight);
  Label(Placed(s, "Title", {kPad, -6}, {kLineWidth, 40}), kTooltipFont, UiAlignment::MiddleLeft, true);
  Label(Placed(s, "Explanation", {kPad, -50}, {kLineWidth, 3 * kTooltipLine}), kTooltipFont, UiAlignment::UpperLeft);
}

}  // namespace

Object* BuildItemTooltip(Object& parent, std::string_view name, Vec2 position) {
  Object* tooltip = Hidden(Widget(&parent, name, kCentre, kCentre, position, kItemTooltipSize));
  BuildItemSection(tooltip);
  BuildWeaponSection(tooltip);
  BuildStatSection(tooltip);
  return tooltip;
}

void BuildPlayerItemTooltips(Engine& engine, GameManager& gm) {
  Object* canvas = engine.CreateObject("TooltipCanvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->sortingOrder = kTooltipCanvasOrder;
  Handle<Object>* fields[] = {&gm.ItemTooltip_Player1, &gm.ItemTooltip_Player2, &gm.ItemTooltip_Player3,
                              &gm.ItemTooltip_Player4};
  for (int n = 0; n < 4; ++n) {
    *fields[n] = BuildItemTooltip(*canvas, "ItemTooltip_Player" + std::to_string(n + 1), {});
    PlaceItemTooltip(*fields[n]->get(), n, 4);
  }
}

void PlaceItemTooltip(Object& tooltip, int playerNumber, int players) {
  auto* rect = tooltip.GetComponent<RectTransform>();
  if (!rect || playerNumber < 0 || playerNumber > 3) return;
  const TooltipSpot& spot = kSpots[std::clamp(players, 1, 4) - 1][playerNumber];
  rect->Set(spot.anchor, spot.anchor, spot.pivot, spot.offset, kItemTooltipSize);
}

Object* BuildUnlockShopTooltip(Object& shop, Vec2 position) {
  Object* tooltip = BuildItemTooltip(shop, "UnlockShopTooltip", position);
  for (int section : {kItemSectionChild, kWeaponSectionChild}) tooltip->GetChild(section)->AddComponent<FitToShownLines>();
  return tooltip;
}

Object* BuildStatListContainer(Object& parent, std::string_view name, Vec2 position, Vec2 size, float fontSize,
                               float lineHeight, float descriptionLines) {
  Object* list = LineList(&parent, name, {}, size, kStatListDescriptionChild + 1, fontSize, lineHeight, descriptionLines, false);
  list->GetComponent<RectTransform>()->Set(kCentre, kCentre, kCentre, position, size);
  return list;
}

}  // namespace horde
