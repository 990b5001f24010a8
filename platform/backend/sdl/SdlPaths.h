// Where the windowed game keeps the user's files.
#pragma once

#include <string>

namespace horde {

// The user's data folder for this game (SDL's preference path: on desktop Linux
// under $XDG_DATA_HOME, on Android the app's internal storage); empty when SDL
// cannot give one.
std::string SdlUserDataFolder();

}  // namespace horde
