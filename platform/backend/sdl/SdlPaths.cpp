/*
 * Asks SDL for the preference folder and copies it, so callers never have to free SDL's string.
 */
#include "platform/backend/sdl/SdlPaths.h"

#include <SDL.h>

#include "platform/Log.h"

namespace horde {

std::string SdlUserDataFolder() {
  char* path = SDL_GetPrefPath("horde", "horde");
  if (!path) {
    log::Warning("SDL gives no user data folder: {}", SDL_GetError());
    return {};
  }
  std::string folder = path;
  SDL_free(path);
  return folder;
}

}  // namespace horde
