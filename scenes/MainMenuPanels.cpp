#include "scenes/MainMenuPanels.h"

#include <functional>

#include "core/GameManager.h"
#include "menus/MenuFocusInput.h"
#include "platform/ui/UiFocus.h"
#include "scenes/LibraryPanels.h"
#include "scenes/LobbyWidgets.h"
#include "scenes/OptionsPanels.h"

namespace horde {

namespace {

using namespace lobby;

constexpr Color kBackdrop{0.03f, 0.03f, 0.04f, 0.72f};
// A dialog's box hides whatever lies under it.
constexpr Color kDialogColor{kPanelColor.r, kPanelColor.g, kPanelColor.b, 1};
// The game's name over the main menu's buttons; a name, so never translated.
constexpr const char* kGameTitle = "HORDE";
constexpr Vec2 kTitleCenter{0, 300}, kTitleSize{1400, 170};
constexpr float kTitleFont = 132;
// The main menu's column of buttons.
constexpr Vec2 kMenuButtonSize{520, 100};
constexpr float kMenuTopY = 90, kMenuPitch = 116;
// The exit confirmation's box.
constexpr Vec2 kDialogSize{1000, 420};
constexpr Vec2 kQuestionCenter{0, 80}, kQuestionSize{900, 150};
// The rate prompt's box: the question over its two answers.
constexpr Vec2 kRateQuestionCenter{0, 70}, kRateQuestionSize{900, 170};
// The intro: the game's name, its text and the next button.
constexpr Color kIntroBackdrop{0.03f, 0.03f, 0.04f, 0.96f};
constexpr Vec2 kIntroTextCenter{0, 20}, kIntroTextSize{1300, 260};
constexpr float kIntroFont = 46;
constexpr Vec2 kIntroNextCenter{0, -300}, kIntroNextSize{420, 100};

struct MenuButtonRow {
  const char* name;
  TextKey label;
  void (GameManager::*op)();
};
// Top to bottom.
constexpr MenuButtonRow kMenuButtons[] = {
    {"Button_Play", TextKey::kPlay, &GameManager::PressPlay},
    {"Button_Options", TextKey::kOptionsButton, &GameManager::PressOptions},
    {"Button_Library", TextKey::kLibrary, &GameManager::PressLibrary},
    {"Button_Achievements", TextKey::kAchievements, &GameManager::DisplayAchievements},
    {"Button_Exit", TextKey::kExitGame, &GameManager::PressExit},
};

Button* BuildMainMenu(Object& canvas, GameManager& gm) {
  Object* group = Stretched(&canvas, "Buttons_MainMenu", false);
  gm.Buttons_MainMenu = group;
  Label(Widget(group, "Title", kTitleCenter, kTitleSize), kTitleFont, kGold, UiAlignment::MiddleCenter, true)->SetText(
      kGameTitle);
  Button* first = nullptr;
  float y = kMenuTopY;
  for (const MenuButtonRow& row : kMenuButtons) {
    Button* b = MakeButton(group, row.name, {0, y}, kMenuButtonSize, row.label, Call(gm, row.op));
    if (!first) first = b;
    y -= kMenuPitch;
  }
  return first;
}

// A full-screen panel that takes every press over what lies under it, holding a box.
Object* Dialog(Object& canvas, const char* name, Handle<Object>& field) {
  Object* panel = Cover(&canvas, name, kBackdrop);
  field = panel;
  Object* box = Widget(panel, "Box", {}, kDialogSize);
  Fill(box, kDialogColor);
  return box;
}

// Over the main menu from the third launch until the game is rated; "later" is the
// answer under the cursor.
Button* BuildRatePrompt(Object& canvas, GameManager& gm) {
  Object* box = Dialog(canvas, "RatePanel", gm.RatePanel);
  Translated(Widget(box, "Question", kRateQuestionCenter, kRateQuestionSize), TextKey::kRateQuestion, 46, kTextColor,
             UiAlignment::MiddleCenter, true);
  return MakeAnswers(box, {"RateButtonYes", TextKey::kRateYes, Call(gm, &GameManager::PressRateUs)},
                     {"RateButtonNo", TextKey::kRateLater, Call(gm, &GameManager::RateNo)})
      .right;
}

// Shown instead of the main menu's buttons while "firstTime" is true; it covers them
// whole should they be shown under it.
Button* BuildIntro(Object& canvas, GameManager& gm) {
  Object* panel = Cover(&canvas, "IntroPanel", kIntroBackdrop);
  gm.IntroPanel = panel;
  Label(Widget(panel, "Title", kTitleCenter, kTitleSize), kTitleFont, kGold, UiAlignment::MiddleCenter, true)->SetText(
      kGameTitle);
  Translated(Widget(panel, "Text", kIntroTextCenter, kIntroTextSize), TextKey::kIntroText, kIntroFont, kTextColor,
             UiAlignment::MiddleCenter);
  return MakeButton(panel, "IntroButtonNext", kIntroNextCenter, kIntroNextSize, TextKey::kNext,
                    Call(gm, &GameManager::PressIntroNext));
}

Button* BuildExitConfirmation(Object& canvas, GameManager& gm) {
  Object* box = Dialog(canvas, "Panel_Exit", gm.Panel_Exit);
  Translated(Widget(box, "Question", kQuestionCenter, kQuestionSize), TextKey::kExitQuestion, 48, kTextColor,
             UiAlignment::MiddleCenter, true);
  Button* no = MakeAnswers(box, {"Panel_Exit_ButtonYes", TextKey::kYes, Call(gm, &GameManager::PressExitYes)},
                           {"Panel_Exit_ButtonNo", TextKey::kNo, Call(gm, &GameManager::PressExitNo)})
                   .right;
  gm.Panel_Exit_ButtonNo = &no->object();
  return no;
}

}  // namespace

void BuildMainMenuPanels(Engine& engine, Object& canvas, GameManager& gm) {
  // In drawing order: the intro over the main menu, the rate prompt over both, the
  // exit confirmation (which back opens over the prompt) on top.
  Button* play = BuildMainMenu(canvas, gm);
  Selectable* optionsFirst = BuildOptionsPanel(canvas, gm);
  Button* libraryBack = BuildLibraryPanel(canvas, gm);
  Button* introNext = BuildIntro(canvas, gm);
  Button* rateLater = BuildRatePrompt(canvas, gm);
  Button* no = BuildExitConfirmation(canvas, gm);

  // The shared focus context lives on the event system, where the exit
  // confirmation looks for it; its index follows the four players'.
  Object* events = gm.globalEventSystem.get();
  if (!events) events = engine.CreateObject("EventSystem");
  auto* focus = events->AddComponent<UiFocus>();
  focus->playerIndex = kMaxLocalPlayers;
  auto* driver = events->AddComponent<MenuFocusInput>();
  driver->manager = &gm;
  driver->focus = focus;
  // The first screen whose state is on and whose panel is shown, so the prompts over
  // the main menu come first.
  driver->screens = {{menu_state::kExitDialog, no, gm.Panel_Exit},
                     {menu_state::kMainMenu, rateLater, gm.RatePanel},
                     {menu_state::kMainMenu, introNext, gm.IntroPanel},
                     {menu_state::kMainMenu, play, {}},
                     {menu_state::kOptions, optionsFirst, gm.Panel_Options},
                     {menu_state::kLibrary, libraryBack, {}}};
}

}  // namespace horde
