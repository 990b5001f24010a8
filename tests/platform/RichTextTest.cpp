// Rich text: the colour and bold tags of item and stat texts become styled runs,
// and malformed tags never lose or garble what the player reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"

namespace horde {
namespace {

struct RunSpec {
  std::string text;
  std::string color;  // "" for the text's own colour
  bool bold = false;
};

struct Case {
  const char* name;
  std::string input;
  std::string plain;
  std::vector<RunSpec> runs;
};

Color Hex(const std::string& h) {
  Color c;
  EXPECT_TRUE(Color::FromHex(h.c_str(), c)) << h;
  return c;
}

// Guards: tags parsed wrongly (lost characters, colours leaking past their close,
// a crash on a stray "<") show players garbled prices and stats.
TEST(RichTextTest, ParsesTagsIntoRuns) {
  const std::vector<Case> cases = {
      {"plain", "Speed", "Speed", {{"Speed", "", false}}},
      {"empty", "", "", {}},
      {"colour then plain", "<color=#FFD500>+5</color> damage", "+5 damage",
       {{"+5", "#FFD500", false}, {" damage", "", false}}},
      {"bold around colour", "<b>Bold <color=#C84040>-3</color> end</b>", "Bold -3 end",
       {{"Bold ", "", true}, {"-3", "#C84040", true}, {" end", "", true}}},
      {"nested colours return to the outer", "<color=#FF0000>a<color=#00FF00>b</color>c</color>", "abc",
       {{"a", "#FF0000", false}, {"b", "#00FF00", false}, {"c", "#FF0000", false}}},
      {"stray less-than", "a < b", "a < b", {{"a < b", "", false}}},
      {"less-than at the end", "5 <", "5 <", {{"5 <", "", false}}},
      {"unknown tag is literal", "<i>x</i>", "<i>x</i>", {{"<i>x</i>", "", false}}},
      {"unclosed colour runs to the end", "<color=#FFD500>12", "12", {{"12", "#FFD500", false}}},
      {"unclosed colour tag is literal", "<color=#FFD500 12", "<color=#FFD500 12",
       {{"<color=#FFD500 12", "", false}}},
      {"bad colour is literal", "<color=#FFD5>x", "<color=#FFD5>x", {{"<color=#FFD5>x", "", false}}},
      {"closing with nothing open is dropped", "x</b>y</color>", "xy", {{"xy", "", false}}},
      {"empty tags leave no run", "<b></b>", "", {}},
      {"alpha colour", "<color=#FF000080>r</color>", "r", {{"r", "#FF000080", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string plain;
    std::vector<TextRun> runs;
    ParseRichText(c.input, plain, runs);
    EXPECT_EQ(plain, c.plain);
    ASSERT_EQ(runs.size(), c.runs.size());
    uint32_t at = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].begin, at) << "runs cover the plain text end to end";
      EXPECT_EQ(plain.substr(runs[i].begin, runs[i].length), c.runs[i].text);
      EXPECT_EQ(runs[i].hasColor, !c.runs[i].color.empty());
      if (!c.runs[i].color.empty()) {
        EXPECT_EQ(runs[i].color, Hex(c.runs[i].color));
      }
      EXPECT_EQ(runs[i].bold, c.runs[i].bold);
      at += runs[i].length;
    }
    EXPECT_EQ(at, plain.size());
  }
}

// Guards: a fading label must fade its tagged numbers too, and a label with rich
// text switched off must show its tags as written.
TEST(RichTextTest, TextComponentReadsPlainAndFadesTaggedRuns) {
  Engine engine;
  Text* label = engine.CreateObject("label")->AddComponent<Text>();
  label->SetText("Damage <color=#FFD500>+12</color>");
  EXPECT_EQ(label->plainText(), "Damage +12");
  EXPECT_EQ(label->text(), "Damage <color=#FFD500>+12</color>");

  const TextRun& tagged = label->content().runs().back();
  Color faded = RunColor(tagged, {1, 1, 1, 0.5f});
  EXPECT_FLOAT_EQ(faded.a, 0.5f);
  EXPECT_FLOAT_EQ(faded.r, 1.0f);
  EXPECT_FLOAT_EQ(faded.b, 0.0f);

  label->richText = false;
  label->SetText("<b>x</b>");
  EXPECT_EQ(label->plainText(), "<b>x</b>");
}

}  // namespace
}  // namespace horde
