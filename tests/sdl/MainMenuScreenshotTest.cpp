// The main menu and its exit confirmation seen through screenshots of the windowed
// game at 1280 x 720 in all seven languages: every text inside the screen and its
// own rectangle, no two texts over each other and no picture over a text, every
// text large enough to read. Set HORDE_KEEP_SHOTS to a folder to keep the shots.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ScreenCheck.h"

namespace horde {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Shot {
  const char* name;
  void (*open)(GameManager&);  // from the main menu; none: the menu itself (a plain function: GCC's vptr check misreads member pointers)
};

class MainMenuScreenshotTest : public ScreenTest<::testing::TestWithParam<Shot>> {
 protected:
  MainMenuScreenshotTest() : ScreenTest("main-menu-shot") {}
  void SetUp() override {
    if (!OpenWindow(kWidth, kHeight, "horde main menu")) return;
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.6);
    ASSERT_NO_FATAL_FAILURE(FindManager());
    ASSERT_EQ(gm->currentMenuDisplaying, menu_state::kMainMenu);
  }
  // Every text of the screen; no picture drawn later over one, unless it is the
  // text's own backing (a child of one of the text's ancestors drawn as a frame around it).
  void ExpectMenuTextsLegible(const std::string& what) {
    ExpectTextsLegible(what, {.least = 3,
                              .covers = [](const UiDrawItem& picture, const UiDrawItem& t) {
                                return picture.color.a > 0.05f && !t.object->IsChildOf(picture.object);
                              },
                              .slack = 0.5f});
  }
};

// Fault guarded: menu buttons, the title or the exit question running off the
// screen, out of their buttons or over each other in some language.
TEST_P(MainMenuScreenshotTest, LegibleInEveryLanguage) {
  const Shot& shot = GetParam();
  if (shot.open) shot.open(*gm);
  EachLanguage(kScreenLanguages, [&](const std::string& inLanguage) {
    Run(0.2);
    Draw();
    ExpectMenuTextsLegible(shot.name + inLanguage);
  });
  Shoot(std::string(shot.name) + "-1280x720");
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuScreenshotTest,
                         ::testing::Values(Shot{"MainMenu", nullptr}, Shot{"ExitConfirmation", [](GameManager& g) { g.PressExit(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horde
