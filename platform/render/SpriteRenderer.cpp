/*
 * Stores sprite sizes in one process-wide table, which renderers without an own size read on each
 * size() call, so a changed entry shows at once.
 */
#include "platform/render/SpriteRenderer.h"

#include <map>
#include <string>

namespace horde {
namespace {
std::map<std::string, Vec2, std::less<>>& Sizes() {
  static std::map<std::string, Vec2, std::less<>> sizes;
  return sizes;
}
}  // namespace

void SpriteCatalog::SetSize(std::string_view sprite, Vec2 worldSize) {
  // Each side is judged by itself: (32, 0) is stored as (32, 64).
  if (worldSize.x <= 0) worldSize.x = kDefaultSpriteSize.x;
  if (worldSize.y <= 0) worldSize.y = kDefaultSpriteSize.y;
  auto& s = Sizes();
  auto it = s.find(sprite);
  if (it == s.end()) s.emplace(std::string(sprite), worldSize);
  else it->second = worldSize;
}

Vec2 SpriteCatalog::Size(std::string_view sprite) {
  const auto& s = Sizes();
  auto it = s.find(sprite);
  return it == s.end() ? kDefaultSpriteSize : it->second;
}

bool SpriteCatalog::Has(std::string_view sprite) { return Sizes().count(sprite) > 0; }

void SpriteCatalog::Clear() { Sizes().clear(); }

void SpriteRenderer::SetSize(Vec2 worldSize) {
  // Unlike in the catalog, 0 stays 0 here: (-5, 10) becomes (0, 10).
  size_ = {worldSize.x < 0 ? 0 : worldSize.x, worldSize.y < 0 ? 0 : worldSize.y};
  hasSize_ = true;
}

}  // namespace horde
