/*
 * Draw only marks the draw list stale; the first lastDrawList call after it rebuilds the list, and
 * later calls return the same vector.
 */
#include "platform/backend/headless/HeadlessRenderer.h"

#include "platform/Engine.h"

namespace horde {

HeadlessRenderer::HeadlessRenderer(Engine& engine) : engine_(engine) {
  drawList_.reserve(4096);
  passes_.reserve(8);
}

const std::vector<DrawItem>& HeadlessRenderer::lastDrawList() const {
  if (listStale_) {
    BuildDrawList(engine_, drawList_);
    listStale_ = false;
  }
  return drawList_;
}

void HeadlessRenderer::Draw() {
  ++frames_;
  listStale_ = true;
  // Cleared before the camera check, so a frame without a camera keeps no passes from the last
  // one.
  passes_.clear();
  Camera* cam = Camera::main();
  passTexture_ = cam ? cam->targetDescriptor() : RenderTextureDesc{};
  // No camera: nothing is drawn, so no pass runs.
  if (!cam) return;
  if (RenderPipeline* p = RenderPipeline::current(); p && !p->rendererData.empty() && p->rendererData[0])
    p->rendererData[0]->CollectPasses(passes_);
}

}  // namespace horde
