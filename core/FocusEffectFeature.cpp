/*
 * Create builds a material of the feature's own, and AddPasses then refreshes its four values and
 * queues the pass; before Create nothing is queued.
 */
#include "core/FocusEffectFeature.h"

#include "core/FocusEffectController.h"
#include "core/FocusEffectRendererFeature.h"
#include "platform/render/Shader.h"

namespace horde {

FocusEffectFeature::FocusEffectPass::FocusEffectPass() {
  pass.name = "FocusEffect";
  pass.tempTexture = "_FocusEffectTemp";
}

void FocusEffectFeature::Create() {
  name = "FocusEffectFeature";
  const Shader* shader = settings.shader ? settings.shader : Shader::Find(FocusEffectController::kShaderName);
  material_ = shader ? std::make_shared<Material>(shader, shader->name()) : nullptr;
}

void FocusEffectFeature::AddPasses(std::vector<const FullScreenPass*>& queue) {
  if (!material_) return;
  SetFocusParameters(*material_, settings.centerX, settings.centerY, settings.size, settings.eyes);
  focusPass_.pass.material = material_.get();
  // The queue holds a bare pointer into this feature, so the feature must outlive the queue's use.
  queue.push_back(&focusPass_.pass);
}

}  // namespace horde
