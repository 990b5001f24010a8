// The profile store's reader: the input is the store file as a damaged disk, an
// old version or a hand edit may leave it; a line "#backup" splits off the text of
// the backup file beside it. After the open, the input (split at its middle) is
// stored as a text under a key, and its first bytes as a number of each type; a
// fresh open must find the file whole and read back every value bit for bit: what
// the store writes, it reads.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/Store.h"

namespace {

constexpr std::string_view kFileName = "profile.txt";
constexpr std::string_view kBackupSplit = "\n#backup\n";

// The first bytes of the input as a T (zeros past its end).
template <class T>
T Bits(std::string_view input) {
  unsigned char bytes[sizeof(T)] = {};
  std::memcpy(bytes, input.data(), std::min(input.size(), sizeof(T)));
  T v;
  std::memcpy(&v, bytes, sizeof(T));
  return v;
}

bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace horde;
  static fuzz::Scratch scratch("store");
  log::Capture& log = fuzz::QuietLog();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  scratch.Clear(Store::kLockFileName);
  const size_t split = input.find(kBackupSplit);
  scratch.Write(kFileName, input.substr(0, split));
  if (split != std::string_view::npos) scratch.Write(std::string(kFileName) + ".bak", input.substr(split + kBackupSplit.size()));

  std::optional<Store> store = Store::Open(scratch.path(), kFileName);
  fuzz::Check(store.has_value(), "the store did not open");
  fuzz::Check(!store->readOnly(), "the store opened read-only");

  const int32_t i32 = Bits<int32_t>(input);
  const int64_t i64 = Bits<int64_t>(input);
  const float f = Bits<float>(input);
  {
    Store::Batch batch(*store);
    store->SetInt("fuzz.int", i32);
    store->SetInt64("fuzz.int64", i64);
    store->SetFloat("fuzz.float", f);
    store->SetBool("fuzz.bool", (i32 & 1) != 0);
  }
  // Set last: a key that happens to name a number's key replaces it.
  const std::string_view key = input.substr(0, size / 2), value = input.substr(size / 2);
  fuzz::Check(store->SetString(key, value), "the text was not written");
  fuzz::Check(store->GetString(key) == value, "the text did not read back from memory");

  log.Clear();
  std::optional<Store> again = Store::Open(scratch.path(), kFileName);
  fuzz::Check(again.has_value(), "the written store did not open");
  fuzz::Check(log.Count(LogLevel::Warning) == 0 && log.Count(LogLevel::Error) == 0,
              "the store's own file read back damaged");
  fuzz::Check(again->HasKey(key) && again->GetString(key) == value, "the text did not read back from the file");
  fuzz::Check(key == "fuzz.int" || again->GetInt("fuzz.int", ~i32) == i32, "an int did not read back");
  fuzz::Check(key == "fuzz.int64" || again->GetInt64("fuzz.int64", ~i64) == i64, "an int64 did not read back");
  fuzz::Check(key == "fuzz.float" || (again->HasKey("fuzz.float") && SameFloat(again->GetFloat("fuzz.float", 0), f)),
              "a float did not read back");
  fuzz::Check(key == "fuzz.bool" || again->GetBool("fuzz.bool", (i32 & 1) == 0) == ((i32 & 1) != 0),
              "a bool did not read back");
  return 0;
}
