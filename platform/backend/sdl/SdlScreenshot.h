// Screenshots: the window's pixels read back after a frame is drawn and written
// as a compressed PNG by SDL_image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace horde::sdl {

// Writes 8-bit RGBA pixels (rows top-down, width x height x 4 bytes) to path as a
// PNG. False with a logged error for a zero side, a pixel buffer of the wrong
// size, or a file that cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// Reads the default framebuffer's back buffer (what the next swap shows) into
// rgba, rows top-down. Needs a current GL context.
void ReadBackBuffer(int width, int height, std::vector<uint8_t>& rgba);

}  // namespace horde::sdl
