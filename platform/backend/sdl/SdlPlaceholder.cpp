/*
 * Paints simple pictures for sprites from their names, and loads real pictures from disk.
 * PlaceholderStyleFor turns a name into a shape, colours and letters with no stored state, so a
 * name looks the same on every run. PlaceholderPainter::Draw rasterises that style from signed
 * distances and then blends the letters on top, or hands ground tiles to DrawTile. Each picture is
 * 8-bit RGBA with the top row first and alpha not multiplied into the colour. LoadSpriteFile
 * checks a name and tries its files through LoadPicture.
 */
#include "platform/backend/sdl/SdlPlaceholder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "platform/Log.h"

namespace horde::sdl {
namespace {

// If this font cannot be opened, pictures are still drawn, just without letters.
constexpr const char* kLetterFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kBodyRadius = 0.45f;     // of the picture's side, from its centre
constexpr float kOutline = 0.04f;        // darker rim, of the side
constexpr float kOutlineShade = 0.55f;   // rim colour = fill x this
constexpr float kLetterHeight = 0.42f;   // of the side, two letters get 0.8 of it

// The 32-bit FNV-1a hash, which relies on unsigned wrap-around. Its result is fixed for a given
// name, which std::hash does not promise between libraries; changing it would recolour and reshape
// the hashed sprites.
uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) { h ^= c; h *= 16777619u; }
  return h;
}

float Circle(float x, float y, float r) { return std::sqrt(x * x + y * y) - r; }

// Signed distance to a box with half sizes hx and hy. The square root covers points outside and
// the min term points inside: for a 1 x 1 half size, (3, 0) gives 2 and the centre gives -1.
float Box(float x, float y, float hx, float hy) {
  float dx = std::fabs(x) - hx, dy = std::fabs(y) - hy;
  float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f);
}

// A tree: the round crown above, the trunk below it reaching the picture's foot.
float CrownDistance(float x, float y) { return Circle(x, y - 0.11f, 0.34f); }
// The trunk spans y from -0.47 to -0.15 and the crown starts at -0.23, so the two overlap and no
// gap shows between them.
float TrunkDistance(float x, float y) { return Box(x, y + 0.31f, 0.07f, 0.16f); }
constexpr Color kTrunk{0.42f, 0.27f, 0.13f, 1};

// Signed distance (in units of the side, negative inside) of a point from the
// shape centred at 0 with radius kBodyRadius; y is up.
float ShapeDistance(PlaceholderShape shape, float x, float y) {
  const float r = kBodyRadius;
  switch (shape) {
    case PlaceholderShape::Circle: return std::sqrt(x * x + y * y) - r;
    case PlaceholderShape::Square: {
      float k = 0.08f;  // rounded corners
      // The box is shrunk by k and the final subtraction grows it back by k, which rounds the
      // corners while the sides stay at r: at (0.45, 0) the result is 0.08 - 0.08 = 0.
      float dx = std::fabs(x) - (r - k), dy = std::fabs(y) - (r - k);
      float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - k;
    }
    // The factor is 1 / sqrt(2). It turns the sum into a true distance from the slanted sides, so
    // the rim is as wide as on other shapes.
    case PlaceholderShape::Diamond: return (std::fabs(x) + std::fabs(y) - r) * 0.70710678f;
    case PlaceholderShape::Hexagon: {
      float ax = std::fabs(x), ay = std::fabs(y);
      // Flat at the top and bottom, with corners on the x axis. The 0.95 keeps them inside the
      // picture: 0.4275 / 0.866 is about 0.494, just under the edge at 0.5.
      return std::max(ax * 0.8660254f + ay * 0.5f, ay) - r * 0.95f;
    }
    case PlaceholderShape::Triangle: {
      // Pointing up; wide base near the bottom of the picture.
      float ax = std::fabs(x);
      // The sides run from the tip at (0, 0.45), with a normal in the ratio 2 to 1. They meet the
      // base, at y = -0.3825, about 0.416 from the middle.
      float edge = (ax * 0.8944272f + (y - r) * 0.4472136f);
      return std::max(edge, -y - r * 0.85f);
    }
    // The smaller of two distances joins the shapes into one.
    case PlaceholderShape::Tree: return std::min(CrownDistance(x, y), TrunkDistance(x, y));
    case PlaceholderShape::Bush: {
      float d = Circle(x + 0.2f, y + 0.1f, 0.22f);
      d = std::min(d, Circle(x - 0.2f, y + 0.1f, 0.22f));
      return std::min(d, Circle(x, y - 0.08f, 0.27f));
    }
    case PlaceholderShape::Tile: return -1.0f;
  }
  // A value that matches no case counts as outside everywhere, so Draw leaves its picture
  // transparent apart from letters.
  return 1.0f;
}

std::string LettersOf(std::string_view name) {
  // The first letter, then the first letter of the next word ("zombie_walker",
  // "ZombieWalker", "zombie walker" all give "ZW").
  std::string out;
  bool wordStart = true;
  char prev = 0;
  for (char ch : name) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    unsigned char c = static_cast<unsigned char>(ch);
    // Digits count as well, so "ground_7" gives "G7". A digit inside a word does not start a new
    // one: "zombie2" gives "Z".
    bool alpha = std::isalnum(c) != 0;
    // A capital counts only after a lower-case letter, so a run of capitals adds one letter at
    // most.
    bool camel = std::isupper(c) && prev && std::islower(static_cast<unsigned char>(prev));
    if (alpha && (wordStart || camel)) {
      out += static_cast<char>(std::toupper(c));
      if (out.size() == 2) break;
    }
    wordStart = !alpha;
    prev = ch;
  }
  return out;
}

}  // namespace

namespace {

// The world's families, first match wins: an exact name, else a name prefix.
struct Family {
  const char* name;
  // True matches names that start with name, false the exact name alone.
  bool prefix;
  PlaceholderShape shape;
  Color fill;
  const char* letters;
  // Alpha 0 means no ink was chosen, and Draw then picks dark or light by the fill.
  Color ink{0, 0, 0, 0};
  bool vary = false;  // a little lighter or darker by the name
};
// clang-format off
const Family kFamilies[] = {
  // Each map's ground.
  {"ground_map1", false, PlaceholderShape::Tile, {0.34f, 0.52f, 0.24f, 1}, ""},
  {"ground_map2", false, PlaceholderShape::Tile, {0.55f, 0.42f, 0.25f, 1}, ""},
  {"ground_map3", false, PlaceholderShape::Tile, {0.80f, 0.85f, 0.90f, 1}, ""},
  {"ground_map4", false, PlaceholderShape::Tile, {0.21f, 0.34f, 0.31f, 1}, ""},
  {"ground_map5", false, PlaceholderShape::Tile, {0.80f, 0.68f, 0.44f, 1}, ""},
  // Trees, special trees, vegetation and rocks.
  {"tree_burned", false, PlaceholderShape::Tree, {0.20f, 0.18f, 0.17f, 1}, ""},
  {"tree_", true, PlaceholderShape::Tree, {0.15f, 0.46f, 0.17f, 1}, "", {}, true},
  {"fx_slot_tree", true, PlaceholderShape::Tree, {0.62f, 0.26f, 0.78f, 1}, "7"},
  {"fx_bank_tree", true, PlaceholderShape::Tree, {0.92f, 0.74f, 0.16f, 1}, "B"},
  {"fx_tree_shop", true, PlaceholderShape::Tree, {0.20f, 0.46f, 0.88f, 1}, "S"},
  {"bush_", true, PlaceholderShape::Bush, {0.22f, 0.56f, 0.20f, 1}, "", {}, true},
  {"grass_", true, PlaceholderShape::Triangle, {0.48f, 0.72f, 0.30f, 1}, "", {}, true},
  {"flower_", true, PlaceholderShape::Circle, {0.96f, 0.58f, 0.78f, 1}, "", {}, true},
  {"decor_", true, PlaceholderShape::Hexagon, {0.66f, 0.64f, 0.60f, 1}, "", {}, true},
  {"rugged_", true, PlaceholderShape::Triangle, {0.50f, 0.44f, 0.38f, 1}, "", {}, true},
  // Orbs, pickups and their flashes.
  {"fx_essence_flash_sparkle", false, PlaceholderShape::Diamond, {1, 1, 0.8f, 1}, ""},
  {"fx_essence_orb", false, PlaceholderShape::Diamond, {0.35f, 0.86f, 1, 1}, ""},  // a gem, not a flower
  {"fx_essence", true, PlaceholderShape::Circle, {0.35f, 0.86f, 1, 1}, ""},
  {"fx_coins", true, PlaceholderShape::Circle, {1, 0.80f, 0.15f, 1}, "$"},
  {"fx_apple", true, PlaceholderShape::Circle, {0.86f, 0.12f, 0.12f, 1}, "A"},
  {"fx_medkit", true, PlaceholderShape::Square, {0.96f, 0.96f, 0.96f, 1}, "+", {0.85f, 0.1f, 0.1f, 1}},
  {"fx_coupon", true, PlaceholderShape::Square, {1, 0.62f, 0.15f, 1}, "%"},
  {"fx_magnet", true, PlaceholderShape::Triangle, {0.86f, 0.16f, 0.26f, 1}, "M"},
  {"fx_pills", true, PlaceholderShape::Hexagon, {0.96f, 0.46f, 0.82f, 1}, "P"},
  {"fx_adrenaline", true, PlaceholderShape::Diamond, {1, 0.45f, 0.05f, 1}, "!"},
  {"fx_flamethrower", true, PlaceholderShape::Triangle, {1, 0.36f, 0.05f, 1}, "F"},
  {"fx_rifle", true, PlaceholderShape::Square, {0.30f, 0.34f, 0.26f, 1}, "R"},
  {"fx_pickup_shadow", false, PlaceholderShape::Circle, {0, 0, 0, 1}, ""},
  {"fx_butterfly", true, PlaceholderShape::Bush, {0.96f, 0.45f, 0.86f, 1}, ""},
  {"fx_wood_chips", true, PlaceholderShape::Diamond, {0.58f, 0.38f, 0.18f, 1}, ""},
  {"fx_debris", true, PlaceholderShape::Bush, {0.46f, 0.31f, 0.16f, 1}, ""},
  {"fx_appear_puff", true, PlaceholderShape::Bush, {0.95f, 0.95f, 0.95f, 1}, ""},
};
// clang-format on

// The animals' names: their parts share the animal's bright colour.
constexpr const char* kAnimals[] = {"sheep", "wolf", "rabbit", "duck", "elephant", "pig", "eagle", "bear",
                                    "giraffe", "turtle", "snake", "gorilla", "cat", "beaver", "rhino", "porcupine",
                                    "skunk", "pelican", "deer", "armadillo", "meerkat", "penguin", "kanguru", "unicorn"};

// The animal's place in the list, or -1.
int AnimalIndex(std::string_view animal) {
  for (size_t i = 0; i < std::size(kAnimals); ++i)
    if (animal == kAnimals[i]) return static_cast<int>(i);
  return -1;
}

// Scans the table in order, so an exact row must stand before a prefix that also covers it:
// "tree_burned" would become an ordinary green tree if "tree_" came first. Null when no row
// matches.
const Family* FamilyOf(std::string_view sprite) {
  for (const Family& f : kFamilies)
    if (f.prefix ? sprite.starts_with(f.name) : sprite == f.name) return &f;
  return nullptr;
}

bool IsZombiePart(std::string_view sprite) {
  return sprite.find("ombie") != std::string_view::npos || sprite.starts_with("elite_");
}

// The animal a part belongs to ("sheep_body" -> "sheep"), or empty.
std::string_view AnimalOf(std::string_view sprite) {
  // Without an underscore find gives npos and the whole name is taken. The full first word must
  // match, so "catfish_body" is no cat. The view returned points into the caller's string.
  const std::string_view first = sprite.substr(0, sprite.find('_'));
  for (const char* a : kAnimals)
    if (first == a) return first;
  return {};
}

}  // namespace

// The rules run from specific to general: family table, animals, zombie parts, then the rest. The
// order matters where names overlap, since "bear_zombie" is coloured as a bear.
PlaceholderStyle PlaceholderStyleFor(std::string_view sprite) {
  uint32_t h = Fnv1a(sprite);
  PlaceholderStyle s;
  if (const Family* f = FamilyOf(sprite)) {
    s.fill = f->fill;
    if (f->vary) {
      // Runs from 0.88 for a remainder of 0 to 1.12 for 15; the min on the next line stops light
      // fills from passing 1.
      const float k = 0.88f + 0.24f * static_cast<float>(h % 16u) / 15.0f;
      s.fill = {std::min(s.fill.r * k, 1.0f), std::min(s.fill.g * k, 1.0f), std::min(s.fill.b * k, 1.0f), 1};
    }
    s.shape = f->shape;
    s.letters = f->letters;
    s.ink = f->ink;
    return s;
  }
  if (const std::string_view animal = AnimalOf(sprite); !animal.empty()) {
    // Bright, and never in the zombies' greens: hues from cyan round to yellow, the
    // animals spread over them so that neighbours in the list look apart.
    const int index = AnimalIndex(animal);
    // The index alone sets the hue, so all parts of one animal share it. Sheep (0) gets 170
    // degrees, wolf (1) 267, and rabbit (2) 364, which fmod wraps to 4. The sum stays below 420,
    // so the wrapped part ends at 59.
    const float hue = std::fmod((170.0f + static_cast<float>((index * 97) % 250)) / 360.0f, 1.0f);
    // Brightness comes from the full name, from 0.86 to 0.98, so parts of one animal can differ
    // slightly.
    const float val = 0.86f + 0.12f * static_cast<float>((h >> 12) % 4u) / 3.0f;
    s.fill = Color::HSVToRGB(hue, 0.78f, val);
    s.fill.a = 1;
    // Yields values 0 to 4, so the result depends on the order of the enumerators: reordering them
    // changes the shapes. Higher hash bits are used than for the brightness, so the two vary
    // separately.
    s.shape = static_cast<PlaceholderShape>((h >> 16) % 5u);
    s.letters = LettersOf(sprite);
    return s;
  }
  if (IsZombiePart(sprite)) {
    // Dull greens and greys.
    const float hue = (75.0f + static_cast<float>(h % 65u)) / 360.0f;
    // Saturation runs from 0.22 to 0.42 and brightness from 0.45 to 0.62, well below the ranges
    // used for animals. The hue above lies between 75 and 139 degrees.
    const float sat = 0.22f + 0.2f * static_cast<float>((h >> 9) % 8u) / 7.0f;
    const float val = 0.45f + 0.17f * static_cast<float>((h >> 12) % 4u) / 3.0f;
    s.fill = Color::HSVToRGB(hue, sat, val);
    s.fill.a = 1;
    s.shape = static_cast<PlaceholderShape>((h >> 16) % 5u);
    s.letters = LettersOf(sprite);
    return s;
  }
  // Any other name may take a hue from the full circle, with saturation from 0.55 to 0.85 and
  // brightness from 0.75 to 0.95.
  float hue = static_cast<float>(h % 360u) / 360.0f;
  float sat = 0.55f + 0.3f * static_cast<float>((h >> 9) % 8u) / 7.0f;
  float val = 0.75f + 0.2f * static_cast<float>((h >> 12) % 4u) / 3.0f;
  s.fill = Color::HSVToRGB(hue, sat, val);
  s.fill.a = 1;
  s.shape = static_cast<PlaceholderShape>((h >> 16) % 5u);
  s.letters = LettersOf(sprite);
  return s;
}

PlaceholderPainter::PlaceholderPainter(int size) : size_(size) {
  // Remembered so that the destructor calls TTF_Quit only after a successful start.
  ttf_ = TTF_Init() == 0;
  if (!ttf_) return;
  for (int i = 0; i < 2; ++i) {
    float h = kLetterHeight * (i == 0 ? 1.0f : 0.8f);
    // Slot 0 is for one letter and slot 1 for two. At a size of 128 they open at 53 and 43 points;
    // tiny pictures get at least 6.
    fonts_[i] = TTF_OpenFont(kLetterFont, std::max(6, static_cast<int>(static_cast<float>(size) * h)));
  }
  if (!fonts_[0] || !fonts_[1])
    log::Warning("placeholder letters: cannot open {}: {}", kLetterFont, TTF_GetError());
}

// Fonts must be closed before TTF_Quit shuts the library down.
PlaceholderPainter::~PlaceholderPainter() {
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
}

// Blends the letters, centred, over the picture.
void PlaceholderPainter::DrawLetters(const std::string& letters, Color ink, Picture& out) const {
  if (letters.empty()) return;
  TTF_Font* font = fonts_[letters.size() > 1 ? 1 : 0];
  if (!font) return;
  // Rendered in white because only the alpha is read back; the colour comes from ink in the blend
  // below.
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, letters.c_str(), SDL_Color{255, 255, 255, 255});
  if (!text) return;
  // The loop reads alpha from byte 3 of a pixel, where this format has it on little-endian
  // machines.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(text);
  if (!rgba) return;
  // Negative when the text is larger than the picture. The bounds checks in the loops then clip it
  // on all sides.
  int ox = (out.width - rgba->w) / 2, oy = (out.height - rgba->h) / 2;
  for (int y = 0; y < rgba->h; ++y) {
    int py = oy + y;
    if (py < 0 || py >= out.height) continue;
    // Rows are stepped by pitch, since a surface may pad them.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      int px = ox + x;
      if (px < 0 || px >= out.width) continue;
      float a = static_cast<float>(row[x * 4 + 3]) / 255.0f;
      uint8_t* p = &out.rgba[(static_cast<size_t>(py) * out.width + px) * 4];
      const float inkRgb[3] = {ink.r, ink.g, ink.b};
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(static_cast<float>(p[c]) * (1 - a) + inkRgb[c] * 255.0f * a + 0.5f);
      // Taking the larger alpha keeps letters visible where they reach past the shape, and never
      // thins out the shape beneath them.
      p[3] = static_cast<uint8_t>(std::max<float>(p[3], a * 255.0f));
    }
  }
  SDL_FreeSurface(rgba);
}

void PlaceholderPainter::Draw(std::string_view sprite, Picture& out) const {
  const int size = size_;
  PlaceholderStyle s = PlaceholderStyleFor(sprite);
  out.width = out.height = size;
  // Starts fully transparent, and pixels the shape does not cover are skipped and stay that way.
  // Earlier contents of out are lost.
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const float px = 1.0f / static_cast<float>(size);
  if (s.shape == PlaceholderShape::Tile) {
    DrawTile(s.fill, out);
    return;
  }
  Color rim{s.fill.r * kOutlineShade, s.fill.g * kOutlineShade, s.fill.b * kOutlineShade, 1};
  const Color trunkRim{kTrunk.r * kOutlineShade, kTrunk.g * kOutlineShade, kTrunk.b * kOutlineShade, 1};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples the pixel's centre, in units of the side from -0.5 to 0.5: at size 64, x = 0 gives
      // about -0.492. The next line flips y, because row 0 is the top.
      float u = (static_cast<float>(x) + 0.5f) * px - 0.5f;
      float v = 0.5f - (static_cast<float>(y) + 0.5f) * px;
      float d = ShapeDistance(s.shape, u, v);
      // Smooths the edge over one pixel: half a pixel inside gives 1, on the edge 0.5, and half a
      // pixel outside 0.
      float cover = math::Clamp01(0.5f - d / px);
      if (cover <= 0) continue;
      // The same ramp moved inward by kOutline, so the colour goes from rim to fill without a
      // jagged step.
      float inner = math::Clamp01(0.5f - (d + kOutline) / px);  // 1 inside the rim
      // The nearer part owns the pixel, matching the min that joined them in ShapeDistance.
      const bool trunk = s.shape == PlaceholderShape::Tree && TrunkDistance(u, v) < CrownDistance(u, v);
      Color c = trunk ? Color::Lerp(trunkRim, kTrunk, inner) : Color::Lerp(rim, s.fill, inner);
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
      p[3] = static_cast<uint8_t>(cover * 255.0f + 0.5f);
    }
  }
  // Perceived brightness, with green weighing most. The coin fill (1, 0.80, 0.15) comes to about
  // 0.79 and gets dark letters; the rifle's is about 0.32 and gets white.
  float lum = 0.299f * s.fill.r + 0.587f * s.fill.g + 0.114f * s.fill.b;
  Color ink = lum > 0.6f ? Color{0.1f, 0.1f, 0.1f, 1} : Color{1, 1, 1, 1};
  if (s.ink.a > 0) ink = s.ink;
  DrawLetters(s.letters, ink, out);
}

// The whole square in two close shades of the ground with soft round specks; the
// pattern repeats at the picture's edges, so tiles laid side by side join.
void PlaceholderPainter::DrawTile(Color fill, Picture& out) const {
  const int size = size_;
  // Half the side makes a two by two checkerboard. The max avoids dividing by zero for a one pixel
  // picture.
  const int cell = std::max(1, size / 2);
  constexpr int kSpeckGrid = 8;  // specks per side, one per grid cell at most
  // Kept as a float so that sizes not divisible by 8 still spread the cells evenly.
  const float grid = static_cast<float>(size) / kSpeckGrid;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float k = ((x / cell) + (y / cell)) % 2 == 0 ? 1.025f : 0.975f;
      const int gx = static_cast<int>(static_cast<float>(x) / grid), gy = static_cast<int>(static_cast<float>(y) / grid);
      // Depends on the cell alone, so all pixels of a cell agree on its speck. Cell (0, 0) hashes
      // to 0 and therefore has one.
      const uint32_t cellHash = (static_cast<uint32_t>(gx) * 73856093u) ^ (static_cast<uint32_t>(gy) * 19349663u);
      if (cellHash % 3u == 0) {
        // A speck somewhere inside its cell, fading at its rim.
        const float cx = (static_cast<float>(gx) + 0.3f + 0.4f * static_cast<float>((cellHash >> 4) % 16u) / 15.0f) * grid;
        const float cy = (static_cast<float>(gy) + 0.3f + 0.4f * static_cast<float>((cellHash >> 8) % 16u) / 15.0f) * grid;
        // The centre lies between 0.3 and 0.7 of the cell and the radius is at most 0.22, so a
        // speck stays within 0.08 to 0.92. It is never cut at a cell border, which matters because
        // neighbouring cells do not draw it.
        const float r = grid * (0.12f + 0.1f * static_cast<float>((cellHash >> 12) % 4u) / 3.0f);
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        const float t = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy) / r);
        // Doubling t makes the inner half of the speck evenly 14 percent darker and leaves the
        // fade to the outer half.
        k *= 1.0f - 0.14f * math::Clamp01(t * 2.0f);
      }
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      // The lighter squares multiply by 1.025, so a bright fill could pass 1 and overflow the byte
      // without the clamp.
      p[0] = static_cast<uint8_t>(math::Clamp01(fill.r * k) * 255.0f + 0.5f);
      p[1] = static_cast<uint8_t>(math::Clamp01(fill.g * k) * 255.0f + 0.5f);
      p[2] = static_cast<uint8_t>(math::Clamp01(fill.b * k) * 255.0f + 0.5f);
      p[3] = 255;
    }
}

// Draws a round white dot that fades out from its centre.
void DrawParticleDot(int size, Picture& out) {
  out.width = out.height = size;
  // Colour stays white even where alpha becomes 0, so filtering between pixels brings in no dark
  // fringe.
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
      // 1 at the centre and 0 at half a side; the corners lie farther out and are clamped to 0.
      float a = math::Clamp01(1.0f - std::sqrt(u * u + v * v) * 2.0f);
      // Squaring softens the falloff: halfway out a is 0.5, which stores 63 rather than 127.
      out.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255.0f);
    }
}

// Fills out only after both the load and the conversion succeeded, so a failure leaves it as it
// was.
bool LoadPicture(const std::filesystem::path& file, Picture& out) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    log::Warning("picture {}: {}", file.string(), IMG_GetError());
    return false;
  }
  // RGBA32 names the byte order in memory, so the bytes are R, G, B, A on any machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log::Warning("picture {}: {}", file.string(), SDL_GetError());
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  // Copied row by row because the surface's pitch can be wider than the pixels, while the picture
  // is tightly packed.
  for (int y = 0; y < out.height; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, out.width * 4,
                &out.rgba[static_cast<size_t>(y) * out.width * 4]);
  SDL_FreeSurface(rgba);
  return true;
}

bool LoadSpriteFile(const std::filesystem::path& dataDir, std::string_view sprite, Picture& out) {
  // An absolute name would replace dataDir when the paths are joined, ".." could climb out of the
  // folder, and a zero byte would cut the path short at c_str. Subfolders such as "a/b" are
  // accepted.
  if (sprite.empty() || std::filesystem::path(sprite).is_absolute() || sprite.find("..") != std::string_view::npos ||
      sprite.find('\0') != std::string_view::npos)
    return false;
  for (const char* extension : {".png", ".bmp"}) {
    std::filesystem::path file = dataDir / "sprites" / (std::string(sprite) + extension);
    std::error_code ec;
    // The check comes first so that a missing file is passed over without a warning, and the error
    // code form does not throw. A .png that exists but fails to load still lets the .bmp be tried.
    if (std::filesystem::is_regular_file(file, ec) && LoadPicture(file, out)) return true;
  }
  return false;
}

}  // namespace horde::sdl
