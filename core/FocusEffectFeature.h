// The self-contained variant of the focus effect: a renderer feature that makes
// its own material from its settings' shader (or "Hidden/FocusEffect") and, after
// post-processing, draws the camera image through it into the colour texture
// "_FocusEffectTemp" (no depth) and copies it back, as the step "FocusEffect".
#pragma once

#include <memory>
#include <vector>

#include "platform/render/RenderPipeline.h"

namespace horde {

class Shader;

class FocusEffectFeature : public RenderFeature {
 public:
  struct FocusSettings {
    const Shader* shader = nullptr;  // none: "Hidden/FocusEffect"
    float centerX = 0.0f;
    float centerY = 0.0f;
    float size = 5.0f;
    float eyes = 2.0f;
  };

  class FocusEffectPass {
   public:
    FocusEffectPass();
    FullScreenPass pass;
  };

  FocusSettings settings;

  // Takes the settings' shader and makes the material; without a shader the
  // feature queues nothing.
  void Create();
  // Writes the four settings into the material and queues the pass.
  void AddPasses(std::vector<const FullScreenPass*>& queue) override;
  const std::shared_ptr<Material>& material() const { return material_; }

 private:
  FocusEffectPass focusPass_;
  std::shared_ptr<Material> material_;
};

}  // namespace horde
