/*
 * Splits tagged text into a plain string and style runs in one pass over the bytes. Tags only
 * change the colour stack and the bold depth; a character that is kept is appended in the style
 * those give at that moment, and starts a new run when this differs from the last run's style. The
 * content class calls the parser when its text or mode changes, and builds a single unstyled run
 * when tags are off.
 */
#include "platform/ui/UiRichText.h"

namespace horde {
namespace {

constexpr std::string_view kBoldOpen = "<b>";
constexpr std::string_view kBoldClose = "</b>";
constexpr std::string_view kColorClose = "</color>";
constexpr std::string_view kColorOpen = "<color=";

struct Style {
  bool hasColor = false;
  Color color;
  bool bold = false;
  bool operator==(const Style&) const = default;
};

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of s: its length, or 0.
size_t MatchColorOpen(std::string_view s, Color& out) {
  if (s.substr(0, kColorOpen.size()) != kColorOpen) return 0;
  size_t close = s.find('>', kColorOpen.size());
  if (close == std::string_view::npos) return 0;
  std::string_view value = s.substr(kColorOpen.size(), close - kColorOpen.size());
  // Seven or nine characters fill at most nine of buf's ten bytes, so a terminating zero remains
  // for FromHex.
  if (value.size() != 7 && value.size() != 9) return 0;
  char buf[10] = {};
  value.copy(buf, value.size());
  if (!Color::FromHex(buf, out)) return 0;
  return close + 1;
}

}  // namespace

void ParseRichText(std::string_view text, std::string& plain, std::vector<TextRun>& runs) {
  plain.clear();
  runs.clear();
  // Open colours, innermost last; a fixed depth keeps parsing allocation-free and
  // deeper nesting than any table uses just keeps the innermost.
  constexpr int kMaxDepth = 8;
  Color colors[kMaxDepth];
  int colorDepth = 0, boldDepth = 0;
  auto current = [&] {
    Style s;
    s.hasColor = colorDepth > 0;
    if (s.hasColor) s.color = colors[(colorDepth > kMaxDepth ? kMaxDepth : colorDepth) - 1];
    s.bold = boldDepth > 0;
    return s;
  };
  auto append = [&](char c) {
    Style s = current();
    // Comparing with the last run, not reacting to tags, avoids empty and split runs: a bold tag
    // opened and closed at once between two letters still leaves one run of length 2.
    bool same = !runs.empty() && runs.back().hasColor == s.hasColor && runs.back().bold == s.bold &&
                (!s.hasColor || runs.back().color == s.color);
    if (!same) {
      TextRun r;
      r.begin = static_cast<uint32_t>(plain.size());
      r.hasColor = s.hasColor;
      r.color = s.color;
      r.bold = s.bold;
      runs.push_back(r);
    }
    plain.push_back(c);
    ++runs.back().length;
  };

  for (size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      append(text[i++]);
      continue;
    }
    std::string_view rest = text.substr(i);
    Color c;
    if (rest.substr(0, kBoldOpen.size()) == kBoldOpen) {
      ++boldDepth;
      i += kBoldOpen.size();
    } else if (rest.substr(0, kBoldClose.size()) == kBoldClose) {
      if (boldDepth > 0) --boldDepth;
      i += kBoldClose.size();
    } else if (rest.substr(0, kColorClose.size()) == kColorClose) {
      if (colorDepth > 0) --colorDepth;
      i += kColorClose.size();
    } else if (size_t n = MatchColorOpen(rest, c)) {
      if (colorDepth < kMaxDepth) colors[colorDepth] = c;
      else colors[kMaxDepth - 1] = c;
      // The depth counts on past the eight slots, so that closing tags stay paired with their
      // opening ones.
      ++colorDepth;
      i += n;
    } else {
      append(text[i++]);  // not a tag of ours: literal
    }
  }
}

void RichTextContent::Set(std::string_view text, bool rich) {
  // The mode is compared too, since switching it alone changes both the plain text and the runs.
  if (text == source_ && rich == rich_) return;
  source_.assign(text);
  rich_ = rich;
  if (rich) {
    ParseRichText(source_, plain_, runs_);
    return;
  }
  plain_ = source_;
  runs_.clear();
  // Empty text gets no run, the same result as from the parser.
  if (!plain_.empty()) runs_.push_back({0, static_cast<uint32_t>(plain_.size()), false, {}, false});
}

}  // namespace horde
