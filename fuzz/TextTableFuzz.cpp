// The text tables: the input is a table file as the game loads it from the data
// folder (a language's localizedUI file). It goes through the text lookup's own
// loading, then every text through the rich-text parser that labels use; the lookup
// must give each key's first text, and the runs must cover the plain text in order.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/LocalizationManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/ui/UiRichText.h"

namespace {

void CheckRuns(std::string_view text) {
  static std::string plain;
  static std::vector<horde::TextRun> runs;
  horde::ParseRichText(text, plain, runs);
  horde::fuzz::Check(plain.size() <= text.size(), "the plain text is longer than its source");
  size_t end = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const horde::TextRun& r = runs[i];
    horde::fuzz::Check(r.begin == end, "the runs leave a gap or overlap");
    end = size_t{r.begin} + r.length;
    if (i > 0) {
      const horde::TextRun& p = runs[i - 1];
      horde::fuzz::Check(p.bold != r.bold || p.hasColor != r.hasColor || (r.hasColor && !(p.color == r.color)),
                         "two adjacent runs share one style");
    }
  }
  horde::fuzz::Check(end == plain.size(), "the runs do not end with the plain text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace horde;
  static fuzz::Scratch scratch("texts");
  static Engine* engine = new Engine;  // kept: the text lookup lives for the whole run
  static LocalizationManager* texts = engine->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
  fuzz::QuietLog();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  scratch.Write("fuzz_table.json", input);
  SetDataDir(scratch.path());
  texts->SetToLoadNewLanguage();
  texts->LoadLocalizedText("fuzz_table");
  SetDataDir({});

  // What the lookup should hold: the table read the same way, the first text of a key kept.
  std::string_view body = input;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  std::vector<KeyValueItem> items;
  std::map<std::string, std::string, std::less<>> expected;
  if (ReadKeyValueItems(body, "items", items, "fuzz"))
    for (const KeyValueItem& item : items) expected.try_emplace(item.key, item.value);
  fuzz::Check(texts->localizedText == expected, "the lookup differs from the table");
  for (const auto& [key, text] : texts->localizedText) {
    fuzz::Check(texts->GetLocalizedValue(key) == text, "a key does not look up its own text");
    CheckRuns(text);
  }
  CheckRuns(input);
  return 0;
}
