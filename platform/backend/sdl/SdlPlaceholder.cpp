#include "platform/backend/sdl/SdlPlaceholder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Log.h"

namespace horde::sdl {
namespace {

constexpr const char* kLetterFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kBodyRadius = 0.45f;     // of the picture's side, from its centre
constexpr float kOutline = 0.04f;        // darker rim, of the side
constexpr float kOutlineShade = 0.55f;   // rim colour = fill x this
constexpr float kLetterHeight = 0.42f;   // of the side, two letters get 0.8 of it

uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) { h ^= c; h *= 16777619u; }
  return h;
}

// Signed distance (in units of the side, negative inside) of a point from the
// shape centred at 0 with radius kBodyRadius; y is up.
float ShapeDistance(PlaceholderShape shape, float x, float y) {
  const float r = kBodyRadius;
  switch (shape) {
    case PlaceholderShape::Circle: return std::sqrt(x * x + y * y) - r;
    case PlaceholderShape::Square: {
      float k = 0.08f;  // rounded corners
      float dx = std::fabs(x) - (r - k), dy = std::fabs(y) - (r - k);
      float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - k;
    }
    case PlaceholderShape::Diamond: return (std::fabs(x) + std::fabs(y) - r) * 0.70710678f;
    case PlaceholderShape::Hexagon: {
      float ax = std::fabs(x), ay = std::fabs(y);
      return std::max(ax * 0.8660254f + ay * 0.5f, ay) - r * 0.95f;
    }
    case PlaceholderShape::Triangle: {
      // Pointing up; wide base near the bottom of the picture.
      float ax = std::fabs(x);
      float edge = (ax * 0.8944272f + (y - r) * 0.4472136f);
      return std::max(edge, -y - r * 0.85f);
    }
  }
  return 1.0f;
}

std::string LettersOf(std::string_view name) {
  // The first letter, then the first letter of the next word ("zombie_walker",
  // "ZombieWalker", "zombie walker" all give "ZW").
  std::string out;
  bool wordStart = true;
  char prev = 0;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool alpha = std::isalnum(c) != 0;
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

PlaceholderStyle PlaceholderStyleFor(std::string_view sprite) {
  uint32_t h = Fnv1a(sprite);
  PlaceholderStyle s;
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
  ttf_ = TTF_Init() == 0;
  if (!ttf_) return;
  for (int i = 0; i < 2; ++i) {
    float h = kLetterHeight * (i == 0 ? 1.0f : 0.8f);
    fonts_[i] = TTF_OpenFont(kLetterFont, std::max(6, static_cast<int>(static_cast<float>(size) * h)));
  }
  if (!fonts_[0] || !fonts_[1])
    log::Warning("placeholder letters: cannot open {}: {}", kLetterFont, TTF_GetError());
}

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
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, letters.c_str(), SDL_Color{255, 255, 255, 255});
  if (!text) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(text);
  if (!rgba) return;
  int ox = (out.width - rgba->w) / 2, oy = (out.height - rgba->h) / 2;
  for (int y = 0; y < rgba->h; ++y) {
    int py = oy + y;
    if (py < 0 || py >= out.height) continue;
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      int px = ox + x;
      if (px < 0 || px >= out.width) continue;
      float a = static_cast<float>(row[x * 4 + 3]) / 255.0f;
      uint8_t* p = &out.rgba[(static_cast<size_t>(py) * out.width + px) * 4];
      const float inkRgb[3] = {ink.r, ink.g, ink.b};
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(static_cast<float>(p[c]) * (1 - a) + inkRgb[c] * 255.0f * a + 0.5f);
      p[3] = static_cast<uint8_t>(std::max<float>(p[3], a * 255.0f));
    }
  }
  SDL_FreeSurface(rgba);
}

void PlaceholderPainter::Draw(std::string_view sprite, Picture& out) const {
  const int size = size_;
  PlaceholderStyle s = PlaceholderStyleFor(sprite);
  out.width = out.height = size;
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const float px = 1.0f / static_cast<float>(size);
  Color rim{s.fill.r * kOutlineShade, s.fill.g * kOutlineShade, s.fill.b * kOutlineShade, 1};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float u = (static_cast<float>(x) + 0.5f) * px - 0.5f;
      float v = 0.5f - (static_cast<float>(y) + 0.5f) * px;
      float d = ShapeDistance(s.shape, u, v);
      float cover = math::Clamp01(0.5f - d / px);
      if (cover <= 0) continue;
      float inner = math::Clamp01(0.5f - (d + kOutline) / px);  // 1 inside the rim
      Color c = Color::Lerp(rim, s.fill, inner);
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
      p[3] = static_cast<uint8_t>(cover * 255.0f + 0.5f);
    }
  }
  float lum = 0.299f * s.fill.r + 0.587f * s.fill.g + 0.114f * s.fill.b;
  Color ink = lum > 0.6f ? Color{0.1f, 0.1f, 0.1f, 1} : Color{1, 1, 1, 1};
  DrawLetters(s.letters, ink, out);
}

void DrawParticleDot(int size, Picture& out) {
  out.width = out.height = size;
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
      float a = math::Clamp01(1.0f - std::sqrt(u * u + v * v) * 2.0f);
      out.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255.0f);
    }
}

bool LoadPicture(const std::filesystem::path& file, Picture& out) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    log::Warning("picture {}: {}", file.string(), IMG_GetError());
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log::Warning("picture {}: {}", file.string(), SDL_GetError());
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, out.width * 4,
                &out.rgba[static_cast<size_t>(y) * out.width * 4]);
  SDL_FreeSurface(rgba);
  return true;
}

bool LoadSpriteFile(const std::filesystem::path& dataDir, std::string_view sprite, Picture& out) {
  if (sprite.empty() || std::filesystem::path(sprite).is_absolute() || sprite.find("..") != std::string_view::npos ||
      sprite.find('\0') != std::string_view::npos)
    return false;
  for (const char* extension : {".png", ".bmp"}) {
    std::filesystem::path file = dataDir / "sprites" / (std::string(sprite) + extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && LoadPicture(file, out)) return true;
  }
  return false;
}

}  // namespace horde::sdl
