/*
 * Keeps the pipeline in use in one process-wide slot and gathers the full-screen passes of a
 * renderer's features. CollectPasses walks the features in the order they were added, and each
 * active one appends pointers to its passes. The queue owns nothing, so a feature must outlive the
 * use of the passes it queued.
 */
#include "platform/render/RenderPipeline.h"

#include <algorithm>

#include "platform/Math.h"

namespace horde {
namespace {
std::shared_ptr<RenderPipeline>& Current() {
  static std::shared_ptr<RenderPipeline> pipeline = RenderPipeline::MakeDefault();
  return pipeline;
}
}  // namespace

void FloatParameter::Override(float v) {
  // NaN compares false with both bounds and could slip through a clamp, so it becomes min. With a
  // range of 0 to 1, 1.7 is stored as 1.
  value = std::isnan(v) ? min : math::Clamp(v, min, max);
  overrideState = true;
}

void MaterialPassFeature::AddPasses(std::vector<const FullScreenPass*>& queue) {
  if (!material) return;
  for (size_t i = 0; i < parameterNames.size(); ++i)
    if (!parameterNames[i].empty()) material->SetFloat(parameterNames[i], values[i]);
  pass.material = material.get();
  queue.push_back(&pass);
}

bool RendererData::AddFeature(std::shared_ptr<RenderFeature> feature) {
  // CollectPasses dereferences its entries unchecked, so null must not get in.
  if (!feature || HasFeature(feature.get())) return false;
  features_.push_back(std::move(feature));
  return true;
}

bool RendererData::RemoveFeature(const RenderFeature* feature) {
  auto it = std::find_if(features_.begin(), features_.end(),
                         [feature](const auto& f) { return f.get() == feature; });
  if (it == features_.end()) return false;
  features_.erase(it);
  return true;
}

bool RendererData::HasFeature(const RenderFeature* feature) const {
  return std::any_of(features_.begin(), features_.end(),
                     [feature](const auto& f) { return f.get() == feature; });
}

void RendererData::CollectPasses(std::vector<const FullScreenPass*>& queue) const {
  for (const auto& f : features_)
    if (f->isActive) f->AddPasses(queue);
}

RenderPipeline* RenderPipeline::current() { return Current().get(); }

void RenderPipeline::SetCurrent(std::shared_ptr<RenderPipeline> pipeline) { Current() = std::move(pipeline); }

std::shared_ptr<RenderPipeline> RenderPipeline::MakeDefault() {
  auto p = std::make_shared<RenderPipeline>();
  auto data = std::make_shared<RendererData>();
  data->name = "Renderer2D";
  p->rendererData.push_back(std::move(data));
  return p;
}

}  // namespace horde
