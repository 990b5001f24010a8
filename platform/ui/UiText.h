// A screen text: rich-text colour and bold tags (see UiRichText.h), a font size in
// canvas units, an alignment in its rectangle and a bold flag for the whole text.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRichText.h"

namespace horde {

// Where content sits in its rectangle: text in a label, children in a layout group.
enum class UiAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// 0, 0.5 or 1 across (left to right) and down (upper to lower).
inline float AlignmentX(UiAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AlignmentY(UiAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

class Text : public Graphic {
 public:
  float fontSize = 36;  // canvas units
  UiAlignment alignment = UiAlignment::UpperLeft;
  bool bold = false;    // the whole text; "<b>" makes parts bold
  bool richText = true; // false: tags are shown as written

  // The text as given, tags included.
  const std::string& text() const { return content_.source(); }
  // Sets the text; tags are parsed here, once per change.
  void SetText(std::string_view text) { content_.Set(text, richText); }
  // What the label reads: the text without its tags.
  const std::string& plainText() const { return content_.plain(); }
  const RichTextContent& content() const { return content_; }

 private:
  RichTextContent content_;
};

}  // namespace horde
