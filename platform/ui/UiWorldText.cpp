/*
 * Keeps a list of the living world texts, maintained by constructor and destructor, and turns the
 * visible ones of one engine into draw entries.
 */
#include "platform/ui/UiWorldText.h"

#include <algorithm>

namespace horde {
namespace {
std::vector<WorldText*>& Registry() {
  // Created on first use, so it is ready however early a text is constructed.
  static std::vector<WorldText*> all;
  return all;
}
}  // namespace

WorldText::WorldText() { Registry().push_back(this); }
WorldText::~WorldText() { std::erase(Registry(), this); }
const std::vector<WorldText*>& WorldText::All() { return Registry(); }

void BuildWorldTextList(Engine& engine, std::vector<WorldTextDraw>& out, UiDrawList& chars) {
  out.clear();
  for (const WorldText* t : Registry()) {
    // The registry is shared by all engines, so texts of the others are dropped here.
    if (&t->engine() != &engine || !t->isActiveAndEnabled() || t->plainText().empty()) continue;
    if (t->color.a <= 0) continue;
    WorldTextDraw d;
    d.source = t;
    d.position = t->object().position();
    d.rotationDeg = t->object().eulerAngles().z;
    d.item.kind = UiDrawKind::Text;
    d.item.object = &t->object();
    d.item.color = t->color;
    d.item.fontSize = t->fontSize * t->object().lossyScale().x;
    d.item.alignment = t->alignment;
    chars.AddRuns(d.item, t->content(), t->color, t->bold);
    out.push_back(d);
  }
}

}  // namespace horde
