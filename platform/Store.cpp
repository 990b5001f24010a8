#include "platform/Store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>
#include <type_traits>

#include "platform/Format.h"
#include "platform/Log.h"

namespace horde {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "# profile store: key<TAB>type<TAB>value\n";
constexpr std::string_view kEndMarker = "#end ";
// Type words by variant index of Store::Value.
constexpr std::string_view kTypeNames[] = {"int", "float", "bool", "text", "int64"};

std::atomic<uint64_t> g_tempCounter{0};

bool IsBareFileName(std::string_view name) {
  return !name.empty() && name != "." && name.find_first_of(std::string_view("/\\\0", 3)) ==
                                             std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

template <class Value>
std::optional<Value> ParseValue(std::string_view type, std::string_view text) {
  if (type == "int") {
    int32_t v;
    if (ParseInt32(text, v)) return Value(v);
  } else if (type == "float") {
    float v;
    if (ParseFloat(text, v)) return Value(v);
  } else if (type == "bool") {
    if (text == "true" || text == "1") return Value(true);
    if (text == "false" || text == "0") return Value(false);
  } else if (type == "text") {
    if (auto s = Unescape(text)) return Value(std::move(*s));
  } else if (type == "int64") {
    int64_t v;
    if (ParseInt64(text, v)) return Value(v);
  }
  return std::nullopt;
}

// What a file's text gave: its readable records, and whether it was whole.
template <class Map>
struct Parsed {
  Map values;
  int badLines = 0;
  bool complete = false;  // end marker last, with the right count, and no bad line
};

template <class Map>
Parsed<Map> ParseFile(std::string_view text) {
  using Value = typename Map::mapped_type;
  Parsed<Map> result;
  int records = 0;
  int64_t endCount = -1;  // count of the end marker, while it is the last line seen
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {  // cut mid-line: its value may be cut too
      ++result.badLines;
      break;
    }
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on Windows
    if (line.empty()) continue;
    size_t tab1 = line.find('\t');
    if (tab1 == std::string_view::npos) {
      if (line.substr(0, kEndMarker.size()) == kEndMarker) {
        int64_t n;
        if (ParseInt64(line.substr(kEndMarker.size()), n) && n >= 0) {
          endCount = n;
          continue;
        }
      } else if (line[0] == '#') {
        continue;  // comment
      }
      ++result.badLines;
      endCount = -1;
      continue;
    }
    endCount = -1;
    size_t tab2 = line.find('\t', tab1 + 1);
    std::optional<std::string> key;
    std::optional<Value> value;
    if (tab2 != std::string_view::npos && line.find('\t', tab2 + 1) == std::string_view::npos &&
        (key = Unescape(line.substr(0, tab1))) &&
        (value = ParseValue<Value>(line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)))) {
      result.values.insert_or_assign(std::move(*key), std::move(*value));
      ++records;
    } else {
      ++result.badLines;
    }
  }
  result.complete = result.badLines == 0 && endCount == records;
  return result;
}

// Whole file, or empty when it does not exist; `readable` false when it exists but
// cannot be read (a folder in its place, no permission, an I/O error).
std::optional<std::string> ReadFile(const fs::path& path, bool& readable) {
  readable = true;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    readable = errno == ENOENT;
    return std::nullopt;
  }
  std::string text;
  char chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readable = false;
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!readable) return std::nullopt;
  return text;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Best effort: a folder that cannot be synced (some file systems refuse) still holds
// the renamed file; only a power cut right now could lose the rename.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes bytes to a new uniquely named file beside target, flushes it to disk and
// renames it over target, so target is always either the old or the new whole file.
bool WriteFileSafely(const fs::path& target, std::string_view bytes) {
  fs::path temp = target;
  temp += fmt::format(".tmp.{}.{}", static_cast<long>(::getpid()), g_tempCounter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::Error("Profile store: cannot create {}: {}", temp.string(), std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    log::Error("Profile store: cannot write {}: {}", target.string(), std::strerror(err));
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

// This process's flock on one folder's lock file; released when the last store of
// the folder lets go. flock belongs to the open file, so a second open in the same
// process would refuse itself: every store of the process shares this one.
struct FolderLock {
  int fd = -1;
  ~FolderLock() {
    if (fd >= 0) ::close(fd);  // closing releases the lock
  }
};

enum class LockResult { Held, HeldElsewhere, Unavailable };

LockResult LockFolder(const fs::path& folder, std::shared_ptr<void>& out) {
  static std::map<fs::path, std::weak_ptr<FolderLock>> held;
  std::error_code ec;
  fs::path key = fs::weakly_canonical(folder, ec);
  if (ec) key = folder;
  if (auto it = held.find(key); it != held.end())
    if (std::shared_ptr<FolderLock> lock = it->second.lock()) {
      out = lock;
      return LockResult::Held;
    }
  const fs::path file = folder / Store::kLockFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::Warning("Profile store: cannot open the lock file {}: {}", file.string(), std::strerror(errno));
    return LockResult::Unavailable;
  }
  int r;
  while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return LockResult::HeldElsewhere;
    log::Warning("Profile store: cannot lock {}: {}", file.string(), std::strerror(err));
    return LockResult::Unavailable;
  }
  auto lock = std::make_shared<FolderLock>();
  lock->fd = fd;
  held[key] = lock;
  out = lock;
  return LockResult::Held;
}

}  // namespace

std::optional<Store> Store::Open(const fs::path& folder, std::string_view fileName) {
  if (!IsBareFileName(fileName)) {
    log::Error("Profile store: refused file name \"{}\" (it must be a bare file name)",
               std::string(fileName.substr(0, fileName.find('\0'))));
    return std::nullopt;
  }
  std::error_code ec;
  if (folder.empty() || (!fs::create_directories(folder, ec) && !fs::is_directory(folder))) {
    log::Error("Profile store: cannot use folder \"{}\": {}", folder.string(),
               ec ? ec.message() : "not a folder");
    return std::nullopt;
  }
  Store store(folder, std::string(fileName));
  // Without a lock file (a folder that refuses it) the store still works, unguarded.
  if (LockFolder(folder, store.folderLock_) == LockResult::HeldElsewhere) {
    store.readOnly_ = true;
    log::Warning("Profile store {}: another running game is using this profile folder; "
                 "progress will not be kept in this one",
                 store.path_.string());
  }
  store.Load();
  return store;
}

Store::Store(fs::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
  path_ = folder_ / fileName_;
  backupPath_ = folder_ / (fileName_ + ".bak");
}

void Store::Load() {
  // A kill between writing a temporary file and renaming it leaves it behind; the
  // file it was meant to replace is still whole, so the leftover is just dropped.
  // Another running game's temporary files may be writes in flight: those stay.
  std::error_code ec;
  const std::string tempPrefixes[] = {fileName_ + ".tmp.", fileName_ + ".bak.tmp."};
  for (fs::directory_iterator it(folder_, ec), end; !readOnly_ && !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    for (const std::string& prefix : tempPrefixes) {
      if (name.compare(0, prefix.size(), prefix) == 0) {
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        log::Message("Profile store: removed unfinished write {}", name);
      }
    }
  }

  bool mainReadable, backupReadable;
  std::optional<std::string> mainText = ReadFile(path_, mainReadable);
  Parsed<Map> main = ParseFile<Map>(mainText.value_or(""));
  if (mainText && main.complete) {
    values_ = std::move(main.values);
    lastGood_ = std::move(mainText);
    return;
  }
  std::optional<std::string> backupText = ReadFile(backupPath_, backupReadable);
  if (!mainText && mainReadable && !backupText && backupReadable) return;  // first launch

  if (!mainReadable) {
    log::Warning("Profile store {} cannot be read", path_.string());
  } else if (!mainText) {
    log::Warning("Profile store {} is missing", path_.string());
  } else {
    log::Warning("Profile store {} is damaged ({})", path_.string(),
                 main.badLines ? fmt::format("{} unreadable line(s)", main.badLines)
                               : std::string("its end is missing"));
  }
  Parsed<Map> backup = ParseFile<Map>(backupText.value_or(""));
  if (backupText && !backup.complete) {
    log::Warning("Profile store backup {} is damaged too ({} unreadable line(s))",
                 backupPath_.string(), backup.badLines);
  }
  // Every key either file still holds; the newer main file wins where both do.
  values_ = std::move(backup.values);
  for (auto& [key, value] : main.values) values_.insert_or_assign(key, std::move(value));
  log::Warning("Profile store {}: kept {} key(s) ({} from the main file, {} only in the backup)",
               path_.string(), values_.size(), main.values.size(),
               values_.size() - main.values.size());
  // Write the merged keys back at once; the backup is left as it is, since the damaged
  // main file is no good copy to keep.
  Save();
}

const Store::Value* Store::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Store::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int32_t Store::GetInt(std::string_view key, int32_t def) const {
  const Value* v = Find(key);
  if (!v) return def;
  if (auto i = std::get_if<int32_t>(v)) return *i;
  if (auto b = std::get_if<bool>(v)) return *b ? 1 : 0;
  return def;
}

float Store::GetFloat(std::string_view key, float def) const {
  const Value* v = Find(key);
  if (!v) return def;
  if (auto f = std::get_if<float>(v)) return *f;
  if (auto i = std::get_if<int32_t>(v)) return static_cast<float>(*i);
  return def;
}

bool Store::GetBool(std::string_view key, bool def) const {
  const Value* v = Find(key);
  if (!v) return def;
  if (auto b = std::get_if<bool>(v)) return *b;
  if (auto i = std::get_if<int32_t>(v)) return *i != 0;
  return def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
  const Value* v = Find(key);
  if (auto s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return std::string(def);
}

int64_t Store::GetInt64(std::string_view key, int64_t def) const {
  const Value* v = Find(key);
  if (!v) return def;
  if (auto l = std::get_if<int64_t>(v)) return *l;
  if (auto i = std::get_if<int32_t>(v)) return *i;
  return def;
}

bool Store::SetInt(std::string_view key, int32_t value) { return Set(key, value); }
bool Store::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool Store::SetBool(std::string_view key, bool value) { return Set(key, value); }
bool Store::SetString(std::string_view key, std::string_view value) {
  return Set(key, std::string(value));
}
bool Store::SetInt64(std::string_view key, int64_t value) { return Set(key, value); }

bool Store::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  return Save();
}

bool Store::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return true;
  values_.erase(it);
  return Save();
}

bool Store::DeleteAll() {
  values_.clear();
  return Save();
}

bool Store::Save() {
  if (batchDepth_ > 0) {
    batchDirty_ = true;
    return true;
  }
  batchDirty_ = false;
  if (readOnly_) return false;
  ++saves_;
  std::string text(kHeader);
  for (const auto& [key, value] : values_) {
    AppendEscaped(text, key);
    text += '\t';
    text += kTypeNames[value.index()];
    text += '\t';
    std::visit(
        [&text](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            AppendEscaped(text, v);
          } else if constexpr (std::is_same_v<T, bool>) {
            text += v ? "true" : "false";
          } else if constexpr (std::is_same_v<T, float>) {
            text += FormatFloat(v);
          } else {
            text += fmt::format("{}", v);
          }
        },
        value);
    text += '\n';
  }
  text += fmt::format("{}{}\n", kEndMarker, values_.size());

  if (lastGood_ && *lastGood_ == text) return true;  // the file already says exactly this
  if (lastGood_) WriteFileSafely(backupPath_, *lastGood_);
  if (!WriteFileSafely(path_, text)) return false;
  lastGood_ = std::move(text);
  return true;
}

}  // namespace horde
