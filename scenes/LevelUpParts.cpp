#include "scenes/LevelUpParts.h"

#include <algorithm>
#include <array>
#include <utility>
#include <string>

#include "core/TextKeys.h"
#include "core/TranslateObject.h"
#include "menus/ButtonOnUpgrades.h"
#include "menus/StatSelectionScript.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "run/ItemOnInventorySelectionScript.h"
#include "run/ItemSelectionScript.h"
#include "run/PlayerUISetup.h"
#include "scenes/PanelWidgets.h"

namespace horde {

namespace {

using namespace panel;

// Canvas units of the 1920 x 1080 reference canvas. The parts stand in the side
// columns left and right of the card display (which spans 1088 units in the middle),
// so they never cover a card; a 19.5:9 phone's canvas is only 978 units high, which
// the full column and two compact parts each side still fit. Every text is 28 units
// (18 pixels on a 1280 x 720 screen) in a line of 33.
constexpr float kColumnWidth = 384;
constexpr float kPositionWidth = 620, kPositionHeight = 150, kGap = 10;
constexpr float kFont = 28, kLine = 33;
constexpr float kRowStep = 34;  // stat rows: a fallback font's taller line still clears the next row
// The top positions' parts start under player 1's boost buttons (50 units under its
// position), the bottom ones just above their position.
constexpr float kTopPartOffset = kPositionHeight + 8 + 50 + 8;
// A page holds one sub-page of stat rows, the buttons follow it. The full part is
// taller than what a level-up shows in it: at the run's end the statistics block
// (220 units) stands at its bottom, under the character block and a sub-page of rows.
constexpr float kFullHeight = 722, kCompactHeight = 280;
constexpr float kBlockHeight = 140, kHeaderHeight = 36;
constexpr float kFullHeaderTop = 144, kFullPageTop = 184;
constexpr float kFullPageHeight = kRowStep * PlayerUISetup::kStatRowsPerPageFull;
constexpr float kFullButtonsTop = kFullPageTop + kFullPageHeight + 8;
constexpr float kCompactHeaderTop = 0, kCompactPageTop = 38;
constexpr float kCompactPageHeight = kRowStep * PlayerUISetup::kStatRowsPerPageCompact;
constexpr float kCompactButtonsTop = kCompactPageTop + kCompactPageHeight + 2;
constexpr float kButtonHeight = 104, kRerollWidth = 230, kReadyWidth = 146, kButtonGap = 8;
static_assert(kFullButtonsTop + kButtonHeight <= kFullHeight && kCompactButtonsTop + kButtonHeight <= kCompactHeight);
// Inventory entries large enough that a count ("x2", 28 units) stays in a corner of
// the picture.
constexpr int kInventoryColumns = 6;
constexpr float kEntryStep = 61, kEntrySize = 58;
constexpr float kHint = 30;
constexpr float kCardButtonAlpha = 0.45f;  // the player's colour laid over a picked card

constexpr Color kPartBack{0.05f, 0.05f, 0.07f, 0.78f};
constexpr Color kRowBack{1, 1, 1, 0.06f};
constexpr Color kButtonBack{0.22f, 0.24f, 0.3f, 0.95f};
constexpr Color kReadyMark{0.4f, 0.9f, 0.45f, 1};
constexpr Color kConfirmBack{0.12f, 0.05f, 0.05f, 0.97f};
constexpr Color kWhite = Color::White();
constexpr Vec2 kCentre{0.5f, 0.5f};

// The stat keys of the 18 rows, in row order.
constexpr std::array<TextKey, PlayerUISetup::kStatRows> kRowKeys = {
    TextKey::kHealth,         TextKey::kHealRate,       TextKey::kLifeSteal,   TextKey::kDefense,
    TextKey::kSpeed,          TextKey::kMeleeDamage,    TextKey::kRangedDamage, TextKey::kMagicDamage,
    TextKey::kCooldown,       TextKey::kCriticalChance, TextKey::kCriticalDamage, TextKey::kKnockback,
    TextKey::kRange,          TextKey::kLuck,           TextKey::kBonusXP,     TextKey::kBonusEssence,
    TextKey::kEssenceMag,     TextKey::kWildsmithing};

void Translated(Object* o, TextKey key) { o->AddComponent<TranslateObject>()->valueTranslation = TextKeyName(key); }

using Press = void (PlayerUISetup::*)();

// A button of the part that shows no item (toggle, ready, reroll) takes ButtonOnUpgrades:
// its focus clears the player's cursors. The remove-weapon answers do not, so the
// weapon cursor still names the slot the focus goes back to.
Button* Bound(Object* o, PlayerUISetup& ui, Press press, bool clearsCursors = true) {
  Handle<PlayerUISetup> self(&ui);
  if (clearsCursors) o->AddComponent<ButtonOnUpgrades>();
  Button* b = o->AddComponent<Button>();
  b->onClick = [self, press] {
    if (PlayerUISetup* p = self.get()) (p->*press)();
  };
  return b;
}

struct Variant {
  bool full;
  float headerTop, pageTop, pageHeight, buttonsTop;
  int rowsPerPage;
};
constexpr Variant kFull{true, kFullHeaderTop, kFullPageTop, kFullPageHeight, kFullButtonsTop,
                        PlayerUISetup::kStatRowsPerPageFull};
constexpr Variant kCompact{false, kCompactHeaderTop, kCompactPageTop, kCompactPageHeight, kCompactButtonsTop,
                           PlayerUISetup::kStatRowsPerPageCompact};

// 0 the stats page: the row list, each row a selectable with its value (child 0) and
// its translated label (child 1); the rows of one sub-page stand one under another.
void BuildStatsPage(Object* part, const Variant& v) {
  Object* page = Placed(part, "StatsPage", {0, -v.pageTop}, {kColumnWidth, v.pageHeight});
  Picture(page, "", kPartBack);
  Object* list = Placed(page, "Rows", {0, 0}, {kColumnWidth, v.pageHeight});
  constexpr float kValueWidth = 80;
  for (int r = 0; r < PlayerUISetup::kStatRows; ++r) {
    const float y = -kRowStep * static_cast<float>(r % v.rowsPerPage);
    Object* row = Placed(list, "StatRow", {0, y}, {kColumnWidth, kRowStep});
    row->SetActive(r < v.rowsPerPage);  // the first sub-page until the toggle steps on
    Picture(row, "", r % 2 ? Color{0, 0, 0, 0} : kRowBack, true);
    row->AddComponent<Button>();
    Label(Widget(row, "Value", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {kValueWidth, kRowStep}), kFont, UiAlignment::MiddleRight, true);
    // The label may run under the value's rectangle: a long label and a short number
    // share the row without their glyphs meeting.
    Object* label = Widget(row, "Label", {0, 0.5f}, {0, 0.5f}, {6, 0}, {kColumnWidth - 12, kRowStep});
    Label(label, kFont, UiAlignment::MiddleLeft);
    Translated(label, kRowKeys[static_cast<size_t>(r)]);
    row->AddComponent<StatSelectionScript>()->myStatString = TextKeyName(kRowKeys[static_cast<size_t>(r)]);
  }
}

// 1 the inventory page: viewport, content, then the entry container, whose entries
// are drawn like cards (0 picture, 1 count in the lower right corner, 2 selection frame).
void BuildInventoryPage(Object* part, const Variant& v) {
  Object* page = Hidden(Placed(part, "InventoryPage", {0, -v.pageTop}, {kColumnWidth, v.pageHeight}));
  Picture(page, "", kPartBack);
  Object* viewport = Placed(page, "Viewport", {0, 0}, {kColumnWidth, v.pageHeight});
  Object* content = Placed(viewport, "Content", {0, 0}, {kColumnWidth, v.pageHeight});
  Object* container = Placed(content, "Entries", {0, 0}, {kColumnWidth, v.pageHeight});
  const int rows = static_cast<int>(v.pageHeight / kEntryStep);
  const int entries = std::min(PlayerUISetup::kMaxInventoryEntries, kInventoryColumns * rows);
  const float left = (kColumnWidth - kEntryStep * kInventoryColumns + kEntryStep - kEntrySize) * 0.5f;
  for (int k = 0; k < entries; ++k) {
    const float x = kEntryStep * static_cast<float>(k % kInventoryColumns) + left;
    const float y = -kEntryStep * static_cast<float>(k / kInventoryColumns) - 2;
    Object* entry = Hidden(Placed(container, "Entry", {x, y}, {kEntrySize, kEntrySize}));
    Picture(entry, "", kWhite, true);
    entry->AddComponent<Button>();
    Picture(Widget(entry, "Picture", kCentre, kCentre, {0, 0}, {kEntrySize - 8, kEntrySize - 8}), "");
    Label(Hidden(Widget(entry, "Count", {1, 0}, {1, 0}, {0, 0}, {kEntrySize, kLine})), kFont, UiAlignment::LowerRight, true);
    Picture(Hidden(Widget(entry, "SelectionFrame", kCentre, kCentre, {0, 0}, {kEntrySize + 2, kEntrySize + 2})),
            "slotSelection", {1, 0.85f, 0.2f, 0.5f});
    entry->AddComponent<ItemOnInventorySelectionScript>()->myIndex = k;
  }
}

// 2 the character block (full variant): tinted image, the animal's picture, a box
// holding the description text.
void BuildCharacterBlock(Object* part) {
  Object* block = Placed(part, "CharacterBlock", {0, 0}, {kColumnWidth, kBlockHeight});
  Picture(block, "", kWhite);
  Picture(Placed(block, "Animal", {4, -4}, {56, 56}), "");
  Object* box = Placed(block, "Description", {64, -2}, {kColumnWidth - 66, kBlockHeight - 4});
  Picture(box, "", {0, 0, 0, 0.6f});
  Label(Placed(box, "Text", {4, 0}, {kColumnWidth - 74, kBlockHeight - 4}), kFont, UiAlignment::MiddleLeft);
}

// 3 the page toggle as a header bar (its label names the page it shows next), 4 ready
// and 5 reroll side by side under the pages.
void BuildButtons(Object* part, const Variant& v, PlayerUISetup& ui) {
  Object* toggle = Placed(part, "PageToggle", {0, -v.headerTop}, {kColumnWidth, kHeaderHeight});
  Picture(toggle, "", kButtonBack, true);
  Bound(toggle, ui, &PlayerUISetup::PressInventoryOrStatsButton);
  Label(Placed(toggle, "Label", {8, 0}, {kColumnWidth - kHint - 24, kHeaderHeight}), kFont, UiAlignment::MiddleLeft, true);
  Placed(toggle, "Spacer", {0, 0}, {0, 0});
  if (v.full) Picture(Widget(toggle, "KeyHint", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {kHint, kHint}), "");

  Object* ready = Placed(part, "Ready", {kRerollWidth + kButtonGap, -v.buttonsTop}, {kReadyWidth, kButtonHeight});
  Picture(ready, "", kButtonBack, true);
  Bound(ready, ui, &PlayerUISetup::PressSetReady);
  Object* notReady = Placed(ready, "NotReady", {4, -6}, {kReadyWidth - 8, kLine + 4});
  Label(notReady, kFont, UiAlignment::MiddleCenter, true);
  Translated(notReady, TextKey::kReady);
  Picture(Hidden(Widget(ready, "ReadyMark", {0.5f, 1}, {0.5f, 1}, {0, -6}, {kLine + 4, kLine + 4})), "readyMark", kReadyMark);
  Picture(Widget(ready, "KeyHint", {0.5f, 0}, {0.5f, 0}, {0, 8}, {kHint + 8, kHint + 8}), "");

  Object* reroll = Placed(part, "Reroll", {0, -v.buttonsTop}, {kRerollWidth, kButtonHeight});
  Picture(reroll, "", kButtonBack, true);
  Bound(reroll, ui, &PlayerUISetup::PressReroll);
  Label(Placed(reroll, "Label", {4, -2}, {kRerollWidth - 8, 2 * kLine}), kFont, UiAlignment::UpperCenter);
  Picture(Hidden(Widget(reroll, "EssenceIcon", {0.5f, 0}, {1, 0}, {-4, 3}, {kHint, kHint})), "essenceIcon");
  Label(Hidden(Widget(reroll, "Cost", {0.5f, 0}, {0, 0}, {0, 1}, {kRerollWidth / 2 - 4, kLine})), kFont,
        UiAlignment::MiddleLeft, true);
}

Object* BuildPart(Object& position, const char* name, const Variant& v, int index, PlayerUISetup& ui) {
  const float height = v.full ? kFullHeight : kCompactHeight;
  const bool right = index % 2 == 1, bottom = index >= 2;
  const float x = right ? kPositionWidth - kColumnWidth : 0;
  const float y = bottom ? kGap + height : -kTopPartOffset;
  // The part draws nothing of its own: each of its pieces has its own back, so a piece
  // hidden (the buttons and the toggle at the run's end) leaves no empty box.
  Object* part = Hidden(Placed(&position, name, {x, y}, {kColumnWidth, height}));
  BuildStatsPage(part, v);
  BuildInventoryPage(part, v);
  if (v.full) BuildCharacterBlock(part);
  else Placed(part, "NoCharacterBlock", {0, 0}, {0, 0});
  BuildButtons(part, v, ui);
  return part;
}

// The remove-weapon confirmation over the panel position: 0 question, 1 yes, 2 no.
void BuildConfirmation(Object& position, PlayerUISetup& ui) {
  Object* box = Hidden(Placed(&position, "RemoveAbility", {0, 0}, {kPositionWidth, kPositionHeight}));
  Picture(box, "", kConfirmBack, true);
  Object* question = Placed(box, "Question", {16, -8}, {kPositionWidth - 32, 56});
  Label(question, 30, UiAlignment::MiddleCenter, true);
  Translated(question, TextKey::kRemoveWeaponQuestion);
  const std::pair<TextKey, Press> answers[] = {{TextKey::kYes, &PlayerUISetup::PressRemoveAbilityYes},
                                               {TextKey::kNo, &PlayerUISetup::PressRemoveAbilityNo}};
  float x = 150;
  for (const auto& [key, press] : answers) {
    Object* b = Placed(box, "Answer", {x, -76}, {140, 62});
    Picture(b, "", kButtonBack, true);
    Bound(b, ui, press, false);
    Object* label = Placed(b, "Label", {4, -4}, {132, 54});
    Label(label, 30, UiAlignment::MiddleCenter, true);
    Translated(label, key);
    x += 180;
  }
}

}  // namespace

void BuildLevelUpParts(Object& position, int index, PlayerUISetup& ui) {
  if (index < 2) BuildPart(position, "LevelUpPart", kFull, index, ui);
  BuildPart(position, index < 2 ? "LevelUpPartCompact" : "LevelUpPart", kCompact, index, ui);
  BuildConfirmation(position, ui);
}

void BuildCardButtons(Object& panel, PlayerUISetup& ui, float cardStepX, float cardStepY, int columns, Vec2 cardSize) {
  Handle<PlayerUISetup> self(&ui);
  for (int k = 0; k < PlayerUISetup::kMaxCardButtons; ++k) {
    const float x = (static_cast<float>(k % columns) - static_cast<float>(columns - 1) * 0.5f) * cardStepX;
    const float y = (1 - static_cast<float>(k / columns)) * cardStepY;
    Object* b = Hidden(Widget(&panel, "CardButton", kCentre, kCentre, {x, y}, cardSize));
    Picture(b, "", {1, 1, 1, kCardButtonAlpha}, true);
    Button* button = b->AddComponent<Button>();
    button->colors.normalColor = {1, 1, 1, 0};
    auto* script = b->AddComponent<ItemSelectionScript>();
    script->myIndex = k;
    Handle<ItemSelectionScript> card(script);
    button->onClick = [self, card] {
      PlayerUISetup* p = self.get();
      const ItemSelectionScript* c = card.get();
      if (!p || !c) return;
      p->SelectItemToBuy(*c);
      p->TryToBuyItem();
    };
  }
}

}  // namespace horde
