#include "scenes/MainMenuPanels.h"

#include <functional>

#include "core/GameManager.h"
#include "menus/MenuFocusInput.h"
#include "platform/ui/UiFocus.h"
#include "scenes/LibraryPanels.h"
#include "scenes/LobbyWidgets.h"

namespace horde {

namespace {

using namespace lobby;

constexpr Color kBackdrop{0.03f, 0.03f, 0.04f, 0.72f};
// The game's name over the main menu's buttons; a name, so never translated.
constexpr const char* kGameTitle = "HORDE";
constexpr Vec2 kTitleCenter{0, 300}, kTitleSize{1400, 170};
constexpr float kTitleFont = 132;
// The main menu's column of buttons.
constexpr Vec2 kMenuButtonSize{520, 100};
constexpr float kMenuTopY = 90, kMenuPitch = 124;
// The exit confirmation's box.
constexpr Vec2 kDialogSize{1000, 420};
constexpr Vec2 kQuestionCenter{0, 80}, kQuestionSize{900, 150};
constexpr Vec2 kAnswerSize{340, 100};
constexpr float kAnswerX = 210, kAnswerY = -110;
// The options and library screens.
constexpr Vec2 kScreenTitleCenter{0, 420}, kScreenTitleSize{1400, 90};
constexpr Vec2 kBackCenter{-600, -420}, kBottomButtonSize{340, 96};

Object* FullScreen(Object* parent, const char* name, bool active) {
  Object* o = parent->engine().CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, kCenter, {}, {});
  o->SetActive(active);
  return o;
}

// A call on the manager that does nothing once it has gone.
std::function<void()> Call(GameManager& gm, void (GameManager::*op)()) {
  Handle<GameManager> h = &gm;
  return [h, op] {
    if (GameManager* g = h.get()) (g->*op)();
  };
}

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
    {"Button_Exit", TextKey::kExitGame, &GameManager::PressExit},
};

Button* BuildMainMenu(Object& canvas, GameManager& gm) {
  Object* group = FullScreen(&canvas, "Buttons_MainMenu", false);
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

Button* BuildExitConfirmation(Object& canvas, GameManager& gm) {
  Object* panel = FullScreen(&canvas, "Panel_Exit", false);
  gm.Panel_Exit = panel;
  Fill(panel, kBackdrop, {}, true);
  Object* box = Widget(panel, "Box", {}, kDialogSize);
  Fill(box, kPanelColor);
  Translated(Widget(box, "Question", kQuestionCenter, kQuestionSize), TextKey::kExitQuestion, 48, kTextColor,
             UiAlignment::MiddleCenter, true);
  MakeButton(box, "Panel_Exit_ButtonYes", {-kAnswerX, kAnswerY}, kAnswerSize, TextKey::kYes,
             Call(gm, &GameManager::PressExitYes));
  Button* no = MakeButton(box, "Panel_Exit_ButtonNo", {kAnswerX, kAnswerY}, kAnswerSize, TextKey::kNo,
                          Call(gm, &GameManager::PressExitNo));
  gm.Panel_Exit_ButtonNo = &no->object();
  return no;
}

// A screen with its title and its back button (returned).
Button* BuildScreen(Object& canvas, const char* name, TextKey title, std::function<void()> back, Handle<Object>& field) {
  Object* panel = FullScreen(&canvas, name, false);
  field = panel;
  Fill(panel, kBackdrop, {}, true);
  Translated(Widget(panel, "Title", kScreenTitleCenter, kScreenTitleSize), title, 60, kGold, UiAlignment::MiddleCenter,
             true);
  return MakeButton(panel, "BackButton", kBackCenter, kBottomButtonSize, TextKey::kBack, std::move(back));
}

}  // namespace

void BuildMainMenuPanels(Engine& engine, Object& canvas, GameManager& gm) {
  Button* play = BuildMainMenu(canvas, gm);
  Button* optionsBack =
      BuildScreen(canvas, "Panel_Options", TextKey::kOptionsButton, Call(gm, &GameManager::PressCloseOptions), gm.Panel_Options);
  Button* libraryBack = BuildLibraryPanel(canvas, gm);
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
  driver->screens = {{menu_state::kMainMenu, play},
                     {menu_state::kOptions, optionsBack},
                     {menu_state::kExitDialog, no},
                     {menu_state::kLibrary, libraryBack}};
}

}  // namespace horde
