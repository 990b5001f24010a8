// The profile store's reader: the input is the store file as a damaged disk, an
// old version or a hand edit may leave it; a line "#backup" splits off the text of
// the backup file beside it. After the open, the rest of the input (split at its
// middle) is stored as a text under a key, and a fresh open must read back that
// text and find the file whole: what the store writes, it reads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/Store.h"

namespace {

constexpr std::string_view kFileName = "profile.txt";
constexpr std::string_view kBackupSplit = "\n#backup\n";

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

  const std::string_view key = input.substr(0, size / 2), value = input.substr(size / 2);
  fuzz::Check(store->SetString(key, value), "the text was not written");
  fuzz::Check(store->GetString(key) == value, "the text did not read back from memory");

  log.Clear();
  std::optional<Store> again = Store::Open(scratch.path(), kFileName);
  fuzz::Check(again.has_value(), "the written store did not open");
  fuzz::Check(log.Count(LogLevel::Warning) == 0 && log.Count(LogLevel::Error) == 0,
              "the store's own file read back damaged");
  fuzz::Check(again->HasKey(key) && again->GetString(key) == value, "the text did not read back from the file");
  return 0;
}
