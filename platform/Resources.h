// Text resources of the game's data folder, found by name (the text tables, the
// input action map).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace horde {

// Uses dir as the data folder from now on; an empty path goes back to the default:
// the environment variable HORDE_DATA_DIR when set, else the source tree's data/.
void SetDataDir(std::filesystem::path dir);

// The data folder in use.
std::filesystem::path DataDir();

// The text of <data>/<name>.json, else <data>/<name>.txt, else <data>/<name>, with a
// leading UTF-8 byte order mark removed. Empty, with an error logged, when none is
// found or name is not a bare name (empty, or holding '/', '\', "..", NUL).
std::optional<std::string> LoadTextResource(std::string_view name);

}  // namespace horde
