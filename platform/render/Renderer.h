// What every drawn component shares (sprites, world texts, particle systems): a
// sorting layer by name, a 32-bit sorting order inside it and an optional own
// material. The component's enabled flag is its visibility. Live renderers (active
// and enabled) are kept in one registry that the draw list walks, so drawing never
// searches the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Shader.h"

namespace horde {

// The named sorting layers in draw order (first drawn first). A settable table:
// scene data sets the game's own names before building scenes. "Default" always
// exists. Layers are named by a stable id, so changing the table re-sorts
// renderers without touching them.
class SortingLayers {
 public:
  static constexpr const char* kDefault = "Default";
  // Replaces the table. A table without "Default" gets it first, with a warning.
  static void Set(const std::vector<std::string>& namesInDrawOrder);
  // Back to Background, Default, Characters, Foreground, UI.
  static void Reset();
  // The id of a layer in the table, or -1 when the table has no such name.
  static int IdOf(std::string_view name);
  // The layer's name ("Default" for an unknown id).
  static const std::string& NameOf(int id);
  // Draw rank of a layer id: its place in the table ("Default"'s for a layer
  // that has left the table).
  static int RankOf(int id);
  static int defaultId();
};

class Renderer : public Component {
 public:
  // What the renderer draws, fixed by its class (the draw list switches on it).
  enum class Kind : uint8_t { Sprite, Text, Particles, Other };

  ~Renderer() override;
  Kind kind() const { return kind_; }

  // --- sorting -------------------------------------------------------------
  const std::string& sortingLayerName() const { return SortingLayers::NameOf(sortingLayerId_); }
  int sortingLayerId() const { return sortingLayerId_; }
  // Moves the renderer to the named layer; an unknown name logs a warning and
  // goes to "Default".
  void SetSortingLayerName(std::string_view name);
  int32_t sortingOrder = 0;

  // --- material -----------------------------------------------------------
  // Scene data: a material that several renderers may share.
  std::shared_ptr<const Material> sharedMaterial;
  // The renderer's own instance, made on the first call as a copy of
  // sharedMaterial (or a plain default-sprite material). Setting its floats
  // changes this renderer only.
  Material& material();
  // What the backend draws with: the own instance, else the shared one, else null.
  const Material* drawMaterial() const { return material_ ? material_.get() : sharedMaterial.get(); }

  // --- registry -----------------------------------------------------------
  // Every live renderer of every engine, in the order they went live. The draw
  // list picks its engine's.
  static const std::vector<Renderer*>& live();
  // Rises each time the renderer goes live: the tie-break among equal orders.
  uint32_t liveSequence() const { return liveSequence_; }

 protected:
  explicit Renderer(Kind kind = Kind::Other) : kind_(kind) {}
  // Subclasses that override these call them first.
  void Enabled() override { Register(); }
  void Disabled() override { Unregister(); }

 private:
  void Register();
  void Unregister();
  Kind kind_;
  int sortingLayerId_ = SortingLayers::defaultId();
  std::unique_ptr<Material> material_;
  int liveIndex_ = -1;
  uint32_t liveSequence_ = 0;
};

// Sets sortingOrder on the object's renderers and on every renderer below it,
// inactive objects and disabled renderers included (pooled effects are sorted
// while still switched off).
void SetSortingOrderInChildren(Object& root, int32_t order);

}  // namespace horde
