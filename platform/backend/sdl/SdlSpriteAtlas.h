// The sprite atlas: every sprite name's picture (its file from data/sprites, else
// its placeholder) packed into a few large textures, so sprites of many names draw
// in one batch. Pictures are made on first use and kept for the window's life.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/SdlPlaceholder.h"

namespace horde::sdl {

// Where a picture sits: its page texture and its uv rectangle (v grows upward:
// v0 is the picture's bottom row).
struct AtlasRegion {
  uint32_t texture = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool placeholder = false;  // generated: its shapes read the same mirrored, its letters would not
};

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;        // pixels per side of a page
  static constexpr int kPlaceholderSize = 96;   // pixels per side of a placeholder
  static constexpr int kPadding = 1;            // pixels between pictures (edges repeated)

  // dataDir: where sprites/<name>.png and .bmp files are looked for. Needs a current GL context.
  explicit SpriteAtlas(std::filesystem::path dataDir);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // The region of a sprite name, made now when first asked.
  const AtlasRegion& Find(std::string_view sprite);
  // A plain white region (untextured rectangles) and the particle dot.
  const AtlasRegion& white() const { return white_; }
  const AtlasRegion& dot() const { return dot_; }

 private:
  struct Page {
    uint32_t texture = 0;
    int shelfX = 0, shelfY = 0, shelfH = 0;  // the open shelf
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  AtlasRegion Place(const Picture& p);

  std::filesystem::path dataDir_;
  PlaceholderPainter painter_;
  std::vector<Page> pages_;
  std::unordered_map<std::string, AtlasRegion, Hash, std::equal_to<>> regions_;
  AtlasRegion white_, dot_;
  Picture scratch_;
  std::vector<uint8_t> padded_;
};

}  // namespace horde::sdl
