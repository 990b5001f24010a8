// The draw batch: vertices and indices of a frame's quads and triangles, cut into
// commands only where the texture or the sorting layer changes, so a run of
// sprites sharing an atlas page on one layer is one draw call. Glyphs come from a
// second texture bound beside the page (their vertices say so), so texts among
// sprites do not cut a run either. Pure CPU data; the renderer uploads it and
// issues one draw per command.
#pragma once

#include <cstdint>
#include <vector>

namespace horde::sdl {

// One vertex: position (world units or pixels), atlas uv, RGBA colour packed r
// lowest, and the material's hue shift (-1..1, 0 none) or kGlyphVertex for a
// glyph of the glyph atlas.
struct Vertex {
  float x, y;
  float u, v;
  uint32_t rgba;
  float hue;
};

inline constexpr float kGlyphVertex = 2.0f;
// The texture of glyph quads: they join any run of their layer.
inline constexpr uint32_t kGlyphTexture = 0;

struct BatchCommand {
  uint32_t texture = 0;  // GL texture name of the page (kGlyphTexture: glyphs only)
  int layer = 0;         // sorting-layer rank (screen batches use 0)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Batch {
 public:
  // Empties the batch, keeping its capacity.
  void Clear() { vertices.clear(); indices.clear(); commands.clear(); }
  // Appends a quad (vertices in order bottom-left, top-left, top-right,
  // bottom-right) and returns its four vertices to fill.
  Vertex* AddQuad(uint32_t texture, int layer) {
    uint32_t base = Open(texture, layer, 6);
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), quad, quad + 6);
    vertices.resize(vertices.size() + 4);
    return &vertices[base];
  }
  // Appends a fan of triangles around v[0]: (v0, v1, v2), (v0, v2, v3), ...
  void AddFan(uint32_t texture, int layer, const Vertex* v, int count) {
    if (count < 3) return;
    uint32_t base = Open(texture, layer, static_cast<uint32_t>(count - 2) * 3);
    for (int i = 1; i + 1 < count; ++i) {
      indices.push_back(base);
      indices.push_back(base + static_cast<uint32_t>(i));
      indices.push_back(base + static_cast<uint32_t>(i) + 1);
    }
    vertices.insert(vertices.end(), v, v + count);
  }

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<BatchCommand> commands;

 private:
  // Extends the last command or starts one; returns the first new vertex index.
  uint32_t Open(uint32_t texture, int layer, uint32_t newIndices) {
    BatchCommand* last = commands.empty() ? nullptr : &commands.back();
    if (last && last->layer == layer &&
        (texture == kGlyphTexture || last->texture == kGlyphTexture || last->texture == texture)) {
      if (texture != kGlyphTexture) last->texture = texture;
    } else {
      commands.push_back({texture, layer, static_cast<uint32_t>(indices.size()), 0});
    }
    commands.back().indexCount += newIndices;
    return static_cast<uint32_t>(vertices.size());
  }
};

}  // namespace horde::sdl
