// Text through SDL_ttf: DejaVu Sans and DejaVu Sans Bold rasterised at a few pixel
// sizes into one glyph atlas texture, and a layout that turns styled runs into
// glyph quads (runs keep their colour and boldness, lines break at "\n" and, with
// a width, between words).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

struct _TTF_Font;  // SDL_ttf's font

namespace horde::sdl {

// One stretch of text in one style.
struct TextSpan {
  std::string_view text;  // UTF-8
  Color color;
  bool bold = false;
};

// A glyph placed by Layout: a rectangle in layout units (y up; the block's top
// left corner at 0, 0, so lines go to negative y), its atlas uv and colour.
struct PlacedGlyph {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  Color color;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;  // layout units, one per line
  std::vector<uint32_t> lineStarts;  // first glyph of each line
  float width = 0, height = 0;    // of the whole block
  float lineHeight = 0;
  void Clear() { glyphs.clear(); lineWidths.clear(); lineStarts.clear(); width = height = 0; }
};

class TextRenderer {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Chinese and Japanese glyphs, which the main fonts lack; without it they draw as boxes.
  static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr int kAtlasSize = 1024;

  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Opens the fonts and makes the atlas (needs a current GL context). False with
  // the reason in error when a font is missing; text is then not drawn.
  bool Open(std::string& error);
  bool ready() const { return atlas_ != 0; }
  uint32_t texture() const { return atlas_; }

  // Lays out spans at size (layout units of the font's em; the glyphs are drawn
  // from the nearest cached pixel size at or above size x pixelsPerUnit). With
  // maxWidth > 0 lines wrap between words to fit it. Reuses out's capacity.
  void Layout(const TextSpan* spans, int count, float size, float pixelsPerUnit, float maxWidth,
              TextBlock& out);

  // Called once a frame: a full atlas is emptied here (never mid-frame).
  void BeginFrame();

 private:
  struct Glyph {
    float u0, v0, u1, v1;
    float minX, maxY, w, h;  // pixels at the bucket size
    float advance;
  };
  const Glyph* Find(uint32_t codepoint, int bucket, bool bold);
  bool Rasterise(uint32_t codepoint, int bucket, bool bold, Glyph& g);

  ::_TTF_Font* fonts_[2][8] = {};  // [bold][bucket]
  ::_TTF_Font* fallback_[8] = {};  // [bucket]; none when the fallback font is missing
  bool ttf_ = false;
  uint32_t atlas_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool full_ = false;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<uint8_t> scratch_;
};

// Decodes one UTF-8 code point at text[i], advancing i; malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace horde::sdl
