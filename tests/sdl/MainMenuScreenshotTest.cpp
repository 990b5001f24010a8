// The main menu and its exit confirmation seen through screenshots of the windowed
// game at 1280 x 720 in all seven languages: every text inside the screen and its
// own rectangle, no two texts over each other and no picture over a text, every
// text large enough to read. Set HORDE_KEEP_SHOTS to a folder to keep the shots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "core/GameManager.h"
#include "tests/support/MenuShotTest.h"

namespace horde {
namespace {

struct Shot {
  const char* name;
  void (*open)(GameManager&);  // from the main menu; none: the menu itself (a plain function: GCC's vptr check misreads member pointers)
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

class MainMenuScreenshotTest : public MenuShotTest<Shot> {
 protected:
  MainMenuScreenshotTest() : MenuShotTest("main-menu-shot", "horde main menu") {}
};

// Fault guarded: menu buttons, the title or the exit question running off the
// screen, out of their buttons or over each other in some language.
TEST_P(MainMenuScreenshotTest, LegibleInEveryLanguage) {
  const auto& [size, shot] = GetParam();
  if (shot.open) shot.open(*gm);
  EachLanguage(kScreenLanguages, [&](const std::string& inLanguage) {
    Run(0.2);
    Draw();
    ExpectMetaTextsLegible(shot.name + inLanguage, {});
  });
  Shoot(ShotStem(shot.name, size));
}

// Named by the shot alone: the menu is seen at one size.
INSTANTIATE_TEST_SUITE_P(Screens, MainMenuScreenshotTest,
                         ::testing::Combine(::testing::Values(ShotSize{1280, 720}),
                                            ::testing::Values(Shot{"MainMenu", nullptr},
                                                              Shot{"ExitConfirmation", [](GameManager& g) { g.PressExit(); }})),
                         [](const auto& info) { return std::string(std::get<1>(info.param).name); });

}  // namespace
}  // namespace horde
