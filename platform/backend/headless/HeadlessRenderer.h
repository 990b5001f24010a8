// The headless renderer: builds the draw list and collects the pipeline's
// full-screen passes each frame, as the windowed renderer does before drawing,
// and keeps the last frame's lists for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Camera.h"
#include "platform/RenderPipeline.h"
#include "platform/RenderWorld.h"

namespace horde {

class Engine;

class HeadlessRenderer {
 public:
  explicit HeadlessRenderer(Engine& engine);

  // One frame: the draw list, then the passes of the first renderer data.
  void Draw();

  const std::vector<DrawItem>& lastDrawList() const { return drawList_; }
  const std::vector<const FullScreenPass*>& lastPasses() const { return passes_; }
  // The temporary texture a pass gets: shaped like the main camera's target.
  RenderTextureDesc passTexture() const { return passTexture_; }
  uint64_t framesDrawn() const { return frames_; }

 private:
  Engine& engine_;
  std::vector<DrawItem> drawList_;
  std::vector<const FullScreenPass*> passes_;
  RenderTextureDesc passTexture_;
  uint64_t frames_ = 0;
};

}  // namespace horde
