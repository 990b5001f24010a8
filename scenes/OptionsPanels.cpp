#include "scenes/OptionsPanels.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/FrameRateTable.h"
#include "core/GameManager.h"
#include "core/ProfileKeys.h"
#include "core/TranslateDropdown.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiSlider.h"
#include "scenes/LobbyWidgets.h"

namespace horde {

namespace {

using namespace lobby;
using G = GameManager;

constexpr Color kBackdrop{0.03f, 0.03f, 0.04f, 0.94f};
// Over the players' own canvases, which would otherwise cover it when the options
// are opened from the pause.
constexpr int kOptionsCanvasOrder = 2;

// Canvas units of the 1920 x 1080 reference canvas; everything stays within 480
// units of the middle vertically so that a 19.5:9 phone screen shows it whole.
constexpr Vec2 kTitleCenter{0, 420}, kTitleSize{1400, 90};
constexpr float kTitleFont = 60;
constexpr float kTabY = 305, kTabPitch = 380;
constexpr Vec2 kTabSize{340, 90};
constexpr Vec2 kTabMarkSize{300, 8};
constexpr float kTabMarkInset = 9;  // from the tab's lower edge
constexpr Vec2 kPageCenter{0, -40}, kPageSize{1800, 560};
constexpr Vec2 kBackCenter{-600, -420}, kBackSize{340, 96};

// A row: the option's name on the left, right-aligned towards its widget.
constexpr float kRowHeight = 80, kWidgetHeight = 72;
constexpr float kLabelFont = 32, kWidgetFont = 30, kPercentFont = 32;
constexpr float kListItemHeight = 52;  // canvas units per entry of an open list
constexpr float kGap = 24;
// The general page: two columns of four rows.
constexpr float kTwoColumnLabel = 420, kTwoColumnWidget = 380, kColumnGap = 100;
constexpr float kTwoColumnRowTop = 190, kTwoColumnPitch = 120;
// The video and audio pages: one column.
constexpr float kOneColumnLabel = 560, kOneColumnWidget = 420, kPercentWidth = 120;
constexpr float kOneColumnRowTop = 210, kOneColumnPitch = 105;

// Drop-down and slider boxes: dim until selected, so keys and pads show where they are.
constexpr Color kBoxColor{0.64f, 0.5f, 0.22f, 1};
constexpr Color kSliderBoxColor{0.64f, 0.5f, 0.22f, 0.55f};
constexpr Color kTrackColor{0.1f, 0.08f, 0.07f, 1};
constexpr Color kHandleColor{0.96f, 0.94f, 0.9f, 1};
// A widget that cannot be changed shows its value in these.
constexpr Color kFixedFill{0.45f, 0.4f, 0.3f, 1};
constexpr Color kFixedText{0.6f, 0.58f, 0.55f, 1};
constexpr float kTrackHeight = 14;
constexpr Vec2 kHandleSize{34, 56};
constexpr float kArrowWidth = 50;
constexpr const char* kArrowText = "\u25BC";

ColorBlock BoxColors() {
  ColorBlock c;
  c.normalColor = {0.42f, 0.42f, 0.42f, 1};
  c.highlightedColor = {0.72f, 0.72f, 0.72f, 1};
  c.selectedColor = {1, 1, 1, 1};
  c.pressedColor = {0.85f, 0.85f, 0.85f, 1};
  c.disabledColor = {0.3f, 0.3f, 0.3f, 0.6f};
  return c;
}

// The languages in their own names, in the order of the "language" values.
constexpr std::array<const char*, kLanguageChoices> kLanguageNames = {
    "English", "Español", "Português", "中文", "日本語", "Deutsch", "Français"};

constexpr TextKey kOnOff[] = {TextKey::kOn, TextKey::kOff};    // 0 switches it on
constexpr TextKey kOffOn[] = {TextKey::kOff, TextKey::kOn};    // 0 switches it off
constexpr TextKey kHitModes[] = {TextKey::kHitNone, TextKey::kHitNormal, TextKey::kHitCritical, TextKey::kHitAll};
static_assert(std::size(kHitModes) == kHitValueChoices);
constexpr TextKey kCursorModes[] = {TextKey::kCursorLocked, TextKey::kCursorFree};
constexpr TextKey kDisplayRate[] = {TextKey::kMonitorRate};  // frame-rate entry 0

std::vector<std::string> NoFixedEntries() { return {}; }
std::vector<std::string> LanguageEntries() { return {kLanguageNames.begin(), kLanguageNames.end()}; }
std::vector<std::string> FrameRateEntries() {
  std::vector<std::string> entries;
  for (size_t i = std::size(kDisplayRate); i < kTargetFrameRates.size(); ++i)
    entries.push_back(std::to_string(kTargetFrameRates[i]));
  return entries;
}
std::vector<std::string> ResolutionEntries() {
  std::vector<std::string> entries;
  for (const DisplayResolution& r : kDisplayResolutions) entries.push_back(fmt::format("{} × {}", r.width, r.height));
  return entries;
}

enum class Page { General, Video, Audio };

struct DropdownRow {
  const char* name;
  Handle<Object> G::*field;
  Page page;
  int slot;  // position on its page: general fills the left column, then the right
  TextKey label;
  std::span<const TextKey> translated;     // the first entries, by text key
  std::vector<std::string> (*fixed)();     // the entries after them, as written
  void (*changed)(G&, int32_t);            // the handler of a new choice
  bool interactable;
};

// Auto deploy has no handler that changes anything: the list only shows the setting,
// and taking no choice it cannot keep is clearer than one that springs back.
const DropdownRow kDropdowns[] = {
    {"DropdownLanguage", &G::DropdownLanguage, Page::General, 0, TextKey::kOptLanguage, {}, &LanguageEntries,
     [](G& g, int32_t v) { g.ChangeLanguage(v); }, true},
    {"DropdownPlayerHighlight", &G::DropdownPlayerHighlight, Page::General, 1, TextKey::kOptPlayerHighlight, kOnOff,
     &NoFixedEntries, [](G& g, int32_t v) { g.PressPlayerHighlight(v); }, true},
    {"DropdownDisplayHitValues", &G::DropdownDisplayHitValues, Page::General, 2, TextKey::kOptHitValues, kHitModes,
     &NoFixedEntries, [](G& g, int32_t v) { g.PressDisplayHitValues(v); }, true},
    {"DropdownShowExtraBlood", &G::DropdownShowExtraBlood, Page::General, 3, TextKey::kOptExtraBlood, kOffOn,
     &NoFixedEntries, [](G& g, int32_t v) { g.PressDisplayShowExtraBlood(v); }, true},
    {"DropdownTutorialTooltips", &G::DropdownTutorialTooltips, Page::General, 4, TextKey::kOptTutorialTooltips, kOffOn,
     &NoFixedEntries, [](G& g, int32_t v) { g.PressShowTooltips(v); }, true},
    {"DropdownMouseMovement", &G::DropdownMouseMovement, Page::General, 5, TextKey::kOptMouseMovement, kCursorModes,
     &NoFixedEntries, [](G& g, int32_t v) { g.PressMouseMovement(v); }, true},
    {"DropdownShowJoystick", &G::DropdownShowJoystick, Page::General, 6, TextKey::kOptJoystick, kOffOn,
     &NoFixedEntries, [](G& g, int32_t v) { g.PressDisplayVirtualJoystick(v); }, true},
    {"DropdownAutoDeployAllAbilities", &G::DropdownAutoDeployAllAbilities, Page::General, 7, TextKey::kOptAutoDeploy,
     kOffOn, &NoFixedEntries, [](G& g, int32_t) { g.PressAutoDeployAllAbilities(); }, false},
    {"DropdownFrameRate", &G::DropdownFrameRate, Page::Video, 0, TextKey::kOptFrameRate, kDisplayRate,
     &FrameRateEntries, [](G& g, int32_t v) { g.ChangeFrameRate(v); }, true},
    {"DropdownFullScreen", &G::DropdownFullScreen, Page::Video, 1, TextKey::kOptFullScreen, kOnOff, &NoFixedEntries,
     [](G& g, int32_t v) { g.PressFullScreen(v); }, true},
    {"DropdownDisplayResolution", &G::DropdownDisplayResolution, Page::Video, 2, TextKey::kOptResolution, {},
     &ResolutionEntries, [](G& g, int32_t v) { g.ChangeResolution(v); }, true},
};

struct SliderRow {
  const char* name;
  Handle<Object> G::*field;
  Page page;
  int slot;
  TextKey label;
  void (*changed)(G&, float);
  bool interactable;
};

// The interface size has no stored value and its handler keeps the scale: shown at
// full size, not to be moved.
const SliderRow kSliders[] = {
    {"SliderGrayscale", &G::SliderGrayscale, Page::Video, 3, TextKey::kOptGrayscale,
     [](G& g, float v) { g.PressGrayscaleChangeValue(v); }, true},
    {"SliderUIScale", &G::SliderUIScale, Page::Video, 4, TextKey::kOptUIScale,
     [](G& g, float v) { g.PressUIScaleChangeValue(v); }, false},
    {"SliderSoundFx", &G::SliderSoundFx, Page::Audio, 0, TextKey::kOptSoundFx,
     [](G& g, float v) { g.PressSoundChangeValue(v); }, true},
    {"SliderMusic", &G::SliderMusic, Page::Audio, 1, TextKey::kOptMusic,
     [](G& g, float v) { g.PressMusicChangeValue(v); }, true},
};
constexpr float kUIScaleShown = 1.0f;

struct TabRow {
  const char* name;
  Handle<Object> G::*button;
  Handle<Object> G::*page;
  const char* pageName;
  TextKey label;
};
// In the order of PressOptionsSelection's numbers.
constexpr TabRow kTabs[] = {
    {"Button_General", &G::Button_General, &G::Panel_Options_GeneralHolder, "Panel_Options_GeneralHolder",
     TextKey::kTabGeneral},
    {"Button_Video", &G::Button_Video, &G::Panel_Options_VideoHolder, "Panel_Options_VideoHolder", TextKey::kTabVideo},
    {"Button_Audio", &G::Button_Audio, &G::Panel_Options_AudioHolder, "Panel_Options_AudioHolder", TextKey::kTabAudio},
};

// A handler call on the manager that does nothing once it has gone.
template <class T>
std::function<void(T)> Bind(GameManager& gm, void (*changed)(G&, T)) {
  Handle<GameManager> h = &gm;
  return [h, changed](T value) {
    if (GameManager* g = h.get()) changed(*g, value);
  };
}

// Where a row's name and widget go on its page (centres, canvas units from the page's centre).
struct RowPlace {
  Vec2 label, labelSize, widget, widgetSize;
};
RowPlace PlaceRow(Page page, int slot) {
  if (page == Page::General) {
    const int column = slot / 4, row = slot % 4;
    const float columnWidth = kTwoColumnLabel + kGap + kTwoColumnWidget;
    const float left = column == 0 ? -kColumnGap * 0.5f - columnWidth : kColumnGap * 0.5f;
    const float y = kTwoColumnRowTop - kTwoColumnPitch * static_cast<float>(row);
    return {{left + kTwoColumnLabel * 0.5f, y},
            {kTwoColumnLabel, kRowHeight},
            {left + kTwoColumnLabel + kGap + kTwoColumnWidget * 0.5f, y},
            {kTwoColumnWidget, kWidgetHeight}};
  }
  const float width = kOneColumnLabel + kGap + kOneColumnWidget + kGap + kPercentWidth;
  const float left = -width * 0.5f;
  const float y = kOneColumnRowTop - kOneColumnPitch * static_cast<float>(slot);
  return {{left + kOneColumnLabel * 0.5f, y},
          {kOneColumnLabel, kRowHeight},
          {left + kOneColumnLabel + kGap + kOneColumnWidget * 0.5f, y},
          {kOneColumnWidget, kWidgetHeight}};
}

void StyleBox(Selectable& s, bool interactable) {
  s.colors = BoxColors();
  s.SetInteractable(interactable);
  // The same grow and selection sound as the menu's buttons.
  s.object().AddComponent<OnlyButton>();
}

void BuildDropdown(Object* page, const DropdownRow& row, GameManager& gm) {
  const RowPlace at = PlaceRow(row.page, row.slot);
  Translated(Widget(page, "Label", at.label, at.labelSize), row.label, kLabelFont, kTextColor,
             UiAlignment::MiddleRight);
  Object* o = Widget(page, row.name, at.widget, at.widgetSize);
  Fill(o, kBoxColor, {}, true);
  auto* dropdown = o->AddComponent<Dropdown>();
  // Child 0 the chosen entry, child 1 the arrow.
  const Color text = row.interactable ? kTextColor : kFixedText;
  Text* caption = Label(Widget(o, "Label", {-kArrowWidth * 0.5f, 0}, {at.widgetSize.x - kArrowWidth - 24, kWidgetHeight}),
                        kWidgetFont, text, UiAlignment::MiddleLeft);
  Label(Widget(o, "Arrow", {at.widgetSize.x * 0.5f - kArrowWidth * 0.5f, 0}, {kArrowWidth - 8, kWidgetHeight}),
        kWidgetFont, text, UiAlignment::MiddleCenter)
      ->SetText(kArrowText);
  dropdown->captionText = caption;
  dropdown->itemHeight = kListItemHeight;
  dropdown->listColor = {0.12f, 0.1f, 0.09f, 1};
  dropdown->itemHighlightColor = {0.64f, 0.5f, 0.22f, 1};
  dropdown->itemTextColor = kTextColor;
  std::vector<std::string> keys;
  for (TextKey k : row.translated) {
    keys.emplace_back(TextKeyName(k));
    dropdown->options.emplace_back(TextKeyName(k));  // until the text table is read
  }
  for (std::string& text : row.fixed()) dropdown->options.push_back(std::move(text));
  if (!keys.empty()) o->AddComponent<TranslateDropdown>()->valuesTranslationOrder = std::move(keys);
  dropdown->onValueChanged = Bind<int>(gm, row.changed);
  StyleBox(*dropdown, row.interactable);
  gm.*row.field = o;
}

void BuildSlider(Object* page, const SliderRow& row, GameManager& gm) {
  const RowPlace at = PlaceRow(row.page, row.slot);
  Object* o = Widget(page, row.name, at.widget, at.widgetSize);
  // A box like the drop-downs' that lights up when selected; the whole of it takes
  // presses, not only the thin track.
  Fill(o, kSliderBoxColor, {}, true);
  const Vec2 track{at.widgetSize.x - kHandleSize.x - kGap, kTrackHeight};
  // Children 0 to 2: the track, its fill and the handle's area, as the slider reads them.
  Fill(Widget(o, "Background", {}, track), kTrackColor);
  Object* fillArea = Widget(o, "Fill Area", {}, track);
  Object* fill = fillArea->engine().CreateObject("Fill", fillArea);
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->Set({0, 0}, {0, 1}, {0, 0.5f}, {}, {});
  Fill(fill, row.interactable ? kGold : kFixedFill);
  Object* handleArea = Widget(o, "Handle Slide Area", {}, track);
  Object* handle = handleArea->engine().CreateObject("Handle", handleArea);
  auto* handleRect = handle->AddComponent<RectTransform>();
  handleRect->Set({0, 0.5f}, {0, 0.5f}, kCenter, {}, kHandleSize);
  Fill(handle, row.interactable ? kHandleColor : kFixedText);
  // Child 3 its name, child 4 its percentage.
  const Vec2 labelAt = at.label - at.widget;
  Translated(Widget(o, "Label", labelAt, at.labelSize), row.label, kLabelFont, kTextColor, UiAlignment::MiddleRight);
  Label(Widget(o, "Percentage", {at.widgetSize.x * 0.5f + kGap + kPercentWidth * 0.5f, 0}, {kPercentWidth, kRowHeight}),
        kPercentFont, row.interactable ? kGold : kFixedText, UiAlignment::MiddleLeft, true);
  auto* slider = o->AddComponent<Slider>();
  slider->fillRect = fillRect;
  slider->handleRect = handleRect;
  slider->onValueChanged = Bind<float>(gm, row.changed);
  StyleBox(*slider, row.interactable);
  gm.*row.field = o;
}

Object* BuildTab(Object* panel, int number, const TabRow& row, GameManager& gm) {
  const float x = kTabPitch * static_cast<float>(number - 1);
  Handle<GameManager> h = &gm;
  Button* button = MakeButton(panel, row.name, {x, kTabY}, kTabSize, row.label, [h, number] {
    if (GameManager* g = h.get()) g->PressOptionsSelection(number);
  });
  // Child 1: the chosen tab's mark, a bar along its lower edge clear of the label.
  Object* mark = Widget(&button->object(), "Selected", {0, -kTabSize.y * 0.5f + kTabMarkInset + kTabMarkSize.y * 0.5f},
                        kTabMarkSize, number == 0);
  Fill(mark, kButtonText);
  gm.*row.button = &button->object();
  Object* page = Widget(panel, row.pageName, kPageCenter, kPageSize, number == 0);
  gm.*row.page = page;
  return page;
}

}  // namespace

Selectable* BuildOptionsPanel(Object& canvas, GameManager& gm) {
  Object* panel = canvas.engine().CreateObject("Panel_Options", &canvas);
  panel->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, kCenter, {}, {});
  auto* own = panel->AddComponent<Canvas>();
  if (const Canvas* screen = canvas.GetComponent<Canvas>()) {  // scaled as the screen's canvas is
    own->referenceResolution = screen->referenceResolution;
    own->scaleWithScreenSize = screen->scaleWithScreenSize;
    own->matchWidthOrHeight = screen->matchWidthOrHeight;
    own->constantScaleFactor = screen->constantScaleFactor;
  }
  own->sortingOrder = kOptionsCanvasOrder;
  panel->SetActive(false);
  gm.Panel_Options = panel;
  Fill(panel, kBackdrop, {}, true);
  Translated(Widget(panel, "Title", kTitleCenter, kTitleSize), TextKey::kOptionsButton, kTitleFont, kGold,
             UiAlignment::MiddleCenter, true);

  Object* pages[std::size(kTabs)] = {};
  for (size_t i = 0; i < std::size(kTabs); ++i) pages[i] = BuildTab(panel, static_cast<int>(i), kTabs[i], gm);
  for (const DropdownRow& row : kDropdowns) BuildDropdown(pages[static_cast<size_t>(row.page)], row, gm);
  for (const SliderRow& row : kSliders) BuildSlider(pages[static_cast<size_t>(row.page)], row, gm);
  if (Slider* scale = gm.SliderUIScale ? gm.SliderUIScale->GetComponent<Slider>() : nullptr) {
    scale->SetValueWithoutNotify(kUIScaleShown);
    SetSliderLabel(gm.SliderUIScale, kUIScaleShown);
  }

  Handle<GameManager> h = &gm;
  MakeButton(panel, "BackButton", kBackCenter, kBackSize, TextKey::kBack, [h] {
    if (GameManager* g = h.get()) g->PressCloseOptions();
  });
  return gm.Button_General ? gm.Button_General->GetComponent<Selectable>() : nullptr;
}

}  // namespace horde
