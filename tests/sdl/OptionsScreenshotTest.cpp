// The options screen (each tab, and a drop-down's open list), the rate prompt and
// the intro seen through screenshots of the windowed game on 16:9 screens and a
// 20:9 phone: in all seven languages every text inside the screen and its own
// rectangle, no two texts over each other and no picture over a text, every text
// large enough to read. Shots are written in English and in the language whose
// texts run longest on that screen.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "core/GameManager.h"
#include "platform/Store.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiFocus.h"
#include "tests/support/MenuShotTest.h"

namespace horde {
namespace {

struct Shot {
  const char* name;
  bool firstTime;              // the profile asks for the intro
  void (*open)(GameManager&);  // from the main menu (a plain function: GCC's vptr check misreads member pointers)
  Object* (*screen)(GameManager&);  // whose texts are checked: what it covers (the menu, the counters) is meant to be
};

Object* Options(GameManager& g) { return g.Panel_Options.get(); }

void OpenTab(GameManager& g, int tab) {
  g.PressOptions();
  g.PressOptionsSelection(tab);
}

// The language list open on the shared focus, as a click would leave it.
void OpenLanguageList(GameManager& g) {
  OpenTab(g, 0);
  auto* focus = g.globalEventSystem->GetComponent<UiFocus>();
  g.DropdownLanguage->GetComponent<Dropdown>()->Show(*focus);
}

const Shot kShots[] = {
    {"OptionsGeneral", false, [](GameManager& g) { OpenTab(g, 0); }, &Options},
    {"OptionsVideo", false, [](GameManager& g) { OpenTab(g, 1); }, &Options},
    {"OptionsAudio", false, [](GameManager& g) { OpenTab(g, 2); }, &Options},
    {"OptionsLanguageList", false, &OpenLanguageList, &Options},
    {"RatePrompt", false, [](GameManager& g) { g.ShowRatePanel(); }, [](GameManager& g) { return g.RatePanel.get(); }},
    {"Intro", true, [](GameManager&) {}, [](GameManager& g) { return g.IntroPanel.get(); }},
};

const ShotSize kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

class OptionsScreenshotTest : public MenuShotTest<Shot> {
 protected:
  OptionsScreenshotTest() : MenuShotTest("options-shot", "horde options") {}
  void BeforeScene() override {
    if (std::get<1>(GetParam()).firstTime) {
      Store s = *Store::Open(profile.path(), "settings.txt");
      s.SetBool("firstTime", true);
    }
  }
  // How wide the frame's texts run laid out on one line each, in pixels.
  float TextsWidth(const Object* screen) {
    const UiDrawList& ui = backend->lastUiList();
    float total = 0;
    sdl::TextBlock block;
    for (const UiDrawItem& item : ui.items) {
      if (item.kind != UiDrawKind::Text || !item.object || !item.object->IsChildOf(screen)) continue;
      const std::string plain = ui.PlainText(item);
      const sdl::TextSpan span{plain, item.color, false};
      text.Layout(&span, 1, item.fontSize, 1.0f, 1e9f, block);
      total += block.width;
    }
    return total;
  }
};

// Fault guarded: an option's name, a chosen entry, a tab, a prompt's question or an
// answer running off the screen, out of its box or over another in some language.
TEST_P(OptionsScreenshotTest, LegibleInEveryLanguage) {
  const auto& [size, shot] = GetParam();
  shot.open(*gm);
  int longest = 0;
  float longestWidth = 0;
  EachLanguage(kScreenLanguages, [&](const std::string& inLanguage) {
    Run(0.2);
    Draw();
    ExpectMetaTextsLegible(std::string(shot.name) + " at " + SizeName(size) + inLanguage, {shot.screen(*gm)});
    if (const float w = TextsWidth(shot.screen(*gm)); w > longestWidth) {
      longestWidth = w;
      longest = gm->language;
    }
  });
  const std::string stem = ShotStem(shot.name, size);
  ExpectSeenAndNew(Shoot(stem + "-lang0"), stem + " in English");
  if (longest != 0) {
    gm->language = longest;
    gm->ReloadLanguage();
    Run(0.2);
    ExpectSeenAndNew(Shoot(stem + "-lang" + std::to_string(longest)), stem + " in its longest language");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionsScreenshotTest,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kShots)),
                         [](const auto& info) { return ShotCaseName(info); });

// The options opened from the pause of a run: over the players' own panels.
class OptionsFromPauseScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  OptionsFromPauseScreenshotTest() : ScreenTest("options-pause-shot") {}
  void SetUp() override {
    if (!OpenWindow(GetParam().width, GetParam().height, "horde options from the pause")) return;
    ASSERT_NO_FATAL_FAILURE(StartRun(GetParam().players, 0.5));
    gm->PauseTheGame();
    gm->PressOptionsFromGamePause();
    gm->PressOptionsSelection(1);
  }
};

// Fault guarded: the players' panels of the run drawn over the options opened from the
// pause, or the options' texts not fitting with them.
TEST_P(OptionsFromPauseScreenshotTest, OverThePlayersPanels) {
  ASSERT_EQ(gm->currentMenuDisplaying, menu_state::kOptions);
  Object* options = gm->Panel_Options.get();
  EachLanguage(kScreenLanguages, [&](const std::string& inLanguage) {
    Run(0.2);
    Draw();
    ExpectTextsLegible("options from the pause at " + ScreenName(GetParam(), true) + inLanguage,
                       {.take = [options](const UiDrawItem& t) { return t.object->IsChildOf(options); }, .least = 3});
    // Nothing of the run is drawn after the options screen.
    const UiDrawList& ui = backend->lastUiList();
    bool reached = false;
    for (const UiDrawItem& item : ui.items) {
      if (item.object == options) reached = true;
      if (reached && item.object) {
        EXPECT_TRUE(item.object == options || item.object->IsChildOf(options)) << item.object->name;
      }
    }
  });
  ExpectSeenAndNew(Shoot("OptionsFromPause-" + ScreenName(GetParam(), true)), "options from the pause");
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionsFromPauseScreenshotTest,
                         ::testing::Values(ScreenParam{1280, 720, "sheep:keyboard", true},
                                           ScreenParam{1920, 1080, "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad",
                                                       true}),
                         [](const auto& info) { return ScreenName(info.param, true); });

}  // namespace
}  // namespace horde
