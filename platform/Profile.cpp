/*
 * Works out the profile folder anew on each call and shares one open store per full path among its
 * callers. The map holds stores weakly, so the returned pointers decide how long one lives. A
 * folder change affects later opens only; stores already handed out are left alone.
 */
#include "platform/Profile.h"

#include <cstdlib>
#include <map>
#include <string>

namespace horde {
namespace fs = std::filesystem;

namespace {

fs::path& OverrideFolder() {
  static fs::path dir;
  return dir;
}

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as unset, so the search moves on.
  return v && *v ? v : nullptr;
}

// Open stores by full path; weak, so the last holder letting go closes the file.
std::map<fs::path, std::weak_ptr<Store>>& OpenStores() {
  static std::map<fs::path, std::weak_ptr<Store>> stores;
  return stores;
}

}  // namespace

void SetProfileFolder(fs::path dir) { OverrideFolder() = std::move(dir); }

fs::path ProfileFolder() {
  if (!OverrideFolder().empty()) return OverrideFolder();
  if (const char* dir = Env("HORDE_PROFILE_DIR")) return dir;
  if (const char* xdg = Env("XDG_DATA_HOME")) return fs::path(xdg) / "horde";
  if (const char* home = Env("HOME")) return fs::path(home) / ".local" / "share" / "horde";
  return "profile";
}

std::shared_ptr<Store> OpenProfileStore(std::string_view fileName) {
  const fs::path folder = ProfileFolder();
  const fs::path key = folder / fs::path(std::string(fileName));
  auto& stores = OpenStores();
  if (auto it = stores.find(key); it != stores.end()) {
    if (auto open = it->second.lock()) return open;
  }
  std::optional<Store> store = Store::Open(folder, fileName);
  // A failed open records nothing, so the next call tries again.
  if (!store) return nullptr;
  auto shared = std::make_shared<Store>(std::move(*store));
  stores[key] = shared;
  return shared;
}

}  // namespace horde
