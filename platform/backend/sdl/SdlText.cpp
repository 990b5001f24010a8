/*
 * Turns UTF-8 text into coloured glyph quads backed by one atlas texture. Layout decodes each span
 * with NextCodepoint, asks Find for the glyph and places it; Find calls Rasterise on a miss, which
 * draws the glyph through SDL_ttf and packs it onto the atlas shelves. Open must succeed first, as
 * Layout yields an empty block until the atlas exists. When the atlas runs out of room, new
 * visible glyphs are refused until BeginFrame empties the cache, so BeginFrame belongs before a
 * frame's first Layout.
 */
#include "platform/backend/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/backend/sdl/SdlGl.h"

namespace horde::sdl {
namespace {

// Pixel sizes glyphs are rasterised at; a text uses the first at or above its size.
constexpr int kBuckets[8] = {12, 16, 20, 24, 32, 48, 64, 96};
constexpr int kGlyphPadding = 1;

// Returns an index into kBuckets, not a size: 14 pixels gives index 1 (16). Anything above 96 also
// gets the last bucket, and its glyphs are then scaled up.
int BucketFor(float pixels) {
  for (int i = 0; i < 8; ++i)
    if (static_cast<float>(kBuckets[i]) >= pixels) return i;
  return 7;
}

// Chinese and Japanese run without spaces: a line may break before any of their
// characters except the closing marks that stay with the character before them.
bool BreaksBefore(uint32_t cp) {
  // U+3000 to U+303F, which holds the ideographic comma and full stop, lies outside these ranges,
  // so no break is made before those marks either.
  const bool cjk = (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
  if (!cjk) return false;
  switch (cp) {
    case 0x30FC:  // the long-vowel mark
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:
      return false;
    default:
      return true;
  }
}

struct Item {
  const void* glyph;
  uint32_t codepoint;
  Color color;
};

}  // namespace

// Needs i below s.size(). Each call moves i forward by at least one byte, so a decoding loop ends
// on malformed input too. The bytes E4 B8 AD decode as 4, then 0x138, then 0x4E2D.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that cannot
  // start a sequence.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + static_cast<size_t>(k));
    // Only the lead byte is skipped, so a valid character right after a broken sequence is still
    // read.
    if ((cc >> 6) != 2) { ++i; return 0xFFFD; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

TextRenderer::TextRenderer() = default;

// Fonts have to be closed before TTF_Quit shuts the library down.
TextRenderer::~TextRenderer() {
  for (auto& weight : fonts_)
    for (TTF_Font* f : weight)
      if (f) TTF_CloseFont(f);
  for (TTF_Font* f : fallback_)
    if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool TextRenderer::Open(std::string& error) {
  if (!ttf_) {
    if (TTF_Init() != 0) { error = TTF_GetError(); return false; }
    ttf_ = true;
  }
  for (int b = 0; b < 2; ++b)
    for (int i = 0; i < 8; ++i) {
      const char* path = b ? kBoldFont : kRegularFont;
      fonts_[b][i] = TTF_OpenFont(path, kBuckets[i]);
      if (!fonts_[b][i]) {
        error = std::string("cannot open font ") + path + ": " + TTF_GetError();
        return false;
      }
    }
  for (int i = 0; i < 8; ++i) fallback_[i] = TTF_OpenFont(kFallbackFont, kBuckets[i]);
  if (!fallback_[0]) log::Warning("text: no fallback font {} ({}); Chinese and Japanese show as boxes", kFallbackFont, TTF_GetError());
  // Made last, because ready() tests atlas_: a failure above leaves the renderer not ready.
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glyphs_.reserve(1024);
  return true;
}

void TextRenderer::BeginFrame() {
  if (!full_) return;
  // Glyphs of last frame's texts come back on demand.
  full_ = false;
  // Only the map and the shelf position are reset; the old pixels stay until overwritten. Blocks
  // laid out before this point may then show wrong glyphs, since their uv refer to reused cells.
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfH_ = 0;
}

const TextRenderer::Glyph* TextRenderer::Find(uint32_t cp, int bucket, bool bold) {
  // The bucket takes bits 1 to 3 and boldness bit 0, so the fields never overlap: bold "A" (65) in
  // bucket 2 gives 65 * 256 + 4 + 1 = 16645.
  uint64_t key = (static_cast<uint64_t>(cp) << 8) | (static_cast<uint64_t>(bucket) << 1) | (bold ? 1 : 0);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  Glyph g{};
  // A failure is not cached, so the glyph is tried again at its next use.
  if (!Rasterise(cp, bucket, bold, g)) return nullptr;
  return &glyphs_.emplace(key, g).first->second;
}

bool TextRenderer::Rasterise(uint32_t cp, int bucket, bool bold, Glyph& g) {
  TTF_Font* font = fonts_[bold ? 1 : 0][bucket];
  // The fallback font steps in only for a character the main font lacks and it has; otherwise the
  // main font's own substitute is used.
  if (fallback_[bucket] && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(fallback_[bucket], cp))
    font = fallback_[bucket];
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
    if (cp == 0xFFFD || TTF_GlyphMetrics32(font, 0xFFFD, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    cp = 0xFFFD;
  }
  g.advance = static_cast<float>(advance);
  g.w = g.h = 0;
  g.u0 = g.v0 = g.u1 = g.v1 = 0;
  // Blanks are answered before the full_ test, so spaces keep their width even when the atlas has
  // no room.
  if (cp == ' ' || cp == '\t' || cp == '\n') return true;
  if (full_) return false;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return true;  // nothing to show (an empty glyph): advance only
  // On a little-endian machine this format puts alpha in each pixel's fourth byte, which the
  // trimming and copying below read.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return true;
  // Trim the cell to the inked pixels.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3]) { x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y); }
  }
  if (x1 < 0) { SDL_FreeSurface(rgba); return true; }
  int w = x1 - x0 + 1, h = y1 - y0 + 1;
  int pw = w + 2 * kGlyphPadding, ph = h + 2 * kGlyphPadding;
  if (shelfX_ + pw > kAtlasSize) { shelfY_ += shelfH_; shelfX_ = 0; shelfH_ = 0; }
  if (shelfY_ + ph > kAtlasSize) {
    full_ = true;
    SDL_FreeSurface(rgba);
    return false;
  }
  // The border stays transparent, so filtering at a glyph's edge does not pick up its neighbour.
  scratch_.assign(static_cast<size_t>(pw) * ph * 4, 0);
  for (int y = 0; y < h; ++y) {
    // GL rows bottom-up: the glyph's last row goes first.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + (y1 - y) * rgba->pitch + x0 * 4;
    uint8_t* dst = &scratch_[(static_cast<size_t>(y + kGlyphPadding) * pw + kGlyphPadding) * 4];
    for (int x = 0; x < w; ++x) {
      dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x * 4 + 3];
    }
  }
  SDL_FreeSurface(rgba);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  g.u0 = static_cast<float>(shelfX_ + kGlyphPadding) * inv;
  g.v0 = static_cast<float>(shelfY_ + kGlyphPadding) * inv;
  g.u1 = static_cast<float>(shelfX_ + kGlyphPadding + w) * inv;
  g.v1 = static_cast<float>(shelfY_ + kGlyphPadding + h) * inv;
  g.minX = static_cast<float>(x0);
  // Height of the top inked row above the baseline. Surface rows count down from the ascent: with
  // an ascent of 15 and first ink in row 4, it is 11. The ascent must come from the font really
  // used, which may be the fallback.
  g.maxY = static_cast<float>(TTF_FontAscent(font) - y0);
  g.w = static_cast<float>(w);
  g.h = static_cast<float>(h);
  shelfX_ += pw;
  shelfH_ = std::max(shelfH_, ph);
  return true;
}

// Places glyphs in one pass, with pen as the x position and y as the baseline, and moves a word
// already placed when it turns out not to fit. Line spacing comes from the regular font alone, so
// bold or fallback glyphs do not change it.
void TextRenderer::Layout(const TextSpan* spans, int count, float size, float pixelsPerUnit, float maxWidth,
                          TextBlock& out) {
  out.Clear();
  if (!ready() || size <= 0) return;
  const int bucket = BucketFor(size * pixelsPerUnit);
  // Size 14 at one pixel per unit uses the 16-pixel bucket, so its metrics shrink by 0.875.
  const float scale = size / static_cast<float>(kBuckets[bucket]);  // layout units per bucket pixel
  TTF_Font* regular = fonts_[0][bucket];
  out.lineHeight = static_cast<float>(TTF_FontLineSkip(regular)) * scale;
  const float ascent = static_cast<float>(TTF_FontAscent(regular)) * scale;

  // Lines are cut greedily: at "\n", and before a word that would pass maxWidth.
  float pen = 0, y = -ascent;
  uint32_t lineStart = 0;
  uint32_t lastBreak = UINT32_MAX;  // first glyph after the last space of this line
  float breakPen = 0, breakWidth = 0;  // pen after and before that space
  // Records lineStart as it stands, so it must run before lineStart moves to the next line.
  auto endLine = [&](float width) {
    out.lineWidths.push_back(width);
    out.lineStarts.push_back(lineStart);
    out.width = std::max(out.width, width);
  };
  for (int s = 0; s < count; ++s) {
    const TextSpan& span = spans[s];
    for (size_t i = 0; i < span.text.size();) {
      uint32_t cp = NextCodepoint(span.text, i);
      if (cp == '\r') continue;
      if (cp == '\n') {
        endLine(pen);
        lineStart = static_cast<uint32_t>(out.glyphs.size());
        lastBreak = UINT32_MAX;
        pen = 0;
        y -= out.lineHeight;
        continue;
      }
      const Glyph* g = Find(cp, bucket, span.bold);
      // A refused glyph takes no width either; the text closes up over it.
      if (!g) continue;
      float adv = g->advance * scale;
      if (cp == ' ') {
        // Taken before the space is added, so a wrapped line's width leaves out the space it broke
        // at and alignment is not thrown off.
        breakWidth = pen;
        pen += adv;
        lastBreak = static_cast<uint32_t>(out.glyphs.size());
        breakPen = pen;
        continue;
      }
      // Right after a space the break is already there, without the space's width.
      if (BreaksBefore(cp) && out.glyphs.size() > lineStart && lastBreak != out.glyphs.size()) {
        breakWidth = breakPen = pen;
        lastBreak = static_cast<uint32_t>(out.glyphs.size());
      }
      // With maxWidth 100, letters 12 wide and a space of 6, "aaaa bbbb" overflows at the last b
      // (90 + 12). The line ends at width 48, the three placed b's shift left by 54 and the pen
      // goes to 36. A word with no break before it on its line runs past maxWidth.
      if (maxWidth > 0 && pen + adv > maxWidth && lastBreak != UINT32_MAX && lastBreak > lineStart) {
        // Move the word begun after the last space to a new line.
        endLine(breakWidth);
        float shift = breakPen;
        for (uint32_t k = lastBreak; k < out.glyphs.size(); ++k) {
          PlacedGlyph& p = out.glyphs[k];
          p.x0 -= shift; p.x1 -= shift;
          p.y0 -= out.lineHeight; p.y1 -= out.lineHeight;
        }
        lineStart = lastBreak;
        lastBreak = UINT32_MAX;
        pen -= shift;
        y -= out.lineHeight;
      }
      if (g->w > 0) {
        PlacedGlyph p;
        p.x0 = pen + g->minX * scale;
        p.x1 = p.x0 + g->w * scale;
        p.y1 = y + g->maxY * scale;
        p.y0 = p.y1 - g->h * scale;
        p.u0 = g->u0; p.v0 = g->v0; p.u1 = g->u1; p.v1 = g->v1;
        p.color = span.color;
        out.glyphs.push_back(p);
      }
      pen += adv;
    }
  }
  // The last line has no "\n" to close it. Empty text therefore still counts as one line of width
  // 0, and a trailing "\n" adds a blank line to the height.
  endLine(pen);
  out.height = static_cast<float>(out.lineWidths.size()) * out.lineHeight;
}

}  // namespace horde::sdl
