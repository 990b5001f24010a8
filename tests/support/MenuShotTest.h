// The windowed game on its main menu, for the screenshots of the screens opened from
// it: a case is a window size and a shot (a record of the test's own, with at least
// its `name`). The window opens at the size, the case may set up the profile, and the
// scene "gameplay" plays until the main menu shows. A case's texts are looked at
// within the panels it names, and no picture drawn after a text may lie over it
// unless it is that text's own backing.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ScreenCheck.h"

namespace horde {

struct ShotSize {
  int width, height;
};
inline void PrintTo(const ShotSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }
// "<width>x<height>".
inline std::string SizeName(const ShotSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
// "<shot>-<width>x<height>": the stem of a case's shot files.
inline std::string ShotStem(const char* shot, const ShotSize& s) { return std::string(shot) + "-" + SizeName(s); }
// "<shot>_<width>x<height>": a case's name.
template <class Info>
std::string ShotCaseName(const Info& info) {
  return std::string(std::get<1>(info.param).name) + "_" + SizeName(std::get<0>(info.param));
}

template <class Shot>
class MenuShotTest : public ScreenTest<::testing::TestWithParam<std::tuple<ShotSize, Shot>>> {
  using Base = ScreenTest<::testing::TestWithParam<std::tuple<ShotSize, Shot>>>;

 protected:
  MenuShotTest(const char* tag, const char* title) : Base(tag), title_(title) {}
  void SetUp() override {
    const ShotSize size = std::get<0>(this->GetParam());
    if (!this->OpenWindow(size.width, size.height, title_)) return;
    BeforeScene();
    RegisterGameScenes(this->engine);
    this->engine.LoadScene("gameplay");
    this->Run(0.6);
    ASSERT_NO_FATAL_FAILURE(this->FindManager());
    ASSERT_EQ(this->gm->currentMenuDisplaying, menu_state::kMainMenu);
  }
  // With the window open and its profile made, before the game starts.
  virtual void BeforeScene() {}
  // The texts under roots (none: every text).
  void ExpectMetaTextsLegible(const std::string& what, const std::vector<Object*>& roots) {
    this->ExpectTextsLegible(what, {.take = [&](const UiDrawItem& t) { return roots.empty() || Under(t.object, roots); },
                                    .least = 3,
                                    .covers = [](const UiDrawItem& picture, const UiDrawItem& t) {
                                      return picture.color.a > 0.05f && !t.object->IsChildOf(picture.object);
                                    },
                                    .slack = 0.5f});
  }

 private:
  const char* title_;
};

}  // namespace horde
