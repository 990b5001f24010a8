// The command line of the horde executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace horde::app {

struct Options {
  bool headless = false;
  std::optional<double> seconds;     // quit after this much (simulated, headless) time
  uint64_t seed = 1;
  std::string profileDir;            // empty: the user's data folder
  std::string screenshot;            // PNG path, with `after`
  double after = 0;
  std::string players;               // "sheep:keyboard,wolf:gamepad"
  int map = 1;
  std::string script;                // headless input script
  std::string scene;                 // start scene (development)
  bool help = false;
};

// Parses argv; returns nothing and fills error on a bad option or value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* HelpText();

}  // namespace horde::app
