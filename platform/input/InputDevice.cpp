/*
 * Builds the fixed list of controls for each kind of device, keeps a device's raw and processed
 * values in step, and turns binding paths into indices in those lists. A control's index is its
 * position in the layout, and the same index addresses the values of a device and the matches of a
 * path. Raw values sit in values_; ValueChanged turns them into read_, the copy with stick
 * deadzones and d-pad directions applied, which ReadVec2 serves. ResolvePath looks only at the
 * layouts, so a path resolves with no device connected, and ReadMatch later applies a resolved
 * match to a real device.
 */
#include "platform/input/InputDevice.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/input/InputPath.h"

namespace horde {
namespace {

// Inclusive: a value of exactly 0.5 counts as pressed, both for the d-pad's parts and in
// IsPressed.
constexpr float kPressPoint = 0.5f;

// The casts to unsigned char matter: tolower is undefined for a negative char, which a non-ASCII
// byte in a path can give.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// '*' matches any run of characters except '/'; letters match in either case.
// On a mismatch only the last star seen takes one more character (the classic
// two-pointer match): what widening an earlier star could reach, the last one
// reaches too, so a pattern of many stars costs pattern × text steps at most.
bool Glob(std::string_view pattern, std::string_view text) {
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  constexpr size_t kNone = std::string_view::npos;
  size_t p = 0, t = 0;
  size_t star = kNone, starText = 0;  // the last star seen, and where its run ends
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starText = t;
    } else if (p < pattern.size() && same(pattern[p], text[t])) {
      ++p;
      ++t;
    } else if (star != kNone && text[starText] != '/') {
      // Matching restarts just after the star, one text character later. For "*Stick" on
      // "leftStick" the run grows from 0 to 4 characters, and then "Stick" matches the rest.
      p = star + 1;  // the star takes one more character
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over after the text ends is a mismatch, except for trailing stars, which match an
  // empty run.
  return p == pattern.size();
}

// Collects controls in order. The index Add returns is final, since nothing is removed or
// reordered afterwards.
class LayoutBuilder {
 public:
  std::vector<ControlDef> controls;
  int Add(std::string name, ControlType type = ControlType::Button, bool perFrame = false) {
    ControlDef d;
    d.name = std::move(name);
    d.type = type;
    d.perFrame = perFrame;
    controls.push_back(std::move(d));
    return static_cast<int>(controls.size()) - 1;
  }
  // A d-pad (or hat) and its four button parts "<name>/up" ...
  void AddDpad(const std::string& name) {
    // The order up, down, left, right is the order of parts[0] to parts[3], which Processed relies
    // on when it computes the direction.
    int up = Add(name + "/up"), down = Add(name + "/down"), left = Add(name + "/left"), right = Add(name + "/right");
    int pad = Add(name, ControlType::Dpad);
    controls[pad].parts[0] = up;
    controls[pad].parts[1] = down;
    controls[pad].parts[2] = left;
    controls[pad].parts[3] = right;
    // The link back from a part to its pad lets ValueChanged refresh the pad when only one of its
    // buttons changes.
    for (int part : controls[pad].parts) controls[part].whole = pad;
  }
};

std::vector<ControlDef> KeyboardLayout() {
  LayoutBuilder b;
  for (const char* k : {"space", "enter", "tab", "backquote", "quote", "semicolon", "comma", "period", "slash",
                        "backslash", "leftBracket", "rightBracket", "minus", "equals"})
    b.Add(k);
  for (char c = 'a'; c <= 'z'; ++c) b.Add(std::string(1, c));
  for (char c = '0'; c <= '9'; ++c) b.Add(std::string(1, c));
  for (const char* k : {"leftShift", "rightShift", "leftAlt", "rightAlt", "leftCtrl", "rightCtrl", "leftMeta",
                        "rightMeta", "contextMenu", "escape", "leftArrow", "rightArrow", "upArrow", "downArrow",
                        "backspace", "pageDown", "pageUp", "home", "end", "insert", "delete", "capsLock",
                        "numLock", "printScreen", "scrollLock", "pause", "numpadEnter", "numpadDivide",
                        "numpadMultiply", "numpadPlus", "numpadMinus", "numpadPeriod", "numpadEquals"})
    b.Add(k);
  for (int i = 0; i <= 9; ++i) b.Add(fmt::format("numpad{}", i));
  for (int i = 1; i <= 12; ++i) b.Add(fmt::format("f{}", i));
  return std::move(b.controls);
}

std::vector<ControlDef> MouseLayout() {
  LayoutBuilder b;
  b.Add("position", ControlType::Vector2);
  b.Add("delta", ControlType::Vector2, true);
  b.Add("scroll", ControlType::Vector2, true);
  for (const char* k : {"leftButton", "rightButton", "middleButton", "forwardButton", "backButton"}) b.Add(k);
  return std::move(b.controls);
}

std::vector<ControlDef> GamepadLayout() {
  LayoutBuilder b;
  b.Add("leftStick", ControlType::Stick);
  b.Add("rightStick", ControlType::Stick);
  b.AddDpad("dpad");
  for (const char* k : {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
                        "rightShoulder", "leftTrigger", "rightTrigger", "start", "select", "leftStickPress",
                        "rightStickPress"})
    b.Add(k);
  return std::move(b.controls);
}

std::vector<ControlDef> JoystickLayout() {
  LayoutBuilder b;
  b.Add("stick", ControlType::Stick);
  b.AddDpad("hat");
  b.Add("trigger");
  for (int i = 2; i <= 8; ++i) b.Add("button" + std::to_string(i));
  return std::move(b.controls);
}

// Used for the primary touch and for each numbered one, so both offer the same five controls under
// their own prefix.
void AddTouchControls(LayoutBuilder& b, const std::string& prefix) {
  b.Add(prefix + "/position", ControlType::Vector2);
  b.Add(prefix + "/delta", ControlType::Vector2, true);
  b.Add(prefix + "/startPosition", ControlType::Vector2);
  b.Add(prefix + "/press");
  b.Add(prefix + "/tap", ControlType::Button, true);
}

std::vector<ControlDef> TouchscreenLayout() {
  LayoutBuilder b;
  AddTouchControls(b, "primaryTouch");
  for (int i = 0; i < kMaxTouches; ++i) AddTouchControls(b, "touch" + std::to_string(i));
  return std::move(b.controls);
}

const std::array<std::vector<ControlDef>, kDeviceKindCount>& Layouts() {
  // The entries have to follow the numeric order of DeviceKind, because ControlLayout indexes by
  // it. Being local to the function, the table is built once, on first use, and references into it
  // stay valid afterwards.
  static const std::array<std::vector<ControlDef>, kDeviceKindCount> layouts = {
      KeyboardLayout(), MouseLayout(), GamepadLayout(), TouchscreenLayout(), JoystickLayout()};
  return layouts;
}

// Short names that stand for a longer control of a kind (as pointers read them).
struct Alias {
  DeviceKind kind;
  std::string_view from, to;
};
// These stand for a whole pattern, or for the base in front of a part name. No target is itself a
// short name of the same kind, so one pass over the table is enough.
constexpr Alias kAliases[] = {
    {DeviceKind::Mouse, "press", "leftButton"},
    {DeviceKind::Touchscreen, "position", "primaryTouch/position"},
    {DeviceKind::Touchscreen, "delta", "primaryTouch/delta"},
    {DeviceKind::Touchscreen, "press", "primaryTouch/press"},
    {DeviceKind::Touchscreen, "tap", "primaryTouch/tap"},
};

// Usages: controls named by what they are for.
struct Usage {
  std::string_view usage;
  DeviceKind kind;
  std::string_view control;
};
// One usage may have several rows for a kind: "Submit" on a keyboard gives both enter and
// numpadEnter. Each control named here must exist in that kind's layout, as its index goes into
// the match list without a check.
constexpr Usage kUsages[] = {
    {"Submit", DeviceKind::Keyboard, "enter"},
    {"Submit", DeviceKind::Keyboard, "numpadEnter"},
    {"Submit", DeviceKind::Gamepad, "buttonSouth"},
    {"Submit", DeviceKind::Joystick, "trigger"},
    {"Cancel", DeviceKind::Keyboard, "escape"},
    {"Cancel", DeviceKind::Gamepad, "buttonEast"},
    {"Hatswitch", DeviceKind::Joystick, "hat"},
    {"PrimaryAction", DeviceKind::Mouse, "leftButton"},
    {"PrimaryAction", DeviceKind::Gamepad, "buttonSouth"},
    {"PrimaryAction", DeviceKind::Joystick, "trigger"},
    {"SecondaryAction", DeviceKind::Mouse, "rightButton"},
    {"SecondaryAction", DeviceKind::Gamepad, "buttonEast"},
    {"Primary2DMotion", DeviceKind::Gamepad, "leftStick"},
    {"Primary2DMotion", DeviceKind::Joystick, "stick"},
    {"Point", DeviceKind::Mouse, "position"},
    {"Point", DeviceKind::Touchscreen, "primaryTouch/position"},
};

struct PartName {
  std::string_view name;
  ControlPart part;
};
constexpr PartName kParts[] = {{"up", ControlPart::Up},       {"down", ControlPart::Down},
                               {"left", ControlPart::Left},   {"right", ControlPart::Right},
                               {"x", ControlPart::X},         {"y", ControlPart::Y}};

bool Is2D(ControlType t) { return t != ControlType::Button; }

// Which kinds a layout name in angle brackets stands for.
std::vector<DeviceKind> KindsOfLayout(std::string_view layout) {
  if (layout == "*") return {DeviceKind::Keyboard, DeviceKind::Mouse, DeviceKind::Gamepad, DeviceKind::Touchscreen,
                             DeviceKind::Joystick};
  if (EqualsNoCase(layout, "Pointer")) return {DeviceKind::Mouse, DeviceKind::Touchscreen};
  if (auto k = DeviceKindFromName(layout)) return {*k};
  return {};
}

// Appends the matches of one kind, trying three readings in turn: a usage in braces, a control
// name or pattern, then a part of a 2D control. A pattern that fits none adds nothing.
void MatchControls(DeviceKind kind, std::string_view pattern, std::vector<ControlMatch>& out) {
  const auto& layout = ControlLayout(kind);
  if (pattern.size() > 2 && pattern.front() == '{' && pattern.back() == '}') {
    std::string_view usage = pattern.substr(1, pattern.size() - 2);
    for (const Usage& u : kUsages)
      if (u.kind == kind && EqualsNoCase(u.usage, usage)) out.push_back({FindControlIndex(kind, u.control)});
    return;
  }
  for (const Alias& a : kAliases)
    if (a.kind == kind && EqualsNoCase(a.from, pattern)) pattern = a.to;
  size_t before = out.size();
  for (size_t i = 0; i < layout.size(); ++i)
    if (Glob(pattern, layout[i].name)) out.push_back({static_cast<int>(i)});
  if (out.size() > before) return;
  // A part of a 2D control: "leftStick/up".
  size_t slash = pattern.rfind('/');
  if (slash == std::string_view::npos) return;
  // Splitting at the last slash keeps nested names whole: "primaryTouch/position/x" becomes the
  // base "primaryTouch/position" and the part "x".
  std::string_view last = pattern.substr(slash + 1);
  for (const PartName& p : kParts) {
    if (!EqualsNoCase(p.name, last)) continue;
    std::string_view base = pattern.substr(0, slash);
    for (const Alias& a : kAliases)
      if (a.kind == kind && EqualsNoCase(a.from, base)) base = a.to;
    for (size_t i = 0; i < layout.size(); ++i)
      if (Is2D(layout[i].type) && Glob(base, layout[i].name)) out.push_back({static_cast<int>(i), p.part});
  }
}

}  // namespace

std::string_view DeviceKindName(DeviceKind kind) {
  // Indexed by the enum's value, so the order must match DeviceKind, as in Layouts.
  static constexpr std::string_view names[] = {"Keyboard", "Mouse", "Gamepad", "Touchscreen", "Joystick"};
  return names[static_cast<int>(kind)];
}

std::optional<DeviceKind> DeviceKindFromName(std::string_view name) {
  for (int k = 0; k < kDeviceKindCount; ++k)
    if (EqualsNoCase(DeviceKindName(static_cast<DeviceKind>(k)), name)) return static_cast<DeviceKind>(k);
  return std::nullopt;
}

const std::vector<ControlDef>& ControlLayout(DeviceKind kind) { return Layouts()[static_cast<int>(kind)]; }

// Compares names exactly apart from case, with no patterns or short names; -1 means not found,
// which ReadVec2 and ReadFloat accept and read as zero.
int FindControlIndex(DeviceKind kind, std::string_view name) {
  const auto& layout = ControlLayout(kind);
  for (size_t i = 0; i < layout.size(); ++i)
    if (EqualsNoCase(layout[i].name, name)) return static_cast<int>(i);
  return -1;
}

// read_ takes its size from values_, so values_ must be declared first in the class: members are
// initialised in declaration order.
InputDevice::InputDevice(int id, DeviceKind kind, std::string name)
    : id_(id), kind_(kind), name_(std::move(name)), values_(ControlLayout(kind).size()), read_(values_.size()) {}

Vec2 InputDevice::Processed(const ControlDef& def, Vec2 v) const {
  switch (def.type) {
    case ControlType::Stick: {
      float len = v.Length();
      if (len < kStickDeadzoneMin) return {};
      // Rescales the length so that it grows from 0 at the inner limit to 1 at the outer one,
      // without a jump; halfway between them gives 0.5. Beyond the outer limit it stays at 1.
      float scaled = math::Clamp01((len - kStickDeadzoneMin) / (kStickDeadzoneMax - kStickDeadzoneMin));
      // Only the length changes, not the direction: a length of 0.8 that scales to 0.6 multiplies
      // both axes by 0.75.
      return v * (scaled / len);
    }
    case ControlType::Dpad: {
      // The pad's own raw value v is ignored; its direction comes from the raw values of its four
      // buttons. Opposite buttons cancel out.
      auto on = [&](int i) { return values_[def.parts[i]].x >= kPressPoint ? 1.0f : 0.0f; };
      Vec2 d{on(3) - on(2), on(0) - on(1)};
      // Up and right together give (1, 1), squared length 2, which becomes about (0.71, 0.71), so
      // a diagonal is no longer than a single direction.
      return d.SqrLength() > 1.0f ? d.Normalized() : d;
    }
    default:
      return v;
  }
}

// Has to run after values_[control] is written, or the processed reads keep the old value. The
// index is not checked here.
void InputDevice::ValueChanged(int control) {
  const auto& layout = ControlLayout(kind_);
  const ControlDef& def = layout[control];
  read_[control] = Processed(def, values_[control]);
  if (def.whole >= 0) read_[def.whole] = Processed(layout[def.whole], values_[def.whole]);
}

Vec2 InputDevice::ReadVec2(int control) const {
  if (control < 0 || control >= static_cast<int>(read_.size())) return {};
  return read_[control];
}

float InputDevice::ReadFloat(int control) const {
  const auto& layout = ControlLayout(kind_);
  if (control < 0 || control >= static_cast<int>(layout.size())) return 0;
  // A 2D control reads as its processed length, so a stick inside the deadzone gives 0; a button
  // gives its raw value.
  return Is2D(layout[control].type) ? ReadVec2(control).Length() : values_[control].x;
}

bool InputDevice::IsPressed(std::string_view control) const { return ReadFloat(control) >= kPressPoint; }

// --- paths ---------------------------------------------------------------------------

bool ResolvedPath::Empty() const {
  return std::all_of(byKind.begin(), byKind.end(), [](const auto& v) { return v.empty(); });
}

ResolvedPath ResolvePath(std::string_view path) {
  ResolvedPath r;
  std::string_view layout, rest;
  if (!path.empty() && path[0] == '<') {
    size_t close = path.find('>');
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') return r;
    layout = path.substr(1, close - 1);
    rest = path.substr(close + 2);
  } else if (path.size() > 2 && path[0] == '*' && path[1] == '/') {
    layout = "*";
    rest = path.substr(2);
  } else {
    return r;
  }
  if (rest.empty()) return r;
  // Each kind fills its own list, so "<Pointer>/press" resolves to leftButton for a mouse and to
  // primaryTouch/press for a touchscreen.
  for (DeviceKind k : KindsOfLayout(layout)) MatchControls(k, rest, r.byKind[static_cast<int>(k)]);
  return r;
}

// The angle brackets are optional, and group names work too: "<Pointer>" accepts a mouse or a
// touchscreen. An unknown name accepts nothing.
bool LayoutAccepts(std::string_view requirement, DeviceKind kind) {
  if (requirement.size() >= 2 && requirement.front() == '<' && requirement.back() == '>')
    requirement = requirement.substr(1, requirement.size() - 2);
  for (DeviceKind k : KindsOfLayout(requirement))
    if (k == kind) return true;
  return false;
}

// The match must come from a path resolved for this device's kind, since its index is used
// unchecked. is2D is set only for a whole 2D control; otherwise the result is in x and y is 0.
Vec2 ReadMatch(const InputDevice& device, ControlMatch match, bool& is2D) {
  const ControlDef& def = ControlLayout(device.kind())[match.control];
  is2D = false;
  if (!Is2D(def.type)) return {device.values()[match.control].x, 0};
  Vec2 v = device.ReadVec2(match.control);
  switch (match.part) {
    case ControlPart::Whole: is2D = true; return v;
    // The four directions split an axis into halves that never go negative: with y at -0.7, Up
    // reads 0 and Down reads 0.7. X and Y keep their sign.
    case ControlPart::Up: return {std::max(0.0f, v.y), 0};
    case ControlPart::Down: return {std::max(0.0f, -v.y), 0};
    case ControlPart::Left: return {std::max(0.0f, -v.x), 0};
    case ControlPart::Right: return {std::max(0.0f, v.x), 0};
    case ControlPart::X: return {v.x, 0};
    case ControlPart::Y: return {v.y, 0};
  }
  return {};
}

}  // namespace horde
