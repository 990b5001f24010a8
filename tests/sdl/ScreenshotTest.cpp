// The windowed backend seen through its screenshots: the PNG writer, sprite
// files and sprites where the camera puts them, batching, the screen effects,
// and the demo scene on screen.
// Window tests need a display: ctest runs this folder under xvfb-run when it is
// installed; without a display they are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/RenderPipeline.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiCanvas.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlPlaceholder.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/backend/sdl/SdlUi.h"
#include "scenes/DemoScene.h"
#include "tests/support/ScreenCheck.h"
#include "tests/support/TempFolder.h"

namespace horde {
namespace {

using Image = ScreenPicture;

// Reads a PNG file back through the picture loader after checking its signature;
// fails the test when it is not one.
Image ReadPng(const std::string& path) {
  Image img;
  static const char kSig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
  char head[8] = {};
  std::ifstream(path, std::ios::binary).read(head, 8);
  if (!std::equal(kSig, kSig + 8, head)) {
    ADD_FAILURE() << path << " has no PNG signature";
    return img;
  }
  img.Load(path);
  return img;
}

// Fault guarded: a PNG that viewers reject or that loses or alters pixels (every
// byte and alpha kept), and bad input written as a file.
TEST(PngWriter, RoundTripsThroughTheFile) {
  TempFolder dir("png_writer");
  for (auto [w, h] : {std::pair{3, 2}, std::pair{200, 100}}) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 5);
    const std::string file = (dir.path() / ("p" + std::to_string(w) + ".png")).string();
    ASSERT_TRUE(sdl::WritePng(file, w, h, rgba));
    Image back = ReadPng(file);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.rgba, rgba);
  }
  log::Capture capture;
  const std::string bad = (dir.path() / "bad.png").string();
  EXPECT_FALSE(sdl::WritePng(bad, 0, 4, {}));
  EXPECT_FALSE(sdl::WritePng(bad, 2, 2, std::vector<uint8_t>(3)));
  EXPECT_FALSE(std::filesystem::exists(bad));
  EXPECT_FALSE(sdl::WritePng((dir.path() / "no-such-folder" / "x.png").string(), 1, 1, std::vector<uint8_t>(4)));
  EXPECT_EQ(capture.Count(LogLevel::Error), 3);
}

float Area(const Vec2* p, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  return std::abs(a) * 0.5f;
}

// Fault guarded: a cooldown overlay that shows the wrong share of its icon or
// sweeps from the wrong edge or the wrong way.
TEST(ImageFill, ShowsItsShareFromItsOrigin) {
  struct Case {
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    float area;
    Vec2 centroidSide;  // sign of the shown part's centroid from the middle (0: centred)
  };
  const Case cases[] = {
      {FillMethod::Radial360, 0.25f, 2, true, 0.25f, {1, 1}},     // top, clockwise: top-right quarter
      {FillMethod::Radial360, 0.25f, 2, false, 0.25f, {-1, 1}},   // counter-clockwise: top-left
      {FillMethod::Radial360, 0.5f, 0, true, 0.5f, {-1, 0}},      // from the bottom, clockwise: left half
      {FillMethod::Radial360, 0.75f, 1, true, 0.75f, {0, 0}},
      {FillMethod::Radial360, 0.1f, 3, true, 0.0f, {-1, 1}},      // area checked below: not a quarter multiple
      {FillMethod::Horizontal, 0.3f, 1, true, 0.3f, {1, 0}},
      {FillMethod::Vertical, 0.6f, 0, true, 0.6f, {0, -1}},
      {FillMethod::None, 0.0f, 0, true, 1.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    Vec2 p[12];
    int n = sdl::FillPolygon(c.method, c.amount, c.origin, c.clockwise, p);
    ASSERT_GE(n, 3);
    if (c.area > 0) {
      EXPECT_NEAR(Area(p, n), c.area, 1e-4f) << c.amount;
    } else {
      EXPECT_GT(Area(p, n), 0.0f);
    }
    Vec2 sum;
    for (int i = 0; i < n; ++i) sum += p[i];
    Vec2 mid = sum / static_cast<float>(n) - Vec2{0.5f, 0.5f};
    for (int k = 0; k < 2; ++k) {
      float want = k ? c.centroidSide.y : c.centroidSide.x, got = k ? mid.y : mid.x;
      if (want != 0) {
        EXPECT_GT(got * want, 0.0f) << "case amount " << c.amount << " axis " << k;
      }
    }
  }
  Vec2 p[12];
  EXPECT_EQ(sdl::FillPolygon(FillMethod::Radial360, 0, 0, true, p), 0);
}

constexpr int kWidth = 640, kHeight = 360;
constexpr double kFrame = kScreenFrame;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << kNoDisplay;
    folder = std::make_unique<TempFolder>("window");
    dataDir = folder->path();
    std::filesystem::create_directories(dataDir / "sprites");
    SetDataDir(dataDir);
    engine = std::make_unique<Engine>();
    backend = std::make_unique<SdlBackend>(*engine, TestWindowOptions(kWidth, kHeight, "horde test"));
    ASSERT_TRUE(backend->ok()) << backend->error();
    shot = (dataDir / "shot.png").string();
  }
  void TearDown() override {
    backend.reset();
    engine.reset();
    SetDataDir({});
    folder.reset();
  }

  Camera* MakeCamera(Vec2 at, float halfHeight) {
    Object* o = engine->CreateObject("camera");
    o->SetTag(Camera::kMainCameraTag);
    o->SetPosition(at);
    auto* c = o->AddComponent<Camera>();
    c->SetOrthographicSize(halfHeight);
    c->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    return c;
  }
  SpriteRenderer* MakeSprite(const char* name, Vec2 at, Vec2 size, const char* layer = "Default") {
    Object* o = engine->CreateObject(name);
    o->SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = name;
    s->SetSize(size);
    s->SetSortingLayerName(layer);
    return s;
  }
  // Runs a frame and reads its screenshot into img; a failed capture is fatal
  // (ASSERT_NO_FATAL_FAILURE at the call), as every later look would read past it.
  void Shoot(Image& img) {
    backend->RequestScreenshot(shot);
    ASSERT_TRUE(backend->Step(kFrame));
    ASSERT_TRUE(backend->screenshotWritten());
    img = ReadPng(shot);
    ASSERT_FALSE(img.rgba.empty()) << shot;
  }
  // The screenshot pixel (rows top-down) of a world point.
  static const uint8_t* PixelOf(const Image& img, const Camera& cam, Vec2 world) {
    Vec3 s = cam.WorldToScreenPoint(world);
    int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
    EXPECT_TRUE(x >= 0 && x < img.width && y >= 0 && y < img.height) << x << "," << y;
    return img.At(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
  }
  static void ExpectColor(const uint8_t* px, Color c, int tolerance, const char* what) {
    const float want[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(px[k], want[k] * 255.0f, tolerance) << what << " channel " << k;
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<TempFolder> folder;  // made per test, after the display check
  std::filesystem::path dataDir;  // the data folder of this test (sprite files)
  std::string shot;
};

// Writes a 24-bit BMP of one colour.
void WriteBmp(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  const int row = (w * 3 + 3) & ~3;
  const uint32_t size = 54 + static_cast<uint32_t>(row * h);
  std::vector<uint8_t> f(size, 0);
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &f[54 + static_cast<size_t>(y) * row + static_cast<size_t>(x) * 3];
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<long>(f.size()));
}

// A point of every placeholder shape's body, off its letters: the sprite's centre
// less 30% of its height.
Vec2 BodyPoint(Vec2 center, Vec2 size) { return center - Vec2{0, size.y * 0.3f}; }

// Fault guarded: sprites drawn in the wrong place (projection, y flip of the read
// back, aspect) or in the wrong colour, and a screenshot of the wrong size.
TEST_F(WindowTest, SpriteShowsItsPlaceholderWhereTheCameraPutsIt) {
  Camera* cam = MakeCamera({100, 50}, 180);
  const Vec2 at{180, 90}, size{80, 80};
  MakeSprite("marker", at, size);
  MakeSprite("other", {-60, -20}, {50, 50});
  backend->Step(kFrame);
  Image img;
  ASSERT_NO_FATAL_FAILURE(Shoot(img));
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  ExpectColor(PixelOf(img, *cam, BodyPoint(at, size)), sdl::PlaceholderStyleFor("marker").fill, 4, "marker");
  ExpectColor(PixelOf(img, *cam, BodyPoint({-60, -20}, {50, 50})), sdl::PlaceholderStyleFor("other").fill, 4, "other");
  ExpectColor(PixelOf(img, *cam, {100, 200}), cam->backgroundColor, 2, "background");
}

// Fault guarded: a picture file in data/sprites that never replaces its placeholder,
// a PNG passed over for a BMP of the same name, or a broken PNG that blanks its
// sprite instead of giving way.
TEST_F(WindowTest, SpriteFileReplacesItsPlaceholder) {
  Camera* cam = MakeCamera({0, 0}, 180);
  const std::filesystem::path sprites = dataDir / "sprites";
  auto png = [&](const char* name, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    ASSERT_TRUE(sdl::WritePng((sprites / (std::string(name) + ".png")).string(), 8, 8, rgba));
  };
  WriteBmp(sprites / "bmponly.bmp", 8, 8, 255, 0, 255);
  png("pngonly", 0, 255, 0);
  png("both", 0, 255, 255);
  WriteBmp(sprites / "both.bmp", 8, 8, 255, 0, 255);
  std::ofstream(sprites / "broken.png", std::ios::binary) << "not a picture";
  WriteBmp(sprites / "broken.bmp", 8, 8, 255, 255, 0);
  struct Case {
    const char* name;
    Color want;  // alpha 0: its placeholder
  };
  const Case cases[] = {{"bmponly", {1, 0, 1, 1}}, {"pngonly", {0, 1, 0, 1}}, {"both", {0, 1, 1, 1}},
                        {"broken", {1, 1, 0, 1}}, {"unpainted", {0, 0, 0, 0}}};
  for (int i = 0; i < 5; ++i) MakeSprite(cases[i].name, {-250.0f + 125.0f * i, 0}, {60, 60});
  log::Capture capture;
  Image img;
  ASSERT_NO_FATAL_FAILURE(Shoot(img));
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    const Vec2 at{-250.0f + 125.0f * i, 0};
    if (c.want.a > 0) ExpectColor(PixelOf(img, *cam, at), c.want, 2, c.name);
    else ExpectColor(PixelOf(img, *cam, BodyPoint(at, {60, 60})), sdl::PlaceholderStyleFor(c.name).fill, 4, c.name);
  }
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "broken.png"));
}

// Fault guarded: screenshots written uncompressed (a 1280x720 one took 3.5 MB).
TEST_F(WindowTest, ScreenshotIsACompressedPng) {
  demo::RegisterDemoScene(*engine, {});
  engine->LoadScene("demo");
  for (int i = 0; i < 10; ++i) backend->Step(kFrame);
  Image img;
  ASSERT_NO_FATAL_FAILURE(Shoot(img));
  EXPECT_EQ(img.width, kWidth);
  EXPECT_EQ(img.height, kHeight);
  const auto bytes = std::filesystem::file_size(shot);
  EXPECT_LT(bytes, static_cast<uintmax_t>(kWidth) * kHeight * 4 / 8) << bytes << " bytes";
}

// Fault guarded: one draw call per sprite instead of one per texture and layer run.
TEST_F(WindowTest, SpritesOfOneLayerDrawInOneCall) {
  MakeCamera({0, 0}, 180);
  for (int i = 0; i < 120; ++i)
    MakeSprite(i % 2 ? "crate" : "rock", {static_cast<float>(i % 12) * 25 - 150, static_cast<float>(i / 12) * 25 - 120},
               {20, 20});
  backend->Step(kFrame);
  EXPECT_EQ(backend->stats().sprites, 120);
  EXPECT_EQ(backend->stats().worldDrawCalls, 1);
  MakeSprite("walker", {0, 0}, {20, 20}, "Characters");
  MakeSprite("rock", {0, 30}, {20, 20}, "Foreground");
  backend->Step(kFrame);
  EXPECT_EQ(backend->stats().sprites, 122);
  EXPECT_EQ(backend->stats().worldDrawCalls, 3);  // Default, Characters, Foreground
}

// Fault guarded: the grey-scale option and the focus pass read from the wrong
// place or not drawn at all.
TEST_F(WindowTest, SaturationAndFocusPassChangeTheImage) {
  Camera* cam = MakeCamera({0, 0}, 180);
  const Vec2 at{0, 0}, size{100, 100};
  MakeSprite("marker", at, size);
  cam->postProcess = std::make_shared<VolumeProfile>();
  cam->postProcess->Add<ColorAdjustments>().saturation.Override(-100);
  Image grey;
  ASSERT_NO_FATAL_FAILURE(Shoot(grey));
  const uint8_t* p = PixelOf(grey, *cam, BodyPoint(at, size));
  EXPECT_NEAR(p[0], p[1], 2);
  EXPECT_NEAR(p[1], p[2], 2);
  Color fill = sdl::PlaceholderStyleFor("marker").fill;
  EXPECT_FALSE(std::abs(fill.r - fill.g) < 0.05f && std::abs(fill.g - fill.b) < 0.05f) << "pick a coloured name";

  cam->postProcess->TryGet<ColorAdjustments>()->active = false;
  auto feature = std::make_shared<MaterialPassFeature>();
  feature->material = std::make_shared<Material>(Shader::Find("Hidden/FocusEffect"));
  feature->parameterNames = {"_CenterX", "_CenterY", "_Size", "_Eyes"};
  feature->values = {0.5f, 0.5f, 3.0f, 1.0f};
  RendererData& data = *RenderPipeline::current()->rendererData[0];
  data.AddFeature(feature);
  Image focus;
  ASSERT_NO_FATAL_FAILURE(Shoot(focus));
  data.RemoveFeature(feature.get());
  ExpectColor(PixelOf(focus, *cam, BodyPoint(at, size)), fill, 4, "inside the focus");
  const uint8_t* corner = focus.At(2, 2);
  EXPECT_LT(corner[2], cam->backgroundColor.b * 255.0f * 0.5f) << "outside the focus is dimmed";
  EXPECT_GE(backend->stats().postDraws, 1);
}

// Fault guarded: the demo on screen blank, or its sprites away from where the
// camera puts them.
TEST_F(WindowTest, DemoSceneShowsItsSpritesWhereTheCameraPutsThem) {
  demo::DemoConfig cfg;
  cfg.showcase = true;
  demo::RegisterDemoScene(*engine, cfg);
  engine->LoadScene("demo");
  for (int i = 0; i < 30; ++i) backend->Step(kFrame);
  ASSERT_NE(Camera::main(), nullptr);
  Camera::main()->SetOrthographicSize(600);  // closer, so a walker is several pixels wide
  Image img;
  ASSERT_NO_FATAL_FAILURE(Shoot(img));
  ASSERT_EQ(img.width, kWidth);
  EXPECT_GT(img.DistinctColours(), 20u) << "not blank: many distinct colours";
  EXPECT_GT(backend->stats().sprites, 100);
  EXPECT_GT(backend->lastUiList().items.size(), 200u);

  // A walker whose body point nothing drawn after it covers (later sprites, the
  // interface) must show the walker's colour there.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const auto& list = backend->lastDrawList();
  Color fill = sdl::PlaceholderStyleFor("walker").fill;
  int checked = 0;
  for (size_t i = 0; i < list.size() && checked < 3; ++i) {
    const DrawItem& d = list[i];
    if (!d.sprite() || d.sprite()->sprite != "walker") continue;
    Vec2 point = BodyPoint(d.position, d.size);
    Vec3 s = cam->WorldToScreenPoint(point);
    if (s.x < 2 || s.y < 2 || s.x > kWidth - 3 || s.y > kHeight - 3) continue;
    bool covered = false;
    for (size_t j = i + 1; j < list.size() && !covered; ++j) {
      Vec2 half = list[j].size * 0.5f + Vec2{2, 2} + Vec2{40, 40} * (list[j].kind != DrawKind::Sprite);
      covered = std::abs(list[j].position.x - point.x) < half.x && std::abs(list[j].position.y - point.y) < half.y;
    }
    for (const UiDrawItem& u : backend->lastUiList().items)
      covered = covered || Rect(u.screenRect.x - 2, u.screenRect.y - 2, u.screenRect.width + 4, u.screenRect.height + 4)
                               .Contains(s.xy());
    if (covered) continue;
    ExpectColor(PixelOf(img, *cam, point), fill, 6, "walker");
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no uncovered walker in view";
}

// Fault guarded: rich-text runs that lose their colour or bold, and long texts
// that run out of their rectangle instead of wrapping between words.
TEST_F(WindowTest, TextLayoutKeepsRunStylesAndWrapsBetweenWords) {
  sdl::TextRenderer text;
  std::string error;
  ASSERT_TRUE(text.Open(error)) << error;
  const Color red{1, 0, 0, 1}, white = Color::White();
  sdl::TextSpan spans[] = {{"gold ", white, false}, {"gold", red, true}};
  sdl::TextBlock block;
  text.Layout(spans, 2, 24, 1, 0, block);
  ASSERT_EQ(block.glyphs.size(), 8u);
  EXPECT_EQ(block.lineWidths.size(), 1u);
  EXPECT_EQ(block.glyphs[0].color, white);
  EXPECT_EQ(block.glyphs[7].color, red);
  float regular = block.glyphs[3].x1 - block.glyphs[0].x0, bold = block.glyphs[7].x1 - block.glyphs[4].x0;
  EXPECT_GT(bold, regular * 1.05f) << "the bold run is drawn from the bold face";

  sdl::TextSpan longText[] = {{"one two three four five", white, false}};
  text.Layout(longText, 1, 24, 1, 0, block);
  const float full = block.width;
  text.Layout(longText, 1, 24, 1, full * 0.6f, block);
  ASSERT_GE(block.lineWidths.size(), 2u);
  EXPECT_EQ(block.glyphs.size(), 19u) << "every letter kept";
  for (float w : block.lineWidths) EXPECT_LE(w, full * 0.6f);
  // The second line starts at the left edge with a whole word.
  const sdl::PlacedGlyph& first = block.glyphs[block.lineStarts[1]];
  EXPECT_LT(first.x0, 24 * 0.2f);
  EXPECT_LT(first.y0, block.glyphs[0].y0 - block.lineHeight * 0.5f);
}

// Fault guarded: the Chinese and Japanese tables drawn as a row of identical
// boxes, because the main fonts have no glyphs for them, or as one unbroken line.
TEST_F(WindowTest, ChineseAndJapaneseTextsDrawTheirOwnGlyphsAndWrap) {
  sdl::TextRenderer text;
  std::string error;
  ASSERT_TRUE(text.Open(error)) << error;
  sdl::TextSpan spans[] = {{"\u7b49\u7ea7 \u30ec\u30d9\u30eb", Color::White(), false}};
  sdl::TextBlock block;
  text.Layout(spans, 1, 24, 1, 0, block);
  std::vector<const sdl::PlacedGlyph*> inked;
  for (const sdl::PlacedGlyph& g : block.glyphs)
    if (g.u1 > g.u0) inked.push_back(&g);
  ASSERT_EQ(inked.size(), 5u) << "every character drawn";
  // A missing glyph is one box of one size; these characters have shapes of their own.
  std::set<std::pair<float, float>> sizes;
  for (const sdl::PlacedGlyph* g : inked) sizes.insert({g->x1 - g->x0, g->y1 - g->y0});
  EXPECT_GE(sizes.size(), 3u) << "the characters are drawn as boxes";

  // With no spaces to break at, a long line still wraps between characters.
  sdl::TextSpan sentence[] = {{"\u65b0\u3057\u3044\u52d5\u7269\u304c\u89e3\u653e\u3055\u308c\u305f\uff01",
                               Color::White(), false}};
  text.Layout(sentence, 1, 24, 1, 24 * 5, block);
  EXPECT_GE(block.lineWidths.size(), 3u);
  for (float w : block.lineWidths) EXPECT_LE(w, 24 * 5);
}

// Fault guarded: a resize or a screen mode that the drawing does not follow (the
// camera's aspect, the canvas scale and the screenshot keep the old size).
TEST_F(WindowTest, ResolutionAndFullScreenReachTheDrawing) {
  Camera* cam = MakeCamera({0, 0}, 180);
  MakeSprite("marker", {0, 0}, {80, 80});
  Screen::SetResolution(800, 450, FullScreenMode::Windowed);
  for (int i = 0; i < 3; ++i) backend->Step(kFrame);
  EXPECT_EQ(backend->pixelWidth(), 800);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(UiScreenSize(), (Vec2{800, 450}));
  Image img;
  ASSERT_NO_FATAL_FAILURE(Shoot(img));
  EXPECT_EQ(img.width, 800);
  EXPECT_EQ(img.height, 450);
  ExpectColor(PixelOf(img, *cam, BodyPoint({0, 0}, {80, 80})), sdl::PlaceholderStyleFor("marker").fill, 4, "marker");

  Screen::SetFullScreen(true);
  for (int i = 0; i < 3; ++i) backend->Step(kFrame);
  Resolution display = Screen::currentResolution();
  EXPECT_EQ(backend->pixelWidth(), display.width);
  EXPECT_EQ(backend->pixelHeight(), display.height);
  EXPECT_EQ(Screen::height(), display.height);
  EXPECT_FALSE(Screen::resolutions().empty());
}

// Fault guarded: the play entry point that never takes its screenshot or never
// quits after it.
TEST(RunWindowed, WritesTheScreenshotAfterItsSecondsAndQuits) {
  if (!HasDisplay()) GTEST_SKIP() << kNoDisplay;
  TempFolder folder("run-windowed");
  std::string shot = (folder / "shot.png").string();
  Engine engine;
  demo::RegisterDemoScene(engine, {.walkers = 50, .props = 100, .orbs = 50, .bullets = 20});
  engine.LoadScene("demo");
  WindowedRunOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.fixedFrameSeconds = kFrame;
  o.screenshotFile = shot;
  o.screenshotAfter = 0.25;
  EXPECT_EQ(RunWindowed(engine, o), 0);
  EXPECT_NEAR(engine.realTime(), 0.25, kFrame);
  Image img = ReadPng(shot);
  EXPECT_EQ(img.width, kWidth);

  o.screenshotFile = "/nonexistent-folder/shot.png";
  EXPECT_EQ(RunWindowed(engine, o), 1);
}

}  // namespace
}  // namespace horde

namespace horde {
namespace {

// Fault guarded: a placeholder turned to face the other way (its flip, or a half turn
// of a parent about the vertical axis) showing its letters mirrored.
TEST_F(WindowTest, MirroredPlaceholderKeepsItsLettersReadable) {
  MakeCamera({0, 0}, 180);
  const Vec2 size{120, 120};
  const float xs[3] = {-200, 0, 200};
  MakeSprite("Fk", {xs[0], 0}, size);
  MakeSprite("Fk", {xs[1], 0}, size)->flipX = true;
  Object* turned = engine->CreateObject("turned");
  turned->SetPosition({xs[2], 0});
  turned->SetLocalRotation(Quat::Euler(0, 180, 0));
  Object* child = engine->CreateObject("Fk", turned);
  auto* s = child->AddComponent<SpriteRenderer>();
  s->sprite = "Fk";
  s->SetSize(size);
  Image img;
  ASSERT_NO_FATAL_FAILURE(Shoot(img));
  const Camera& cam = *Camera::main();
  int differing = 0;
  for (int dy = -50; dy <= 50; dy += 5)
    for (int dx = -50; dx <= 50; dx += 5) {
      const uint8_t* plain = PixelOf(img, cam, {xs[0] + dx, static_cast<float>(dy)});
      for (int k = 1; k < 3; ++k) {
        const uint8_t* other = PixelOf(img, cam, {xs[k] + dx, static_cast<float>(dy)});
        for (int c = 0; c < 3; ++c) differing += std::abs(plain[c] - other[c]) > 8;
      }
    }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace horde
