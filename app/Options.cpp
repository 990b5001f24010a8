/*
 * Turns the command line into an Options value and builds the texts that describe it. ParseOptions
 * walks the arguments once, passing each value through a setter that stores it and reports what
 * was expected when it is bad, and checks combinations only after the walk. The first problem ends
 * parsing with an error text and no Options, so a half-filled one never reaches the caller. The
 * help text takes its limits, maps and animal names from the constants and table in use, not from
 * copies.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "core/CharacterTable.h"
#include "scenes/DevStart.h"

namespace horde::app {
namespace {

// Both the help text and the --map check read this pair, so the range shown is the range accepted.
constexpr int kFirstMap = kDevFirstMap, kLastMap = kDevLastMap;

// Empty when s is a number of seconds above 0 and at most kMaxSeconds ("inf" and
// "nan" parse as doubles and are refused here).
std::string ToSeconds(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  double v = 0;
  auto r = std::from_chars(s.data(), end, v);
  // The whole string has to be consumed: "1e3" gives 1000, while "5s" stops at the s and is
  // refused, as is an empty string. out stays untouched on refusal.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v) || v <= 0 || v > kMaxSeconds)
    return fmt::format("a number of seconds above 0 and at most {:.0f}", kMaxSeconds);
  out = v;
  return {};
}

// Takes plain decimal digits only: a sign, a space or a number too large for 64 bits fails. With
// "12x" out already holds 12 when false comes back, so callers must not use it after a failure.
bool ToU64(const std::string& s, uint64_t& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::string AnimalNames() {
  std::string out;
  // Ids without a row are skipped, and the separator goes in only once a name is there, so gaps
  // leave no stray commas.
  for (int id = CharacterTable::kFirstAnimal; id <= CharacterTable::kLastAnimal; ++id)
    if (const AnimalRow* row = CharacterTable::FindAnimal(id)) out += (out.empty() ? "" : ", ") + std::string(row->name);
  return out;
}

std::string HelpText() {
  // The arguments are named because some appear more than once; a literal brace added to this text
  // would have to be doubled.
  return fmt::format(
      "usage: horde [options]\n"
      "  --headless              no window, no sound device; fixed frame of 1/60 s\n"
      "  --seconds S             quit after S seconds (headless: simulated time), S above 0\n"
      "                          and at most {max:.0f}. Without it the window stays until it\n"
      "                          is closed, and a headless run plays {dflt:.0f} s, prints its\n"
      "                          summary line and quits\n"
      "  --seed N                seed of the game's random generator\n"
      "  --profile-dir DIR       folder of the profile store instead of the user's data folder\n"
      "  --screenshot FILE --after S\n"
      "                          write a PNG of the window after S seconds and quit\n"
      "                          (needs the window: not with --headless)\n"
      "  --players LIST --map N  development start: join players (sheep:keyboard,wolf:gamepad)\n"
      "                          and start a run on map N ({first} to {last}) without the menus\n"
      "  --script FILE           headless input script: timed device events per player\n"
      "  --scene NAME            development: start in the named scene\n"
      "  --bots                  headless: simulated players play each joined player\n"
      "                          (--players, or those a --script joins) until the run's end\n"
      "                          panel and take its continue (test equipment); without\n"
      "                          --seconds the run plays to its end\n"
      "  --help                  this text\n"
      "\n"
      "animals: {animals}\n"
      "devices: keyboard, gamepad, touch, joystick\n"
      "maps: {first} to {last}\n",
      fmt::arg("max", kMaxSeconds), fmt::arg("dflt", kDefaultHeadlessSeconds), fmt::arg("first", kFirstMap),
      fmt::arg("last", kLastMap), fmt::arg("animals", AnimalNames()));
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Each setter returns what the value should have been, empty when it was good.
  using Setter = std::function<std::string(const std::string&)>;
  auto text = [](std::string& field, const char* what) {
    // The returned setter refers to the Options member itself, so it is valid only while o lives;
    // what is copied because the parameter is gone by the time the setter runs.
    return [&field, what](const std::string& v) {
      field = v;
      return v.empty() ? std::string(what) : std::string();
    };
  };
  const std::map<std::string, Setter> valued = {
      {"--seconds", [&](const std::string& v) {
         double d = 0;
         std::string why = ToSeconds(v, d);
         // Assigned only when good, so an empty optional keeps meaning that no time was given.
         if (why.empty()) o.seconds = d;
         return why;
       }},
      {"--seed", [&](const std::string& v) { return ToU64(v, o.seed) ? "" : std::string("a whole number from 0"); }},
      {"--profile-dir", text(o.profileDir, "a folder")},
      {"--screenshot", text(o.screenshot, "a file name")},
      {"--after", [&](const std::string& v) { return ToSeconds(v, o.after); }},
      {"--players", text(o.players, "a list of animal:device")},
      {"--map", [&](const std::string& v) {
         uint64_t m;
         // The order matters: m is compared only after it parsed, and the range check comes before
         // the narrowing to int.
         if (!ToU64(v, m) || m < kFirstMap || m > kLastMap) return fmt::format("a map from {} to {}", kFirstMap, kLastMap);
         o.map = static_cast<int>(m);
         return std::string();
       }},
      {"--script", text(o.script, "a file")},
      {"--scene", text(o.scene, "a scene name")},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") { o.headless = true; continue; }
    if (a == "--help" || a == "-h") { o.help = true; continue; }
    if (a == "--bots") { o.bots = true; continue; }
    // Flags were handled above, so whatever is left must be an option with a value; a stray word
    // ends up here as unknown too.
    auto it = valued.find(a);
    if (it == valued.end()) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "option '" + a + "' needs a value";
      return std::nullopt;
    }
    // The next argument is taken as the value even if it starts with dashes: "--scene --bots"
    // names a scene "--bots". The increment also makes args[i] the value in the message below. A
    // repeated option overwrites the earlier value.
    if (std::string why = it->second(args[++i]); !why.empty()) {
      error = "bad value '" + args[i] + "' for " + a + ": expected " + why;
      return std::nullopt;
    }
  }
  // Help skips the combination checks below, but a bad option or value anywhere on the line has
  // already been refused.
  if (o.help) return o;
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs the window: a headless run draws nothing to take a picture of";
    return std::nullopt;
  }
  if (o.bots && !o.headless) {
    error = "--bots plays the players headless: it needs --headless";
    return std::nullopt;
  }
  // ToSeconds refuses 0, so 0 here can only mean that --after was not given; the picture is then
  // due after one second.
  if (!o.screenshot.empty() && o.after <= 0) o.after = 1.0;
  return o;
}

}  // namespace horde::app
