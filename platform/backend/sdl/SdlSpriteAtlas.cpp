/*
 * Keeps one region per sprite name and packs the pictures behind them into shared page textures.
 * Find answers from the map or, on a miss, loads or paints the picture into scratch_ and has Place
 * upload it. The constructor places the white square and the dot the same way, so a GL context
 * must be current from construction to destruction.
 */
#include "platform/backend/sdl/SdlSpriteAtlas.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/backend/sdl/SdlGl.h"

namespace horde::sdl {
namespace {
constexpr int kDotSize = 32;
}

SpriteAtlas::SpriteAtlas(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), painter_(kPlaceholderSize) {
  Picture white{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
  white_ = Place(white);
  // Sample the middle of the white square only: no filtering toward its padding.
  float du = (white_.u1 - white_.u0) * 0.25f, dv = (white_.v1 - white_.v0) * 0.25f;
  // The region is 4 pixels wide, so du and dv are one pixel each and the middle 2 x 2 pixels
  // remain.
  white_.u0 += du; white_.u1 -= du; white_.v0 += dv; white_.v1 -= dv;
  Picture dot;
  DrawParticleDot(kDotSize, dot);
  dot_ = Place(dot);
}

SpriteAtlas::~SpriteAtlas() {
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
}

// A placeholder is cached like a file, so a missing file is looked for once per name. The returned
// reference survives later calls, because unordered_map does not move its elements when it grows
// and nothing is erased.
const AtlasRegion& SpriteAtlas::Find(std::string_view sprite) {
  if (auto it = regions_.find(sprite); it != regions_.end()) return it->second;
  bool file = LoadSpriteFile(dataDir_, sprite, scratch_);
  // Padding counts toward the limit: a side of 2046 pixels still fits a page, 2047 does not.
  if (file && (scratch_.width + 2 * kPadding > kPageSize || scratch_.height + 2 * kPadding > kPageSize)) {
    log::Warning("sprite file {} is larger than {} pixels: its placeholder is drawn", sprite, kPageSize);
    file = false;
  }
  if (!file) painter_.Draw(sprite, scratch_);
  AtlasRegion region = Place(scratch_);
  region.placeholder = !file;
  return regions_.emplace(std::string(sprite), region).first->second;
}

// Fills shelves from left to right on the last page only; space left on earlier pages is not used
// again.
AtlasRegion SpriteAtlas::Place(const Picture& p) {
  const int w = p.width + 2 * kPadding, h = p.height + 2 * kPadding;
  Page* page = pages_.empty() ? nullptr : &pages_.back();
  if (page && page->shelfX + w > kPageSize) {  // next shelf
    page->shelfY += page->shelfH;
    page->shelfX = 0;
    page->shelfH = 0;
  }
  if (!page || page->shelfY + h > kPageSize) {
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(fresh);
    page = &pages_.back();
  }
  // The picture with its edge pixels repeated into the padding, so filtering at
  // the border never reaches a neighbour. GL rows go bottom-up: flip on the way.
  padded_.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    // With 4 rows and a padding of 1, y from 0 to 5 gives sy 0, 0, 1, 2, 3, 3, so the edge rows
    // appear twice.
    int sy = std::clamp(y - kPadding, 0, p.height - 1);
    const uint8_t* src = &p.rgba[static_cast<size_t>(p.height - 1 - sy) * p.width * 4];
    uint8_t* dst = &padded_[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      int sx = std::clamp(x - kPadding, 0, p.width - 1);
      std::copy_n(src + sx * 4, 4, dst + x * 4);
    }
  }
  glBindTexture(GL_TEXTURE_2D, page->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, page->shelfX, page->shelfY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded_.data());
  const float inv = 1.0f / static_cast<float>(kPageSize);
  // The uv rectangle leaves the padding out: a 4-pixel picture at shelfX 0 runs from 1/2048 to
  // 5/2048.
  AtlasRegion r;
  r.texture = page->texture;
  r.u0 = static_cast<float>(page->shelfX + kPadding) * inv;
  r.v0 = static_cast<float>(page->shelfY + kPadding) * inv;
  r.u1 = static_cast<float>(page->shelfX + kPadding + p.width) * inv;
  r.v1 = static_cast<float>(page->shelfY + kPadding + p.height) * inv;
  page->shelfX += w;
  page->shelfH = std::max(page->shelfH, h);
  return r;
}

}  // namespace horde::sdl
