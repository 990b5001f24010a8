// Screenshots: the window's pixels read back after a frame is drawn and written
// as a PNG. The encoder is our own and minimal (stored deflate blocks, CRC-32 and
// Adler-32, no compression): files are larger than they could be, but nothing
// beyond SDL and GL is needed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace horde::sdl {

// CRC-32 (PNG chunks) and Adler-32 (zlib streams) of bytes.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);

// Encodes 8-bit RGBA pixels (rows top-down, width x height x 4 bytes) as a PNG of
// colour type 6. Empty output for a zero side or a pixel buffer of the wrong size.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

// Writes the PNG to path; false with a logged error when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// Reads the default framebuffer's back buffer (what the next swap shows) into
// rgba, rows top-down. Needs a current GL context.
void ReadBackBuffer(int width, int height, std::vector<uint8_t>& rgba);

}  // namespace horde::sdl
