// Interface widgets, focus and events: rectangles, navigation, the per-player
// focus contexts, pointer hits, layout groups and the draw list, all headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputModule.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiRaycast.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "platform/backend/headless/HeadlessUi.h"

namespace horde {
namespace {

// Writes every notification it hears as "id:event:player".
class Recorder : public Component, public UiEventHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::string id;
  void Add(const char* what, const UiEvent& e) { log->push_back(id + ":" + what + ":" + std::to_string(e.playerIndex)); }
  void OnSelect(const UiEvent& e) override { Add("select", e); }
  void OnDeselect(const UiEvent& e) override { Add("deselect", e); }
  void OnPointerEnter(const UiEvent& e) override { Add("enter", e); }
  void OnPointerExit(const UiEvent& e) override { Add("exit", e); }
  void OnPointerClick(const UiEvent& e) override { Add("click", e); }
  void OnCancel(const UiEvent& e) override { Add("cancel", e); }
};

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    SetUiScreenSize({1920, 1080});
    canvas = canvasObject->AddComponent<Canvas>();
    module = engine.CreateObject("globalEventSystem")->AddComponent<UiInputModule>();
  }
  ~UiTest() override { SetUiScreenSize(kDefaultScreenSize); }

  // A widget whose centre sits at center, in its parent's units from the
  // parent's bottom-left corner.
  Object* Widget(Object* parent, const char* name, Vec2 center, Vec2 size = {100, 50}) {
    Object* o = engine.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
    return o;
  }
  Button* MakeButton(Object* parent, const char* name, Vec2 center, Vec2 size = {100, 50}) {
    Object* o = Widget(parent, name, center, size);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onClick = [this, name] { clicks.push_back(name); };
    return b;
  }
  UiFocus* Player(int index, Object* root = nullptr) {
    auto* f = engine.CreateObject("player" + std::to_string(index))->AddComponent<UiFocus>();
    f->playerIndex = index;
    f->root = root;
    return f;
  }
  Recorder* Record(Object* o, const char* id) {
    auto* r = o->AddComponent<Recorder>();
    r->log = &events;
    r->id = id;
    return r;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }

  Engine engine;
  Object* canvasObject = engine.CreateObject("canvas");
  Canvas* canvas = nullptr;
  UiInputModule* module = nullptr;
  std::vector<std::string> clicks, events;
};

// Guards: anchors, pivots and the canvas scale placing panels wrongly on screens
// other than the reference size, and pointer points mapped into the wrong spot.
TEST_F(UiTest, AnchoredRectanglesAndScreenPointsFollowAnchorsPivotAndScale) {
  SetUiScreenSize({960, 540});  // half the reference: 2 canvas units per pixel
  ASSERT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  Object* panel = engine.CreateObject("panel", canvasObject);
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50});  // stretched, 50 by 25 margins
  ExpectRect(panelRect->canvasRect(), {50, 25, 1820, 1030});

  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect canvasRect;
  };
  const Case cases[] = {
      {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100},
       {1660, 945, 200, 100}},
      {"left half stretched", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {50, 25, 910, 1030}},
      {"centred anchor, pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 40},
       {970, 560, 100, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = engine.CreateObject(c.name, panel);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(rt->canvasRect(), c.canvasRect);
    Rect r = c.canvasRect;
    ExpectRect(rt->screenRect(), {r.x * 0.5f, r.y * 0.5f, r.width * 0.5f, r.height * 0.5f});
  }

  // Screen point to local space: origin at the pivot, canvas units, object scale undone.
  auto* corner = panel->GetChild(0)->GetComponent<RectTransform>();
  Vec2 local{99, 99};
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*corner, {930, 522.5f}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*corner, {830, 472.5f}, local));
  EXPECT_NEAR(local.x, -200, 1e-3f);
  EXPECT_NEAR(local.y, -100, 1e-3f);
  corner->object().SetLocalScale({2, 2, 1});  // grows about its pivot
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*corner, {730, 422.5f}, local));
  EXPECT_NEAR(local.x, -200, 1e-3f);
  EXPECT_NEAR(local.y, -100, 1e-3f);
  EXPECT_TRUE(RectangleContainsScreenPoint(*corner, {731, 423}));
  corner->object().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*corner, {730, 422.5f}, local));

  // The canvas's own local space is centred: a middle-anchored copy placed at
  // the local point of a click lands under the pointer.
  auto* canvasRect = canvasObject->AddComponent<RectTransform>();
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*canvasRect, {0, 0}, local));
  EXPECT_NEAR(local.x, -960, 1e-3f);
  EXPECT_NEAR(local.y, -540, 1e-3f);
  Object* punch = engine.CreateObject("punch", canvasObject);
  auto* punchRect = punch->AddComponent<RectTransform>();
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*canvasRect, {100, 400}, local));
  punchRect->anchoredPosition = local;
  EXPECT_NEAR(punchRect->position().x, 100, 1e-3f);
  EXPECT_NEAR(punchRect->position().y, 400, 1e-3f);

  // Moving the pivot to a screen point sets the anchored position.
  auto* centred = panel->GetChild(2)->GetComponent<RectTransform>();
  centred->SetPosition({100, 50});
  EXPECT_NEAR(centred->position().x, 100, 1e-3f);
  EXPECT_NEAR(centred->position().y, 50, 1e-3f);
}

// Guards: explicit neighbours ignored, and a greyed-out neighbour taking the
// focus (the player then sits on a button that does nothing).
TEST_F(UiTest, ExplicitNeighboursAndANonInteractableNeighbourKeepsTheFocus) {
  Button* a = MakeButton(canvasObject, "a", {100, 100});
  Button* b = MakeButton(canvasObject, "b", {900, 900});  // far away: only explicit links reach it
  Button* c = MakeButton(canvasObject, "c", {110, 160});
  Button* off = MakeButton(canvasObject, "off", {300, 100});
  for (Button* s : {a, b, c, off}) s->navigation.mode = NavigationMode::Explicit;
  a->navigation.selectOnDown = b;
  a->navigation.selectOnRight = off;
  b->navigation.selectOnUp = a;
  off->SetInteractable(false);
  UiFocus* p = Player(0);
  ASSERT_TRUE(p->SetSelected(a));

  EXPECT_TRUE(p->Navigate(MoveDirection::Down));
  EXPECT_EQ(p->selected(), b);
  EXPECT_TRUE(p->Navigate(MoveDirection::Up));
  EXPECT_EQ(p->selected(), a);
  EXPECT_FALSE(p->Navigate(MoveDirection::Right));  // the neighbour cannot be selected
  EXPECT_EQ(p->selected(), a);
  EXPECT_FALSE(p->Navigate(MoveDirection::Up));     // no neighbour set: c is never searched
  EXPECT_EQ(p->selected(), a);
}

// Guards: automatic navigation jumping to a far or sideways widget, or onto one
// that cannot be selected.
TEST_F(UiTest, AutomaticNavigationPicksTheNearestSelectableInTheDirection) {
  Button* start = MakeButton(canvasObject, "start", {500, 500});
  Button* right = MakeButton(canvasObject, "right", {800, 500});
  MakeButton(canvasObject, "farRight", {1200, 500});
  Button* upRight = MakeButton(canvasObject, "upRight", {650, 750});
  Button* nearerButOff = MakeButton(canvasObject, "nearerButOff", {650, 500});
  nearerButOff->SetInteractable(false);
  Button* down = MakeButton(canvasObject, "down", {500, 200});
  UiFocus* p = Player(0);
  p->SetSelected(start);

  EXPECT_EQ(start->FindSelectableOnRight(nullptr), right);
  EXPECT_EQ(start->FindSelectableOnUp(nullptr), upRight);
  EXPECT_EQ(start->FindSelectableOnDown(nullptr), down);
  EXPECT_EQ(start->FindSelectableOnLeft(nullptr), nullptr);
  EXPECT_TRUE(p->Navigate(MoveDirection::Right));
  EXPECT_EQ(p->selected(), right);
}

// Guards: one player's moves or selection leaking into another player's focus,
// and navigation wandering into another player's panel.
TEST_F(UiTest, TwoPlayersFocusContextsMoveIndependently) {
  Object* panel0 = Widget(canvasObject, "panel0", {480, 540}, {960, 1080});
  Object* panel1 = Widget(canvasObject, "panel1", {1440, 540}, {960, 1080});
  Button* a0 = MakeButton(panel0, "a0", {300, 500});
  Button* b0 = MakeButton(panel0, "b0", {700, 500});
  Button* a1 = MakeButton(panel1, "a1", {300, 500});
  Button* b1 = MakeButton(panel1, "b1", {700, 500});
  Record(&a0->object(), "a0");
  Record(&a1->object(), "a1");
  UiFocus* p0 = Player(0, panel0);
  UiFocus* p1 = Player(1, panel1);
  ASSERT_TRUE(p0->SetSelected(a0));
  ASSERT_TRUE(p1->SetSelected(a1));
  EXPECT_EQ(events, (std::vector<std::string>{"a0:select:0", "a1:select:1"}));
  EXPECT_EQ(UiFocus::ForPlayer(engine, 1), p1);

  EXPECT_TRUE(p0->Navigate(MoveDirection::Right));
  EXPECT_EQ(p0->selected(), b0);
  EXPECT_EQ(p1->selected(), a1);
  EXPECT_FALSE(p0->Navigate(MoveDirection::Right));  // player 1's buttons are out of reach
  EXPECT_EQ(p0->selected(), b0);
  EXPECT_FALSE(p0->SetSelected(b1));
  EXPECT_EQ(p1->selected(), a1);
  EXPECT_EQ(a1->currentState(), SelectionState::Selected);
  EXPECT_EQ(a0->currentState(), SelectionState::Normal);
  EXPECT_EQ(events.back(), "a0:deselect:0");
}

// Guards: a submit clicking twice (or not at all), a greyed-out button still
// clicking, and a press dragged off a button still counting as a click.
TEST_F(UiTest, SubmitAndPointerClickTheButtonExactlyOnce) {
  Button* ok = MakeButton(canvasObject, "ok", {500, 500}, {200, 80});
  Object* label = Widget(&ok->object(), "label", {100, 40}, {180, 60});
  label->AddComponent<Text>()->SetText("OK");
  Button* greyed = MakeButton(canvasObject, "greyed", {900, 500});
  UiFocus* p = Player(0);
  p->SetSelected(ok);

  EXPECT_TRUE(p->Submit());
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});

  // The press lands on the label; the button above it takes the click.
  p->PointerDown({500, 500});
  p->PointerUp({505, 505});
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "ok"}));
  p->PointerDown({500, 500});
  p->PointerUp({1500, 900});  // released elsewhere
  EXPECT_EQ(clicks.size(), 2u);

  greyed->SetInteractable(false);
  EXPECT_FALSE(p->SetSelected(greyed));
  p->PointerDown({900, 500});
  p->PointerUp({900, 500});
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(p->selected(), nullptr);  // a press off the selected widget drops the selection
}

// Guards: input reaching the interface while the game switched the module (or one
// player's context) off, e.g. during the run-start countdown.
TEST_F(UiTest, SwitchedOffInputIgnoresNavigationSubmitAndPointer) {
  Button* a = MakeButton(canvasObject, "a", {500, 500});
  Button* b = MakeButton(canvasObject, "b", {800, 500});
  UiFocus* p = Player(0);
  p->SetSelected(a);
  module->SetEnabled(false);
  EXPECT_FALSE(p->Navigate(MoveDirection::Right));
  EXPECT_FALSE(p->Submit());
  p->PointerDown({800, 500});
  p->PointerUp({800, 500});
  EXPECT_EQ(p->selected(), a);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(p->SetSelected(b));  // code still selects

  module->SetEnabled(true);
  p->SetEnabled(false);  // one player's context off
  EXPECT_FALSE(p->Navigate(MoveDirection::Left));
  p->SetEnabled(true);
  EXPECT_TRUE(p->Navigate(MoveDirection::Left));
  EXPECT_EQ(p->selected(), a);
}

// Guards: a panel greyed out by its group still taking the focus or presses.
TEST_F(UiTest, CanvasGroupNotInteractableBlocksSelection) {
  Object* panel = Widget(canvasObject, "panel", {960, 540}, {1920, 1080});
  auto* group = panel->AddComponent<CanvasGroup>();
  Button* outside = MakeButton(canvasObject, "outside", {100, 500});
  Button* inside = MakeButton(panel, "inside", {400, 500});
  UiFocus* p = Player(0);
  p->SetSelected(outside);
  group->interactable = false;
  Canvas::ForceUpdateCanvases(engine);

  EXPECT_FALSE(inside->IsInteractable());
  EXPECT_EQ(inside->currentState(), SelectionState::Disabled);
  EXPECT_FALSE(p->Navigate(MoveDirection::Right));
  EXPECT_FALSE(p->SetSelected(inside));
  p->PointerDown({400, 500});
  p->PointerUp({400, 500});
  EXPECT_NE(p->selected(), inside);
  EXPECT_TRUE(clicks.empty());

  group->interactable = true;
  EXPECT_TRUE(p->SetSelected(inside));
}

// Guards: the pointer hitting a widget under another, panels that let clicks
// through still blocking them, and invisible panels swallowing clicks.
TEST_F(UiTest, PointerHitsTheTopmostTargetAndGroupsLetItThrough) {
  Button* under = MakeButton(canvasObject, "under", {500, 500}, {400, 400});
  Object* cover = Widget(canvasObject, "cover", {500, 500}, {200, 200});  // later sibling: on top
  cover->AddComponent<Image>();
  auto* group = cover->AddComponent<CanvasGroup>();
  Object* label = Widget(canvasObject, "label", {1500, 500});
  label->AddComponent<Text>()->raycastTarget = false;

  UiRaycastHit hit;
  ASSERT_TRUE(RaycastUi(engine, {500, 500}, nullptr, hit));
  EXPECT_EQ(hit.object, cover);
  ASSERT_TRUE(RaycastUi(engine, {350, 350}, nullptr, hit));
  EXPECT_EQ(hit.object, &under->object());
  group->blocksRaycasts = false;
  ASSERT_TRUE(RaycastUi(engine, {500, 500}, nullptr, hit));
  EXPECT_EQ(hit.object, &under->object());
  group->blocksRaycasts = true;
  group->alpha = 0;
  ASSERT_TRUE(RaycastUi(engine, {500, 500}, nullptr, hit));
  EXPECT_EQ(hit.object, &under->object());

  EXPECT_TRUE(IsPointerOverUi(engine, {500, 500}));
  EXPECT_FALSE(IsPointerOverUi(engine, {1500, 500}));  // not a raycast target
  EXPECT_FALSE(IsPointerOverUi(engine, {1800, 1000}));

  // Hover notifications follow the pointer.
  Record(&under->object(), "under");
  UiFocus* p = Player(2);
  p->PointerMove({500, 500});
  p->PointerMove({1800, 1000});
  EXPECT_EQ(events, (std::vector<std::string>{"under:enter:2", "under:exit:2"}));
}

// Guards: menus frozen while the game stands, since panels are shown at time
// scale 0 and their fades run on real time.
TEST_F(UiTest, StateColoursFadeInRealTimeWhileTheGameStands) {
  Button* b = MakeButton(canvasObject, "b", {500, 500});
  b->colors.selectedColor = {0, 1, 0, 1};
  b->colors.pressedColor = {1, 0, 0, 1};
  b->colors.fadeDuration = 0.1f;
  auto* image = b->GetComponent<Image>();
  UiFocus* p = Player(0);
  Frames(1);
  engine.SetTimeScale(0);
  double gameTime = engine.gameTime();

  p->SetSelected(b);
  EXPECT_EQ(image->tint(), Color::White());  // fading, not jumped
  engine.Advance(0.2);
  EXPECT_EQ(image->tint(), (Color{0, 1, 0, 1}));

  p->Submit();  // the press shows for a moment of real time
  EXPECT_EQ(b->currentState(), SelectionState::Pressed);
  engine.Advance(0.5);
  EXPECT_EQ(b->currentState(), SelectionState::Selected);
  EXPECT_EQ(image->tint(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(engine.gameTime(), gameTime);
  EXPECT_EQ(clicks.size(), 1u);
}

// Guards: layout groups leaving children where they were, ignoring padding,
// spacing or alignment, or counting switched-off children.
TEST_F(UiTest, LayoutGroupsPlaceChildrenAfterAForcedRebuild) {
  Object* row = Widget(canvasObject, "row", {500, 500}, {600, 100});  // spans x 200..800, y 450..550
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 5, 5};
  h->spacing = 20;
  h->childAlignment = UiAlignment::MiddleCenter;
  Object* r0 = Widget(row, "r0", {0, 0}, {100, 40});
  Object* hidden = Widget(row, "hidden", {0, 0}, {100, 40});
  Object* r1 = Widget(row, "r1", {0, 0}, {60, 80});
  hidden->SetActive(false);

  Object* column = Widget(canvasObject, "column", {1500, 500}, {200, 400});  // x 1400..1600, y 300..700
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 0, 20, 0};
  v->spacing = 5;
  Object* c0 = Widget(column, "c0", {0, 0}, {50, 30});
  Object* c1 = Widget(column, "c1", {0, 0}, {50, 30});

  Object* grid = Widget(canvasObject, "grid", {960, 900}, {300, 200});  // x 810..1110, y 800..1000
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<Object*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(Widget(grid, "cell", {0, 0}, {1, 1}));

  ForceRebuildLayoutImmediate(*row->GetComponent<RectTransform>());
  ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
  ForceRebuildLayoutImmediate(*grid->GetComponent<RectTransform>());

  // Row: content 100 + 20 + 60 = 180 wide, centred in the 580 inside the padding.
  ExpectRect(r0->GetComponent<RectTransform>()->canvasRect(), {410, 480, 100, 40});
  ExpectRect(r1->GetComponent<RectTransform>()->canvasRect(), {530, 460, 60, 80});
  // Column: from the top, below the padding.
  ExpectRect(c0->GetComponent<RectTransform>()->canvasRect(), {1410, 650, 50, 30});
  ExpectRect(c1->GetComponent<RectTransform>()->canvasRect(), {1410, 615, 50, 30});
  // Grid: two columns from the upper left.
  ExpectRect(cells[0]->GetComponent<RectTransform>()->canvasRect(), {810, 950, 100, 50});
  ExpectRect(cells[1]->GetComponent<RectTransform>()->canvasRect(), {920, 950, 100, 50});
  ExpectRect(cells[2]->GetComponent<RectTransform>()->canvasRect(), {810, 890, 100, 50});
}

// Guards: the backend drawing widgets in the wrong order, without group alpha or
// state tint, or drawing hidden ones.
TEST_F(UiTest, DrawListHoldsVisibleWidgetsInOrderWithFinalColours) {
  Object* panel = Widget(canvasObject, "panel", {960, 540}, {400, 300});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* back = panel->AddComponent<Image>();
  back->sprite = "panel_back";
  back->color = {1, 0, 0, 1};
  Object* bar = Widget(panel, "bar", {200, 150});
  auto* fill = bar->AddComponent<Image>();
  fill->fillMethod = FillMethod::Radial360;
  fill->fillAmount = 1.5f;
  Object* label = Widget(panel, "label", {200, 50});
  auto* text = label->AddComponent<Text>();
  text->SetText("<b>Level</b> <color=#FFD500>3</color>");
  Widget(panel, "hidden", {0, 0})->AddComponent<Image>()->SetEnabled(false);

  HeadlessUi ui(engine);
  ui.Capture();
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].object, panel);
  EXPECT_EQ(list.Sprite(list.items[0]), "panel_back");
  EXPECT_EQ(list.items[0].color, (Color{1, 0, 0, 0.5f}));
  ExpectRect(list.items[0].screenRect, {760, 390, 400, 300});
  EXPECT_EQ(list.items[1].fillMethod, FillMethod::Radial360);
  EXPECT_EQ(list.items[1].fillAmount, 1.0f);
  const UiDrawItem& t = list.items[2];
  ASSERT_EQ(t.kind, UiDrawKind::Text);
  EXPECT_EQ(list.PlainText(t), "Level 3");
  ASSERT_EQ(t.runCount, 3u);
  EXPECT_TRUE(list.runs[t.firstRun].bold);
  EXPECT_FALSE(list.runs[t.firstRun + 2].bold);
  EXPECT_FLOAT_EQ(list.runs[t.firstRun + 2].color.a, 0.5f);
  EXPECT_EQ(list.Find(label), &t);
}

// Guards: option lists that cannot be worked with a gamepad, value changes
// reported twice or not at all, and captions not following a language change.
TEST_F(UiTest, DropdownOpensChoosesAndRefreshesItsCaption) {
  Object* o = Widget(canvasObject, "dropdown", {500, 800}, {300, 60});
  o->AddComponent<Image>();
  auto* d = o->AddComponent<Dropdown>();
  Object* caption = Widget(o, "caption", {150, 30}, {280, 50});
  d->captionText = caption->AddComponent<Text>();
  d->options = {"Off", "On", "Auto"};
  std::vector<int> changes;
  d->onValueChanged = [&](int v) { changes.push_back(v); };
  d->RefreshShownValue();
  EXPECT_EQ(d->captionText->plainText(), "Off");
  UiFocus* p = Player(0);
  p->SetSelected(d);

  p->Submit();
  ASSERT_TRUE(d->isExpanded());
  EXPECT_TRUE(p->Navigate(MoveDirection::Down));
  EXPECT_TRUE(p->Navigate(MoveDirection::Down));
  EXPECT_FALSE(p->Navigate(MoveDirection::Down));  // the last option
  EXPECT_EQ(p->selected(), d);
  p->Submit();
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(d->captionText->plainText(), "Auto");

  p->Submit();
  p->Cancel();  // closes without a change
  EXPECT_FALSE(d->isExpanded());
  // A click opens the list; option 1 lies 40 to 80 units below the box.
  p->PointerDown({500, 800});
  p->PointerUp({500, 800});
  ASSERT_TRUE(d->isExpanded());
  EXPECT_TRUE(IsPointerOverUi(engine, {500, 710}));
  p->PointerDown({500, 710});
  p->PointerUp({500, 710});
  EXPECT_EQ(d->value(), 1);
  EXPECT_EQ(changes, (std::vector<int>{2, 1}));

  EXPECT_TRUE(d->SetOptionText(1, "Ein"));
  EXPECT_FALSE(d->SetOptionText(3, "x"));
  d->RefreshShownValue();
  EXPECT_EQ(d->captionText->plainText(), "Ein");
}

// Guards: slider values outside the range or between whole numbers, left/right
// navigating away instead of changing the value, and repeated change reports.
TEST_F(UiTest, SliderStepsClampsAndReportsChanges) {
  Object* o = Widget(canvasObject, "slider", {500, 500}, {200, 20});
  o->AddComponent<Image>();
  auto* s = o->AddComponent<Slider>();
  MakeButton(canvasObject, "rightOfSlider", {800, 500});
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> changes;
  s->onValueChanged = [&](float v) { changes.push_back(v); };
  UiFocus* p = Player(0);
  p->SetSelected(s);

  s->SetValue(3.6f);
  EXPECT_EQ(s->value(), 4.0f);
  EXPECT_TRUE(p->Navigate(MoveDirection::Right));
  EXPECT_EQ(p->selected(), s);
  EXPECT_EQ(s->value(), 5.0f);
  s->SetValue(42);
  EXPECT_EQ(s->value(), 10.0f);
  EXPECT_FALSE(p->Navigate(MoveDirection::Right));  // at the top already
  s->SetValueWithoutNotify(0);
  p->PointerDown({460, 500});  // 30 % along the track
  EXPECT_EQ(s->value(), 3.0f);
  EXPECT_EQ(changes, (std::vector<float>{4, 5, 10, 3}));
}

// Guards: a toggle flipping on submit more than once, and its check mark not
// following the value.
TEST_F(UiTest, ToggleFlipsOnSubmitAndShowsItsMark) {
  Object* o = Widget(canvasObject, "toggle", {500, 500});
  o->AddComponent<Image>();
  Object* mark = Widget(o, "mark", {50, 25});
  auto* t = o->AddComponent<Toggle>();
  t->graphic = mark->AddComponent<Image>();
  int changes = 0;
  t->onValueChanged = [&](bool) { ++changes; };
  UiFocus* p = Player(0);
  p->SetSelected(t);
  p->Submit();
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  p->Submit();
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  EXPECT_EQ(changes, 2);
}

// Guards: the back action not reaching the game, or reaching it while input is off.
TEST_F(UiTest, CancelNotifiesTheSelectedWidgetAndTheGame) {
  Button* b = MakeButton(canvasObject, "b", {500, 500});
  Record(&b->object(), "b");
  UiFocus* p = Player(3);
  int cancels = 0;
  p->onCancel = [&] { ++cancels; };
  p->SetSelected(b);
  events.clear();
  p->Cancel();
  EXPECT_EQ(events, std::vector<std::string>{"b:cancel:3"});
  EXPECT_EQ(cancels, 1);
  module->object().SetActive(false);
  p->Cancel();
  EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace horde
