// Where the player's profile lives: the profile folder, and the one shared open
// store per file in it, so every component that writes the same file writes through
// the same keys in memory (two stores on one file would overwrite each other's keys).
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/Store.h"

namespace horde {

// Uses dir as the profile folder from now on; an empty path goes back to the default:
// the environment variable HORDE_PROFILE_DIR when set, else $XDG_DATA_HOME/horde, else
// $HOME/.local/share/horde, else "./profile" when none of them is set.
void SetProfileFolder(std::filesystem::path dir);

// The profile folder in use (it may not exist yet; opening a store creates it).
std::filesystem::path ProfileFolder();

// The store `fileName` of the profile folder. While anyone holds the returned store,
// every call for the same folder and name gives that same object; once all holders
// have let go, the next call reads the file fresh from disk. Null, with an error
// logged, when fileName is not a bare file name or the folder cannot be made.
std::shared_ptr<Store> OpenProfileStore(std::string_view fileName);

}  // namespace horde
