// Small builders the panel trees share: a rectangle in its parent, a hidden part, a
// picture and a label. Pictures and labels let the pointer through unless asked.
#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace horde::panel {

// A rectangle of size whose pivot (its own point, 0 to 1) sits at position from the
// parent's anchor point.
Object* Widget(Object* parent, std::string_view name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
// Placed from the parent's top-left corner (down is negative y).
Object* Placed(Object* parent, std::string_view name, Vec2 topLeft, Vec2 size);
// Centred at position from the parent's centre.
Object* Centred(Object* parent, std::string_view name, Vec2 position, Vec2 size);
// Over the whole of the parent; active: shown from the start.
Object* Stretched(Object* parent, std::string_view name, bool active = true);
// o made inactive: a part that a script shows once it has something to show.
Object* Hidden(Object* o);

// A sprite by name (empty: a plain rectangle) in colour c; hits: it takes the pointer.
Image* Picture(Object* o, std::string sprite, Color c = Color::White(), bool hits = false);
// The same, colour first: a coloured rectangle, or a tinted sprite.
Image* Fill(Object* o, Color c, std::string sprite = {}, bool hits = false);

Text* Label(Object* o, float size, Color c, UiAlignment alignment, bool bold = false);
// A white label.
Text* Label(Object* o, float size, UiAlignment alignment, bool bold = false);

}  // namespace horde::panel
