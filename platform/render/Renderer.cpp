/*
 * Keeps two process-wide tables: sorting layers by id, and the renderers that are live now. A
 * renderer stores only a layer id, and its rank is looked up when the draw list is built, so Set
 * can reorder layers under existing renderers. Enabling and disabling move a renderer in and out
 * of the registry, and the destructor takes it out as well.
 */
#include "platform/render/Renderer.h"

#include "platform/Log.h"

namespace horde {
namespace {
struct LayerTable {
  std::vector<std::string> names;  // by id; ids are never reused
  std::vector<int> rank;           // by id; -1 when not in the table
  int defaultId = 0;
};

const char* const kDefaultLayers[] = {"Background", "Default", "Characters", "Foreground", "UI"};

LayerTable& Layers() {
  static LayerTable t = [] {
    LayerTable l;
    for (const char* n : kDefaultLayers) {
      l.rank.push_back(static_cast<int>(l.names.size()));
      l.names.emplace_back(n);
    }
    // The index of "Default" in kDefaultLayers; the two must change together.
    l.defaultId = 1;
    return l;
  }();
  return t;
}

int Intern(LayerTable& t, std::string_view name) {
  for (size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == name) return static_cast<int>(i);
  t.names.emplace_back(name);
  // A new name has no rank until Set gives it one, and IdOf does not find it before that.
  t.rank.push_back(-1);
  return static_cast<int>(t.names.size()) - 1;
}

std::vector<Renderer*>& Live() {
  static std::vector<Renderer*> live = [] {
    std::vector<Renderer*> v;
    v.reserve(4096);
    return v;
  }();
  return live;
}
uint32_t g_sequence = 0;
}  // namespace

void SortingLayers::Set(const std::vector<std::string>& namesInDrawOrder) {
  LayerTable& t = Layers();
  for (int& r : t.rank) r = -1;
  int next = 0;
  bool hasDefault = false;
  for (const std::string& n : namesInDrawOrder) hasDefault = hasDefault || n == kDefault;
  if (!hasDefault) {
    log::Warning("SortingLayers: the table has no \"Default\" layer; it is added first");
    // Set({"A", "B"}) thus ranks Default 0, A 1 and B 2.
    t.rank[t.defaultId] = next++;
  }
  for (const std::string& n : namesInDrawOrder) {
    int id = Intern(t, n);
    // A repeated name keeps its first rank and uses up no number.
    if (t.rank[id] < 0) t.rank[id] = next++;
  }
}

void SortingLayers::Reset() { Set({std::begin(kDefaultLayers), std::end(kDefaultLayers)}); }

int SortingLayers::IdOf(std::string_view name) {
  const LayerTable& t = Layers();
  for (size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == name && t.rank[i] >= 0) return static_cast<int>(i);
  return -1;
}

const std::string& SortingLayers::NameOf(int id) {
  const LayerTable& t = Layers();
  if (id < 0 || id >= static_cast<int>(t.names.size())) return t.names[t.defaultId];
  return t.names[id];
}

int SortingLayers::RankOf(int id) {
  const LayerTable& t = Layers();
  if (id >= 0 && id < static_cast<int>(t.rank.size()) && t.rank[id] >= 0) return t.rank[id];
  return t.rank[t.defaultId];
}

int SortingLayers::defaultId() { return Layers().defaultId; }

// --- Renderer --------------------------------------------------------------------

Renderer::~Renderer() {
  Unregister();
}

void Renderer::SetSortingLayerName(std::string_view name) {
  int id = SortingLayers::IdOf(name);
  if (id < 0) {
    log::Warning("{} on '{}': no sorting layer named '{}'; using \"Default\"", TypeName(),
                 object().name, name);
    id = SortingLayers::defaultId();
  }
  sortingLayerId_ = id;
}

Material& Renderer::material() {
  if (!material_) {
    // Copied once: a sharedMaterial assigned later does not reach the own instance.
    material_ = sharedMaterial ? std::make_unique<Material>(*sharedMaterial)
                               : std::make_unique<Material>(Shader::Find(kDefaultSpriteShader));
  }
  return *material_;
}

const std::vector<Renderer*>& Renderer::live() { return Live(); }

void Renderer::Register() {
  // A second call keeps the entry and its sequence; a duplicate entry would outlast Unregister as
  // a stale pointer.
  if (liveIndex_ >= 0) return;
  auto& v = Live();
  liveIndex_ = static_cast<int>(v.size());
  liveSequence_ = ++g_sequence;
  v.push_back(this);
}

void Renderer::Unregister() {
  if (liveIndex_ < 0) return;
  auto& v = Live();
  // The last entry fills the gap, so removal takes constant time: taking A out of A, B, C leaves
  // C, B with C's index now 0. Vector order is therefore not live order; liveSequence_ holds that.
  // When this is itself the last entry, its index is written back first, so liveIndex_ must be
  // cleared at the end.
  Renderer* last = v.back();
  v[liveIndex_] = last;
  last->liveIndex_ = liveIndex_;
  v.pop_back();
  liveIndex_ = -1;
}

void SetSortingOrderInChildren(Object& root, int32_t order) {
  for (const auto& c : root.components())
    if (auto* r = dynamic_cast<Renderer*>(c.get())) r->sortingOrder = order;
  for (Object* child : root.children()) SetSortingOrderInChildren(*child, order);
}

}  // namespace horde
