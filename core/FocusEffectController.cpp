/*
 * Installs a focus feature in a renderer while the component is enabled and copies the public
 * values into it each frame. The material and feature are created together on enabling and dropped
 * together on disabling or destruction, so a null feature means that nothing is installed.
 */
#include "core/FocusEffectController.h"

#include "core/FocusEffectRendererFeature.h"
#include "platform/Log.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Shader.h"

namespace horde {

FocusEffectController::FocusEffectController() { SetCalls(calls::kFrame); }

void FocusEffectController::Enabled() {
  // A renderer that is already set is kept; the pipeline's first one is only the fallback.
  if (!rendererData) {
    RenderPipeline* pipeline = RenderPipeline::current();
    if (!pipeline) {
      log::Error("FocusEffectController: no render pipeline asset found.");
      return;
    }
    if (pipeline->rendererData.empty() || !pipeline->rendererData[0]) {
      log::Error("FocusEffectController: no renderer data found; a 2D renderer is expected.");
      return;
    }
    rendererData = pipeline->rendererData[0];
  }
  // Keeps a repeated enable from adding a second feature.
  if (feature) return;
  Shader* shader = Shader::Find(kShaderName);
  if (!shader) {
    log::Error("FocusEffectController: the focus shader is missing; create it under the name \"{}\".",
               kShaderName);
    return;
  }
  material = std::make_shared<Material>(shader, kShaderName);
  feature = std::make_shared<FocusEffectRendererFeature>();
  feature->material = material;
  // Done before AddFeature, so the feature never enters the renderer with its default values.
  CopyValues();
  rendererData->AddFeature(feature);
}

void FocusEffectController::FrameUpdate() { CopyValues(); }

void FocusEffectController::CopyValues() {
  if (!feature) return;
  feature->centerX = CenterX;
  feature->centerY = CenterY;
  feature->size = Size;
  feature->eyes = Eyes;
}

void FocusEffectController::RemoveFeature() {
  // Must come before the resets, as the renderer identifies the feature by its pointer. The null
  // test makes a second call harmless when Destroyed follows Disabled.
  if (feature && rendererData) rendererData->RemoveFeature(feature.get());
  material.reset();
  feature.reset();
}

void FocusEffectController::Disabled() { RemoveFeature(); }

void FocusEffectController::Destroyed() { RemoveFeature(); }

}  // namespace horde
