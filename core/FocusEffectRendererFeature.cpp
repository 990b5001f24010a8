/*
 * Queues the focus blit with whatever material and values its owner has set, and holds the
 * parameter writer that FocusEffectFeature shares.
 */
#include "core/FocusEffectRendererFeature.h"

#include "platform/render/Shader.h"

namespace horde {

FocusEffectPass::FocusEffectPass() {
  pass.name = "Focus Blit";
  pass.tempTexture = "FocusTemp";
}

FocusEffectRendererFeature::FocusEffectRendererFeature() { name = "FocusEffectRendererFeature"; }

void SetFocusParameters(Material& material, float centerX, float centerY, float size, float eyes) {
  material.SetFloat("_CenterX", centerX);
  material.SetFloat("_CenterY", centerY);
  material.SetFloat("_Size", size);
  material.SetFloat("_Eyes", eyes);
}

void FocusEffectRendererFeature::AddPasses(std::vector<const FullScreenPass*>& queue) {
  if (!material) return;
  SetFocusParameters(*material, centerX, centerY, size, eyes);
  // The shared pointer kept in the pass keeps the material alive behind the raw pointer set next.
  focusPass.material = material;
  focusPass.pass.material = material.get();
  queue.push_back(&focusPass.pass);
}

}  // namespace horde
