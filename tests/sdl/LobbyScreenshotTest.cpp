// The lobby's screens seen through screenshots of the windowed game: the joining
// screen, the animal choice with one to four players (full and limited character
// sheets, the unlock panel) and the map choice, at 1280 x 720 in all seven languages
// and at 1920 x 1080 and a 19.5:9 phone screen: every text inside the screen and its
// own rectangle, no two texts over each other and no picture over a text, every
// text large enough to read.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "menus/StatTooltipCharSel.h"
#include "platform/ui/UiFocus.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameScenes.h"
#include "tests/support/ScreenCheck.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr float kSlack = 0.5f;  // pixels two rectangles may share

class LobbyScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  LobbyScreenshotTest() : ScreenTest("lobby-shot") {}
  void SetUp() override {
    const ScreenParam s = GetParam();
    if (!OpenWindow(s.width, s.height, "horde lobby")) return;
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.6);
    ASSERT_NO_FATAL_FAILURE(FindManager());
    gm->OpenJoiningScreen();
    Run(kScreenFrame);
    ASSERT_EQ(gm->currentMenuDisplaying, menu_state::kNewGame);
  }
  // Players 1 to n on the keyboard and gamepads.
  void Join(int n) {
    for (int i = 0; i < n; ++i) {
      InputDevice* d = InputSystem::Current().AddDevice(i == 0 ? DeviceKind::Keyboard : DeviceKind::Gamepad);
      if (i == 0) InputSystem::Current().AddDevice(DeviceKind::Mouse);
      gm->JoinManually(d);
    }
    ASSERT_EQ(gm->GetNumberOfPlayers(), n);
  }
  void OpenGrids(int players) {
    Join(players);
    gm->PressNextToPlayerChooseChars();
    Run(0.2);
  }
  // Back to the main menu, every player sent away, and the joining screen open again.
  void Leave() {
    gm->PressBackFromPlayerChooseChar();
    Run(0.5);
    gm->OpenJoiningScreen();
    Run(kScreenFrame);
    ASSERT_EQ(gm->currentMenuDisplaying, menu_state::kNewGame);
  }
  void UnlockAll() {
    for (bool& unlocked : gm->hasUnlocked) unlocked = true;
  }
  PlayerUISetup* Player(int n) const {
    return gm->mapManager->playerObjects[static_cast<size_t>(n)]->GetComponent<PlayerUISetup>();
  }
  // The lobby's texts drawn in the last frame: each fitting its rectangle and the
  // screen, none over another, none covered by a later picture, none too small.
  void ExpectLobbyTextsLegible(const std::string& what) {
    const UiDrawList& ui = backend->lastUiList();
    // A limited sheet's weapon part lies over the sheet while X is held: what it
    // covers is out of sight.
    // So does the stat tooltip's body over the rows beside the focused one.
    std::vector<const UiDrawItem*> overlays;
    for (const UiDrawItem& item : ui.items)
      if (item.kind == UiDrawKind::Image && item.object &&
          (item.object->name == "WeaponPart" ||
           (item.object->parent() && item.object->parent()->name == "CharSelectionStatTooltip")))
        overlays.push_back(&item);
    auto hidden = [&](const UiDrawItem& t) {
      for (const UiDrawItem* o : overlays)
        if (o > &t && !t.object->IsChildOf(o->object) && Overlap(t.screenRect, o->screenRect, kSlack)) return true;
      return false;
    };
    // A picture drawn later over the glyphs hides them, unless it is the text's own
    // backing (a child of one of the text's ancestors drawn as a frame around it).
    ExpectTextsLegible(what, {.take = [&](const UiDrawItem& t) { return !hidden(t); },
                              .least = 3,
                              .covers = [](const UiDrawItem& picture, const UiDrawItem& t) {
                                return picture.color.a > 0.05f && !t.object->IsChildOf(picture.object) &&
                                       picture.object->name != "WeaponPart";
                              },
                              .slack = kSlack});
  }
  // Legible in every language on the 16:9 screen (its canvas is the narrowest), in
  // English on the others; then a shot in English.
  void Check(const std::string& name, const std::function<void()>& refill = {}) {
    EachLanguage(GetParam().allLanguages ? kScreenLanguages : 1, [&](const std::string& inLanguage) {
      if (refill) refill();
      Run(0.2);
      Draw();
      ExpectLobbyTextsLegible(name + inLanguage);
    });
    Shoot(name + "-" + ScreenName(GetParam(), false));
  }
  // Every player picks an animal: the full sheets with one or two, the limited with more.
  void PickAll(std::initializer_list<int32_t> positions) {
    int n = 0;
    for (int32_t p : positions) Player(n++)->PressThisButton(p);
  }
  std::function<void()> Repick(std::initializer_list<int32_t> positions) {
    std::vector<int32_t> list(positions);
    return [this, list] {
      for (size_t n = 0; n < list.size(); ++n) Player(static_cast<int>(n))->PressThisButton(list[n]);
    };
  }
};

// Fault guarded: a joining screen whose slots, prompts or labels run off the screen or
// over each other, with none and with four players in.
TEST_P(LobbyScreenshotTest, JoiningScreen) {
  Check("joining-empty");
  Join(4);
  Check("joining-four");
}

// Fault guarded: animal grids and character sheets that overflow or overlap for
// one, two, three and four players.
TEST_P(LobbyScreenshotTest, AnimalChoiceOneAndTwoPlayers) {
  UnlockAll();
  OpenGrids(1);
  Check("animals-one", Repick({7}));  // the bear: many stats, a long weapon text
  Leave();
  OpenGrids(2);
  Check("animals-two", Repick({0, 20}));
}

TEST_P(LobbyScreenshotTest, AnimalChoiceFourPlayers) {
  UnlockAll();
  OpenGrids(4);
  Check("animals-four", Repick({22, 0, 9, 20}));  // the kanguru, wolf, turtle and meerkat have the most stats
  // The weapon part of a limited sheet while X is held.
  Player(1)->Press_HoldActionX(1);
  Check("animals-four-weapon");
}

// Fault guarded: a stat tooltip that the keys' focus opens off the screen, under
// another part or unreadable, beside one player's full sheet and beside the rows of
// four players' limited sheets (the last player's at the screen's bottom right).
TEST_P(LobbyScreenshotTest, StatTooltipByFocus) {
  UnlockAll();
  // Each player's own moves, as its keys or stick make them: from the grid down into
  // the sheet, then along its rows; the row it ends on.
  struct Focused {
    UiFocus* focus;
    Selectable* row;
  };
  auto walk = [this](int n, std::initializer_list<MoveDirection> moves) {
    UiFocus* focus = Player(n)->GetComponent<UiFocus>();
    for (MoveDirection d : moves) focus->Navigate(d);
    Selectable* row = focus->selected();
    EXPECT_TRUE(row && row->GetComponent<StatTooltipCharSel>()) << "player " << n;
    return Focused{focus, row};
  };
  // The refill's new pick moves the first player's focus onto Next: each focus goes
  // back to its row, which writes the tooltip in the language now set.
  auto refocus = [](const std::vector<Focused>& all) {
    for (const Focused& f : all) {
      f.focus->SetSelected(nullptr);
      f.focus->SetSelected(f.row);
    }
  };
  using D = MoveDirection;
  OpenGrids(1);
  PickAll({7});
  Run(0.2);
  // The lone player's focus waits on Next once it has picked: left onto the roster first.
  const std::vector<Focused> one{walk(0, {D::Left, D::Down, D::Down, D::Down, D::Down, D::Down})};
  Check("stat-one", [&] {
    Repick({7})();
    refocus(one);
  });
  Leave();
  OpenGrids(4);
  PickAll({22, 0, 9, 20});
  Run(0.2);
  // Into each sheet's right-hand column, the last player's at the screen's corner.
  std::vector<Focused> four{walk(0, {D::Left, D::Down, D::Down, D::Right, D::Down})};
  for (int n = 1; n < 4; ++n) four.push_back(walk(n, {D::Down, D::Down, D::Right, D::Down, D::Down}));
  Check("stat-four", [&] {
    Repick({22, 0, 9, 20})();
    refocus(four);
  });
}

TEST_P(LobbyScreenshotTest, UnlockPanel) {
  OpenGrids(3);
  Check("unlock-three", Repick({1, 2, 6}));  // the sheep is locked on a first launch
}

// Fault guarded: the map choice's buttons, information and winners overlapping.
TEST_P(LobbyScreenshotTest, MapChoice) {
  OpenGrids(1);
  PickAll({0});
  gm->charsBeatMap[0][1] = 3;
  gm->charsBeatMap[0][7] = 1;
  gm->PressNextFromChooseCharacters();
  gm->PressThisMap(1);
  Check("maps", [this] { gm->SetMapSelection(1); });
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyScreenshotTest,
                         ::testing::Values(ScreenParam{1280, 720, nullptr, true}, ScreenParam{1920, 1080, nullptr, false},
                                           ScreenParam{2340, 1080, nullptr, false}),
                         [](const auto& info) { return ScreenName(info.param, false); });

}  // namespace
}  // namespace horde
