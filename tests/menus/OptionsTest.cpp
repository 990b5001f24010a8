// The options screen driven as players drive it, through keys, gamepad buttons,
// the mouse and touches on the scene's own widgets: every option saved at once and
// read back after a restart, a back press with a list open closing only the list,
// a widget that is selected while hidden taking no input, and the options opened
// from the pause on the players' own contexts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/Store.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "tests/support/MenuDeviceTest.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

using namespace menu_state;

class OptionsTest : public MenuDeviceTest {
 public:  // the cases' steps use it
  void SetUp() override {
    MenuDeviceTest::SetUp();
    Launch();
  }

  // Screen points (pixels) of entry i of a widget's open list, and of the point t
  // (0 to 1) along a slider's track.
  static Vec2 Entry(const Handle<Object>& o, int i) {
    const auto* d = o->GetComponent<Dropdown>();
    return o->GetComponent<RectTransform>()->frame().toScreen.Apply(d->OptionRect(i).center());
  }
  static Vec2 Along(const Handle<Object>& o, float t) {
    const RectTransform* track = o->GetComponent<Slider>()->fillRect->object().parent()->GetComponent<RectTransform>();
    const Rect r = track->rect();
    return track->frame().toScreen.Apply({r.xMin() + r.width * t, r.center().y});
  }
  static Dropdown* DropdownOf(const Handle<Object>& o) { return o->GetComponent<Dropdown>(); }
  static Slider* SliderOf(const Handle<Object>& o) { return o->GetComponent<Slider>(); }

  // The options on one tab, the shared focus on a widget there.
  void OpenOptions(int tab) {
    gm->PressOptions();
    gm->PressOptionsSelection(tab);
    Frames(2);
  }
  void SelectOnFocus(const Handle<Object>& o) { ASSERT_TRUE(focus->SetSelected(o->GetComponent<Selectable>())); }

  Store Disk() const { return *Store::Open(profile.path(), "settings.txt"); }

  TempProfileFolder profile{"options"};
};

struct OptionCase {
  const char* what;
  Handle<Object> GameManager::*widget;
  int tab;
  std::function<void(OptionsTest&, const Handle<Object>&)> change;
  const char* key;
  float stored;    // the value saved, and read again after the restart
  bool isFloat;
  std::function<bool(GameManager&)> applied;  // what the change does at once; none: stored only
};

// Fault guarded: an option that its widget changes on the screen but that is not
// saved, saved under another key, not applied at once, or shown otherwise after the
// next start.
TEST_F(OptionsTest, EveryOptionIsSavedAndReadBackAfterARestart) {
  using G = GameManager;
  using T = OptionsTest;
  auto keysTo = [](int downs) {
    return [downs](T& t, const Handle<Object>& o) {
      t.SelectOnFocus(o);
      t.Key("enter");
      if (downs > 0) t.Key("downArrow", downs);
      if (downs < 0) t.Key("upArrow", -downs);
      t.Key("enter");
    };
  };
  auto mouseTo = [](int entry) {
    return [entry](T& t, const Handle<Object>& o) {
      t.Click(Middle(o));
      t.Click(Entry(o, entry));
    };
  };
  auto touchTo = [](int entry) {
    return [entry](T& t, const Handle<Object>& o) {
      t.Touch(Middle(o));
      t.Touch(Entry(o, entry));
    };
  };
  auto padTo = [](int downs) {
    return [downs](T& t, const Handle<Object>& o) {
      t.SelectOnFocus(o);
      t.Pad("buttonSouth");
      t.Pad(downs > 0 ? "dpad/down" : "dpad/up", downs > 0 ? downs : -downs);
      t.Pad("buttonSouth");
    };
  };
  const OptionCase cases[] = {
      {"language by keys", &G::DropdownLanguage, 0, keysTo(5), "language", 5, false,
       [](G& g) { return g.Panel_Options->GetChild(0)->GetComponent<Text>()->text() == "Optionen"; }},
      {"player highlight by mouse", &G::DropdownPlayerHighlight, 0, mouseTo(0), "playerHighlight", 0, false, {}},
      {"hit numbers by gamepad", &G::DropdownDisplayHitValues, 0, padTo(-2), "displayHitValues", 1, false, {}},
      {"extra blood by touch", &G::DropdownShowExtraBlood, 0, touchTo(0), "showExtraBlood", 0, false, {}},
      {"tutorial hints by keys", &G::DropdownTutorialTooltips, 0, keysTo(1), "hasTutorialTooltips", 1, false, {}},
      {"touch joystick by mouse", &G::DropdownShowJoystick, 0, mouseTo(0), "displayVirtualJoystick", 0, false, {}},
      {"auto deploy shows its value only", &G::DropdownAutoDeployAllAbilities, 0, mouseTo(0),
       "autoDeployAllAbilities", 1, false, {}},
      {"frame rate by mouse", &G::DropdownFrameRate, 1, mouseTo(5), "targetFramerateValue", 5, false,
       [](G&) { return Application::targetFrameRate() == 144; }},
      {"full screen by keys", &G::DropdownFullScreen, 1, keysTo(1), "isFullScreen", 1, false,
       [](G&) { return !Screen::fullScreen(); }},
      {"resolution by gamepad", &G::DropdownDisplayResolution, 1, padTo(2), "currentResolutionIndex", 2, false, {}},
      {"grey scale by keys",
       &G::SliderGrayscale, 1,
       [](T& t, const Handle<Object>& o) {
         t.SelectOnFocus(o);
         t.Key("rightArrow", 3);
       },
       "grayScale", 0.3f, true, [](G& g) { return g.SliderGrayscale->GetChild(4)->GetComponent<Text>()->text() == "30"; }},
      {"sound by touch", &G::SliderSoundFx, 2, [](T& t, const Handle<Object>& o) { t.Touch(Along(o, 0.25f)); },
       "soundFxVolume", 0.25f, true,
       [](G& g) {
         return g.SliderSoundFx->GetChild(4)->GetComponent<Text>()->text() == SliderPercentText(g.soundFxVolume) &&
                g.soundClick->volume() == g.soundFxVolume;
       }},
      {"music by mouse", &G::SliderMusic, 2, [](T& t, const Handle<Object>& o) { t.Click(Along(o, 0.5f)); },
       "musicFxVolume", 0.5f, true,
       [](G& g) {
         return g.SliderMusic->GetChild(4)->GetComponent<Text>()->text() == SliderPercentText(g.musicFxVolume) &&
                g.intro_music->volume() == g.musicFxVolume;
       }},
      // Last: a locked cursor is hidden and the mouse no longer points.
      {"mouse cursor by keys", &G::DropdownMouseMovement, 0, keysTo(-1), "mouseMovement", 0, false,
       [](G&) { return Cursor::lockState() == CursorLockMode::Locked && !Cursor::visible(); }},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOptions(c.tab);
    const Handle<Object>& widget = gm->*c.widget;
    ASSERT_TRUE(Shown(widget));
    c.change(*this, widget);
    EXPECT_EQ(gm->currentMenuDisplaying, kOptions);
    EXPECT_FALSE(DropdownOf(widget) && DropdownOf(widget)->isExpanded()) << "the list closes with the choice";
    if (c.isFloat) {
      EXPECT_NEAR(Disk().GetFloat(c.key, -1), c.stored, 0.02f) << "saved at once";
    } else {
      EXPECT_EQ(Disk().GetInt(c.key, -1), static_cast<int32_t>(c.stored)) << "saved at once";
    }
    if (c.applied) {
      EXPECT_TRUE(c.applied(*gm)) << "applied at once";
    }
    gm->PressCloseOptions();
    Frames(2);
  }

  Launch();
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " after the restart");
    OpenOptions(c.tab);
    const Handle<Object>& widget = gm->*c.widget;
    if (c.isFloat) {
      const float stored = Disk().GetFloat(c.key, -1);
      EXPECT_NEAR(stored, c.stored, 0.02f);
      EXPECT_EQ(SliderOf(widget)->value(), stored) << "the slider shows it";
      EXPECT_EQ(widget->GetChild(4)->GetComponent<Text>()->text(), SliderPercentText(stored));
    } else {
      EXPECT_EQ(DropdownOf(widget)->value(), static_cast<int32_t>(c.stored)) << "the list shows it";
    }
    gm->PressCloseOptions();
  }
  EXPECT_EQ(gm->language, 5);
  EXPECT_EQ(gm->targetFramerateValue, 5);
}

// The interface size keeps its scale: its slider shows full size and takes no change.
TEST_F(OptionsTest, InterfaceSizeIsShownOnly) {
  OpenOptions(1);
  Slider* slider = SliderOf(gm->SliderUIScale);
  EXPECT_EQ(slider->value(), 1.0f);
  Click(Along(gm->SliderUIScale, 0.2f));
  EXPECT_EQ(slider->value(), 1.0f);
  EXPECT_FALSE(focus->SetSelected(slider));
}

struct CancelCase {
  const char* what;
  const char* pausePlayers;  // none: the options from the main menu, on the shared focus
  bool pad;                  // the back press on a gamepad, else the keyboard's escape
  bool focusFirst;           // the focus context's cancel heard before the back action
};

class OptionsCancelTest : public OptionsTest, public ::testing::WithParamInterface<CancelCase> {
 public:
  // The focus the case drives: the shared one, or the pausing player's.
  UiFocus* OpenCase(const CancelCase& c) {
    if (!c.pausePlayers) {
      OpenOptions(0);
      return focus;
    }
    if (c.pad) pad = devices.AddGamepad();
    EXPECT_TRUE(StartDevelopmentRun(*engine, c.pausePlayers, 1));
    Run(kDevRunStartSeconds + 0.3);
    gm->PauseTheGame();
    gm->PressOptionsFromGamePause();
    Frames(2);
    UiFocus* player = UiFocus::ForPlayer(*engine, 0);
    EXPECT_NE(player, nullptr);
    return player;
  }
  void Back(const CancelCase& c, UiFocus& f) {
    if (c.focusFirst) {
      f.Cancel();
      gm->OnCancel();
      Frames(1);
    } else if (c.pad) {
      Pad("buttonEast");
    } else {
      Key("escape");
    }
  }
};

// Fault guarded: a back press with a drop-down list open that closes the list and,
// with the same press, the whole options screen (or, from the pause, goes on to
// resume the game).
TEST_P(OptionsCancelTest, BackWithAListOpenClosesOnlyTheList) {
  const CancelCase& c = GetParam();
  UiFocus* f = OpenCase(c);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(gm->currentMenuDisplaying, kOptions);
  EXPECT_EQ(f->selectedObject(), gm->Button_General.get()) << "the options open on the first tab's button";
  ASSERT_TRUE(f->SetSelected(gm->DropdownLanguage->GetComponent<Selectable>()));
  if (c.pad) {
    Pad("buttonSouth");
  } else {
    Key("enter");
  }
  Dropdown* list = DropdownOf(gm->DropdownLanguage);
  ASSERT_TRUE(list->isExpanded());

  Back(c, *f);
  EXPECT_FALSE(list->isExpanded());
  EXPECT_EQ(gm->currentMenuDisplaying, kOptions);
  EXPECT_TRUE(Shown(gm->Panel_Options));
  EXPECT_EQ(gm->language, 0) << "closing the list chooses nothing";

  Back(c, *f);
  EXPECT_FALSE(Shown(gm->Panel_Options));
  if (c.pausePlayers) {
    EXPECT_EQ(gm->currentMenuDisplaying, kPause);
    EXPECT_TRUE(Shown(gm->PauseGamePanel));
    EXPECT_EQ(engine->timeScale(), 0.0f) << "still paused";
    EXPECT_EQ(f->root.get(), gm->PauseGamePanel.get()) << "the player's context goes back to the pause";
  } else {
    EXPECT_EQ(gm->currentMenuDisplaying, kMainMenu);
    EXPECT_TRUE(Shown(gm->Buttons_MainMenu));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Backs, OptionsCancelTest,
    ::testing::Values(CancelCase{"MainMenuEscape", nullptr, false, false},
                      CancelCase{"MainMenuGamepad", nullptr, true, false},
                      CancelCase{"MainMenuFocusHearsItFirst", nullptr, false, true},
                      CancelCase{"PauseEscape", "sheep:keyboard", false, false},
                      CancelCase{"PauseGamepad", "sheep:gamepad", true, false},
                      CancelCase{"PauseFocusHearsItFirst", "sheep:keyboard", false, true}),
    [](const auto& info) { return std::string(info.param.what); });

struct HiddenCase {
  const char* what;
  Handle<Object> GameManager::*widget;
  int tab, otherTab;
  bool listOpen;  // its list open when the page goes
  std::function<void(OptionsTest&, const Handle<Object>&)> press;
  const char* key;
};

// Fault guarded: a widget that stays selected (or keeps its list open) while its page
// is hidden, and then takes a key, button, click or touch meant for what is shown.
TEST_F(OptionsTest, AFocusedHiddenWidgetNeverTakesInput) {
  using T = OptionsTest;
  using G = GameManager;
  // The first press goes to the widget the focus falls back on, which may open its
  // own page again: what is checked is that the hidden widget took none of it.
  const HiddenCase cases[] = {
      {"drop-down, enter", &G::DropdownDisplayHitValues, 0, 1, false, [](T& t, const Handle<Object>&) { t.Key("enter"); },
       "displayHitValues"},
      {"drop-down with its list open",
       &G::DropdownDisplayHitValues, 0, 2, true,
       [](T& t, const Handle<Object>&) {
         t.Key("downArrow");
         t.Key("enter");
       },
       "displayHitValues"},
      {"drop-down, gamepad", &G::DropdownLanguage, 0, 2, false,
       [](T& t, const Handle<Object>&) { t.Pad("buttonSouth"); }, "language"},
      {"drop-down, a click where it was", &G::DropdownShowJoystick, 0, 2, false,
       [](T& t, const Handle<Object>& o) {
         t.Click(Middle(o));
         t.Click(Entry(o, 0));
       },
       "displayVirtualJoystick"},
      {"slider, arrows",
       &G::SliderSoundFx, 2, 0, false,
       [](T& t, const Handle<Object>&) {
         t.Key("leftArrow", 3);
         t.Key("rightArrow");
       },
       "soundFxVolume"},
      {"slider, a touch where it was", &G::SliderMusic, 2, 1, false,
       [](T& t, const Handle<Object>& o) { t.Touch(Along(o, 0.1f)); }, "musicFxVolume"},
  };
  for (const HiddenCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOptions(c.tab);
    const Handle<Object>& widget = gm->*c.widget;
    SelectOnFocus(widget);
    if (c.listOpen) {
      Key("enter");
      ASSERT_TRUE(DropdownOf(widget)->isExpanded());
    }
    const Store before = Disk();
    const bool stored = before.HasKey(c.key);
    const float value = DropdownOf(widget) ? static_cast<float>(DropdownOf(widget)->value()) : SliderOf(widget)->value();
    gm->PressOptionsSelection(c.otherTab);  // another tab, chosen while the focus is on it
    ASSERT_FALSE(Shown(widget));
    c.press(*this, widget);
    if (Dropdown* d = DropdownOf(widget)) {
      EXPECT_FALSE(d->isExpanded());
      EXPECT_EQ(static_cast<float>(d->value()), value);
    } else {
      EXPECT_EQ(SliderOf(widget)->value(), value);
    }
    EXPECT_EQ(Disk().HasKey(c.key), stored);
    if (stored) {
      EXPECT_EQ(Disk().GetFloat(c.key, -1), before.GetFloat(c.key, -1)) << "nothing saved";
    }
    ASSERT_NE(focus->selectedObject(), nullptr);
    EXPECT_TRUE(focus->selectedObject()->activeInHierarchy()) << "the focus is back on a widget that is shown";
    gm->PressCloseOptions();
    Frames(2);
  }
}

}  // namespace
}  // namespace horde
