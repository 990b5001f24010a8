// The headless renderer: collects the pipeline's full-screen passes each frame,
// as the windowed renderer does before drawing, and gives tests the draw list of
// the scene as it stands. The list is built only when asked for: a simulation
// that never looks at it does not pay for sorting every renderer each frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderWorld.h"

namespace horde {

class Engine;

class HeadlessRenderer {
 public:
  explicit HeadlessRenderer(Engine& engine);

  // One frame: the passes of the first renderer data; the draw list goes stale.
  void Draw();

  // What the last frame drew (built on first use after each frame).
  const std::vector<DrawItem>& lastDrawList() const;
  const std::vector<const FullScreenPass*>& lastPasses() const { return passes_; }
  // The temporary texture a pass gets: shaped like the main camera's target.
  RenderTextureDesc passTexture() const { return passTexture_; }
  uint64_t framesDrawn() const { return frames_; }

 private:
  Engine& engine_;
  mutable std::vector<DrawItem> drawList_;
  mutable bool listStale_ = true;
  std::vector<const FullScreenPass*> passes_;
  RenderTextureDesc passTexture_;
  uint64_t frames_ = 0;
};

}  // namespace horde
