// Rich text: the colour and bold tags of the game's texts, parsed into styled runs
// over one plain string. Screen texts (Text), world texts (WorldText) and the
// draw lists share it.
//
// Tags: "<color=#RRGGBB>" (or #RRGGBBAA), "</color>", "<b>", "</b>". Colours nest:
// "</color>" returns to the colour outside. Anything else that starts with "<" is
// literal text (a stray "<", "<3", an unknown tag such as "<i>"), so a player never
// loses characters to a typo in a text table. A closing tag with nothing open is
// dropped; a tag left open runs to the end of the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace horde {

// One stretch of plain text in one style.
struct TextRun {
  uint32_t begin = 0;   // offset into the plain text, bytes
  uint32_t length = 0;  // bytes
  bool hasColor = false;  // false: the text's own colour
  Color color;            // the tag's colour when hasColor
  bool bold = false;      // inside "<b>" (the text's own bold flag adds to it)
};

// Parses text into plain (tags removed) and runs covering plain end to end in
// order; adjacent runs always differ in style. Both outputs are overwritten
// (their capacity is reused). Never fails: malformed tags are literal text.
void ParseRichText(std::string_view text, std::string& plain, std::vector<TextRun>& runs);

// The text a label was given, its plain form and its runs, re-parsed only when
// the text changes.
class RichTextContent {
 public:
  // Sets the source text; with rich false tags are not parsed (one run).
  void Set(std::string_view text, bool rich = true);
  const std::string& source() const { return source_; }
  const std::string& plain() const { return plain_; }
  const std::vector<TextRun>& runs() const { return runs_; }
  std::string_view RunText(const TextRun& r) const {
    return std::string_view(plain_).substr(r.begin, r.length);
  }

 private:
  std::string source_, plain_;
  std::vector<TextRun> runs_;
  bool rich_ = true;
};

// The colour a run is drawn in: the tag's colour (its alpha times the text's, so
// fades reach tagged numbers too) or the text's own.
inline Color RunColor(const TextRun& r, Color textColor) {
  if (!r.hasColor) return textColor;
  return {r.color.r, r.color.g, r.color.b, r.color.a * textColor.a};
}

}  // namespace horde
