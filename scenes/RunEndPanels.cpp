/*
 * Builds the interface objects for a run's pause and its end, and leaves them switched off. The
 * builders that take a GameManager hang their objects under the canvas and store each root in one
 * of its fields, where other code finds them. BuildEndStatistics instead adds blocks inside panels
 * that PlayerUISetup already holds, so those must be built first. BuildPauseMenu expects the
 * shared event object in gm beforehand, or its menu gets no entry in the focus driver.
 */
#include "scenes/RunEndPanels.h"

#include "core/GameManager.h"
#include "core/TextKeys.h"
#include "core/TranslateObject.h"
#include "menus/MenuFocusInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "run/ArrowPointer.h"
#include "run/ImagePointer.h"
#include "run/OnlyButton.h"
#include "run/PlayerUISetup.h"
#include "scenes/PanelWidgets.h"

namespace horde {

namespace {

using namespace panel;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kFrame{0.11f, 0.09f, 0.09f, 0.96f};
constexpr Color kButton{0.93f, 0.74f, 0.2f, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGold{1, 0.835f, 0, 1};
// Alpha 0: switching the overlay on shows nothing by itself; its alpha has to be raised as well.
constexpr Color kBlood{0.5f, 0.02f, 0.03f, 0};
constexpr Color kStatsBack{0.06f, 0.05f, 0.06f, 0.9f};
constexpr Color kLabel{0.85f, 0.82f, 0.78f, 1};

constexpr Vec2 kPauseFrame{760, 640};  // wide enough for the longest exit text
constexpr Vec2 kPauseButton{640, 104};
// Measured from the frame's centre: rows 0, 1 and 2 stand at 90, -40 and -170. With buttons 104
// high that leaves gaps of 26, and the lowest edge, -222, stays inside the frame's -320.
constexpr float kPauseButtonTop = 90, kPauseButtonStep = 130;

constexpr Vec2 kArrowSize{70, 70}, kIconSize{46, 46};
constexpr Vec2 kBannerSize{620, 170};  // fits between the bottom players' panels

// The statistics block: five rows of label and value, laid beside the in-run panel,
// as wide as the level-up part it stands in and low enough to fit under the full
// part's character block and stat rows.
constexpr float kStatsRowHeight = 40, kStatsPadding = 10;
// A child's index equals the number of children before it, so filling a part up to this count
// makes the next child land on kEndStatsChild.
constexpr int kPartsBeforeStats = PlayerUISetup::kEndStatsChild;

Text* Translated(Object* o, TextKey key, float size, Color c, UiAlignment alignment, bool bold) {
  Text* text = Label(o, size, c, alignment, bold);
  o->AddComponent<TranslateObject>()->valueTranslation = TextKeyName(key);
  return text;
}

Object* PauseButton(Object* frame, const char* name, int row, TextKey key, void (GameManager::*press)(),
                    GameManager& gm) {
  Object* b = Centred(frame, name, {0, kPauseButtonTop - kPauseButtonStep * static_cast<float>(row)}, kPauseButton);
  Fill(b, kButton, "", true);
  // The click keeps a handle and looks the manager up at each press; when there is none, the press
  // does nothing.
  Handle<GameManager> manager(&gm);
  b->AddComponent<Button>()->onClick = [manager, press] {
    if (GameManager* g = manager.get()) (g->*press)();
  };
  b->AddComponent<OnlyButton>();
  Translated(Centred(b, "Text", {}, {kPauseButton.x - 30, kPauseButton.y - 10}), key, 42, kBlack,
             UiAlignment::MiddleCenter, true);
  return b;
}

// One marker: field says which GameManager handle receives it, and arrow chooses both its size and
// its pointer component.
struct MarkerRow {
  Handle<Object> GameManager::*field;
  const char* name;
  const char* sprite;
  bool arrow;
};
constexpr MarkerRow kMarkers[] = {
    {&GameManager::ArrowPointer_TreeSlotMachine, "ArrowPointer_TreeSlotMachine", "pointerArrow", true},
    {&GameManager::ArrowPointer_Shop, "ArrowPointer_Shop", "pointerArrow", true},
    {&GameManager::ArrowPointer_Bank, "ArrowPointer_Bank", "pointerArrow", true},
    {&GameManager::ArrowPointer_Boss, "ArrowPointer_Boss", "pointerArrowBoss", true},
    {&GameManager::ArrowPointer_PawCage, "ArrowPointer_PawCage", "pointerArrow", true},
    {&GameManager::ArrowPointer_TreeSlotMachineIcon, "ArrowPointer_TreeSlotMachineIcon", "pointerSlotMachine", false},
    {&GameManager::ArrowPointer_ShopIcon, "ArrowPointer_ShopIcon", "pointerShop", false},
    {&GameManager::ArrowPointer_BankIcon, "ArrowPointer_BankIcon", "pointerBank", false},
    {&GameManager::ArrowPointer_BossIcon, "ArrowPointer_BossIcon", "pointerBoss", false},
    {&GameManager::ArrowPointer_PawCageIcon, "ArrowPointer_PawCageIcon", "pointerPawCage", false},
};

// Indexed by row, so the order has to match that of the values written into the rows.
constexpr TextKey kStatLabels[PlayerUISetup::kEndStatsRows] = {TextKey::kEndDamage, TextKey::kEndKills,
                                                               TextKey::kEndEssenceCollected, TextKey::kEndEssenceSpent,
                                                               TextKey::kEndItems};

// The block stands inside the part at its edge away from the panel position (the
// bottom of a top part, the top of a bottom one) on the screen's outer side, clear
// of the end panel in the middle.
void BuildStatsBlock(Engine& engine, Object* part, bool topOfScreen, bool leftOfScreen) {
  while (part->childCount() < kPartsBeforeStats) engine.CreateObject("Unused", part)->SetActive(false);
  const float height = kStatsRowHeight * PlayerUISetup::kEndStatsRows + 2 * kStatsPadding;
  const float side = leftOfScreen ? 0.0f : 1.0f;
  // Used as anchor and pivot alike, so the block's own corner sits on the part's corner: {0, 0},
  // the bottom left, for a top left part.
  const Vec2 anchor{side, topOfScreen ? 0.0f : 1.0f};
  const float width = part->GetComponent<RectTransform>()->sizeDelta.x;
  Object* holder = Widget(part, "EndStatistics", anchor, anchor, {0, 0},
                          {width, height});
  Fill(holder, kStatsBack);
  Object* block = Centred(holder, "Rows", {}, {width - 2 * kStatsPadding, height - 2 * kStatsPadding});
  const float blockHeight = height - 2 * kStatsPadding;
  for (int row = 0; row < PlayerUISetup::kEndStatsRows; ++row) {
    // Row centres counted down from the block's middle: with five rows the block is 200 high, so
    // row 0 stands at 100 - 20 = 80 and row 4 at 100 - 180 = -80.
    const float y = blockHeight * 0.5f - kStatsRowHeight * (static_cast<float>(row) + 0.5f);
    Object* r = Centred(block, "Row", {0, y}, {width - 2 * kStatsPadding, kStatsRowHeight});
    // Child 0 the value, right-aligned; the label fills the rest on the left.
    Label(Widget(r, "Value", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {110, kStatsRowHeight}), 30, kGold,
          UiAlignment::MiddleRight, true);
    // Label and value have fixed widths and need 6 + 262 + 110 + 6 = 384 units of row; the row is
    // 20 narrower than the part, so in a part under 404 wide they would overlap.
    Translated(Widget(r, "Label", {0, 0.5f}, {0, 0.5f}, {6, 0}, {262, kStatsRowHeight}), kStatLabels[row], 28,
               kLabel, UiAlignment::MiddleLeft, false);
  }
  holder->SetActive(false);
}

}  // namespace

void BuildPauseMenu(Engine&, Object& canvas, GameManager& gm) {
  Object* panel = Stretched(&canvas, "PauseGamePanel");
  Object* frame = Centred(panel, "Frame", {}, kPauseFrame);
  Fill(frame, kFrame);
  Translated(Centred(frame, "Title", {0, 225}, {kPauseFrame.x - 40, 110}), TextKey::kPaused, 80, kGold,
             UiAlignment::MiddleCenter, true);
  Object* resume =
      PauseButton(frame, "ResumeButton", 0, TextKey::kResume, &GameManager::PressResumeGameFromGameplay, gm);
  PauseButton(frame, "OptionsButton", 1, TextKey::kOptionsButton, &GameManager::PressOptionsFromGamePause, gm);
  PauseButton(frame, "ExitButton", 2, TextKey::kExitToMenu, &GameManager::PressExitToMainMenu, gm);
  panel->SetActive(false);
  gm.PauseGamePanel = panel;
  // Every player's own focus takes the pause, each starting on resume.
  Object* events = gm.globalEventSystem.get();
  // Without an event object or its MenuFocusInput the menu is still built, just not registered.
  // Entries are appended, so a second call would add a second one.
  if (auto* driver = events ? events->GetComponent<MenuFocusInput>() : nullptr)
    driver->screens.push_back({menu_state::kPause, resume->GetComponent<Selectable>(), panel, true});
}

// The animal-unlock banner: it slides up from below the bottom edge; the run's end
// sets the new animal's picture on its child 1.
void BuildUnlockBanner(Engine&, Object& canvas, GameManager& gm) {
  // The anchor is the bottom edge and the pivot the banner's centre: at -130, with half its height
  // 85, its top edge waits 45 units below the screen.
  Object* banner = Widget(&canvas, "NewCharacterUnlocked", {0.5f, 0}, kCentre, {0, -130}, kBannerSize);
  Fill(banner, kFrame);
  // Made before the picture, which has to be child 1. It starts at 170, past the picture's right
  // edge at 25 + 130 = 155.
  Translated(Widget(banner, "Title", {0, 0.5f}, {0, 0.5f}, {170, 0}, {kBannerSize.x - 190, 150}),
             TextKey::kNewAnimalUnlocked, 40, kGold, UiAlignment::MiddleLeft, true);
  Fill(Widget(banner, "Picture", {0, 0.5f}, {0, 0.5f}, {25, 0}, {130, 130}), Color::White());
  banner->SetActive(false);
  gm.NewCharacterUnlocked = banner;
}

void BuildBloodEffect(Engine&, Object& canvas, GameManager& gm) {
  Object* blood = Stretched(&canvas, "bloodEffect");
  Fill(blood, kBlood);
  blood->SetActive(false);
  gm.bloodEffect = blood;
}

void BuildOffScreenMarkers(Engine&, Object& canvas, GameManager& gm, Camera& camera) {
  for (const MarkerRow& row : kMarkers) {
    Object* marker = Centred(&canvas, row.name, {}, row.arrow ? kArrowSize : kIconSize);
    Fill(marker, Color::White(), row.sprite);
    OffScreenPointer* pointer = row.arrow ? static_cast<OffScreenPointer*>(marker->AddComponent<ArrowPointer>())
                                          : marker->AddComponent<ImagePointer>();
    pointer->mainCamera = &camera;
    marker->SetActive(false);
    gm.*row.field = marker;
  }
}

// Positions 0 and 1 are the top ones, and even numbers stand on the left. Run it once: a second
// pass would add another block after the one at kEndStatsChild.
void BuildEndStatistics(PlayerUISetup& ui) {
  Engine& engine = ui.engine();
  for (int position = 0; position < PlayerUISetup::kPanelPositions; ++position) {
    Object* pos = ui.PanelPosition(position);
    if (!pos) continue;
    const bool top = position < 2;
    // The compact part gets a block only in the top positions; a missing part is skipped.
    for (int part : {PlayerUISetup::kLevelUpPartChild, PlayerUISetup::kCompactLevelUpPartChild})
      if (Object* p = pos->GetChild(part); p && (part == PlayerUISetup::kLevelUpPartChild || top))
        BuildStatsBlock(engine, p, top, position % 2 == 0);
  }
}

}  // namespace horde
