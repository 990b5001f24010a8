// Placeholder pictures: until real art exists each sprite name draws as a
// generated picture (a shape, a colour derived from the name, a letter or two), so
// play reads on screen. A real picture of the same name, data/sprites/<name>.png
// (or .bmp), replaces its placeholder; SDL_image reads both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

struct _TTF_Font;  // SDL_ttf's font

namespace horde::sdl {

enum class PlaceholderShape : uint8_t {
  Circle, Square, Diamond, Hexagon, Triangle,
  Tree,  // a round crown on a trunk
  Bush,  // three round lobes
  Tile,  // the whole square, a soft two-tone pattern that tiles (grounds)
};

struct PlaceholderStyle {
  Color fill;            // opaque body colour
  PlaceholderShape shape;
  std::string letters;   // one or two capitals (empty for a name without letters)
  Color ink{0, 0, 0, 0};  // letter colour; alpha 0: black or white by the fill
};

// An RGBA8 picture, rows top-down, straight alpha.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// The style a name gets: the same name always gives the same picture. Names of the
// world's families (grounds, trees, bushes, rocks, pickups, orbs, zombies, animals)
// take their family's shape and colours so they read apart at a glance; any other
// name gets a shape and colour from its hash.
PlaceholderStyle PlaceholderStyleFor(std::string_view sprite);

// Draws placeholders of one size. Owns the letter fonts (SDL_ttf, initialised for
// its lifetime); without the font file the shapes are drawn without letters.
class PlaceholderPainter {
 public:
  // size: the pictures' side in pixels.
  explicit PlaceholderPainter(int size);
  ~PlaceholderPainter();
  PlaceholderPainter(const PlaceholderPainter&) = delete;
  PlaceholderPainter& operator=(const PlaceholderPainter&) = delete;

  // Draws the placeholder of a name into out (size x size pixels).
  void Draw(std::string_view sprite, Picture& out) const;

 private:
  void DrawLetters(const std::string& letters, Color ink, Picture& out) const;
  void DrawTile(Color fill, Picture& out) const;
  int size_;
  bool ttf_ = false;
  ::_TTF_Font* fonts_[2] = {nullptr, nullptr};  // one letter, two letters
};

// The soft round dot particles are drawn with (white, alpha falling to the edge).
void DrawParticleDot(int size, Picture& out);

// Reads a picture file (PNG or BMP, whatever SDL_image can decode) into out. False
// with a logged warning when the file cannot be read or decoded; out is then
// left as it was.
bool LoadPicture(const std::filesystem::path& file, Picture& out);

// Reads <dataDir>/sprites/<sprite>.png, else <sprite>.bmp, the first of them that
// exists and decodes (one that does not decode is logged and passed over). False
// when neither gives a picture, or the name could leave the folder ("..",
// absolute).
bool LoadSpriteFile(const std::filesystem::path& dataDir, std::string_view sprite, Picture& out);

}  // namespace horde::sdl
