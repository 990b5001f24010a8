// The profile store: one key-value text file of typed values (32-bit integers,
// floats, booleans, texts, 64-bit integers). Every change is on disk when the call
// returns, written crash-safely (temporary file, flush, rename, flush the folder)
// with the previous good file kept as "<name>.bak". A damaged, truncated or foreign
// file never crashes and loses no key that either file still holds readably.
//
// One running game owns a profile folder: the first store opened on it takes an
// advisory lock (flock on "profile.lock" in the folder), shared by every store of
// that process. A store opened while another process holds the lock is read-only:
// it reads the file, writes nothing and leaves the other's temporary files alone.
//
// File layout, one record a line: key<TAB>type<TAB>value, type one of int, float,
// bool, text, int64; '\' escapes tab (\t), newline (\n), return (\r) and itself (\\)
// in keys and texts. A last line "#end <count>" marks a complete file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace horde {

class Store {
 public:
  // Opens the store file `fileName` in `folder` (created if missing) and reads it,
  // falling back to the backup for whatever a damaged file lost; leftover temporary
  // files are removed. Empty (with an error logged) when fileName is not a bare file
  // name (empty, or holding '/', '\', "..", NUL) or the folder cannot be made. When
  // another running game holds the folder, the store opens read-only (a warning says
  // that progress will not be kept).
  static std::optional<Store> Open(const std::filesystem::path& folder, std::string_view fileName);

  // True when key holds a value of any type.
  bool HasKey(std::string_view key) const;

  // The value under key, or def when the key is missing or holds another type. Lossless
  // readings across types are allowed: an int reads as int64 and as float, a bool as an
  // int (0/1) and an int as a bool (non-zero).
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  bool GetBool(std::string_view key, bool def = false) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  int64_t GetInt64(std::string_view key, int64_t def = 0) const;

  // Stores value under key (replacing any type) and writes the file. True when the
  // file is on disk; false (error logged) when the write failed, the value is then
  // kept in memory and written with the next change; false (silently: opening said
  // so) for a read-only store, whose changes stay in memory only.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetBool(std::string_view key, bool value);
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt64(std::string_view key, int64_t value);

  // Removes key and writes the file (true when on disk, or when there was no such key).
  bool DeleteKey(std::string_view key);
  // Removes every key and writes the (empty) file.
  bool DeleteAll();

  // Holds the writes of its lifetime and writes the file once when it ends: the
  // start-up pass writes every missing key with its default, and one crash-safe
  // write is as safe as a hundred and far cheaper. Inside a batch the setters
  // return true (the value is in memory); a failed write at the end is logged and
  // retried with the next change, as for any failed write. Batches may nest.
  class Batch {
   public:
    explicit Batch(Store& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch() {
      if (--store_.batchDepth_ == 0 && store_.batchDirty_) store_.Save();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
  };

  // Full path of the store file.
  const std::filesystem::path& path() const { return path_; }
  // True when another running game holds the profile folder: nothing is written.
  bool readOnly() const { return readOnly_; }
  // How many changes were saved (a batch's end once): each save builds the file's
  // text and writes it unless the file already says so, which costs the heap and
  // the disk, so benchmarks tell its frames apart. A read-only store saves nothing.
  uint64_t saves() const { return saves_; }

  // The lock file every store of a folder shares.
  static constexpr std::string_view kLockFileName = "profile.lock";

 private:
  using Value = std::variant<int32_t, float, bool, std::string, int64_t>;
  using Map = std::map<std::string, Value, std::less<>>;

  Store(std::filesystem::path folder, std::string fileName);
  void Load();
  bool Set(std::string_view key, Value value);
  bool Save();
  const Value* Find(std::string_view key) const;

  std::filesystem::path folder_;
  std::string fileName_;
  std::filesystem::path path_;
  std::filesystem::path backupPath_;
  Map values_;
  int batchDepth_ = 0;
  bool batchDirty_ = false;  // a write waits for the batch's end
  // The main file's bytes when they are known to be good: what the backup copies.
  std::optional<std::string> lastGood_;
  std::shared_ptr<void> folderLock_;  // this process's hold on the folder, shared by its stores
  bool readOnly_ = false;
  uint64_t saves_ = 0;
};

}  // namespace horde
