#include "scenes/LobbyPlayerPanels.h"

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/TextKeys.h"
#include "menus/LobbyLayout.h"
#include "menus/SelectAnimalScript.h"
#include "menus/StatTooltipCharSel.h"
#include "menus/TooltipFix.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayoutGroup.h"
#include "run/PlayerUISetup.h"
#include "scenes/LobbyWidgets.h"

namespace horde {

namespace {

using namespace lobby;

constexpr Color kSheetColor{0.14f, 0.12f, 0.11f, 0.97f};
constexpr Color kWeaponColor{0.19f, 0.16f, 0.14f, 1};
constexpr Color kTooltipColor{0.05f, 0.05f, 0.06f, 0.96f};
constexpr float kRowHeight = 33, kLimitedRowHeight = 33;
constexpr int kStatRows = PlayerUISetup::kStatRows;

using Call = void (PlayerUISetup::*)();

// A button of the player's own panels that calls its controller.
Button* PlayerButton(Object* parent, const char* name, Vec2 position, Vec2 size, TextKey label,
                     Handle<PlayerUISetup> ui, Call call, bool active = true) {
  return MakeButton(parent, name, position, size, label, [ui, call] {
    if (PlayerUISetup* u = ui.get()) (u->*call)();
  }, active);
}

// One stat row: its value (child 0) right, its label (child 1) left; the focus or the
// pointer on it shows the stat's explanation. Its background shows only through its
// state colours (the player's, set when the grid opens).
void StatRow(Object* rows, int i, Vec2 size, float labelWidth) {
  const std::string key(TextKeyName(kSheetStatKeys[i]));
  Object* row = Widget(rows, "Row" + std::to_string(i), {}, size);
  Fill(row, Color::White(), {}, true);
  auto* widget = row->AddComponent<StatTooltipCharSel>();
  widget->myStatString = key;
  widget->colors.normalColor = kClear;
  widget->colors.disabledColor = kClear;
  const float valueWidth = size.x - labelWidth - 10;
  Label(Widget(row, "Value", {size.x * 0.5f - valueWidth * 0.5f, 0}, {valueWidth, size.y}), kSmallFont, kTextColor,
        UiAlignment::MiddleRight, true);
  Translated(Widget(row, "Label", {-size.x * 0.5f + labelWidth * 0.5f, 0}, {labelWidth, size.y}), key, kSmallFont,
             kDimText, UiAlignment::MiddleLeft);
}

// The weapon block's rows: name, damage, critical hits, cooldown, knockback, range
// (one line each, or two for the long ones when narrow) and the description (lines lines).
void WeaponRows(Object* block, float width, int lines, bool narrow) {
  Object* rows = Widget(block, "Rows", {}, block->GetComponent<RectTransform>()->sizeDelta);
  rows->AddComponent<VerticalLayoutGroup>()->spacing = 1;
  const char* names[] = {"Name", "Damage", "Crit", "Cooldown", "Knockback", "Range"};
  for (const char* n : names) {
    // A narrow block gives the long lines (name and class, both critical values) two lines.
    const bool twoLines = narrow && (n == names[0] || n == names[2]);
    Label(Widget(rows, n, {}, {width, twoLines ? 66.0f : 33.0f}), kSmallFont, kTextColor, UiAlignment::MiddleLeft);
  }
  Label(Widget(rows, "Description", {}, {width, 33.0f * static_cast<float>(lines)}), kSmallFont, kDimText,
        UiAlignment::UpperLeft);
}

// The sheet's head: name (0), portrait frame (1) and description (2).
void SheetHead(Object* sheet, Vec2 portrait, float portraitSize, Vec2 name, Vec2 desc, Vec2 textSize, float nameFont) {
  Label(Widget(sheet, "Name", name, {textSize.x, 44}), nameFont, kGold, UiAlignment::MiddleLeft, true);
  Object* frame = Widget(sheet, "PortraitFrame", portrait, {portraitSize, portraitSize});
  Fill(frame, Color::White());
  Fill(Widget(frame, "Portrait", {}, {portraitSize - 12, portraitSize - 12}), Color::White());
  Object* box = Widget(sheet, "Description", desc, textSize);
  Label(Widget(box, "Text", {}, textSize), kSmallFont, kTextColor, UiAlignment::UpperLeft);
}

// A description frame: its colour strip (0), the player's label (1) and the sheet (2).
Object* Frame(Object* panel, const char* name, Vec2 size, bool labelLeft) {
  Object* frame = Widget(panel, name, FrameCenter(1, 0), size, false);
  Fill(frame, kSheetColor);
  const float stripY = size.y * 0.5f - kFrameHeaderHeight * 0.5f;
  Fill(Widget(frame, "Strip", {0, stripY}, {size.x, kFrameHeaderHeight}), Color::White());
  // On the limited frame the label takes the strip's left half: the hold hint sits at its right.
  const float labelWidth = labelLeft ? size.x * 0.5f - 40 : size.x - 40;
  Label(Widget(frame, "Player", {labelLeft ? -size.x * 0.25f : 0.0f, stripY}, {labelWidth, kFrameHeaderHeight}), 30,
        kButtonText, UiAlignment::MiddleCenter, true);
  return frame;
}

Object* FullSheet(Object* panel) {
  Object* frame = Frame(panel, "Panel_CharacterChoosenFullDescription", kFullFrameSize, false);
  Object* sheet = Widget(frame, "PlayerFullInfoStats", {0, -kFrameHeaderHeight * 0.5f},
                         {kFullFrameSize.x, kFullFrameSize.y - kFrameHeaderHeight});
  SheetHead(sheet, {-400, 295}, 112, {60, 335}, {60, 258}, {760, 100}, 38);
  Object* stats = Widget(sheet, "Stats", {-235, -79}, {450, 561});
  stats->AddComponent<VerticalLayoutGroup>()->spacing = 0;
  for (int i = 0; i < kStatRows; ++i) StatRow(stats, i, {450, kRowHeight}, 310);
  Object* weapon = Widget(sheet, "Weapon", {235, -79}, {450, 561});
  Fill(weapon, kWeaponColor);
  WeaponRows(Widget(weapon, "Block", {0, -75}, {440, 400}), 440, 3, true);
  Translated(Widget(weapon, "Title", {60, 242}, {320, 40}), TextKey::kStartingWeapon, kSmallFont, kDimText,
             UiAlignment::MiddleLeft);
  Fill(Widget(weapon, "Picture", {-165, 185}, {90, 90}), Color::White());
  Label(Widget(weapon, "Rank", {-40, 185}, {80, 60}), 40, kGold, UiAlignment::MiddleCenter, true);
  return frame;
}

Object* LimitedSheet(Object* panel, Object*& sheetOut) {
  Object* frame = Frame(panel, "Panel_CharacterChoosenLimitedDescription", kLimitedFrameSize, true);
  Object* sheet = Widget(frame, "PlayerLimitedInfoStats", {0, -kFrameHeaderHeight * 0.5f},
                         {kLimitedFrameSize.x, kLimitedFrameSize.y - kFrameHeaderHeight});
  sheetOut = sheet;
  SheetHead(sheet, {-405, 105}, 96, {57, 135}, {57, 80}, {805, 68}, 32);
  Object* stats = Widget(sheet, "Stats", {0, -62}, {920, 200});
  auto* grid = stats->AddComponent<GridLayoutGroup>();
  grid->cellSize = {455, kLimitedRowHeight};
  grid->spacing = {10, 0};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  for (int i = 0; i < kStatRows; ++i) StatRow(stats, i, {455, kLimitedRowHeight}, 315);
  Object* weapon = Widget(sheet, "Weapon", {}, {kLimitedFrameSize.x, kLimitedFrameSize.y - kFrameHeaderHeight});
  Object* part = Widget(weapon, "WeaponPart", {}, {920, 315}, false);
  Fill(part, kWeaponColor);
  WeaponRows(Widget(part, "Block", {80, -10}, {740, 290}), 740, 2, false);
  Widget(part, "Title", {-390, 130}, {90, 30});
  Fill(Widget(part, "Picture", {-390, 50}, {90, 90}), Color::White());
  Label(Widget(part, "Rank", {-390, -40}, {90, 50}), 40, kGold, UiAlignment::MiddleCenter, true);
  // The hold hint in the right half of the frame's strip above the sheet (the sheet
  // sits half a strip below the frame's centre, the strip half a strip below its top).
  const float stripY = kLimitedFrameSize.y * 0.5f;
  Object* hints = Widget(weapon, "HintPart", {kLimitedFrameSize.x * 0.25f, stripY}, {440, kFrameHeaderHeight});
  const char* pictures[] = {"key3", "buttonX"};
  for (int i = 0; i < 2; ++i) {
    Object* hint = Widget(hints, i == 0 ? "KeyboardHint" : "GamepadHint", {}, {440, kFrameHeaderHeight}, i == 0);
    Fill(Widget(hint, "Key", {-200, 0}, {34, 34}), Color::White(), pictures[i]);
    Translated(Widget(hint, "Text", {24, 0}, {392, kFrameHeaderHeight}), TextKey::kHoldToSeeWeapon, kSmallFont,
               kButtonText, UiAlignment::MiddleLeft, true);
  }
  return frame;
}

// The unlock panel (title, portrait, the gem button with its price, close) or the
// bought panel (title, portrait, close).
Object* UnlockPanel(Object* panel, Handle<PlayerUISetup> ui, bool bought) {
  Object* p = Widget(panel, bought ? "BoughtPanel" : "UnlockPanel", FrameCenter(1, 0), kUnlockPanelSize, false);
  Fill(p, kPanelColor, {}, true);
  Translated(Widget(p, "Title", {0, 110}, {600, 50}), bought ? TextKey::kAnimalUnlocked : TextKey::kUnlockAnimal, 34,
             kGold, UiAlignment::MiddleCenter, true);
  Fill(Widget(p, "Portrait", {-180, -20}, {150, 150}), Color::White());
  if (!bought) {
    Object* buy = Widget(p, "BuyWithGems", {120, 10}, {300, 90});
    Fill(buy, kButtonColor, {}, true);
    auto* b = buy->AddComponent<Button>();
    b->onClick = [ui] {
      if (PlayerUISetup* u = ui.get()) u->PressBuyCharWithGems();
    };
    buy->AddComponent<OnlyButton>();
    Label(Widget(buy, "Price", {30, 0}, {200, 80}), 40, kButtonText, UiAlignment::MiddleCenter, true);
    Fill(Widget(buy, "GemIcon", {-100, 0}, {56, 56}), Color::White(), "gemIcon");
  }
  PlayerButton(p, "Close", {120, bought ? -20.0f : -95.0f}, {300, 80}, TextKey::kClose, ui,
               bought ? &PlayerUISetup::CloseCharThatWasBought : &PlayerUISetup::PressCloseBuyChar);
  return p;
}

}  // namespace

void BuildLobbyPlayerPanels(Object& root) {
  auto* ui = root.GetComponent<PlayerUISetup>();
  if (!ui) return;
  Handle<PlayerUISetup> h = ui;
  Object* canvas = root.engine().CreateObject("LobbyCanvas", &root);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();

  Object* panel = canvas->engine().CreateObject("Panel_PlayerChooseCharacters", canvas);
  panel->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, kCenter, {}, {});
  panel->SetActive(false);
  ui->Panel_PlayerChooseCharacters = panel;
  ui->chooseCharactersBasePosition = panel->localPosition();

  // 0: the grid, one frame button over each roster tile.
  Object* grid = Widget(panel, "Panel_PlayerChooseCharactersContent", kRosterCenter, kRosterSize);
  ui->Panel_PlayerChooseCharactersContent = grid;
  std::array<Button*, kRosterColumns * kRosterRows> tiles{};
  for (int p = 0; p < kRosterColumns * kRosterRows; ++p) {
    Object* button = Widget(grid, "Animal" + std::to_string(p), TileOffset(p), {kTileSize + 6, kTileSize + 6});
    Fill(button, Color::White(), "sharedPick1", true);
    auto* b = button->AddComponent<Button>();
    // Only the player's own cursor shows, in the player's colour (set when the grid opens).
    b->colors.normalColor = kClear;
    b->colors.disabledColor = kClear;
    b->onClick = [h, p] {
      if (PlayerUISetup* u = h.get()) u->PressThisButton(p);
    };
    button->AddComponent<SelectAnimalScript>()->myCharacter = GameManager::CharIdAtPosition(p);
    tiles[static_cast<size_t>(p)] = b;
  }
  // 1: the pick mark.
  Object* mark = Widget(panel, "CharSelectedMark", {}, {36, 36}, false);
  Fill(mark, Color::White(), "pickMark");
  ui->CharSelectedMark = mark;
  // 2, 3: the description frames with their sheets.
  Object* full = FullSheet(panel);
  ui->Panel_CharacterChoosenFullDescription = full;
  ui->PlayerFullInfoStats = full->GetChild(2);
  Object* limitedSheet = nullptr;
  ui->Panel_CharacterChoosenLimitedDescription = LimitedSheet(panel, limitedSheet);
  ui->PlayerLimitedInfoStats = limitedSheet;
  // 4, 5: next (the first player's, once every player has picked) and back.
  Button* next = PlayerButton(panel, "CharacterChoosen_ButtonNext", kNextButtonCenter, kNextButtonSize, TextKey::kNext, h,
                              &PlayerUISetup::PressNextFromChooseCharacters, false);
  ui->CharacterChoosen_ButtonNext = &next->object();
  Button* back = PlayerButton(panel, "CharacterChoosen_ButtonBack", kBackButtonCenter, kSideButtonSize, TextKey::kBack, h,
                              &PlayerUISetup::PressBackFromChooseCharacters, false);
  ui->CharacterChoosen_ButtonBack = &back->object();
  // The grid's own moves: along a row and out at its ends to back and next (shown for
  // the first player only), between the two rows; the lower row's down leads into the
  // sheet once a pick has filled it.
  for (int p = 0; p < kRosterColumns * kRosterRows; ++p) {
    Navigation& n = tiles[static_cast<size_t>(p)]->navigation;
    const int column = p % kRosterColumns, line = p / kRosterColumns;
    n.mode = NavigationMode::Explicit;
    n.selectOnLeft = column > 0 ? tiles[static_cast<size_t>(p - 1)] : back;
    n.selectOnRight = column < kRosterColumns - 1 ? tiles[static_cast<size_t>(p + 1)] : next;
    if (line > 0) n.selectOnUp = tiles[static_cast<size_t>(p - kRosterColumns)];
    if (line < kRosterRows - 1) n.selectOnDown = tiles[static_cast<size_t>(p + kRosterColumns)];
  }
  // Next and back: sideways to the rows' ends beside them, back's up to the upper row;
  // their down, like the lower row's, leads into the sheet once a pick has filled it.
  next->navigation.mode = NavigationMode::Explicit;
  next->navigation.selectOnLeft = tiles[kRosterColumns - 1];
  back->navigation.mode = NavigationMode::Explicit;
  back->navigation.selectOnRight = tiles[kRosterColumns];
  back->navigation.selectOnUp = tiles[0];
  // 6: the unlock hint (only ever hidden).
  ui->CharSelection_InfoOnLock = Widget(panel, "CharSelection_InfoOnLock", {}, {10, 10}, false);
  // 7, 8: the unlock and bought panels.
  UnlockPanel(panel, h, false);
  UnlockPanel(panel, h, true);
  // 9: the stat tooltip, over everything of the player's.
  Object* tooltip = Widget(panel, "CharSelectionStatTooltip", {}, {520, 170}, false);
  tooltip->GetComponent<RectTransform>()->pivot = {0, 1};
  tooltip->AddComponent<TooltipFix>();  // laid out again each time it shows
  Object* body = Widget(tooltip, "Body", {}, {520, 170});
  Fill(body, kTooltipColor);
  Label(Widget(body, "Title", {0, 55}, {490, 40}), 30, kGold, UiAlignment::MiddleLeft, true);
  Label(Widget(body, "Text", {0, -25}, {490, 100}), kSmallFont, kTextColor, UiAlignment::UpperLeft);
  ui->CharSelectionStatTooltip = tooltip;
}

}  // namespace horde
