// The command line of the horde executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace horde::app {

// The longest --seconds and --after (about eleven and a half days): a limit far past
// any real session, which keeps the frame count of a headless run well inside range.
inline constexpr double kMaxSeconds = 1'000'000;
// A headless run without --seconds: the start-up screen hands over at 11.7 s.
inline constexpr double kDefaultHeadlessSeconds = 15.0;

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
  bool bots = false;                 // headless: simulated players play the run (with --players)
  bool help = false;
};

// Parses argv; returns nothing and fills error on a bad option, a bad value or
// options that do not go together (--screenshot with --headless).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The --help text, with the animal names and maps a development start takes.
std::string HelpText();
// "sheep, wolf, ..." in character id order.
std::string AnimalNames();

}  // namespace horde::app
