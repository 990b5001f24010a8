/*
 * Feeds made-up input into the input system, by direct calls or from a timed text script.
 * InputScript::Parse turns the lines into checked events sorted by time, Feed applies those that
 * have come due, and Apply finds the player's device and queues the input on it. Apply relies on
 * Parse for argument counts, numbers and device kinds and does not test them again. Each frame
 * updates the input before the engine runs.
 */
#include "platform/backend/headless/HeadlessInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Log.h"

namespace horde {

// --- HeadlessInput ---------------------------------------------------------------------

void HeadlessInput::Unplug(InputDevice* device) {
  // A null device is logged and skipped, here and in the calls below, so the result of a lookup
  // that found nothing can be passed straight in.
  if (!device) {
    log::Warning("HeadlessInput: no device to unplug");
    return;
  }
  input_.RemoveDevice(device->id());
}

void HeadlessInput::Set(InputDevice* device, std::string_view control, float value) {
  if (!device) {
    log::Warning("HeadlessInput: no device for control '{}'", control);
    return;
  }
  input_.QueueControl(device->id(), control, value);
}

void HeadlessInput::SetStick(InputDevice* device, std::string_view control, Vec2 value) {
  if (!device) {
    log::Warning("HeadlessInput: no device for stick '{}'", control);
    return;
  }
  input_.QueueControl(device->id(), control, value);
}

void HeadlessInput::MoveMouse(InputDevice* mouse, Vec2 position) {
  if (!mouse || mouse->kind() != DeviceKind::Mouse) {
    log::Warning("HeadlessInput: MoveMouse needs a mouse");
    return;
  }
  // The last position sent is remembered per mouse, because the device itself need not show a move
  // that is still queued. Moves from x 10 to 15 and then 25 within one frame give deltas of 5 and
  // 10; measured from the device's old position the second would be 15.
  auto it = std::find_if(mousePositions_.begin(), mousePositions_.end(),
                         [&](const auto& p) { return p.first == mouse->id(); });
  if (it == mousePositions_.end()) {
    // The first move has no remembered position, so its delta is measured from where the device
    // stands.
    mousePositions_.emplace_back(mouse->id(), mouse->ReadVec2("position"));
    it = mousePositions_.end() - 1;
  }
  // Position and delta travel in one event, so a reader cannot meet one without the other.
  const ControlChange changes[] = {{FindControlIndex(DeviceKind::Mouse, "position"), position},
                                   {FindControlIndex(DeviceKind::Mouse, "delta"), position - it->second}};
  it->second = position;
  input_.QueueEvent(InputEventType::DeltaState, mouse->id(), changes);
}

void HeadlessInput::Scroll(InputDevice* mouse, Vec2 amount) {
  if (!mouse) {
    log::Warning("HeadlessInput: Scroll needs a mouse");
    return;
  }
  input_.QueueControl(mouse->id(), "scroll", amount);
}

void HeadlessInput::Finger(InputDevice* screen, int finger, TouchPhase phase, Vec2 position) {
  if (!screen) {
    log::Warning("HeadlessInput: no touchscreen for finger {}", finger);
    return;
  }
  input_.QueueTouch(screen->id(), finger, phase, position);
}

void HeadlessInput::Frame(Engine& engine, double seconds) {
  // Input goes first, so the engine's frame runs with what was queued for it.
  input_.Update(static_cast<float>(seconds));
  engine.Frame(seconds);
}

void HeadlessInput::Frames(Engine& engine, int count, double seconds) {
  for (int i = 0; i < count; ++i) Frame(engine, seconds);
}

void HeadlessInput::Advance(Engine& engine, double seconds, double frameSeconds) {
  // Whole frames only: 0.05 s in frames of 0.03 s gives 1.67, so two frames run and 0.06 s pass.
  // Rounding also absorbs a quotient that lands just under a whole number, which a plain cast
  // would cut by one.
  const double frames = std::round(seconds / frameSeconds);
  // The limit is tested before the cast below, as converting a double too large for int64_t is
  // undefined. A frame length of 0 with positive seconds gives infinity and is refused here.
  if (!(frames <= static_cast<double>(kMaxAdvanceFrames))) {  // NaN fails too
    log::Error("HeadlessInput: cannot advance {} s in frames of {} s; nothing ran", seconds, frameSeconds);
    return;
  }
  for (int64_t i = 0; i < static_cast<int64_t>(frames); ++i) Frame(engine, frameSeconds);
}

// --- InputScript -----------------------------------------------------------------------

namespace {

bool ToNumber(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  // The whole word has to be used up, so "1.5x" fails, and isfinite refuses "inf" and "nan", which
  // from_chars accepts.
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

constexpr int kMaxWhole = std::numeric_limits<int>::max();

// Strict decimal within int: "3e9", "1.5" and "2147483648" are refused.
bool ToInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// One row of the script's grammar, which Parse checks the arguments against. Indexes count the
// words after the verb: in touch, 0 is the phase, 1 the finger (whole), and 2 and 3 are the reals
// x and y.
struct Verb {
  std::string_view name;
  int args;         // words after the verb (device: at least 1)
  int firstNumber;  // index of the first real argument (the rest are reals too), -1 for none
  int whole;        // index of the one whole-number argument, 0 or more, -1 for none
  std::string_view usage;
};
constexpr Verb kVerbs[] = {
    {"device", 1, -1, -1, "device <kind> [name]"},
    {"unplug", 1, -1, -1, "unplug <kind>"},
    {"key", 2, -1, -1, "key <down|up> <key>"},
    {"button", 2, -1, -1, "button <down|up> <control>"},
    {"axis", 2, 1, -1, "axis <control> <value>"},
    {"stick", 3, 1, -1, "stick <control> <x> <y>"},
    {"pointer", 2, 0, -1, "pointer <x> <y>"},
    {"scroll", 2, 0, -1, "scroll <x> <y>"},
    {"touch", 4, 2, 1, "touch <began|moved|ended|cancelled> <finger> <x> <y>"},
};

struct TouchPhaseName {
  std::string_view name;
  TouchPhase phase;
};
constexpr TouchPhaseName kTouchPhases[] = {{"began", TouchPhase::Began},
                                           {"moved", TouchPhase::Moved},
                                           {"stationary", TouchPhase::Stationary},
                                           {"ended", TouchPhase::Ended},
                                           {"cancelled", TouchPhase::Cancelled}};

}  // namespace

// A bad line is logged and left out while parsing goes on, so one run reports the faults of many
// lines. False therefore does not mean an empty script: the good lines are loaded and can be fed.
bool InputScript::Parse(std::string_view text, std::string_view sourceName) {
  source_ = std::string(sourceName);
  events_.clear();
  next_ = 0;
  bool ok = true;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank and comment lines are skipped, so messages give the line as an editor
    // shows it.
    ++number;
    // A '#' starts a comment anywhere in the line, so no argument or device name can hold one.
    if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    // Splitting on whitespace also drops the '\r' that files with Windows line ends leave on each
    // line.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto bad = [&](std::string_view why) {
      log::Error("{}: line {}: {}", source_, number, why);
      ok = false;
    };
    Event e;
    e.line = number;
    float time = 0;
    if (w.size() < 3 || !ToNumber(w[0], time) || time < 0) {
      bad("expected <seconds> <player> <verb> ...");
      continue;
    }
    if (!ToInt(w[1], e.player) || e.player < 1) {
      bad(fmt::format("the player '{}' is not a whole number from 1 to {}", w[1], kMaxWhole));
      continue;
    }
    e.time = time;
    e.verb = w[2];
    e.args.assign(w.begin() + 3, w.end());
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs)
      if (v.name == e.verb) verb = &v;
    if (!verb) {
      bad(fmt::format("unknown verb '{}'", e.verb));
      continue;
    }
    // Only device takes a varying count, because its name may be several words. For the other
    // verbs the exact count is what lets the checks below and Apply index args without testing the
    // size.
    const bool countOk = e.verb == "device" ? !e.args.empty() : static_cast<int>(e.args.size()) == verb->args;
    if (!countOk) {
      bad(fmt::format("expected {}", verb->usage));
      continue;
    }
    bool numbersOk = true;
    if (verb->firstNumber >= 0)
      for (size_t i = verb->firstNumber; i < e.args.size(); ++i) {
        float f = 0;
        numbersOk = numbersOk && ToNumber(e.args[i], f);
        // The numbers are packed from index 0, whatever their place among the arguments: "touch
        // began 0 100 200" gives {100, 200}, so Apply reads x from numbers[0] for touch as it does
        // for pointer.
        e.numbers.push_back(f);
      }
    if (!numbersOk) {
      bad(fmt::format("expected numbers in {}", verb->usage));
      continue;
    }
    // The test also stores the result: ToInt writes e.whole, which Apply later passes on as the
    // finger. Verbs without a whole number stop at the first condition.
    if (verb->whole >= 0 && (!ToInt(e.args[verb->whole], e.whole) || e.whole < 0)) {
      bad(fmt::format("'{}' is not a whole number from 0 to {} in {}", e.args[verb->whole], kMaxWhole, verb->usage));
      continue;
    }
    // Apply dereferences DeviceKindFromName without a test, so an unknown kind must not get past
    // this point.
    if ((e.verb == "device" || e.verb == "unplug") && !DeviceKindFromName(e.args[0])) {
      bad(fmt::format("unknown device kind '{}'", e.args[0]));
      continue;
    }
    // Refused here because Apply takes any word but "down" as a release for key, and would do
    // nothing at all for button.
    if ((e.verb == "key" || e.verb == "button") && e.args[0] != "down" && e.args[0] != "up") {
      bad(fmt::format("expected {}", verb->usage));
      continue;
    }
    if (e.verb == "touch" &&
        std::none_of(std::begin(kTouchPhases), std::end(kTouchPhases), [&](const auto& p) { return p.name == e.args[0]; })) {
      bad(fmt::format("expected {}", verb->usage));
      continue;
    }
    events_.push_back(std::move(e));
  }
  // Stable, so events of the same time keep their order in the file: a device line at 0 followed
  // by a key line at 0 has its keyboard when the key is applied. Feed needs the order by time, as
  // it stops at the first event that is not yet due.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  return ok;
}

bool InputScript::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::Error("input script: cannot read '{}'", path.string());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only the file's own name goes into later messages, not its folder.
  return Parse(text.str(), path.filename().string());
}

// Applies the events due by now. next_ only moves forward, so an event is applied once and a later
// call goes on where this one stopped. The small tolerance takes an event as due when a clock
// summed from frame times falls up to 1e-9 s short of it.
void InputScript::Feed(HeadlessInput& input, double now) {
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) Apply(input, events_[next_++]);
}

void InputScript::Frame(HeadlessInput& input, Engine& engine, double seconds) {
  // Looks ahead to the end of the frame about to run: at time 1 with a frame of 0.5, an event at
  // 1.5 is queued before this frame's update and not one frame later.
  Feed(input, input.system().time() + seconds);
  input.Frame(engine, seconds);
}

// Handles are not tested here, so a player whose devices are gone is still listed. Each number
// appears once, in rising order.
std::vector<int> InputScript::players() const {
  std::vector<int> out;
  for (const auto& [player, device] : devices_)
    if (std::find(out.begin(), out.end(), player) == out.end()) out.push_back(player);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<InputDevice*> InputScript::DevicesOf(int player) const {
  std::vector<InputDevice*> out;
  // The handle is tested because a device may have been removed since the script added it.
  for (const auto& [p, device] : devices_)
    if (p == player && device) out.push_back(device.get());
  return out;
}

// With several devices of one kind the one added first wins; once it is gone, the next one takes
// over.
InputDevice* InputScript::DeviceFor(int player, DeviceKind kind) const {
  for (const auto& [p, device] : devices_)
    if (p == player && device && device->kind() == kind) return device.get();
  return nullptr;
}

// Picks by control, not by kind, so a script line need not say which device it means. When several
// of the player's devices have a control of that name, the one added first gets the input.
InputDevice* InputScript::DeviceWith(int player, std::string_view control) const {
  for (const auto& [p, device] : devices_)
    if (p == player && device && FindControlIndex(device->kind(), control) >= 0) return device.get();
  return nullptr;
}

void InputScript::Apply(HeadlessInput& input, const Event& e) {
  // An event without its device is dropped for good, since Feed has already moved past it; the
  // script itself goes on.
  auto missing = [&](std::string_view what) {
    log::Warning("{}: line {}: player {} has no {}; event skipped", source_, e.line, e.player, what);
  };
  if (e.verb == "device") {
    std::string name;
    // Parse split the name into words, so they are joined again with single spaces: "Left" and
    // "Pad" become "Left Pad", however wide the gap was in the file. Without a name the string
    // stays empty.
    for (size_t i = 1; i < e.args.size(); ++i) name += (i > 1 ? " " : "") + e.args[i];
    InputDevice* d = input.system().AddDevice(*DeviceKindFromName(e.args[0]), name);
    // The entry ties the device to the player; the lookups above find only devices added this way,
    // not those plugged in by direct calls.
    devices_.emplace_back(e.player, Handle<InputDevice>(d));
    return;
  }
  if (e.verb == "unplug") {
    if (InputDevice* d = DeviceFor(e.player, *DeviceKindFromName(e.args[0]))) input.Unplug(d);
    else missing(e.args[0]);
    return;
  }
  if (e.verb == "key") {
    InputDevice* kb = DeviceFor(e.player, DeviceKind::Keyboard);
    if (!kb) return missing("keyboard");
    if (e.args[0] == "down") input.PressKey(kb, e.args[1]);
    else input.ReleaseKey(kb, e.args[1]);
    return;
  }
  if (e.verb == "button" || e.verb == "axis" || e.verb == "stick") {
    // A button line names its control after down or up, an axis or stick line names it first.
    const std::string& control = e.verb == "button" ? e.args[1] : e.args[0];
    InputDevice* d = DeviceWith(e.player, control);
    if (!d) return missing(fmt::format("device with the control '{}'", control));
    if (e.verb == "button" && e.args[0] == "down") input.PressButton(d, control);
    if (e.verb == "button" && e.args[0] == "up") input.ReleaseButton(d, control);
    if (e.verb == "axis") input.SetAxis(d, control, e.numbers[0]);
    if (e.verb == "stick") input.SetStick(d, control, {e.numbers[0], e.numbers[1]});
    return;
  }
  if (e.verb == "pointer" || e.verb == "scroll") {
    InputDevice* mouse = DeviceFor(e.player, DeviceKind::Mouse);
    if (!mouse) return missing("mouse");
    if (e.verb == "pointer") input.MoveMouse(mouse, {e.numbers[0], e.numbers[1]});
    else input.Scroll(mouse, {e.numbers[0], e.numbers[1]});
    return;
  }
  if (e.verb == "touch") {
    InputDevice* screen = DeviceFor(e.player, DeviceKind::Touchscreen);
    if (!screen) return missing("touchscreen");
    // The starting value does not survive the loop, as Parse has refused names outside the table.
    TouchPhase phase = TouchPhase::None;
    for (const auto& p : kTouchPhases)
      if (p.name == e.args[0]) phase = p.phase;
    input.system().QueueTouch(screen->id(), e.whole, phase, {e.numbers[0], e.numbers[1]});
  }
}

}  // namespace horde
