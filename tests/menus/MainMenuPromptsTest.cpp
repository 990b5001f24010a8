// The prompts over the main menu answered as players answer them, through keys, a
// gamepad, the mouse and touches: the rate prompt from the third launch, its answers
// and the exit confirmation over it; the intro of a profile that asks for it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Services.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiRectTransform.h"
#include "scenes/GameScenes.h"
#include "tests/support/MenuDeviceTest.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

using namespace menu_state;

struct RecordingPlatform : BasicAppPlatform {
  std::vector<std::string> urls;
  void Requested(Request what, int, int, int, std::string_view text) override {
    if (what == Request::OpenURL) urls.emplace_back(text);
  }
};

class MainMenuPromptsTest : public MenuDeviceTest {
 public:  // the cases' answers use it
  void SetUp() override {
    Application::SetPlatform(&platform);
    MenuDeviceTest::SetUp();
  }
  void TearDown() override {
    MenuDeviceTest::TearDown();
    Application::SetPlatform(nullptr);
  }
  void Prepare(const std::function<void(Store&)>& fill) {
    Store s = *Store::Open(profile.path(), "settings.txt");
    fill(s);
  }
  // A button of a prompt by its name.
  Object* Find(const Handle<Object>& panel, const std::string& name) const {
    std::function<Object*(Object*)> walk = [&](Object* o) -> Object* {
      if (o->name == name) return o;
      for (Object* child : o->children())
        if (Object* hit = walk(child)) return hit;
      return nullptr;
    };
    return walk(panel.get());
  }
  std::string Selected() const { return focus->selectedObject() ? focus->selectedObject()->name : "none"; }
  Store Disk() const { return *Store::Open(profile.path(), "settings.txt"); }

  TempProfileFolder profile{"main-menu-prompts"};
  RecordingPlatform platform;
};

struct RateCase {
  const char* what;
  std::function<void(MainMenuPromptsTest&)> answer;
  bool rated;
};

// Fault guarded: a rate prompt that a key, button, click or touch cannot answer, that
// lets the focus or a press reach the main menu under it, or whose answer is not kept
// to the next launch.
TEST_F(MainMenuPromptsTest, RatePromptAnsweredByEveryDevice) {
  using T = MainMenuPromptsTest;
  const RateCase cases[] = {
      {"later by enter", [](T& t) { t.Key("enter"); }, false},
      {"later by a touch", [](T& t) { t.Touch(t.Find(t.gm->RatePanel, "RateButtonNo")); }, false},
      {"rate by arrow and gamepad",
       [](T& t) {
         t.Key("leftArrow");
         t.Pad("buttonSouth");
       },
       true},
      {"rate by a click", [](T& t) { t.Click(t.Find(t.gm->RatePanel, "RateButtonYes")); }, true},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform.urls.clear();
    Prepare([](Store& s) {
      s.DeleteAll();
      s.SetInt("timesEnteredTheGame", 2);
    });
    Launch();
    ASSERT_TRUE(Shown(gm->RatePanel)) << "the third launch asks";
    EXPECT_TRUE(Shown(gm->Buttons_MainMenu));
    EXPECT_EQ(Selected(), "RateButtonNo") << "the answer under the cursor is later";
    Key("upArrow");
    Key("upArrow");
    EXPECT_EQ(Selected(), "RateButtonNo") << "the menu under the prompt is out of reach";
    c.answer(*this);
    EXPECT_FALSE(Shown(gm->RatePanel));
    EXPECT_EQ(gm->currentMenuDisplaying, kMainMenu);
    EXPECT_EQ(Selected(), "Button_Play");
    EXPECT_EQ(platform.urls.size(), c.rated ? 1u : 0u);
    EXPECT_EQ(Disk().GetBool("hasRatedTheGame", false), c.rated);
    Launch();
    EXPECT_EQ(Shown(gm->RatePanel), !c.rated) << "the next launch asks again unless rated";
  }
}

// The back key over the prompt opens the exit confirmation over it; "no" comes back
// to the prompt with its answer under the cursor.
TEST_F(MainMenuPromptsTest, ExitConfirmationOverTheRatePrompt) {
  Prepare([](Store& s) { s.SetInt("timesEnteredTheGame", 5); });
  Launch();
  ASSERT_TRUE(Shown(gm->RatePanel));
  Key("escape");
  EXPECT_EQ(gm->currentMenuDisplaying, kExitDialog);
  EXPECT_TRUE(Shown(gm->Panel_Exit));
  EXPECT_EQ(Selected(), "Panel_Exit_ButtonNo");
  Key("enter");
  EXPECT_EQ(gm->currentMenuDisplaying, kMainMenu);
  EXPECT_TRUE(Shown(gm->RatePanel));
  EXPECT_EQ(Selected(), "RateButtonNo");
  EXPECT_FALSE(Application::quitRequested());
}

// Fault guarded: an intro that cannot be left, that leaves the menu without a
// selection, or that shows again after its next button.
TEST_F(MainMenuPromptsTest, IntroShownUntilItsNextButton) {
  Prepare([](Store& s) { s.SetBool("firstTime", true); });
  Launch();
  ASSERT_TRUE(Shown(gm->IntroPanel));
  EXPECT_FALSE(Shown(gm->Buttons_MainMenu)) << "instead of the main menu";
  EXPECT_EQ(Selected(), "IntroButtonNext");
  Key("enter");
  EXPECT_FALSE(Shown(gm->IntroPanel));
  EXPECT_TRUE(Shown(gm->Buttons_MainMenu));
  EXPECT_EQ(Selected(), "Button_Play");
  EXPECT_FALSE(Disk().GetBool("firstTime", true));
  Launch();
  EXPECT_FALSE(Shown(gm->IntroPanel));
  EXPECT_TRUE(Shown(gm->Buttons_MainMenu));
}

}  // namespace
}  // namespace horde
