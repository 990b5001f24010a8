// The base of every drawn widget (Text, Image): a colour, whether the pointer can
// hit it, and the state colour a selectable lays over it. Drawn colour = color x
// tint x the alpha of the canvas groups above.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace horde {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // the pointer hits it (and is blocked by it)

  // The colour the owning selectable's state lays over color; white when none.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  // color x tint (no group alpha).
  Color TintedColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }
  RectTransform* rectTransform() const;

 private:
  Color tint_ = Color::White();
};

}  // namespace horde
