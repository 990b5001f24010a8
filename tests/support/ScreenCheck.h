// The windowed game seen through its screenshots: a fixture that opens the game's
// window on its own engine and profile, and the checks every screen's test makes.
// A screen's texts are legible when each is large enough, inside the screen and
// inside its own rectangle, and no two texts' glyphs (and, where asked, no later
// picture) lie over each other. A written picture is seen when it is not blank
// and not the picture before it.
//
//   class MenuShots : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
//    protected:
//     MenuShots() : ScreenTest("menu-shot") {}
//     void SetUp() override {
//       if (!OpenWindow(GetParam().width, GetParam().height, "horde menu")) return;
//       ...
//     }
//   };
//
// Window tests need a display: ctest runs tests/sdl under xvfb-run when it is
// installed; without one they are skipped. Set HORDE_KEEP_SHOTS to a folder to keep
// the screenshots for a look.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlPlaceholder.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "scenes/DevStart.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {

inline constexpr double kScreenFrame = 1.0 / 60.0;
inline constexpr double kScreenLongFrame = 0.1;  // played frames: each is drawn, and drawing is what is slow
inline constexpr int kScreenLanguages = 7;
inline constexpr float kMinTextPixels = 18;  // the smallest readable glyph size on a phone held at arm's length
inline constexpr const char* kNoDisplay = "no display (install xvfb to run the window tests under xvfb-run)";

inline bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

// A window of the given size drawn at a fixed frame and not paced, as tests want it.
inline WindowedRunOptions TestWindowOptions(int width, int height, const char* title) {
  WindowedRunOptions o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.fixedFrameSeconds = kScreenFrame;
  o.title = title;
  return o;
}

// Rectangles that share more than `slack` pixels on both axes.
inline bool Overlap(const Rect& a, const Rect& b, float slack = 0) {
  return a.x < b.xMax() - slack && b.x < a.xMax() - slack && a.y < b.yMax() - slack && b.y < a.yMax() - slack;
}

// o is one of roots or inside one.
inline bool Under(const Object* o, const std::vector<Object*>& roots) {
  for (; o; o = o->parent())
    if (std::find(roots.begin(), roots.end(), o) != roots.end()) return true;
  return false;
}

// The bounds of everything drawn for o and inside it; none when nothing is (a panel
// whose own rectangle draws nothing is still seen through its parts).
inline std::optional<Rect> DrawnBounds(const UiDrawList& list, const Object* o) {
  std::optional<Rect> out;
  for (const UiDrawItem& item : list.items) {
    if (!item.object || (item.object != o && !item.object->IsChildOf(o))) continue;
    const Rect& r = item.screenRect;
    out = out ? Rect::MinMax({std::min(out->x, r.x), std::min(out->y, r.y)}, {std::max(out->xMax(), r.xMax()), std::max(out->yMax(), r.yMax())})
              : r;
  }
  return out;
}

// A screen a test looks at: its size, the players of a development run ("animal:device,...",
// none for screens before a run) and whether its texts are checked in every language.
struct ScreenParam {
  int width, height;
  const char* players;
  bool allLanguages;
};

// Test names in ctest's list say the screen, not its bytes.
inline void PrintTo(const ScreenParam& s, std::ostream* os) {
  *os << s.width << "x" << s.height << " " << (s.players ? s.players : "no run");
}

// "1280x720", or "1280x720_4p" with the players counted.
inline std::string ScreenName(const ScreenParam& s, bool withPlayers) {
  std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
  if (withPlayers && s.players) {
    const std::string_view players = s.players;
    name += "_" + std::to_string(std::count(players.begin(), players.end(), ',') + 1) + "p";
  }
  return name;
}

// Which texts of a frame are checked, and how.
struct TextRules {
  std::function<bool(const UiDrawItem& text)> take;  // none: every text of a widget
  size_t least = 1;                                  // fewer taken texts fail
  // A picture drawn after a text that must not lie over its glyphs; none: pictures
  // are not looked at.
  std::function<bool(const UiDrawItem& picture, const UiDrawItem& text)> covers;
  float slack = 0;  // pixels two rectangles may share before they overlap
};

// A screenshot read back: how many distinct colours a grid of its pixels shows,
// and its pixels to tell it from another.
struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // Reads file; false (and a failure) when it is not a picture.
  bool Load(const std::string& file) {
    sdl::Picture picture;
    if (!sdl::LoadPicture(file, picture)) {
      ADD_FAILURE() << file << " does not decode";
      return false;
    }
    width = picture.width;
    height = picture.height;
    rgba = std::move(picture.rgba);
    return true;
  }
  // A pixel, rows top-down.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  // How many distinct colours a grid of pixels `step` apart shows.
  size_t DistinctColours(int step = 7) const {
    std::vector<uint32_t> seen;
    for (int y = 0; y < height; y += step)
      for (int x = 0; x < width; x += step) {
        const uint8_t* px = At(x, y);
        const uint32_t c = px[0] | (px[1] << 8) | (px[2] << 16);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    return seen.size();
  }
  // How many pixels inside a screen rectangle (y up) lie near colour c.
  int PixelsNear(const Rect& r, Color c) const {
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(width, static_cast<int>(r.xMax()));
    const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(height, static_cast<int>(r.yMax()));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* px = At(x, height - 1 - y);
        if (std::abs(px[0] - c.r * 255) < 40 && std::abs(px[1] - c.g * 255) < 40 && std::abs(px[2] - c.b * 255) < 40) ++n;
      }
    return n;
  }
  bool operator==(const ScreenPicture& o) const { return width == o.width && height == o.height && rgba == o.rgba; }
};

// Base is ::testing::Test or ::testing::TestWithParam<...>.
template <class Base = ::testing::Test>
class ScreenTest : public Base {
 protected:
  // tag names the test's temporary profile and shot folders.
  explicit ScreenTest(std::string_view tag) : profile(tag), shots(tag) {}

  // Opens the game's window; false when the test is skipped (no display) or failed.
  bool OpenWindow(int windowWidth, int windowHeight, const char* title) {
    OpenOrSkip(windowWidth, windowHeight, title);
    return !::testing::Test::IsSkipped() && !::testing::Test::HasFatalFailure();
  }
  // The scene "gameplay" with a development run of players on map 1, played until
  // `seconds` after its characters exist; gm found.
  void StartRun(const char* players, double seconds) {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    Run(0.1);
    ASSERT_TRUE(StartDevelopmentRun(engine, players, 1));
    Run(kDevRunStartSeconds + seconds);
    FindManager();
  }
  // A window of the screen's size with its players' run; false when skipped or failed.
  bool OpenWindowWithRun(const ScreenParam& s, const char* title, double seconds) {
    if (!OpenWindow(s.width, s.height, title)) return false;
    StartRun(s.players, seconds);
    return !::testing::Test::HasFatalFailure();
  }
  void FindManager() {
    Object* manager = engine.FindWithTag("manager");
    ASSERT_NE(manager, nullptr);
    gm = manager->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
  }

  void Run(double seconds) { engine.Advance(seconds, kScreenLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kScreenFrame)); }
  Rect ScreenRect() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }

  // Writes the next frame as <stem>.png into folder (none: the test's own shots, or
  // HORDE_KEEP_SHOTS when set); the file's path.
  std::string Shoot(const std::string& stem, const std::filesystem::path& folder = {}) {
    std::filesystem::path dir = folder.empty() ? shots.path() : folder;
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"); keep && folder.empty()) dir = keep;
    const std::string file = (dir / (stem + ".png")).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kScreenFrame));
    EXPECT_TRUE(backend->screenshotWritten()) << file;
    return file;
  }

  // Sets each of the first `languages` languages, the last first so English is left
  // on, and calls step with " in language N" for its messages.
  template <class Step>
  void EachLanguage(int languages, Step step) {
    for (int language = languages - 1; language >= 0; --language) {
      gm->language = language;
      gm->ReloadLanguage();
      step(" in language " + std::to_string(language));
    }
  }

  // The texts of the last frame that rules takes: each large enough, inside the
  // screen and its own rectangle, no two texts' glyphs over each other, and no
  // picture drawn later that rules.covers names over them.
  void ExpectTextsLegible(const std::string& what, const TextRules& rules = {}) {
    const UiDrawList& ui = backend->lastUiList();
    const Rect screen = ScreenRect();
    std::vector<const UiDrawItem*> texts;
    for (const UiDrawItem& item : ui.items)
      if (item.kind == UiDrawKind::Text && item.object && !ui.PlainText(item).empty() && (!rules.take || rules.take(item)))
        texts.push_back(&item);
    EXPECT_GE(texts.size(), rules.least) << what;
    sdl::TextBlock block;
    std::vector<Rect> glyphs;  // where each text's glyphs are drawn
    for (const UiDrawItem* t : texts) {
      const std::string name = Describe(ui, *t);
      EXPECT_GE(t->fontSize, kMinTextPixels) << what << ": " << name;
      const Rect& r = t->screenRect;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.width && r.yMax() <= screen.height)
          << what << ": " << name << " leaves the screen";
      const Rect drawn = GlyphRect(ui, *t, block);
      EXPECT_LE(block.height, r.height + 1) << what << ": " << name << " overflows its rectangle";
      EXPECT_LE(block.width, r.width + 1) << what << ": " << name << " is wider than its rectangle";
      for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_FALSE(Overlap(drawn, glyphs[i], rules.slack)) << what << ": " << name << " over " << Describe(ui, *texts[i]);
      glyphs.push_back(drawn);
      if (!rules.covers) continue;
      for (const UiDrawItem* later = t + 1; later < ui.items.data() + ui.items.size(); ++later) {
        if (later->kind != UiDrawKind::Image || !later->object || !rules.covers(*later, *t)) continue;
        EXPECT_FALSE(Overlap(drawn, later->screenRect, rules.slack))
            << what << ": " << later->object->name << " covers " << name;
      }
    }
  }

  // Where a text of the list draws its glyphs: its laid-out block placed in its
  // rectangle by its alignment (block gets the layout).
  Rect GlyphRect(const UiDrawList& ui, const UiDrawItem& t, sdl::TextBlock& block) {
    std::vector<sdl::TextSpan> spans;
    for (uint32_t i = 0; i < t.runCount; ++i) {
      const UiTextRunDraw& run = ui.runs[t.firstRun + i];
      spans.push_back({ui.RunText(run), run.color, run.bold});
    }
    const Rect& r = t.screenRect;
    text.Layout(spans.data(), static_cast<int>(spans.size()), t.fontSize, 1.0f, r.width, block);
    return {r.x + (r.width - block.width) * AlignmentX(t.alignment),
            r.yMax() - block.height - (r.height - block.height) * AlignmentY(t.alignment), block.width, block.height};
  }

  // The glyphs the last frame drew for label stand clear of what it drew for picture
  // (a numeral beside its picture, never on it); false when either was not drawn.
  bool ExpectGlyphsClearOf(const Object* label, const Object* picture, const std::string& what, float slack = 0) {
    const UiDrawList& ui = backend->lastUiList();
    const UiDrawItem* t = ui.Find(label);
    const UiDrawItem* p = ui.Find(picture);
    if (!t || !p || t->kind != UiDrawKind::Text || ui.PlainText(*t).empty()) return false;
    sdl::TextBlock block;
    const Rect g = GlyphRect(ui, *t, block);
    EXPECT_FALSE(Overlap(g, p->screenRect, slack))
        << what << ": \"" << ui.PlainText(*t) << "\" over " << picture->name << " (glyphs " << g.x << "," << g.y << " "
        << g.width << "x" << g.height << ", picture " << p->screenRect.x << "," << p->screenRect.y << " "
        << p->screenRect.width << "x" << p->screenRect.height << ")";
    return true;
  }

  // Every player's shown weapon ranks clear of their weapons' pictures; at least one shown.
  void ExpectRanksClearOfPictures(const std::string& what, float slack = 0) {
    int ranks = 0;
    for (const Handle<Object>& player : gm->mapManager->playerObjects) {
      const PlayerUISetup* ui = player ? player->GetComponent<PlayerUISetup>() : nullptr;
      Object* position = ui ? ui->MyPanelPosition() : nullptr;
      ASSERT_NE(position, nullptr) << what;
      for (Object* slot : position->GetChild(PlayerUISetup::kSlotRowChild)->children())
        if (ExpectGlyphsClearOf(slot->GetChild(PlayerUISetup::kSlotRankChild), slot->GetChild(PlayerUISetup::kSlotPictureChild),
                                what + ", player " + std::to_string(ui->myPlayerNumber), slack))
          ++ranks;
    }
    EXPECT_GT(ranks, 0) << what << ": no weapon rank shown";
  }

  // A picture the game wrote, seen: not blank (a screen of one or two colours) and
  // not the same as the picture before it. It becomes the picture before the next.
  void ExpectSeenAndNew(const std::string& file, const std::string& what) {
    ScreenPicture picture;
    if (!picture.Load(file)) return;
    EXPECT_EQ(picture.width, width) << what;
    EXPECT_EQ(picture.height, height) << what;
    EXPECT_GT(picture.DistinctColours(), kLeastColours) << what << " is blank";
    EXPECT_FALSE(picture == previous) << what << " is the picture before it";
    previous = std::move(picture);
  }

  TempProfileFolder profile;  // before the engine, which writes the profile as it closes
  TempFolder shots;
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
  int width = 0, height = 0;
  ScreenPicture previous;

 private:
  static constexpr size_t kLeastColours = 4;

  static std::string Describe(const UiDrawList& ui, const UiDrawItem& t) {
    const Object* parent = t.object->parent();
    return (parent ? parent->name + "/" : std::string()) + t.object->name + " \"" + ui.PlainText(t) + "\"";
  }
  void OpenOrSkip(int windowWidth, int windowHeight, const char* title) {
    if (!HasDisplay()) GTEST_SKIP() << kNoDisplay;
    width = windowWidth;
    height = windowHeight;
    backend = std::make_unique<SdlBackend>(engine, TestWindowOptions(width, height, title));
    ASSERT_TRUE(backend->ok()) << backend->error();
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
};

}  // namespace horde
