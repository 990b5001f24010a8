// Small builders the object templates share: a sprite part and a placed child.
#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace horde {

// A sprite of that name and world size on o, in the named sorting layer.
inline SpriteRenderer* AddSprite(Object& o, std::string sprite, Vec2 size, std::string_view layer) {
  auto* r = o.AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->SetSize(size);
  r->SetSortingLayerName(layer);
  return r;
}

// A new child of parent at a local position (the templates' parts keep their order).
inline Object* AddChild(Object& parent, const char* name, Vec3 localPosition = {}) {
  Object* o = parent.engine().CreateObject(name, &parent);
  o->SetLocalPosition(localPosition);
  return o;
}

}  // namespace horde
