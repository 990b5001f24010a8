// The focus effect's renderer feature: after post-processing it draws the camera
// image through the focus material into the temporary texture "FocusTemp" and
// copies it back. FocusEffectController makes it, feeds it and removes it.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/RenderPipeline.h"

namespace horde {

// The pass the feature queues: the blit through the material and the copy back.
class FocusEffectPass {
 public:
  FocusEffectPass();
  std::shared_ptr<Material> material;  // no material: nothing is drawn
  FullScreenPass pass;
};

class FocusEffectRendererFeature : public RenderFeature {
 public:
  static constexpr float kDefaultSize = 5.0f;
  static constexpr float kDefaultEyes = 2.0f;

  FocusEffectRendererFeature();

  std::shared_ptr<Material> material;
  float centerX = 0.0f;
  float centerY = 0.0f;
  float size = kDefaultSize;
  float eyes = kDefaultEyes;
  FocusEffectPass focusPass;

  // Without a material nothing; else writes "_CenterX", "_CenterY", "_Size" and
  // "_Eyes" into the material and queues the pass.
  void AddPasses(std::vector<const FullScreenPass*>& queue) override;
};

// Writes the four focus parameters into a focus material.
void SetFocusParameters(Material& material, float centerX, float centerY, float size, float eyes);

}  // namespace horde
