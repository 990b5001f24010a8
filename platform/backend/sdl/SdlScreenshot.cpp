/*
 * Gets a drawn frame out of GL and onto disk in two independent steps. ReadBackBuffer copies the
 * back buffer, turning it top-down and opaque, and WritePng wraps such a buffer in a surface and
 * saves it. The read has to come before the swap, after which the back buffer's contents are
 * undefined.
 */
#include "platform/backend/sdl/SdlScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/backend/sdl/SdlGl.h"

namespace horde::sdl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The product is formed in size_t, so large sides do not overflow int. A 2 x 2 picture needs
  // exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    log::Error("screenshot {}: nothing to write ({}x{}, {} bytes)", path, width, height, rgba.size());
    return false;
  }
  // The surface only borrows the pixels; SDL_image never writes through it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::Error("screenshot {}: {}", path, SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) log::Error("screenshot {}: {}", path, IMG_GetError());
  return ok;
}

void ReadBackBuffer(int width, int height, std::vector<uint8_t>& rgba) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  std::vector<uint8_t> flipped(rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL hands over the bottom row first: at height 3, output row 0 comes from row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(&flipped[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
  // The window is opaque whatever blending left in its alpha.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace horde::sdl
