/*
 * Looks up a named text in the data folder and reads it whole into a string. The folder is worked
 * out on each call and nothing is cached, so SetDataDir and edits to a file show at the next load.
 * Names are checked before a path is built from them.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

#ifndef HORDE_SOURCE_DATA_DIR
#define HORDE_SOURCE_DATA_DIR "data"
#endif

namespace horde {
namespace fs = std::filesystem;

namespace {

fs::path& OverrideDir() {
  static fs::path dir;
  return dir;
}

bool IsBareName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set of refused characters.
  return !name.empty() &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

void SetDataDir(fs::path dir) { OverrideDir() = std::move(dir); }

fs::path DataDir() {
  if (!OverrideDir().empty()) return OverrideDir();
  if (const char* env = std::getenv("HORDE_DATA_DIR"); env && *env) return env;
  return HORDE_SOURCE_DATA_DIR;
}

std::optional<std::string> LoadTextResource(std::string_view name) {
  if (!IsBareName(name)) {
    log::Error("Text resource \"{}\" refused: not a bare name",
               std::string(name.substr(0, name.find('\0'))));
    return std::nullopt;
  }
  const fs::path dir = DataDir();
  const std::string base(name);
  // The first regular file wins; "a.json" is tried as "a.json.json" and "a.json.txt" before
  // "a.json" itself.
  for (const std::string& file : {base + ".json", base + ".txt", base}) {
    fs::path path = dir / file;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail flag on text, not on in, so it loads as an empty string.
    if (!in) {
      log::Error("Text resource {} cannot be read", path.string());
      return std::nullopt;
    }
    std::string s = std::move(text).str();
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    return s;
  }
  log::Error("Text resource \"{}\" not found in {}", base, dir.string());
  return std::nullopt;
}

}  // namespace horde
