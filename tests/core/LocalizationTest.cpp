// Language and text lookup: the first-launch language from the system's, the table
// of each language index, damaged tables, loading and reloading, the registered text
// elements on a language change, every key in use in every table, and the start-up
// scene with its timing and the text lookup that outlives it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Loading.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "core/TranslateDropdown.h"
#include "core/TranslateObject.h"
#include "core/TranslateObjectRichText.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Store.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiWorldText.h"
#include "scenes/GameScenes.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguages[] = {"en", "es", "pt", "cz", "jp", "ge", "fr"};

struct Launch {
  Engine engine;
  GameManager* gm = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
};

LocalizationManager& Texts() { return *LocalizationManager::instance; }

// The table of one language as the test reads it itself: key -> text.
std::map<std::string, std::string> ReadTable(const std::string& lang) {
  std::ifstream file(std::string(HORDE_SOURCE_DATA_DIR) + "/localizedUI_" + lang + ".json");
  std::map<std::string, std::string> out;
  if (!file) return out;
  const nlohmann::json table = nlohmann::json::parse(file);
  for (const auto& entry : table.at("items"))
    out[entry.at("key").get<std::string>()] = entry.at("value").get<std::string>();
  return out;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(profile_.path() / "data");
    Application::SetPlatform(&app_);
  }
  void TearDown() override {
    Application::SetPlatform(nullptr);
    SetDataDir({});
  }
  void Prepare(const std::function<void(Store&)>& fill) {
    Store s = *Store::Open(profile_.path(), "settings.txt");
    fill(s);
  }
  // Uses a data folder of this test's own with these tables (name -> content).
  void DataTables(const std::map<std::string, std::string>& tables) {
    for (const auto& [name, content] : tables) std::ofstream(profile_.path() / "data" / (name + ".json")) << content;
    SetDataDir(profile_.path() / "data");
  }

  TempProfileFolder profile_{"loc"};
  BasicAppPlatform app_;
};

// Fault guarded: a system language reported as plain or regional Chinese fell to
// English; the match is on the primary subtag.
TEST(SystemLanguage, PicksTheGameLanguage) {
  const std::pair<const char*, int32_t> cases[] = {
      {"es", 1},      {"es-MX", 1}, {"pt-BR", 2}, {"zh", 3},  {"zh-CN", 3},   {"zh-TW", 3},
      {"zh-Hans", 3}, {"zh_HK", 3}, {"ja", 4},    {"de-DE", 5}, {"fr-CA", 6}, {"FR", 6},
      {"en-US", 0},   {"ko", 0},    {"", 0},      {"cs", 0}};
  for (auto [tag, language] : cases) EXPECT_EQ(LanguageFromSystem(tag), language) << tag;
}

TEST(LanguageTables, OneTablePerIndexEnglishOutside) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "localizedUI_en"}, {1, "localizedUI_es"}, {2, "localizedUI_pt"}, {3, "localizedUI_cz"},
      {4, "localizedUI_jp"}, {5, "localizedUI_ge"}, {6, "localizedUI_fr"}, {7, "localizedUI_en"},
      {9, "localizedUI_en"}, {-1, "localizedUI_en"}};
  for (auto [index, table] : cases) EXPECT_EQ(LanguageTableName(index), table) << index;
}

// A first launch takes the device's language, writes it and loads its table; a later
// launch keeps the stored one even when the device changed.
TEST_F(LocalizationTest, FirstLaunchFollowsTheDevice) {
  app_.mutableState().systemLanguage = "pt-BR";
  {
    Launch game;
    EXPECT_EQ(game.gm->language, 2);
    EXPECT_EQ(Store::Open(profile_.path(), "settings.txt")->GetInt("language", -1), 2);
    EXPECT_EQ(Texts().filesAlreadyLoaded, std::vector<std::string>{"localizedUI_pt"});
    EXPECT_TRUE(Texts().GetIsReady());
    EXPECT_EQ(Translate("sheep"), ReadTable("pt").at("sheep"));
  }
  app_.mutableState().systemLanguage = "ja";
  Launch game;
  EXPECT_EQ(game.gm->language, 2);
}

TEST_F(LocalizationTest, StoredIndexOutsideTheTablesLoadsEnglish) {
  for (int32_t stored : {9, -1}) {
    SCOPED_TRACE(stored);
    Prepare([stored](Store& s) { s.SetInt("language", stored); });
    Launch game;
    EXPECT_EQ(Texts().filesAlreadyLoaded, std::vector<std::string>{"localizedUI_en"});
    EXPECT_EQ(Translate("sheep"), ReadTable("en").at("sheep"));
  }
}

// A missing, empty or malformed table leaves the game running with "NotFoundText"
// everywhere and an error in the log.
TEST_F(LocalizationTest, DamagedTableLeavesTheGameRunning) {
  const std::pair<const char*, const char*> cases[] = {
      {"missing", nullptr}, {"empty file", ""}, {"malformed", "{\"items\": [ {\"key\": \"sheep\""},
      {"no list", "{\"texts\": []}"}, {"empty list", "{\"items\": []}"}};
  for (auto [what, content] : cases) {
    SCOPED_TRACE(what);
    fs::remove(profile_.path() / "data" / "localizedUI_en.json");
    if (content) DataTables({{"localizedUI_en", content}});
    else SetDataDir(profile_.path() / "data");
    log::Capture capture;
    Launch game;
    game.engine.Advance(1.0);
    EXPECT_GE(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(Translate("sheep"), "NotFoundText");
    EXPECT_TRUE(game.gm->Buttons_MainMenu->activeSelf());
  }
}

// A table loaded since the last reset is not read again; after the reset it is. Of a
// key held twice the first text stays.
TEST_F(LocalizationTest, LoadingAndReloading) {
  DataTables({{"localizedUI_en", R"({"items": [{"key": "a", "value": "A"}, {"key": "a", "value": "B"}]})"},
              {"localizedUI_es", R"({"items": [{"key": "b", "value": "Be"}]})"}});
  Engine engine;
  engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
  LocalizationManager& texts = Texts();
  log::Capture capture;
  texts.LoadLocalizedText("localizedUI_en");
  EXPECT_EQ(texts.GetLocalizedValue("a"), "A");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "twice"));
  EXPECT_TRUE(capture.Contains(LogLevel::Message, "Data loaded, dictionary contains: 1 entries"));
  texts.localizedText["a"] = "changed";
  texts.LoadLocalizedText("localizedUI_en");
  EXPECT_EQ(texts.GetLocalizedValue("a"), "changed");
  texts.LoadLocalizedText("localizedUI_es");  // another table adds to the dictionary
  EXPECT_EQ(texts.GetLocalizedValue("b"), "Be");

  texts.SetToLoadNewLanguage();
  EXPECT_TRUE(texts.GetIsReady());
  EXPECT_EQ(texts.GetLocalizedValue("a"), "NotFoundText");
  texts.LoadLocalizedText("localizedUI_en");
  EXPECT_EQ(texts.GetLocalizedValue("a"), "A");
  texts.LoadLocalizedText("localizedUI_xx");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot find file!"));
  EXPECT_EQ(texts.GetLocalizedValue("a"), "A");
}

// A language change refreshes every registered element: labels, world labels and a
// drop-down's first options (the fourth of four keeps its text); a destroyed element
// is skipped, and one that cannot be refreshed is reported by index without stopping.
TEST_F(LocalizationTest, LanguageChangeRefreshesRegisteredElements) {
  Launch game;
  Engine& engine = game.engine;
  game.gm->objectsTextToTranslate.clear();  // the scene's own labels set aside: only these below
  auto* label = engine.CreateObject("label")->AddComponent<TranslateObject>();
  label->object().AddComponent<Text>();
  label->valueTranslation = "sheep";
  auto* gone = engine.CreateObject("gone")->AddComponent<TranslateObject>();
  gone->object().AddComponent<Text>();
  engine.CreateObject("broken")->AddComponent<TranslateObject>();  // no Text
  auto* dropdown = engine.CreateObject("dropdown")->AddComponent<TranslateDropdown>();
  auto* options = dropdown->object().AddComponent<Dropdown>();
  options->options = {"1", "2", "3", "4"};
  dropdown->valuesTranslationOrder = {"wolf", "bear", "cat"};
  auto* world = engine.CreateObject("world")->AddComponent<TranslateObjectRichText>();
  world->object().AddComponent<WorldText>();
  world->valueTranslation = "pig";
  engine.Advance(0.05);
  ASSERT_EQ(game.gm->objectsTextToTranslate.size(), 5u);
  EXPECT_EQ(label->GetComponent<Text>()->text(), ReadTable("en").at("sheep"));
  engine.Destroy(&gone->object());
  engine.Advance(0.05);

  log::Capture capture;
  game.gm->ChangeLanguage(5);
  const auto german = ReadTable("ge");
  EXPECT_EQ(label->GetComponent<Text>()->text(), german.at("sheep"));
  EXPECT_EQ(options->options, (std::vector<std::string>{german.at("wolf"), german.at("bear"),
                                                         german.at("cat"), "4"}));
  EXPECT_EQ(world->GetComponent<WorldText>()->text(), german.at("pig"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Unexpected error at index 2: "));
  EXPECT_EQ(Store::Open(profile_.path(), "settings.txt")->GetInt("language", -1), 5);
}

// Every key the game looks up, fixed or built at run time, has a text in every table.
TEST(TextTables, EveryKeyInUseIsInEveryTable) {
  const std::vector<std::string> keys = TextKeysInUse();
  ASSERT_FALSE(keys.empty());
  for (const char* lang : kLanguages) {
    SCOPED_TRACE(lang);
    const auto table = ReadTable(lang);
    ASSERT_FALSE(table.empty());
    for (const std::string& key : keys) {
      auto it = table.find(key);
      EXPECT_TRUE(it != table.end() && !it->second.empty()) << key;
    }
  }
}

// Fault guarded: the team level read "NotFoundText 2" because its key, spelled out
// where it was looked up, was in no table. The game's code names every fixed key
// through TextKey (whose list the test above walks); a key spelled out in a lookup
// fails here with its place.
TEST(TextTables, GameCodeLooksUpNamedKeysOnly) {
  const fs::path root = fs::path(HORDE_SOURCE_DATA_DIR).parent_path();
  const std::regex spelled(R"re(\b(Translate|GetLocalizedValue)\s*\(\s*"|\bvalueTranslation\s*=\s*"|\bvaluesTranslationOrder\s*=\s*\{\s*")re");
  int files = 0;
  for (const char* folder : {"core", "player", "weapons", "world", "run", "descriptions", "menus", "scenes", "app"}) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const bool lookup = line.find("Translat") != std::string::npos || line.find("GetLocalizedValue") != std::string::npos;
        EXPECT_FALSE(lookup && std::regex_search(line, spelled))
            << fs::relative(entry.path(), root).string() << ":" << number << " spells its text key out; name it in core/TextKeys.h";
      }
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_EQ(TextKeyName(TextKey::kLevel), "level");
}

// Each table is in the lookup's format, holds each key once and reads through the
// game's own reader with no warning.
TEST(TextTables, WellFormedWithUniqueKeys) {
  for (const char* lang : kLanguages) {
    SCOPED_TRACE(lang);
    std::string name = std::string("localizedUI_") + lang;
    auto text = LoadTextResource(name);
    ASSERT_TRUE(text);
    log::Capture capture;
    LocalizationData data;
    ASSERT_TRUE(ReadKeyValueItems(*text, "items", data.items, name));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    std::map<std::string, int> seen;
    for (const LocalizationItem& item : data.items) EXPECT_EQ(++seen[item.key], 1) << item.key;
  }
}

// The start-up scene: display keys read or created, the frame rate set, the logo
// sequence, and "gameplay" loading 11.7 s after the sequence began; the text lookup
// made there serves the next scene, whose own copy removes itself.
TEST_F(LocalizationTest, StartUpSceneLoadsGameplayAfterItsSequence) {
  Prepare([](Store& s) { s.SetInt("targetFramerateValue", 1); });
  Engine engine;
  RegisterGameScenes(engine);
  engine.LoadScene(kFirstScene);
  EXPECT_EQ(engine.sceneName(), "Loading");
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_FALSE(Application::runInBackground());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_EQ(Screen::sleepTimeout(), kSleepNeverSleep);
  Store disk = *Store::Open(profile_.path(), "settings.txt");
  EXPECT_EQ(disk.GetInt("isFullScreen", -1), 0);
  EXPECT_EQ(disk.GetInt("currentResolutionIndex", -1), 0);
  EXPECT_TRUE(disk.HasKey("isVSync"));
  LocalizationManager* first = LocalizationManager::instance.get();
  ASSERT_TRUE(first);

  const double frame = 1.0 / 60.0;
  engine.Frame(frame);  // the sequence begins with the scene's first frame
  const double began = engine.realTime();
  Handle<Object> logo = engine.FindRoot("Canvas")->FindChild("circularLogo");
  bool logoShown = false;
  while (engine.sceneName() == "Loading" && engine.realTime() < 20) {
    engine.Frame(frame);
    if (logo && logo->activeSelf() && logo->GetComponent<Image>()->color.a == 1) logoShown = true;
  }
  EXPECT_TRUE(logoShown);
  ASSERT_EQ(engine.sceneName(), "gameplay");
  EXPECT_GE(engine.realTime() - began, 11.7 - 1e-6);
  EXPECT_LE(engine.realTime() - began, 11.7 + 1.5 * frame);

  engine.Advance(0.1);
  EXPECT_EQ(LocalizationManager::instance.get(), first);
  std::vector<LocalizationManager*> copies;
  for (Object* root : engine.roots()) root->GetComponentsInChildren(copies, true);
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_EQ(engine.FindRoot("Loading"), nullptr);
  EXPECT_TRUE(Texts().GetIsReady());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);  // the game's settings apply now
}

}  // namespace
}  // namespace horde
