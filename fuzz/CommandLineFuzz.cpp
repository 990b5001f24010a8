// The command line: the input is argv after the program name, its words separated
// by NUL bytes as the kernel hands them over. A command line that is taken must
// hold values in their documented ranges; a development player list is parsed on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzSupport.h"
#include "scenes/DevStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace horde;
  fuzz::QuietLog();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  while (!input.empty()) {
    const size_t nul = input.find('\0');
    args.emplace_back(input.substr(0, nul));
    input = nul == std::string_view::npos ? std::string_view{} : input.substr(nul + 1);
  }

  std::string error;
  const std::optional<app::Options> options = app::ParseOptions(args, error);
  if (!options) {
    fuzz::Check(!error.empty(), "a refused command line says nothing");
    return 0;
  }
  if (options->help) return 0;
  fuzz::Check(!options->seconds || (*options->seconds > 0 && *options->seconds <= app::kMaxSeconds),
              "--seconds out of range");
  fuzz::Check(options->after >= 0 && options->after <= app::kMaxSeconds, "--after out of range");
  fuzz::Check(options->map >= kDevFirstMap && options->map <= kDevLastMap, "--map out of range");
  fuzz::Check(!(options->headless && !options->screenshot.empty()), "--screenshot taken with --headless");
  if (options->players.empty()) return 0;
  std::string playersError;
  const auto players = ParseDevPlayers(options->players, playersError);
  if (!players) {
    fuzz::Check(!playersError.empty(), "a refused player list says nothing");
    return 0;
  }
  fuzz::Check(!players->empty() && players->size() <= static_cast<size_t>(kDevMaxPlayers), "player count out of range");
  for (const DevPlayer& p : *players) fuzz::Check(p.charId >= 0 && p.charId <= 23, "an animal out of range");
  return 0;
}
