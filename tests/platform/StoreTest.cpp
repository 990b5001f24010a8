#include "platform/Store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Log.h"
#include "platform/Random.h"
#include "tests/support/TempFolder.h"

namespace horde {
namespace {
namespace fs = std::filesystem;

constexpr const char* kFile = "settings.txt";

class StoreTest : public ::testing::Test {
 protected:
  TempFolder folder_{"store"};
  fs::path dir_ = folder_ / "profile";  // made by the first Open

  Store Open() {
    std::optional<Store> s = Store::Open(dir_, kFile);
    EXPECT_TRUE(s.has_value());
    return std::move(*s);
  }
  fs::path Main() const { return dir_ / kFile; }
  fs::path Backup() const { return dir_ / (std::string(kFile) + ".bak"); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(StoreTest, AllTypesRoundTripExactly) {
  const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                          0.7f, -123.456f};
  {
    Store s = Open();
    EXPECT_FALSE(s.HasKey("totalGems"));
    s.SetInt("totalGems", -2147483647 - 1);
    s.SetInt("timesEnteredTheGame", 2147483647);
    for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat(fmt::format("f{}", i), floats[i]);
    s.SetFloat("nan", NAN);
    s.SetBool("firstTime", true);
    s.SetBool("isVSync", false);
    s.SetInt64("TimerAdLoader_EndTime", std::numeric_limits<int64_t>::min());
    s.SetInt64("big", std::numeric_limits<int64_t>::max());
    s.SetString("list", "0;1;2");
    s.SetString("tricky", "a\tb\nc\\d\\te\r\n#end 0\n");
    s.SetString("empty", "");
    s.SetString("utf8", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5");
    s.SetInt("key\twith\ntabs\\", 5);
    s.SetInt("#end 1", 6);  // looks like the end marker, but is a key
    s.SetInt("", 7);
  }
  Store s = Open();
  EXPECT_EQ(s.GetInt("totalGems"), -2147483647 - 1);
  EXPECT_EQ(s.GetInt("timesEnteredTheGame"), 2147483647);
  for (size_t i = 0; i < std::size(floats); ++i) {
    float f = s.GetFloat(fmt::format("f{}", i), 99);
    EXPECT_EQ(f, floats[i]);
    EXPECT_EQ(std::signbit(f), std::signbit(floats[i]));
  }
  EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
  EXPECT_TRUE(s.GetBool("firstTime"));
  EXPECT_FALSE(s.GetBool("isVSync", true));
  EXPECT_EQ(s.GetInt64("TimerAdLoader_EndTime"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(s.GetInt64("big"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(s.GetString("list"), "0;1;2");
  EXPECT_EQ(s.GetString("tricky"), "a\tb\nc\\d\\te\r\n#end 0\n");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "x"), "");
  EXPECT_EQ(s.GetString("utf8"), "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5");
  EXPECT_EQ(s.GetInt("key\twith\ntabs\\"), 5);
  EXPECT_EQ(s.GetInt("#end 1"), 6);
  EXPECT_EQ(s.GetInt(""), 7);

  // Another type reads as the default, apart from the lossless readings.
  EXPECT_EQ(s.GetInt("list", -1), -1);
  EXPECT_EQ(s.GetString("totalGems", "d"), "d");
  EXPECT_EQ(s.GetInt("f0", -1), -1);
  EXPECT_EQ(s.GetInt("big", -1), -1);
  EXPECT_EQ(s.GetInt("firstTime"), 1);
  EXPECT_TRUE(s.GetBool("timesEnteredTheGame"));
  EXPECT_EQ(s.GetInt64("timesEnteredTheGame"), 2147483647);
  EXPECT_EQ(s.GetFloat("#end 1"), 6.0f);
  EXPECT_EQ(s.GetInt("missing", 42), 42);
  EXPECT_EQ(s.GetString("missing", "none"), "none");
}

TEST_F(StoreTest, EveryChangeIsOnDiskWhenTheCallReturns) {
  Store writer = Open();
  auto reread = [&] { return Open(); };
  ASSERT_TRUE(writer.SetInt("totalGems", 10));
  EXPECT_EQ(reread().GetInt("totalGems"), 10);
  ASSERT_TRUE(writer.SetFloat("soundFxVolume", 0.3f));
  EXPECT_EQ(reread().GetFloat("soundFxVolume"), 0.3f);
  ASSERT_TRUE(writer.SetString("totalGems", "now a text"));  // a key changes type
  EXPECT_EQ(reread().GetString("totalGems"), "now a text");
  EXPECT_FALSE(reread().HasKey("nothing"));
  ASSERT_TRUE(writer.DeleteKey("totalGems"));
  // Deleted stays deleted, though the backup still has it.
  EXPECT_FALSE(reread().HasKey("totalGems"));
  EXPECT_TRUE(writer.DeleteKey("totalGems"));
  ASSERT_TRUE(writer.DeleteAll());
  EXPECT_FALSE(reread().HasKey("soundFxVolume"));
  EXPECT_TRUE(fs::exists(Backup()));
  // No temporary file is left after normal writes.
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
}

TEST_F(StoreTest, CutAnywhereKeepsEveryCompleteLine) {
  {
    Store s = Open();
    s.SetInt("a", 111);
    s.SetString("b", "two\tparts");
    s.SetFloat("c", 0.25f);
    s.SetInt64("d", 1234567890123);
  }
  const std::string whole = Read(Main());
  fs::remove(Backup());  // only the main file's own lines count here
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    Write(Main(), whole.substr(0, cut));
    std::string kept = whole.substr(0, cut);
    kept = kept.substr(0, kept.rfind('\n') + 1);  // the complete lines
    log::Capture capture;
    Store s = Open();
    auto has = [&](std::string_view line) { return kept.find(line) != std::string::npos; };
    // A key is there exactly when its line is complete, never with a cut value.
    EXPECT_EQ(s.GetInt("a", -1), has("a\tint\t111\n") ? 111 : -1) << cut;
    EXPECT_EQ(s.GetString("b", "-"), has("b\ttext\ttwo\\tparts\n") ? "two\tparts" : "-") << cut;
    EXPECT_EQ(s.GetFloat("c", -1), has("c\tfloat\t0.25\n") ? 0.25f : -1.0f) << cut;
    EXPECT_EQ(s.GetInt64("d", -1), has("d\tint64\t1234567890123\n") ? 1234567890123 : -1) << cut;
    EXPECT_GE(capture.Count(LogLevel::Warning), cut == 0 ? 0 : 1) << cut;
    fs::remove(Backup());
  }
}

TEST_F(StoreTest, GarbageFileLoadsWithAWarning) {
  Random r(11);
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(r.Range(0, 256));
  garbage += "\nok\tint\t5\n";  // a readable line among the garbage is kept
  fs::create_directories(dir_);
  Write(Main(), garbage);
  {
    log::Capture capture;
    Store s = Open();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "damaged"));
    EXPECT_EQ(s.GetInt("ok"), 5);
    EXPECT_TRUE(s.SetInt("totalGems", 3));
  }
  log::Capture capture;
  Store s = Open();
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);  // the file was repaired
  EXPECT_EQ(s.GetInt("totalGems"), 3);
  EXPECT_EQ(s.GetInt("ok"), 5);
}

TEST_F(StoreTest, BackupRestoresWhatADamagedFileLost) {
  {
    Store s = Open();
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetInt("c", 3);  // the backup now holds a and b
    s.SetInt("b", 20);
  }
  // Killed while replacing the file: a half-written temporary is left, and the main
  // file lost its first line (a storage fault the rename could not prevent).
  Write(dir_ / (std::string(kFile) + ".tmp.4242.7"), "a\tint\t9");
  std::string main = Read(Main());
  ASSERT_NE(main.find("a\tint\t1\n"), std::string::npos);
  main.replace(main.find("a\tint\t1\n"), 8, "\x01\xFF\xFEzz\n");
  Write(Main(), main);
  {
    log::Capture capture;
    Store s = Open();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "damaged"));
    EXPECT_EQ(s.GetInt("a"), 1);   // only in the backup
    EXPECT_EQ(s.GetInt("b"), 20);  // both: the main file is newer
    EXPECT_EQ(s.GetInt("c"), 3);
  }
  EXPECT_FALSE(fs::exists(dir_ / (std::string(kFile) + ".tmp.4242.7")));

  // A lost main file comes back from the backup too.
  fs::remove(Main());
  log::Capture capture;
  Store s = Open();
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "missing"));
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_EQ(s.GetInt("c"), 3);
}

TEST_F(StoreTest, HandEditedFileIsRead) {
  fs::create_directories(dir_);
  Write(Main(), "# my notes\r\nlanguage\tint\t2\r\n\r\nbad line\nmusicFxVolume\tfloat\t0.5\n");
  log::Capture capture;
  Store s = Open();
  EXPECT_EQ(s.GetInt("language"), 2);
  EXPECT_EQ(s.GetFloat("musicFxVolume"), 0.5f);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "1 unreadable line"));
}

TEST_F(StoreTest, BadFileNamesAndFoldersAreRefused) {
  const std::string names[] = {"",         "a/b",    "/abs",  "a\\b", "..",
                               "x..y",     ".",      std::string("a\0b", 3)};
  for (const std::string& name : names) {
    log::Capture capture;
    EXPECT_FALSE(Store::Open(dir_, name).has_value()) << name;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "a"));

  fs::create_directories(dir_);
  Write(dir_ / "file", "x");
  log::Capture capture;
  EXPECT_FALSE(Store::Open(dir_ / "file", kFile).has_value());
  EXPECT_FALSE(Store::Open("", kFile).has_value());
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);

  std::optional<Store> nested = Store::Open(dir_ / "new" / "deeper", kFile);
  ASSERT_TRUE(nested.has_value());
  EXPECT_TRUE(nested->SetInt("x", 1));
  EXPECT_TRUE(fs::exists(dir_ / "new" / "deeper" / kFile));
}

TEST_F(StoreTest, FailedWriteIsReportedAndKeptInMemory) {
  Store s = Open();
  ASSERT_TRUE(s.SetInt("a", 1));
  fs::remove(Main());
  fs::create_directory(Main());  // nothing can be renamed over a folder
  log::Capture capture;
  EXPECT_FALSE(s.SetInt("a", 2));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot write"));
  EXPECT_EQ(s.GetInt("a"), 2);
  fs::remove(Main());
  EXPECT_TRUE(s.SetInt("b", 3));  // the next change writes everything
  Store again = Open();
  EXPECT_EQ(again.GetInt("a"), 2);
  EXPECT_EQ(again.GetInt("b"), 3);
}

// Fault guarded: a second running game on the same profile removed the first one's
// temporary file mid-write, so the first one's save failed. The second one must read
// the profile, write nothing and leave the other's files alone, and say so.
TEST_F(StoreTest, ASecondRunningGameOnTheFolderWritesNothing) {
  Open().SetInt("totalGems", 7);
  const fs::path inFlight = dir_ / (std::string(kFile) + ".tmp.4242.0");
  Write(inFlight, "half a write");
  const std::string before = Read(Main());

  // The other game: its own open of the lock file, as another process has.
  const int other = ::open((dir_ / Store::kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  {
    log::Capture capture;
    Store second = Open();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "progress will not be kept"));
    EXPECT_TRUE(second.readOnly());
    EXPECT_EQ(second.GetInt("totalGems"), 7);
    EXPECT_FALSE(second.SetInt("totalGems", 8));
    EXPECT_EQ(second.GetInt("totalGems"), 8) << "kept in memory for this session";
    EXPECT_FALSE(second.DeleteAll());
    EXPECT_TRUE(fs::exists(inFlight));
    EXPECT_EQ(Read(Main()), before);
    EXPECT_FALSE(fs::exists(Backup()));
  }
  ::close(other);

  // Once the other game has gone, the folder is this one's again; two stores of one
  // game share its hold.
  Store first = Open();
  Store alsoFirst = Open();
  EXPECT_FALSE(first.readOnly());
  EXPECT_FALSE(alsoFirst.readOnly());
  EXPECT_FALSE(fs::exists(inFlight)) << "a leftover of no running game is dropped";
  EXPECT_TRUE(alsoFirst.SetInt("totalGems", 9));
  EXPECT_EQ(Open().GetInt("totalGems"), 9);
}

}  // namespace
}  // namespace horde

namespace horde {
namespace {

// Fault guarded: a batch must reach the disk when it ends, and not before, so
// the start-up's hundred defaults cost one crash-safe write and are not lost.
TEST(StoreBatch, WritesOnceWhenTheBatchEnds) {
  namespace fs = std::filesystem;
  TempFolder folder("batch");
  const fs::path dir = folder.path();
  auto store = Store::Open(dir, "settings.txt");
  ASSERT_TRUE(store);
  {
    Store::Batch outer(*store);
    EXPECT_TRUE(store->SetInt("a", 1));
    {
      Store::Batch inner(*store);
      EXPECT_TRUE(store->SetFloat("b", 0.7f));
    }
    EXPECT_FALSE(Store::Open(dir, "settings.txt")->HasKey("a")) << "nothing on disk inside the batch";
    EXPECT_EQ(store->saves(), 0u);
  }
  EXPECT_EQ(store->saves(), 1u) << "the batch's end saves once";
  auto reread = Store::Open(dir, "settings.txt");
  EXPECT_EQ(reread->GetInt("a"), 1);
  EXPECT_FLOAT_EQ(reread->GetFloat("b"), 0.7f);
  store->SetInt("a", 2);
  EXPECT_EQ(store->saves(), 2u) << "each change outside a batch saves";
}

}  // namespace
}  // namespace horde
