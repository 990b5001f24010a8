/*
 * Flattens one engine's canvases into a list of quads and text runs in draw order. BuildUiDrawList
 * settles the canvases, then Visit walks each tree depth first, passing the frame and group alpha
 * down and emitting an object's graphics before its children's, so that children lie on top. Open
 * drop-down lists are appended last, from the focus contexts. Items refer to text by offsets into
 * the list's shared buffers, because pointers would not survive the growth of those buffers.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiFocus.h"

namespace horde {
namespace {

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The offset is read before the append, so it marks where s begins. With 12 characters already
// stored, s starts at 12.
uint32_t AddChars(UiDrawList& list, std::string_view s) {
  auto at = static_cast<uint32_t>(list.chars.size());
  list.chars.append(s);
  return at;
}

// Works in the local space of the rectangle. All four corners go into the bounds because under a
// rotation any of them can be the outermost: a unit square turned by 45 degrees has bounds about
// 1.41 wide.
void SetCorners(UiDrawItem& item, const Affine2& toScreen, const Rect& r) {
  item.corners[0] = toScreen.Apply({r.xMin(), r.yMin()});
  item.corners[1] = toScreen.Apply({r.xMin(), r.yMax()});
  item.corners[2] = toScreen.Apply({r.xMax(), r.yMax()});
  item.corners[3] = toScreen.Apply({r.xMax(), r.yMin()});
  Vec2 mn = item.corners[0], mx = item.corners[0];
  for (const Vec2& c : item.corners) {
    mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
    mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
  }
  item.screenRect = Rect::MinMax(mn, mx);
}

void AddGraphic(UiDrawList& list, const Graphic& g, const Object& o, const UiFrame& f, float alpha) {
  Color color = WithAlpha(g.TintedColor(), alpha);
  // Leaves before anything is appended, so a graphic that cannot be seen costs no characters or
  // runs either.
  if (color.a <= 0) return;
  UiDrawItem item;
  item.object = &o;
  item.color = color;
  SetCorners(item, f.toScreen, f.rect);
  if (const auto* img = dynamic_cast<const Image*>(&g)) {
    item.kind = UiDrawKind::Image;
    item.spriteBegin = AddChars(list, img->sprite);
    item.spriteLength = static_cast<uint32_t>(img->sprite.size());
    item.fillMethod = img->fillMethod;
    item.fillAmount = math::Clamp01(img->fillAmount);
    item.fillOrigin = img->fillOrigin;
    item.fillClockwise = img->fillClockwise;
  } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
    // A text with nothing to show gets no item, so Find can return null for an object whose Text
    // is enabled.
    if (text->plainText().empty()) return;
    item.kind = UiDrawKind::Text;
    // Scales the font size to pixels with the frame: a size of 20 and a length of 1.5 give 30.
    item.fontSize = text->fontSize * f.toScreen.ax.Length();
    item.alignment = text->alignment;
    list.AddRuns(item, text->content(), color, text->bold);
  } else {
    return;  // a graphic kind the backend does not know
  }
  list.items.push_back(item);
}

void Visit(UiDrawList& list, const Object& o, const UiFrame& parentFrame, const UiGroupState& parentGroup,
           bool isRoot) {
  if (!o.activeInHierarchy()) return;
  // Skips the nested canvas with its whole subtree, which would otherwise be drawn twice. The root
  // is exempt because it carries a Canvas itself.
  if (!isRoot && o.GetComponent<Canvas>()) return;  // drawn in its own turn
  UiGroupState group = ChildGroupState(parentGroup, o);
  // Ends the whole subtree, not just this object's own graphics.
  if (group.alpha <= 0) return;
  // The caller has already computed the root's frame; deriving it again from itself would apply
  // its placement twice.
  UiFrame frame = isRoot ? parentFrame : ChildUiFrame(parentFrame, o);
  for (const auto& c : o.components())
    if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled())
      AddGraphic(list, *g, o, frame, group.alpha);
  for (const Object* ch : o.children()) Visit(list, *ch, frame, group, false);
}

constexpr float kOpenListTextInset = 0.2f;  // of an entry's height

// Emits the background, then for each option its highlight, if it has one, and its label, so the
// text ends up on top. These items leave object null and so are not found under the drop-down's
// object.
void AddOpenList(UiDrawList& list, const Dropdown& d) {
  const auto* rt = d.GetComponent<RectTransform>();
  if (!rt || d.options.empty()) return;
  UiFrame f = rt->frame();
  int count = static_cast<int>(d.options.size());
  Rect first = d.OptionRect(0), last = d.OptionRect(count - 1);
  UiDrawItem back;
  back.color = d.listColor;
  // Option 0 is the topmost and later ones go down, so the last option gives the lower left corner
  // and the first gives the upper right.
  SetCorners(back, f.toScreen, Rect::MinMax(last.min(), first.max()));
  list.items.push_back(back);
  const Text* caption = d.captionText.get();
  // Without a caption to copy the size from, an itemHeight of 40 gives 24 before scaling.
  float fontSize = (caption ? caption->fontSize : d.itemHeight * 0.6f) * f.toScreen.ax.Length();
  for (int i = 0; i < count; ++i) {
    Rect r = d.OptionRect(i);
    if (i == d.highlightedOption()) {
      UiDrawItem hi;
      hi.color = d.itemHighlightColor;
      SetCorners(hi, f.toScreen, r);
      list.items.push_back(hi);
    }
    UiDrawItem label;
    label.kind = UiDrawKind::Text;
    label.color = d.itemTextColor;
    label.fontSize = fontSize;
    label.alignment = UiAlignment::MiddleLeft;
    // The entry's text stands a little in from the list's edge.
    const float inset = d.itemHeight * kOpenListTextInset;
    // An itemHeight of 40 makes the inset 8, taken from both sides: an entry 200 wide leaves 184
    // for its text.
    SetCorners(label, f.toScreen, {r.x + inset, r.y, r.width - 2 * inset, r.height});
    const std::string& s = d.options[static_cast<size_t>(i)];
    // Must be read before the push below, so that it is the index of the run added there.
    label.firstRun = static_cast<uint32_t>(list.runs.size());
    label.runCount = 1;
    list.runs.push_back({AddChars(list, s), static_cast<uint32_t>(s.size()), d.itemTextColor, false});
    list.items.push_back(label);
  }
}

}  // namespace

// Runs count from the start of their own plain text, so each is shifted by where that text lands
// in chars: with 100 characters stored before, a run beginning at 5 becomes 105. The widget's bold
// flag makes all its runs bold; without it each run keeps its own.
void UiDrawList::AddRuns(UiDrawItem& item, const RichTextContent& text, Color textColor, bool bold) {
  item.firstRun = static_cast<uint32_t>(runs.size());
  item.runCount = static_cast<uint32_t>(text.runs().size());
  uint32_t base = AddChars(*this, text.plain());
  for (const TextRun& r : text.runs())
    runs.push_back({base + r.begin, r.length, RunColor(r, textColor), r.bold || bold});
}

std::string UiDrawList::PlainText(const UiDrawItem& i) const {
  std::string s;
  for (uint32_t k = 0; k < i.runCount; ++k) s.append(RunText(runs[i.firstRun + k]));
  return s;
}

// Null matches the first item without an object, such as the background of an open list.
const UiDrawItem* UiDrawList::Find(const Object* o) const {
  for (const UiDrawItem& i : items)
    if (i.object == o) return &i;
  return nullptr;
}

void BuildUiDrawList(Engine& engine, UiDrawList& out) {
  // Shared by all calls, so two calls must not overlap.
  static std::vector<Canvas*> canvases;  // reused frame after frame
  // Has to come before the walk, which reads the rectangles and tints that this settles.
  Canvas::ForceUpdateCanvases(engine);
  out.Clear();
  Canvas::GetCanvases(engine, canvases);
  for (const Canvas* c : canvases) {
    const Object& root = c->object();
    // A nested canvas is walked apart from its parents, so the group state above it is fetched
    // here; otherwise it would ignore their alpha.
    UiGroupState above = root.parent() ? GroupStateOf(*root.parent()) : UiGroupState{};
    Visit(out, root, ComputeUiFrame(root), above, true);
  }
  for (const UiFocus* f : UiFocus::All())
    if (&f->engine() == &engine)
      if (const Dropdown* d = f->openDropdown()) AddOpenList(out, *d);
}

}  // namespace horde
