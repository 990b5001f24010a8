#include "app/Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace horde::app {
namespace {

bool ToDouble(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && out >= 0;
}
bool ToU64(const std::string& s, uint64_t& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

const char* HelpText() {
  return "usage: horde [options]\n"
         "  --headless              no window, no sound device; fixed frame of 1/60 s\n"
         "  --seconds S             quit after S seconds (headless: simulated time)\n"
         "  --seed N                seed of the game's random generator\n"
         "  --profile-dir DIR       folder of the profile store instead of the user's data folder\n"
         "  --screenshot FILE --after S\n"
         "                          write a PNG of the window after S seconds and quit\n"
         "  --players LIST --map N  development start: join players (sheep:keyboard,wolf:gamepad)\n"
         "                          and start a run on map N without the menus\n"
         "  --script FILE           headless input script: timed device events per player\n"
         "  --scene NAME            development: start in the named scene\n"
         "  --help                  this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, Setter> valued = {
      {"--seconds", [&](const std::string& v) { double d; if (!ToDouble(v, d)) return false; o.seconds = d; return true; }},
      {"--seed", [&](const std::string& v) { return ToU64(v, o.seed); }},
      {"--profile-dir", [&](const std::string& v) { o.profileDir = v; return !v.empty(); }},
      {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
      {"--after", [&](const std::string& v) { return ToDouble(v, o.after); }},
      {"--players", [&](const std::string& v) { o.players = v; return !v.empty(); }},
      {"--map", [&](const std::string& v) { uint64_t m; if (!ToU64(v, m) || m < 1 || m > 5) return false; o.map = static_cast<int>(m); return true; }},
      {"--script", [&](const std::string& v) { o.script = v; return !v.empty(); }},
      {"--scene", [&](const std::string& v) { o.scene = v; return !v.empty(); }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") { o.headless = true; continue; }
    if (a == "--help" || a == "-h") { o.help = true; continue; }
    auto it = valued.find(a);
    if (it == valued.end()) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "option '" + a + "' needs a value";
      return std::nullopt;
    }
    if (!it->second(args[++i])) {
      error = "bad value '" + args[i] + "' for " + a;
      return std::nullopt;
    }
  }
  if (!o.screenshot.empty() && o.after <= 0) o.after = 1.0;
  return o;
}

}  // namespace horde::app
