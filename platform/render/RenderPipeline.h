// The render pipeline as values the backend reads each frame:
//  - post-processing profile: chromatic aberration, lens distortion and colour
//    saturation overrides, carried by the main camera (Camera::postProcess) and
//    animated by game routines writing their values;
//  - the pipeline asset with its renderer data, whose features add full-screen
//    passes that run after post-processing: the camera image drawn through a
//    material into a temporary texture shaped like the camera target, then copied
//    back.
// The headless backend collects the passes like the windowed one, so tests can
// read which passes would run with which parameters.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Shader.h"

namespace horde {

// One overridable value of an effect, kept inside [min, max].
struct FloatParameter {
  float value = 0;
  float min = -1e30f;
  float max = 1e30f;
  bool overrideState = false;  // the profile's value is used (else the effect's neutral value)
  // Sets value (clamped to the range) and marks it overridden.
  void Override(float v);
};

struct ChromaticAberration {
  bool active = true;
  FloatParameter intensity{0.0f, 0.0f, 1.0f};
};
struct LensDistortion {
  bool active = true;
  FloatParameter intensity{0.0f, -1.0f, 1.0f};
  FloatParameter scale{1.0f, 0.01f, 5.0f};
};
struct ColorAdjustments {
  bool active = true;
  FloatParameter saturation{0.0f, -100.0f, 100.0f};  // -100 is grey scale
};

// The effects of a post-processing volume; each is present only once added.
class VolumeProfile {
 public:
  // The effect of type T, or null when the profile has none.
  template <class T> T* TryGet() {
    auto& slot = std::get<std::optional<T>>(effects_);
    return slot ? &*slot : nullptr;
  }
  template <class T> const T* TryGet() const {
    const auto& slot = std::get<std::optional<T>>(effects_);
    return slot ? &*slot : nullptr;
  }
  // The effect of type T, added with neutral values when absent.
  template <class T> T& Add() {
    auto& slot = std::get<std::optional<T>>(effects_);
    if (!slot) slot.emplace();
    return *slot;
  }
  template <class T> bool Has() const { return TryGet<T>() != nullptr; }

 private:
  std::tuple<std::optional<ChromaticAberration>, std::optional<LensDistortion>,
             std::optional<ColorAdjustments>> effects_;
};

// One full-screen pass after post-processing.
struct FullScreenPass {
  std::string name;         // the step's name in the backend's frame log
  const Material* material = nullptr;
  std::string tempTexture;  // name of the temporary texture (shaped like the camera target)
};

// A renderer feature: each frame the renderer asks every active feature for its
// passes. Game features derive from it or use MaterialPassFeature.
class RenderFeature {
 public:
  virtual ~RenderFeature() = default;
  std::string name;
  bool isActive = true;
  // Appends this frame's passes (pointers that stay valid until the next call).
  virtual void AddPasses(std::vector<const FullScreenPass*>& queue) = 0;
};

// A full-screen pass through a material with four float parameters: the four
// values are written into the material under the four names every frame.
class MaterialPassFeature : public RenderFeature {
 public:
  std::shared_ptr<Material> material;  // no material: no pass
  std::array<std::string, 4> parameterNames;
  std::array<float, 4> values{};
  FullScreenPass pass;
  void AddPasses(std::vector<const FullScreenPass*>& queue) override;
};

// One renderer of the pipeline asset and its features.
class RendererData {
 public:
  std::string name;
  bool is2D = true;
  const std::vector<std::shared_ptr<RenderFeature>>& features() const { return features_; }
  // Adds the feature unless it is already there; false when it was.
  bool AddFeature(std::shared_ptr<RenderFeature> feature);
  // Removes the feature; false when it was not there.
  bool RemoveFeature(const RenderFeature* feature);
  bool HasFeature(const RenderFeature* feature) const;
  // Appends the passes of every active feature, in feature order.
  void CollectPasses(std::vector<const FullScreenPass*>& queue) const;

 private:
  std::vector<std::shared_ptr<RenderFeature>> features_;
};

// The pipeline asset in use.
class RenderPipeline {
 public:
  std::vector<std::shared_ptr<RendererData>> rendererData;

  // The asset in use, or null when the project has none. Starts as MakeDefault().
  static RenderPipeline* current();
  static void SetCurrent(std::shared_ptr<RenderPipeline> pipeline);
  // One 2D renderer named "Renderer2D" without features.
  static std::shared_ptr<RenderPipeline> MakeDefault();
};

}  // namespace horde
