// Switches the focus effect on the render pipeline's 2D renderer: while enabled it
// keeps a FocusEffectRendererFeature with a material of the shader
// "Hidden/FocusEffect" on the renderer and copies its four values into it each
// frame; disabled, it removes the feature again. The values are scene data.
#pragma once

#include <memory>

#include "platform/Component.h"

namespace horde {

class FocusEffectRendererFeature;
class Material;
class RendererData;

class FocusEffectController : public Component {
 public:
  static constexpr const char* kShaderName = "Hidden/FocusEffect";

  FocusEffectController();

  float CenterX = 0.0f;
  float CenterY = 0.0f;
  float Size = 5.0f;
  float Eyes = 2.0f;

  std::shared_ptr<FocusEffectRendererFeature> feature;  // made when enabled
  std::shared_ptr<RendererData> rendererData;           // the pipeline's first unless set
  std::shared_ptr<Material> material;                   // made when enabled

  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;
  void FrameUpdate() override;

 private:
  void CopyValues();
  void RemoveFeature();
};

}  // namespace horde
