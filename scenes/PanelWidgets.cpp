/*
 * Creates interface objects under a parent, through that parent's engine, and dresses them with a
 * picture or a label. Placing functions return the object and dressing ones take it, so calls nest
 * from the inside out: place, hide if needed, then add the picture. The dressing functions return
 * the component, for the caller to adjust further.
 */
#include "scenes/PanelWidgets.h"

#include <utility>

#include "platform/ui/UiRectTransform.h"

namespace horde::panel {

namespace {
constexpr Vec2 kTopLeft{0, 1}, kCentre{0.5f, 0.5f};
}  // namespace

Object* Widget(Object* parent, std::string_view name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  Object* o = parent->engine().CreateObject(std::string(name), parent);
  // Both anchors are the same point, so size is absolute: a resized parent moves the rectangle
  // without stretching it.
  o->AddComponent<RectTransform>()->Set(anchor, anchor, pivot, position, size);
  return o;
}

Object* Placed(Object* parent, std::string_view name, Vec2 topLeft, Vec2 size) {
  return Widget(parent, name, kTopLeft, kTopLeft, topLeft, size);
}

Object* Centred(Object* parent, std::string_view name, Vec2 position, Vec2 size) {
  return Widget(parent, name, kCentre, kCentre, position, size);
}

Object* Stretched(Object* parent, std::string_view name, bool active) {
  Object* o = parent->engine().CreateObject(std::string(name), parent);
  // Anchors on opposite corners with a zero size make the rectangle follow the parent's size.
  o->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, kCentre, {}, {});
  o->SetActive(active);
  return o;
}

Object* Hidden(Object* o) {
  o->SetActive(false);
  return o;
}

Image* Picture(Object* o, std::string sprite, Color c, bool hits) {
  auto* image = o->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = c;
  image->raycastTarget = hits;
  return image;
}

Image* Fill(Object* o, Color c, std::string sprite, bool hits) { return Picture(o, std::move(sprite), c, hits); }

Text* Label(Object* o, float size, Color c, UiAlignment alignment, bool bold) {
  auto* text = o->AddComponent<Text>();
  text->fontSize = size;
  text->color = c;
  text->alignment = alignment;
  text->bold = bold;
  // A label lying over a button would otherwise take the pointer meant for it.
  text->raycastTarget = false;
  return text;
}

Text* Label(Object* o, float size, UiAlignment alignment, bool bold) {
  return Label(o, size, Color::White(), alignment, bold);
}

}  // namespace horde::panel
