#include "scenes/LootBoxPanels.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "menus/MenuFocusInput.h"
#include "menus/OverlayFocus.h"
#include "menus/TimerAdLoader.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiFocus.h"
#include "scenes/LibraryPanels.h"
#include "scenes/LobbyWidgets.h"

namespace horde {

namespace {

using namespace lobby;

// The loot box screen covers the map: its covers hide the reel's wrapping cells.
constexpr Color kScreenBack{0.05f, 0.04f, 0.05f, 1};
constexpr Color kBackdrop{0.03f, 0.03f, 0.04f, 0.78f};
constexpr Color kReelBack{0.14f, 0.11f, 0.10f, 1};
constexpr Color kCellColor{0.24f, 0.20f, 0.17f, 1};
constexpr Color kBoxColor{0.10f, 0.08f, 0.08f, 1};  // opaque: the menu behind must not show through
constexpr Color kGlowColor{1, 0.85f, 0.3f, 0.35f};
constexpr Color kGemColor{0.45f, 0.85f, 1, 1};
constexpr Color kTimerReady{1, 0.6821606f, 0, 1};

// Counters held to the top right corner (from it), over every menu screen.
constexpr Vec2 kGemsCounterAt{-40, -36}, kBoxCounterAt{-40, -108}, kCounterSize{260, 64};
constexpr Vec2 kCounterIconAt{-100, 0}, kCounterIconSize{56, 56};
constexpr float kCounterFont = 44;
constexpr float kCounterPopSeconds = 0.5f;

// The main menu's right-hand column (the unlock shop's button is the third row).
constexpr Vec2 kSideButtonSize{420, 100};
constexpr float kSideX = 650, kLootBoxButtonY = 90, kFreeBoxButtonY = -34;
constexpr Vec2 kTimerAt{145, 0}, kTimerSize{110, 64}, kFreeBoxLabelAt{-60, 0}, kFreeBoxLabelSize{280, 92};

// The loot box screen.
constexpr Vec2 kTitleAt{0, 400}, kTitleSize{1100, 90};
constexpr Vec2 kBoxAt{0, 60}, kBoxSize{320, 320}, kGlowSize{460, 460};
constexpr Vec2 kOpenAt{0, -230}, kOpenSize{360, 100};
constexpr Vec2 kBackAt{-600, -420}, kBackSize{340, 96};
constexpr Vec2 kReelFrameAt{0, 60};
constexpr float kCellPitch = 230, kCellSide = 200, kReelHeight = 260;
constexpr int kCells = 7, kRewardCell = 3;
constexpr float kReelWidth = kCellPitch * kCells;
constexpr float kCoverWidth = 300;  // past the screen's edge on the widest screens
constexpr Vec2 kMarkerSize{kCellSide + 20, 8};
constexpr Vec2 kCollectHintAt{0, -190}, kCollectHintSize{600, 60};

// The dialogs: the advertisement offer and the notices.
constexpr Vec2 kOfferSize{1000, 420}, kQuestionAt{0, 80}, kQuestionSize{900, 150};
constexpr Vec2 kNoticeSize{820, 520}, kNoticeTitleAt{0, 180}, kNoticeTitleSize{760, 130};
constexpr Vec2 kNoticeContentAt{0, 10}, kNoticeTextSize{420, 110}, kNoticePictureSize{200, 200};
constexpr Vec2 kNoticeIconAt{-150, 0}, kNoticeIconSize{96, 96};
constexpr Vec2 kNoticeCloseAt{0, -175}, kNoticeCloseSize{300, 96};
constexpr float kNoticeFont = 76;

// A counter's picture pops when something arrives; the state is scene data.
std::shared_ptr<const AnimatorController> PopController(const std::string& pop) {
  const std::string idle = pop + "_idle";
  return std::make_shared<AnimatorController>(
      AnimatorController{pop, {{idle, "", 1.0f, true, 1.0f, ""}, {pop, "", kCounterPopSeconds, false, 1.0f, idle}}, idle});
}

// A counter: its own text is the number; child 0 its picture with the animator.
Handle<Object> BuildCounter(Object& canvas, const char* name, Vec2 at, const char* sprite, Color tint,
                            const char* pop) {
  Object* counter = Widget(&canvas, name, at, kCounterSize);
  counter->GetComponent<RectTransform>()->Set({1, 1}, {1, 1}, {1, 1}, at, kCounterSize);
  Label(counter, kCounterFont, kTextColor, UiAlignment::MiddleRight, true)->SetText("0");
  Object* icon = Widget(counter, "Icon", kCounterIconAt, kCounterIconSize);
  Fill(icon, tint, sprite);
  auto* animator = icon->AddComponent<Animator>();
  animator->controller = PopController(pop);
  animator->useUnscaledTime = true;
  counter->SetActive(false);  // GameManager's start shows it with the main menu
  return counter;
}

// The free-box button: its label and the cooldown's display (image, text on child 0,
// animator with the standing and ready states).
Button* BuildFreeBoxButton(Object* group, GameManager& gm) {
  Button* button = PlainButton(group, "Button_FreeLootBox", {kSideX, kFreeBoxButtonY}, kSideButtonSize, kButtonColor,
                               Call(gm, &GameManager::PressWatchRewardAdMenu));
  Object* o = &button->object();
  Translated(Widget(o, "Text", kFreeBoxLabelAt, kFreeBoxLabelSize), TextKey::kFreeLootBox, 34, kButtonText,
             UiAlignment::MiddleCenter, true);
  Object* timer = Widget(o, "TimerDisplay", kTimerAt, kTimerSize);
  Fill(timer, kTimerReady, "adVideo");
  Label(Widget(timer, "Time", {}, kTimerSize), 30, kTextColor, UiAlignment::MiddleCenter, true);
  auto* animator = timer->AddComponent<Animator>();
  animator->useUnscaledTime = true;
  if (TimerAdLoader* loader = gm.timerLoader.get()) {
    animator->controller = std::make_shared<AnimatorController>(AnimatorController{
        "adVideo", {{loader->animReady, "", 1.0f, true, 1.0f, ""}, {loader->animStanding, "", 1.0f, true, 1.0f, ""}},
        loader->animReady});
    loader->timerObject = timer;  // looked up when the loader is created, after the build
  }
  return button;
}

// One reel cell: 0 gems (its child 0 the amount), 1 a loot box, 2 an animal, 3 a boost.
Object* BuildCell(Object* reel, int i) {
  Object* cell = Widget(reel, "Cell" + std::to_string(i), {(static_cast<float>(i) - kRewardCell) * kCellPitch, 0},
                        {kCellSide, kCellSide});
  Fill(cell, kCellColor, {}, i == kRewardCell);
  Object* gems = Widget(cell, "Gems", {0, 25}, {120, 120});
  Fill(gems, kGemColor, "gem");
  Label(Widget(gems, "Amount", {0, -95}, {190, 48}), 36, kGold, UiAlignment::MiddleCenter, true);
  Fill(Widget(cell, "LootBox", {}, {150, 150}), Color::White(), "lootBoxClosed");
  Fill(Widget(cell, "Animal", {}, {170, 170}), Color::White());
  Fill(Widget(cell, "Boost", {}, {140, 140}), Color::White());
  return cell;
}

struct LootBoxScreen {
  Button *open, *collect, *back;
};

LootBoxScreen BuildLootBoxScreen(Object& canvas, GameManager& gm) {
  Object* panel = Cover(&canvas, "OpenLootBoxPanel", kScreenBack);
  gm.OpenLootBoxPanel = panel;
  // 0 the title, 1 the box with its glow, 2 the open button, 3 the reel, 4 the back button.
  Translated(Widget(panel, "Title", kTitleAt, kTitleSize), TextKey::kLootBoxTitle, 60, kGold, UiAlignment::MiddleCenter,
             true);
  Object* box = Widget(panel, "Box", kBoxAt, kBoxSize);
  Fill(box, Color::White(), "lootBoxClosed");
  Fill(Widget(box, "Glow", {}, kGlowSize, false), kGlowColor);
  LootBoxScreen screen{};
  screen.open = MakeButton(panel, "Button_Open", kOpenAt, kOpenSize, TextKey::kLootBoxOpen,
                           Call(gm, &GameManager::PressOpenLootBox));
  Object* frame = Widget(panel, "ReelFrame", kReelFrameAt, {kReelWidth, kReelHeight}, false);
  Fill(frame, kReelBack);
  Object* reel = Widget(frame, "Reel", {}, {kReelWidth, kCellSide});
  for (int i = 0; i < kCells; ++i) {
    Object* cell = BuildCell(reel, i);
    if (i != kRewardCell) continue;
    auto* collect = cell->AddComponent<Button>();
    collect->onClick = Call(gm, &GameManager::PressCollectRewardFromLootBox);
    collect->SetInteractable(false);
    collect->colors.disabledColor = Color::White();  // it spins looking like its neighbours
    cell->AddComponent<OnlyButton>();
    screen.collect = collect;
  }
  // A cell wraps from one end to the other out of sight, behind these.
  const float coverX = kReelWidth / 2 + kCoverWidth / 2;
  Fill(Widget(frame, "CoverLeft", {-coverX, 0}, {kCoverWidth, kReelHeight}), kScreenBack);
  Fill(Widget(frame, "CoverRight", {coverX, 0}, {kCoverWidth, kReelHeight}), kScreenBack);
  Fill(Widget(frame, "MarkerTop", {0, kCellSide / 2 + 14}, kMarkerSize), kGold);
  Fill(Widget(frame, "MarkerBottom", {0, -kCellSide / 2 - 14}, kMarkerSize), kGold);
  Translated(Widget(frame, "CollectHint", kCollectHintAt, kCollectHintSize), TextKey::kLootBoxCollect, 40, kTextColor,
             UiAlignment::MiddleCenter, true);
  screen.back = MakeButton(panel, "Button_Back", kBackAt, kBackSize, TextKey::kBack,
                           Call(gm, &GameManager::PressCloseOpenLootBox));
  return screen;
}

Button* BuildAdOffer(Object& canvas, GameManager& gm) {
  Object* panel = Cover(&canvas, "LootBoxRewardAdPanel", kBackdrop);
  gm.LootBoxRewardAdPanel = panel;
  Object* box = Widget(panel, "Box", {}, kOfferSize);
  Fill(box, kBoxColor);
  Translated(Widget(box, "Question", kQuestionAt, kQuestionSize), TextKey::kAdOfferQuestion, 44, kTextColor,
             UiAlignment::MiddleCenter, true);
  return MakeAnswers(box, {"Button_Watch", TextKey::kAdOfferWatch, Call(gm, &GameManager::WatchAdReward)},
                     {"Button_Later", TextKey::kAdOfferLater, Call(gm, &GameManager::CloseWatchRewardAdMenu)})
      .left;
}

// What a notice shows as its child 1.
enum class NoticeContent { Amount, Picture };
struct NoticeRow {
  const char* name;
  Handle<Object> GameManager::*field;
  TextKey title;
  NoticeContent content;
  const char* icon;  // the amount's picture (its child 0); none for the animal's picture
  Color iconTint;
  void (GameManager::*close)();
};
const std::array<NoticeRow, 4> kNotices{{
    {"GemsAddedPanel", &GameManager::GemsAddedPanel, TextKey::kNoticeGems, NoticeContent::Amount, "gem", kGemColor,
     &GameManager::PressCloseGemsReceivedPanel},
    {"LootBoxAddedPanel", &GameManager::LootBoxAddedPanel, TextKey::kNoticeLootBox, NoticeContent::Amount,
     "lootBoxClosed", Color::White(), &GameManager::PressCloseLootBoxReceivedPanel},
    {"NextRunBoosterStarterPanel", &GameManager::NextRunBoosterStarterPanel, TextKey::kNoticeStarterBoost,
     NoticeContent::Amount, "boostAdrenaline", Color::White(), &GameManager::PressCloseStartBoostReceived},
    {"CharacterHasBeenUnlocked", &GameManager::CharacterHasBeenUnlocked, TextKey::kAnimalUnlocked,
     NoticeContent::Picture, nullptr, Color::White(), &GameManager::CloseDisplayCharacterUnlocked},
}};

// 0 the box with the title, 1 the amount or picture, 2 the close button.
Button* BuildNotice(Object& canvas, GameManager& gm, const NoticeRow& row) {
  Object* panel = Cover(&canvas, row.name, kBackdrop);
  gm.*row.field = panel;
  Object* box = Widget(panel, "Box", {}, kNoticeSize);
  Fill(box, kBoxColor);
  Translated(Widget(box, "Title", kNoticeTitleAt, kNoticeTitleSize), row.title, 44, kGold, UiAlignment::MiddleCenter,
             true);
  if (row.content == NoticeContent::Amount) {
    Object* amount = Widget(panel, "Amount", kNoticeContentAt, kNoticeTextSize);
    Label(amount, kNoticeFont, kTextColor, UiAlignment::MiddleCenter, true);
    Fill(Widget(amount, "Icon", kNoticeIconAt, kNoticeIconSize), row.iconTint, row.icon);
  } else {
    Fill(Widget(panel, "Picture", kNoticeContentAt, kNoticePictureSize), Color::White());
  }
  return MakeButton(panel, "Button_Close", kNoticeCloseAt, kNoticeCloseSize, TextKey::kClose, Call(gm, row.close));
}

}  // namespace

void BuildMetaPanels(Engine& engine, Object& canvas, GameManager& gm) {
  (void)engine;
  Button* shopFirst = BuildUnlockShop(canvas, gm);
  LootBoxScreen lootBox = BuildLootBoxScreen(canvas, gm);
  // Over the loot box screen, the library and the unlock shop.
  gm.Show_Gems = BuildCounter(canvas, "Show_Gems", kGemsCounterAt, "gem", kGemColor, "gems_get");
  gm.Show_LootBox = BuildCounter(canvas, "Show_LootBox", kBoxCounterAt, "lootBoxClosed", Color::White(), "lootBox_get");
  if (Object* menu = gm.Buttons_MainMenu.get()) {
    MakeButton(menu, "Button_LootBox", {kSideX, kLootBoxButtonY}, kSideButtonSize, TextKey::kLootBoxTitle,
               Call(gm, &GameManager::PressLootBoxFromMenu));
    BuildFreeBoxButton(menu, gm);
  }
  Button* watch = BuildAdOffer(canvas, gm);
  std::array<Button*, kNotices.size()> closers{};
  for (size_t i = 0; i < kNotices.size(); ++i) closers[i] = BuildNotice(canvas, gm, kNotices[i]);

  // The shared menu focus: the loot box screen is one of its screens, and each panel
  // that opens over a screen holds it while shown.
  Object* events = gm.globalEventSystem.get();
  if (!events) return;
  if (auto* driver = events->GetComponent<MenuFocusInput>())
    driver->screens.push_back({menu_state::kLootBoxScreen, lootBox.open});
  auto* overlays = events->AddComponent<OverlayFocus>();
  overlays->focus = events->GetComponent<UiFocus>();
  overlays->overlays.push_back({gm.Panel_AbilitiesAndBonus, {shopFirst}});
  overlays->overlays.push_back({gm.OpenLootBoxPanel, {lootBox.open, lootBox.collect, lootBox.back}});
  overlays->overlays.push_back({gm.LootBoxRewardAdPanel, {watch}});
  for (size_t i = 0; i < kNotices.size(); ++i) overlays->overlays.push_back({gm.*kNotices[i].field, {closers[i]}});
}

}  // namespace horde
