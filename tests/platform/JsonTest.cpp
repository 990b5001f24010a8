/*
 * Checks that key/value records are read from JSON text and that text resources are found by name
 * in a data folder. The JSON tests pass literal documents to ReadKeyValueItems and look at the
 * result, the output list and the captured log together. The resource tests write real files into
 * a temporary folder, which the fixture installs as the process-wide data folder before a test and
 * clears afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "tests/support/TempFolder.h"

namespace horde {
namespace {
namespace fs = std::filesystem;

using Items = std::vector<std::pair<std::string, std::string>>;

// Turns records into plain pairs so whole lists compare in one step, with order and duplicate keys
// counting.
Items Pairs(const std::vector<KeyValueItem>& items) {
  Items p;
  for (const KeyValueItem& i : items) p.emplace_back(i.key, i.value);
  return p;
}

TEST(JsonTest, ReadsKeyValueRecords) {
  struct Case { const char* json; Items items; };
  const Case cases[] = {
      {R"({"items": [{"key": "play", "value": "Play"}, {"key": "quit", "value": "Quit"}]})",
       {{"play", "Play"}, {"quit", "Quit"}}},
      {R"({"items": []})", {}},
      // Field order, extra fields and other members do not matter.
      {R"({"lang": 3, "items": [{"value": "V", "note": 1, "key": "k"}]})", {{"k", "V"}}},
      {"\xEF\xBB\xBF{\"items\": [{\"key\": \"\\u00e9\", \"value\": \"a\\n<b>\\\"x\\\"</b>\"}]}",
       {{"\xC3\xA9", "a\n<b>\"x\"</b>"}}},
      {R"({"items": [{"key": "", "value": ""}, {"key": "dup", "value": "1"}, {"key": "dup", "value": "2"}]})",
       {{"", ""}, {"dup", "1"}, {"dup", "2"}}},
  };
  for (const Case& c : cases) {
    log::Capture capture;
    // The stale entry proves that the call replaces the list's old contents; for the empty items
    // array the result must be empty, not one leftover record.
    std::vector<KeyValueItem> out{{"stale", "x"}};
    EXPECT_TRUE(ReadKeyValueItems(c.json, "items", out)) << c.json;
    EXPECT_EQ(Pairs(out), c.items) << c.json;
    EXPECT_TRUE(capture.entries().empty()) << c.json;
  }
}

TEST(JsonTest, MalformedOrWrongShapeIsAnErrorAndEmpty) {
  const char* const docs[] = {
      "", "{", "not json", R"({"items": [}])", R"({"items": []} trailing)",
      "{\"items\": [{\"key\": \"\xFF\", \"value\": \"x\"}]}",  // not UTF-8
      "[]", R"("items")", "null", R"({"items": {}})", R"({"items": 5})", R"({"other": []})",
      R"({"Items": []})",
  };
  for (const char* doc : docs) {
    log::Capture capture;
    std::vector<KeyValueItem> out{{"stale", "x"}};
    // The last argument names the source, and the error logged for a bad document must contain it.
    EXPECT_FALSE(ReadKeyValueItems(doc, "items", out, "localizedUI_en")) << doc;
    EXPECT_TRUE(out.empty()) << doc;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << doc;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "localizedUI_en")) << doc;
  }
}

TEST(JsonTest, RecordsWithoutKeyOrValueTextsAreSkipped) {
  const char* doc = R"({"items": [
      {"key": "a", "value": "A"},
      {"key": "noValue"},
      {"value": "noKey"},
      {"key": "n", "value": 5},
      {"key": null, "value": "x"},
      "just text",
      [1, 2],
      {"key": "b", "value": "B"}]})";
  log::Capture capture;
  std::vector<KeyValueItem> out;
  EXPECT_TRUE(ReadKeyValueItems(doc, "items", out));
  EXPECT_EQ(Pairs(out), (Items{{"a", "A"}, {"b", "B"}}));
  // Six of the eight records are skipped, with one warning for each. Record numbers count from
  // zero: record 1 is the one holding only the key "noValue".
  EXPECT_EQ(capture.Count(LogLevel::Warning), 6);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "record 1"));
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataDir(dir_); }
  void TearDown() override { SetDataDir({}); }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / file, std::ios::binary) << text;
  }
  TempFolder folder_{"res"};
  // Must stay declared after folder_, since members initialize in declaration order and this reads
  // its path.
  fs::path dir_ = folder_.path();
};

TEST_F(ResourcesTest, FindsJsonThenTxtThenBareName) {
  Write("both.json", "json");
  Write("both.txt", "txt");
  Write("both", "bare");
  Write("text.txt", "txt");
  Write("text", "bare");
  Write("plain", "bare");
  Write("bom.json", "\xEF\xBB\xBF{}");
  // An empty file counts as found and gives an empty text, unlike a missing one.
  Write("empty.txt", "");
  EXPECT_EQ(LoadTextResource("both"), "json");
  EXPECT_EQ(LoadTextResource("text"), "txt");
  EXPECT_EQ(LoadTextResource("plain"), "bare");
  EXPECT_EQ(LoadTextResource("bom"), "{}");
  EXPECT_EQ(LoadTextResource("empty"), "");
  EXPECT_EQ(DataDir(), dir_);
}

TEST_F(ResourcesTest, MissingAndUnsafeNamesAreErrors) {
  Write("secret", "x");
  fs::create_directories(dir_ / "sub");
  Write("sub/inner.json", "x");
  fs::create_directories(dir_ / "folder.json");  // a folder is not a resource
  // The explicit length 8 keeps the embedded null and the x after it; cut at the null, the name
  // would match the existing file "secret". Likewise sub/inner.json exists, so that name must fail
  // for its separator.
  const std::string names[] = {"nothing", "", "sub/inner", "sub\\inner", "../secret",
                               "..",      "folder",      std::string("secret\0x", 8)};
  for (const std::string& name : names) {
    log::Capture capture;
    EXPECT_FALSE(LoadTextResource(name).has_value()) << name;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << name;
  }
}

TEST_F(ResourcesTest, DefaultFolderComesFromTheEnvironment) {
  // Drops the folder set by the fixture, which would otherwise hide the environment variable.
  SetDataDir({});
  const char* old = std::getenv("HORDE_DATA_DIR");
  // Copied because setenv may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  ::setenv("HORDE_DATA_DIR", dir_.c_str(), 1);
  Write("fromEnv.json", "env");
  EXPECT_EQ(LoadTextResource("fromEnv"), "env");
  ::unsetenv("HORDE_DATA_DIR");
  // With the variable gone, the compiled-in folder applies, so the earlier environment value must
  // not stick.
  EXPECT_EQ(DataDir(), fs::path(HORDE_SOURCE_DATA_DIR));
  if (old) ::setenv("HORDE_DATA_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace horde
