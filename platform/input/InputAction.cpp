/*
 * Turns a JSON description of input maps, actions and bindings into shared definitions, and runs
 * each action's phases on device readings. Loading resolves the binding paths once and notes which
 * controls matter to which action, so a device change can be filtered early. Enabling an action
 * registers its map with the input system; a device change, a check after enabling or a timer then
 * makes the action read its slots and move its phase, and Fire tells the receivers. The
 * definitions stay fixed after loading, while phases, values, the device list and the binding mask
 * belong to each asset.
 */
#include "platform/input/InputAction.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/input/InputActionDef.h"
#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace horde {
namespace {

using detail::ActionDef;
using detail::AssetDef;
using detail::CompositeMode;
using detail::InteractionDef;
using detail::InteractionKind;
using detail::MapDef;
using detail::SlotDef;
using Json = nlohmann::json;

// The casts matter: std::tolower is undefined for negative values, which a plain char above 127
// can be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The result is a view into s and lives no longer than the text behind it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits at commas that are not inside brackets.
std::vector<std::string_view> SplitTop(std::string_view s) {
  std::vector<std::string_view> out;
  int depth = 0;
  size_t start = 0;
  // Runs one step past the end so that the last item is closed like the others.
  // "Hold(duration=0.4,pressPoint=0.6),Press" gives two items, because the first comma is met at
  // depth 1.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || (s[i] == ',' && depth == 0)) {
      std::string_view part = Trim(s.substr(start, i - start));
      // Empty items vanish, so "Press,,Hold" yields two.
      if (!part.empty()) out.push_back(part);
      start = i + 1;
    } else if (s[i] == '(') {
      ++depth;
    } else if (s[i] == ')') {
      --depth;
    }
  }
  return out;
}

// Holds views into the text given to ParseCall, which must outlive it.
struct Call {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> params;
};

// "Name(a=1,b=2)" -> name and parameters.
Call ParseCall(std::string_view s) {
  Call c;
  size_t open = s.find('(');
  c.name = Trim(s.substr(0, open));
  // A bare name such as "Press" comes back with no parameters.
  if (open == std::string_view::npos) return c;
  size_t close = s.rfind(')');
  // The last closing bracket ends the list; without one, the rest of the text counts as
  // parameters.
  std::string_view inner = s.substr(open + 1, (close == std::string_view::npos ? s.size() : close) - open - 1);
  for (std::string_view p : SplitTop(inner)) {
    size_t eq = p.find('=');
    // A parameter without an equals sign is dropped silently.
    if (eq == std::string_view::npos) continue;
    c.params.emplace_back(Trim(p.substr(0, eq)), Trim(p.substr(eq + 1)));
  }
  return c;
}

// Accepts a text only when the whole of it is one finite number: "0.5" passes, while "0.5s", "inf"
// and an empty text fail. std::stof throws when it finds no number or one out of range, which the
// catch turns into false; out is written on success only.
bool ToFloat(std::string_view s, float& out) {
  try {
    size_t used = 0;
    std::string text(s);
    float v = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// Refers to the caller's text and owns nothing.
struct Source {
  std::string_view name;  // labels the log lines
};

// An unknown interaction is dropped with a warning. An unfit parameter is dropped too, but its
// interaction stays, with the default for that value. "Hold(duration=0.4)" yields a Hold with
// duration 0.4; the same parameter on Press is refused.
std::vector<InteractionDef> ParseInteractions(std::string_view text, const Source& src, std::string_view where) {
  std::vector<InteractionDef> out;
  for (std::string_view item : SplitTop(text)) {
    Call c = ParseCall(item);
    InteractionDef d;
    if (EqualsNoCase(c.name, "Press")) d.kind = InteractionKind::Press;
    else if (EqualsNoCase(c.name, "Hold")) d.kind = InteractionKind::Hold;
    else {
      log::Warning("{}: {}: unknown interaction '{}' ignored", src.name, where, c.name);
      continue;
    }
    for (auto [key, value] : c.params) {
      float f = 0;
      bool number = ToFloat(value, f);
      // A press point must be above zero. A duration belongs to Hold and may be zero, which
      // performs as soon as it is pressed. For Press, behavior is accepted with the value 0 and
      // changes nothing.
      if (EqualsNoCase(key, "pressPoint") && number && f > 0) d.pressPoint = f;
      else if (EqualsNoCase(key, "duration") && number && f >= 0 && d.kind == InteractionKind::Hold) d.duration = f;
      else if (EqualsNoCase(key, "behavior") && number && f == 0 && d.kind == InteractionKind::Press) {}
      else log::Warning("{}: {}: parameter '{}={}' of {} ignored", src.name, where, key, value, c.name);
    }
    out.push_back(d);
  }
  return out;
}

// A text field: empty when absent; a field of another type is reported and read as empty.
std::string Text(const Json& obj, const char* key, const Source& src, std::string_view where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) {
    log::Warning("{}: {}: \"{}\" should be a text, found {}", src.name, where, key, it->type_name());
    return {};
  }
  return it->get<std::string>();
}

// Absent, null and wrongly typed fields all read as false; only the last is logged.
bool Flag(const Json& obj, const char* key, const Source& src, std::string_view where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return false;
  if (!it->is_boolean()) {
    log::Warning("{}: {}: \"{}\" should be true or false, found {}", src.name, where, key, it->type_name());
    return false;
  }
  return it->get<bool>();
}

// The pointer leads into obj and holds while that document lives. Unlike in Text and Flag, a null
// field counts as a wrong type here and is logged.
const Json* List(const Json& obj, const char* key, const Source& src, std::string_view where) {
  auto it = obj.find(key);
  if (it == obj.end()) return nullptr;
  if (!it->is_array()) {
    log::Warning("{}: {}: \"{}\" should be a list, found {}", src.name, where, key, it->type_name());
    return nullptr;
  }
  return &*it;
}

// An absent type arrives as an empty text and means value. For an unknown one out is left as it
// was, and ParseMap goes on with that after a warning.
bool ParseActionType(std::string_view s, InputActionType& out) {
  if (s.empty() || EqualsNoCase(s, "value")) out = InputActionType::Value;
  else if (EqualsNoCase(s, "button")) out = InputActionType::Button;
  else if (EqualsNoCase(s, "passThrough")) out = InputActionType::PassThrough;
  else return false;
  return true;
}

bool Is2DControlType(std::string_view t) {
  return EqualsNoCase(t, "Vector2") || EqualsNoCase(t, "Stick") || EqualsNoCase(t, "Dpad");
}

// The result is the index ReadSlot uses for its directions: up 0, down 1, left 2, right 3, and -1
// for anything else.
int Direction(std::string_view part) {
  static constexpr std::string_view dirs[] = {"up", "down", "left", "right"};
  for (int i = 0; i < 4; ++i)
    if (EqualsNoCase(dirs[i], part)) return i;
  return -1;
}

// Marks the controls a binding resolves to and also their parts, so that a change of one axis of a
// bound stick reaches the action. The binding's path must already be in m.paths and the relevant
// tables sized to the layouts.
void MarkRelevant(ActionDef& a, const MapDef& m, int binding) {
  const ResolvedPath& p = m.paths[binding];
  for (int k = 0; k < kDeviceKindCount; ++k) {
    const auto& layout = ControlLayout(static_cast<DeviceKind>(k));
    for (const ControlMatch& cm : p.byKind[k]) {
      a.relevant[k][cm.control] = 1;
      // A negative entry stands for no part and must not be used as an index.
      for (int part : layout[cm.control].parts)
        if (part >= 0) a.relevant[k][part] = 1;
    }
  }
}

// Fills map.bindings and map.paths side by side, so one index serves both. A plain binding or a
// composite gets a slot in its action, and parts join the slot of the composite before them.
// Rejected entries are logged and skipped without failing the map. The map's actions must be there
// already, because bindings look them up by name.
void ParseBindings(const Json& list, MapDef& map, const Source& src) {
  bool skippingParts = false;  // the parts of a composite that was refused
  std::string compositeAction;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& j = list[i];
    std::string where = fmt::format("map '{}' binding {}", map.name, i);
    if (!j.is_object()) {
      log::Warning("{}: {} is not an object; skipped", src.name, where);
      continue;
    }
    InputBinding b;
    b.id = Text(j, "id", src, where);
    b.name = Text(j, "name", src, where);
    b.path = Text(j, "path", src, where);
    b.interactions = Text(j, "interactions", src, where);
    b.processors = Text(j, "processors", src, where);
    b.groups = Text(j, "groups", src, where);
    b.action = Text(j, "action", src, where);
    std::string composite = Text(j, "composite", src, where);
    std::string part = Text(j, "part", src, where);
    b.isComposite = !composite.empty();
    b.isPartOfComposite = !part.empty();
    // Anything that is not a part ends a refused group; until then its parts are passed over
    // without more warnings.
    if (!b.isPartOfComposite) skippingParts = false;
    else if (skippingParts) continue;
    if (b.isComposite) compositeAction = b.action;
    else if (b.isPartOfComposite && b.action.empty()) b.action = compositeAction;  // parts may leave it out

    // Case counts in this match, while FindAction ignores it.
    auto action = std::find_if(map.actions.begin(), map.actions.end(),
                               [&](const ActionDef& a) { return a.name == b.action; });
    if (action == map.actions.end()) {
      log::Warning("{}: {} names no action of the map ('{}'); skipped", src.name, where, b.action);
      // A composite without an action takes its parts down with it, so they don't each log the
      // same complaint.
      skippingParts = b.isComposite;
      continue;
    }
    if (!b.processors.empty())
      log::Warning("{}: {}: processors '{}' are not supported and ignored", src.name, where, b.processors);
    std::vector<InteractionDef> interactions = ParseInteractions(b.interactions, src, where);

    if (b.isComposite) {
      Call c = ParseCall(composite);
      SlotDef slot;
      // Both names build the same kind of slot, a vector from four directions.
      if (!EqualsNoCase(c.name, "2DVector") && !EqualsNoCase(c.name, "Dpad")) {
        log::Warning("{}: {}: unknown composite '{}'; skipped with its parts", src.name, where, composite);
        skippingParts = true;
        continue;
      }
      // The mode may be a name or a number, so "2DVector(mode=1)" and "2DVector(mode=Digital)"
      // agree. An unknown mode leaves the slot's default in place.
      for (auto [key, value] : c.params) {
        if (!EqualsNoCase(key, "mode")) continue;
        if (EqualsNoCase(value, "DigitalNormalized") || value == "0") slot.mode = CompositeMode::DigitalNormalized;
        else if (EqualsNoCase(value, "Digital") || value == "1") slot.mode = CompositeMode::Digital;
        else if (EqualsNoCase(value, "Analog") || value == "2") slot.mode = CompositeMode::Analog;
        else log::Warning("{}: {}: unknown composite mode '{}'", src.name, where, value);
      }
      b.path = composite;
      if (b.name.empty()) b.name = std::string(c.name);
      // Taken before the push below, so it is the index this binding is about to get.
      slot.binding = static_cast<int>(map.bindings.size());
      slot.composite = true;
      slot.interactions = std::move(interactions);
      map.bindings.push_back(std::move(b));
      // A composite reads no control itself; the empty path keeps paths and bindings aligned.
      map.paths.emplace_back();
      action->slots.push_back(std::move(slot));
      continue;
    }
    if (b.isPartOfComposite) {
      int dir = Direction(part);
      SlotDef* head = action->slots.empty() ? nullptr : &action->slots.back();
      const int last = static_cast<int>(map.bindings.size()) - 1;
      // A part must come straight after its composite or after an accepted part of it. With the
      // composite at binding 4 and its up part at 5, the next part fits as long as 5 is the last
      // binding; a plain binding in between ends the group. Skipped parts add no binding and so do
      // not break the run.
      bool follows = head && head->composite &&
                     (head->binding == last || (!head->parts.empty() && head->parts.back().binding == last));
      if (!follows || dir < 0) {
        log::Warning("{}: {}: part '{}' {}; skipped", src.name, where, part,
                     dir < 0 ? "is not up, down, left or right" : "follows no composite of its action");
        continue;
      }
      b.name = part;
      head->parts.push_back({static_cast<int>(map.bindings.size()), dir});
      // The path is resolved before b is moved away, and must be stored before MarkRelevant looks
      // it up.
      map.paths.push_back(ResolvePath(b.path));
      map.bindings.push_back(std::move(b));
      MarkRelevant(*action, map, static_cast<int>(map.bindings.size()) - 1);
      continue;
    }
    if (b.path.empty()) {
      log::Warning("{}: {} has no path; skipped", src.name, where);
      continue;
    }
    SlotDef slot;
    slot.binding = static_cast<int>(map.bindings.size());
    slot.interactions = std::move(interactions);
    map.paths.push_back(ResolvePath(b.path));
    map.bindings.push_back(std::move(b));
    MarkRelevant(*action, map, slot.binding);
    action->slots.push_back(std::move(slot));
  }
}

// Returns false when the entry is no object or has no name; a faulty action or binding inside it
// costs only that entry. Actions are read first, then bindings, and last what needs both: merged
// interactions, the dimension and the listener lists.
bool ParseMap(const Json& j, size_t index, MapDef& map, const Source& src) {
  std::string where = fmt::format("map {}", index);
  if (!j.is_object()) {
    log::Warning("{}: {} is not an object; skipped", src.name, where);
    return false;
  }
  map.name = Text(j, "name", src, where);
  map.id = Text(j, "id", src, where);
  if (map.name.empty()) {
    log::Warning("{}: {} has no name; skipped", src.name, where);
    return false;
  }
  where = fmt::format("map '{}'", map.name);
  std::vector<std::vector<InteractionDef>> actionLevel;  // applied to each binding of the action
  if (const Json* actions = List(j, "actions", src, where)) {
    for (size_t i = 0; i < actions->size(); ++i) {
      const Json& a = (*actions)[i];
      std::string at = fmt::format("{} action {}", where, i);
      if (!a.is_object()) {
        log::Warning("{}: {} is not an object; skipped", src.name, at);
        continue;
      }
      ActionDef def;
      def.name = Text(a, "name", src, at);
      def.id = Text(a, "id", src, at);
      def.expectedControlType = Text(a, "expectedControlType", src, at);
      def.initialStateCheck = Flag(a, "initialStateCheck", src, at);
      std::string type = Text(a, "type", src, at);
      if (def.name.empty()) {
        log::Warning("{}: {} has no name; skipped", src.name, at);
        continue;
      }
      // Bindings take the first action with their name, so a second one would never get a slot.
      if (std::any_of(map.actions.begin(), map.actions.end(), [&](const ActionDef& o) { return o.name == def.name; })) {
        log::Warning("{}: {}: a second action '{}'; skipped", src.name, at, def.name);
        continue;
      }
      if (!ParseActionType(type, def.type))
        log::Warning("{}: {}: unknown type '{}', read as value", src.name, at, type);
      def.is2D = Is2DControlType(def.expectedControlType);
      // Pushed after the checks above and together with the action below, so that an index means
      // the same action in both lists.
      actionLevel.push_back(ParseInteractions(Text(a, "interactions", src, at), src, at));
      // One cleared flag for each control of each device kind. MarkRelevant indexes these tables,
      // so they need their size before the bindings are parsed.
      for (int k = 0; k < kDeviceKindCount; ++k)
        def.relevant[k].assign(ControlLayout(static_cast<DeviceKind>(k)).size(), 0);
      map.actions.push_back(std::move(def));
    }
  }
  if (const Json* bindings = List(j, "bindings", src, where)) ParseBindings(*bindings, map, src);
  for (size_t i = 0; i < map.actions.size(); ++i) {
    ActionDef& a = map.actions[i];
    for (SlotDef& s : a.slots) {
      // The action's interactions go in front of the binding's own, and they are later evaluated
      // in that order: Hold on the action and Press on the binding give Hold, Press. Each slot
      // gets its own copy.
      s.interactions.insert(s.interactions.begin(), actionLevel[i].begin(), actionLevel[i].end());
      if (!s.interactions.empty()) a.hasInteractions = true;
      // Lets OnTimer return at once for actions in which no time is counted.
      for (const InteractionDef& i : s.interactions) a.hasHold = a.hasHold || i.kind == InteractionKind::Hold;
      // With no control type stated, a composite makes the action two-dimensional. A stated type
      // such as Button wins, and the vector is then reduced to its length.
      if (s.composite && a.expectedControlType.empty()) a.is2D = true;
    }
  }
  // Turns the flags of each action round into a list of action indexes for each control, in
  // ascending order. An action bound twice to one control still appears once, because the flag is
  // only set or clear.
  for (int k = 0; k < kDeviceKindCount; ++k) {
    map.listeners[k].resize(ControlLayout(static_cast<DeviceKind>(k)).size());
    for (size_t i = 0; i < map.actions.size(); ++i)
      for (size_t c = 0; c < map.listeners[k].size(); ++c)
        if (map.actions[i].relevant[k][c]) map.listeners[k][c].push_back(static_cast<uint16_t>(i));
  }
  return true;
}

void ParseSchemes(const Json& list, AssetDef& def, const Source& src) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& j = list[i];
    std::string where = fmt::format("control scheme {}", i);
    if (!j.is_object()) {
      log::Warning("{}: {} is not an object; skipped", src.name, where);
      continue;
    }
    InputControlScheme s;
    s.name = Text(j, "name", src, where);
    s.bindingGroup = Text(j, "bindingGroup", src, where);
    if (s.name.empty()) {
      log::Warning("{}: {} has no name; skipped", src.name, where);
      continue;
    }
    // A scheme that states no group stands for the group with its own name.
    if (s.bindingGroup.empty()) s.bindingGroup = s.name;
    if (const Json* devices = List(j, "devices", src, where)) {
      for (const Json& d : *devices) {
        // A faulty device entry is dropped by itself; the scheme stays.
        if (!d.is_object() || Text(d, "path", src, where).empty()) {
          log::Warning("{}: {}: a device entry without a path; skipped", src.name, where);
          continue;
        }
        s.devices.push_back({Text(d, "path", src, where), Flag(d, "optional", src, where)});
      }
    }
    def.schemes.push_back(std::move(s));
  }
}

// Gives bindings() something to refer to when a map has no definition.
std::vector<InputBinding> g_noBindings;

}  // namespace

namespace detail {
// This name goes into the notices; the default kind has none and yields an empty view.
std::string_view InteractionDef::Name() const {
  switch (kind) {
    case InteractionKind::Press: return "Press";
    case InteractionKind::Hold: return "Hold";
    default: return {};
  }
}
}  // namespace detail

// --- records ---------------------------------------------------------------------------

bool InputBinding::InGroup(std::string_view group) const {
  // Walks the semicolon-separated list without copying it. In "Pad; Touch" the group "Touch"
  // matches once trimmed, while "touch" and "Tou" do not; a binding without groups belongs to
  // none.
  std::string_view rest = groups;
  while (!rest.empty()) {
    size_t semi = rest.find(';');
    if (Trim(rest.substr(0, semi)) == group) return true;
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  return false;
}

// One fitting requirement is enough, whether or not it is optional. A scheme that lists no devices
// supports none.
bool InputControlScheme::SupportsDevice(const InputDevice& device) const {
  return std::any_of(devices.begin(), devices.end(),
                     [&](const Requirement& r) { return LayoutAccepts(r.path, device.kind()); });
}

std::string_view InputControlRef::name() const {
  // An empty reference has no device whose layout could be asked.
  if (!*this) return {};
  return ControlLayout(device->kind())[control].name;
}

std::string InputControlRef::path() const {
  if (!*this) return {};
  return fmt::format("/{}/{}", device->kindName(), name());
}

template <>
Vec2 InputActionContext::ReadValue<Vec2>() const { return value; }
template <>
float InputActionContext::ReadValue<float>() const {
  // A two-dimensional action gives the vector's length, so (0.6, 0.8) reads as 1 and the direction
  // is lost; otherwise x keeps its sign.
  return action && action->is2D() ? value.Length() : value.x;
}

// --- loading -----------------------------------------------------------------------------

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, std::string_view sourceName) {
  // Null is returned only for malformed JSON or a top level that is no object. Trouble further
  // down is logged and the entry left out, so an asset can come back with fewer maps than the text
  // lists, or with none.
  Source src{sourceName};
  Json root;
  try {
    root = Json::parse(json.begin(), json.end());
  } catch (const Json::exception& e) {
    log::Error("{}: malformed JSON: {}", src.name, e.what());
    return nullptr;
  }
  if (!root.is_object()) {
    log::Error("{}: expected an object at the top, found {}", src.name, root.type_name());
    return nullptr;
  }
  auto def = std::make_shared<AssetDef>();
  def->name = Text(root, "name", src, "the action map");
  // An absent or non-integer version keeps the default and is not reported.
  if (auto v = root.find("version"); v != root.end() && v->is_number_integer()) def->version = v->get<int>();
  if (const Json* maps = List(root, "maps", src, "the action map")) {
    for (size_t i = 0; i < maps->size(); ++i) {
      MapDef m;
      if (!ParseMap((*maps)[i], i, m, src)) continue;
      if (std::any_of(def->maps.begin(), def->maps.end(), [&](const MapDef& o) { return o.name == m.name; })) {
        log::Warning("{}: a second map '{}'; skipped", src.name, m.name);
        continue;
      }
      def->maps.push_back(std::move(m));
    }
  } else {
    log::Warning("{}: the action map has no \"maps\" list", src.name);
  }
  if (const Json* schemes = List(root, "controlSchemes", src, "the action map")) ParseSchemes(*schemes, *def, src);
  // From here on the definition is const, because maps and actions point into it.
  return std::unique_ptr<InputActionAsset>(new InputActionAsset(std::move(def)));
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(std::string_view resourceName) {
  std::optional<std::string> text = LoadTextResource(resourceName);
  if (!text) return nullptr;
  return FromJson(*text, resourceName);
}

std::unique_ptr<InputActionAsset> InputActionAsset::Clone() const {
  // The clone shares the parsed definition and builds its own maps and actions from it; the mask,
  // the device list and the phases are not carried over.
  return std::unique_ptr<InputActionAsset>(new InputActionAsset(def_));
}

// Each map keeps a reference to its MapDef inside def_, which the shared pointer keeps alive. The
// address of a MapDef also gives its index in DevicesRead and PassesMask.
InputActionAsset::InputActionAsset(std::shared_ptr<const AssetDef> def) : def_(std::move(def)) {
  for (const MapDef& m : def_->maps) maps_.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(*this, m)));
}

InputActionAsset::~InputActionAsset() = default;

const std::string& InputActionAsset::name() const { return def_->name; }
int InputActionAsset::version() const { return def_->version; }
const std::vector<InputControlScheme>& InputActionAsset::controlSchemes() const { return def_->schemes; }

// Names ignore case, ids must match exactly, and a map without an id cannot be found by one. The
// first match in list order wins.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
  for (const auto& m : maps_)
    if (EqualsNoCase(m->name(), nameOrId) || (!m->id().empty() && m->id() == nameOrId)) return m.get();
  return nullptr;
}

// "Player/Jump" is searched in that one map. Without a slash the first map that has the action
// supplies it, so a name used in several maps needs the long form.
InputAction* InputActionAsset::FindAction(std::string_view path) const {
  size_t slash = path.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* m = FindActionMap(path.substr(0, slash));
    return m ? m->FindAction(path.substr(slash + 1)) : nullptr;
  }
  for (const auto& m : maps_)
    if (InputAction* a = m->FindAction(path)) return a;
  return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (size_t i = 0; i < def_->schemes.size(); ++i)
    if (EqualsNoCase(def_->schemes[i].name, name)) return static_cast<int>(i);
  return -1;
}

// Stores ids instead of pointers, so the list does not depend on the device objects staying alive.
// An empty span still sets a list, one that allows no device; null entries are skipped.
void InputActionAsset::SetDevices(std::span<InputDevice* const> devices) {
  std::vector<int> ids;
  for (InputDevice* d : devices)
    if (d) ids.push_back(d->id());
  deviceIds_ = std::move(ids);
  // Forgets the epoch the cache was built for, so that DevicesRead filters again with the new
  // list.
  readsEpoch_ = 0;
}

// Caches for each map and binding the devices that can feed it: of a kind its path resolves to,
// and allowed by the asset. The whole cache is rebuilt when the system's device epoch differs, so
// its pointers rely on that epoch changing with the devices. The returned reference leads into the
// cache. The map must be an element of this asset's definition, as its index comes from its
// address.
const std::vector<InputDevice*>& InputActionAsset::DevicesRead(const detail::MapDef& map, int binding,
                                                               const InputSystem& system) const {
  if (readsEpoch_ != system.deviceEpoch()) {
    readsEpoch_ = system.deviceEpoch();
    reads_.resize(def_->maps.size());
    for (size_t m = 0; m < def_->maps.size(); ++m) {
      const MapDef& md = def_->maps[m];
      reads_[m].resize(md.paths.size());
      for (size_t b = 0; b < md.paths.size(); ++b) {
        reads_[m][b].clear();
        for (InputDevice* d : system.devices())
          if (!md.paths[b].byKind[static_cast<int>(d->kind())].empty() && AllowsDevice(d->id()))
            reads_[m][b].push_back(d);
      }
    }
  }
  return reads_[static_cast<size_t>(&map - def_->maps.data())][static_cast<size_t>(binding)];
}

// An unset list allows every device, an empty one none.
bool InputActionAsset::AllowsDevice(int deviceId) const {
  return !deviceIds_ || std::find(deviceIds_->begin(), deviceIds_->end(), deviceId) != deviceIds_->end();
}

// A composite passes under any mask, since the mask is applied to its parts when they are read.
bool InputActionAsset::PassesMask(const InputBinding& b) const {
  return !bindingMask_ || b.isComposite || b.InGroup(*bindingMask_);
}

// Works out group membership once for each binding, so that checks during evaluation are a table
// lookup and not a text search.
void InputActionAsset::SetBindingMask(std::optional<std::string> group) {
  bindingMask_ = std::move(group);
  passes_.clear();
  if (!bindingMask_) return;
  passes_.resize(def_->maps.size());
  for (size_t m = 0; m < def_->maps.size(); ++m)
    for (const InputBinding& b : def_->maps[m].bindings) passes_[m].push_back(PassesMask(b));
}

// The mask is tested first because passes_ is empty while none is set.
bool InputActionAsset::PassesMask(const detail::MapDef& map, int binding) const {
  return !bindingMask_ || passes_[static_cast<size_t>(&map - def_->maps.data())][static_cast<size_t>(binding)];
}

void InputActionAsset::Enable() {
  for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
  for (auto& m : maps_) m->Disable();
}

// --- maps ------------------------------------------------------------------------------

InputActionMap::InputActionMap(InputActionAsset& asset, const MapDef& def) : asset_(&asset), def_(&def) {
  for (const ActionDef& a : def.actions) actions_.push_back(std::unique_ptr<InputAction>(new InputAction(*this, a)));
}

// A map destroyed with actions still enabled must leave the system, which would otherwise keep a
// pointer to it.
InputActionMap::~InputActionMap() {
  if (system_) system_->RemoveMap(this);
}

const std::string& InputActionMap::name() const { return def_->name; }
const std::string& InputActionMap::id() const { return def_->id; }
const std::vector<InputBinding>& InputActionMap::bindings() const { return def_ ? def_->bindings : g_noBindings; }

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
  for (const auto& a : actions_)
    if (EqualsNoCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId)) return a.get();
  return nullptr;
}

void InputActionMap::Enable() {
  for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->Enable();
}

void InputActionMap::Disable() {
  for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->Disable();
}

// Counts the enabled actions, so the map is registered with the first and removed with the last;
// with two enabled, disabling one only lowers the count. The system is remembered at registration,
// so the removal reaches the same one even if Current has changed. Callers must report real
// changes only, or the count drifts.
void InputActionMap::ActionEnabled(bool on) {
  enabledCount_ += on ? 1 : -1;
  if (on && enabledCount_ == 1) {
    system_ = &InputSystem::Current();
    system_->AddMap(this);
  } else if (!on && enabledCount_ == 0 && system_) {
    system_->RemoveMap(this);
    system_ = nullptr;
  }
}

// --- actions ---------------------------------------------------------------------------

InputAction::InputAction(InputActionMap& map, const ActionDef& def) : map_(&map), def_(&def) {
  slots_.resize(def.slots.size());
  // At least one state for each slot, because a slot without interactions runs the default one in
  // EvaluateInteractions.
  for (size_t i = 0; i < def.slots.size(); ++i)
    slots_[i].interactions.resize(std::max<size_t>(1, def.slots[i].interactions.size()));
}

InputAction::~InputAction() = default;

const std::string& InputAction::name() const { return def_->name; }
const std::string& InputAction::id() const { return def_->id; }
InputActionType InputAction::type() const { return def_->type; }
const std::string& InputAction::expectedControlType() const { return def_->expectedControlType; }
bool InputAction::initialStateCheck() const { return def_->initialStateCheck; }
bool InputAction::is2D() const { return def_->is2D; }

template <>
Vec2 InputAction::ReadValue<Vec2>() const {
  // A waiting or disabled action reads as zero, whatever value_ holds.
  return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed ? value_ : Vec2{};
}
template <>
float InputAction::ReadValue<float>() const {
  Vec2 v = ReadValue<Vec2>();
  return def_->is2D ? v.Length() : v.x;
}

bool InputAction::WasPressedThisFrame() const {
  // Frame 0 counts as no press at all, so an update count of 0 cannot match.
  return pressedFrame_ != 0 && pressedFrame_ == InputSystem::Current().updateCount();
}
bool InputAction::WasReleasedThisFrame() const {
  return releasedFrame_ != 0 && releasedFrame_ == InputSystem::Current().updateCount();
}
bool InputAction::WasPerformedThisFrame() const {
  return performedFrame_ != 0 && performedFrame_ == InputSystem::Current().updateCount();
}

// The frame stamps are left alone, so WasPressedThisFrame and the like still answer correctly
// after a Disable in the same frame.
void InputAction::Reset() {
  value_ = {};
  driverSlot_ = driverInteraction_ = -1;
  pressed_ = false;
  for (auto& s : slots_) {
    s.value = {};
    s.actuation = 0;
    for (auto& i : s.interactions) i = {};
  }
}

void InputAction::Enable() {
  if (enabled()) return;
  Reset();
  phase_ = InputActionPhase::Waiting;
  // Asks for a check of controls that are already held. A Button without initialStateCheck waits
  // for the next change instead.
  pendingCheck_ = def_->type == InputActionType::Value || def_->initialStateCheck;
  map_->ActionEnabled(true);
}

void InputAction::Disable() {
  if (!enabled()) return;
  // Noted before the phase is overwritten, as only an action under way owes a Cancelled.
  bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  InputControlRef control = control_;
  Reset();
  phase_ = InputActionPhase::Disabled;
  pendingCheck_ = false;
  map_->ActionEnabled(false);
  // Sent last, when the action is already reset and counted out of its map, so a receiver finds it
  // disabled and may enable it again. No member is touched afterwards.
  if (inProgress) Fire(InputActionPhase::Cancelled, {}, control, InputSystem::Current().time(), {});
}

// The changed entries must be control indexes of a device of this kind; they go into the table
// unchecked.
bool InputAction::Relevant(DeviceKind kind, std::span<const int> changed) const {
  const auto& r = def_->relevant[static_cast<int>(kind)];
  for (int c : changed)
    if (r[c]) return true;
  return false;
}

// Fills the context and calls the notice for the phase; whatever is neither Started nor Performed
// goes to cancelled. The evaluating methods pass a false result straight up without touching the
// action again, and code added after a Fire must do the same.
bool InputAction::Fire(InputActionPhase phase, Vec2 value, InputControlRef control, double time,
                       std::string_view interaction) {
  InputActionContext ctx;
  ctx.action = this;
  ctx.phase = phase;
  ctx.control = control;
  ctx.value = value;
  ctx.time = time;
  ctx.startTime = startTime_;
  ctx.interaction = interaction;
  // Set before the receivers run, so WasPerformedThisFrame is already true inside them.
  if (phase == InputActionPhase::Performed) performedFrame_ = InputSystem::Current().updateCount();
  InputNotice<const InputActionContext&>& notice =
      phase == InputActionPhase::Started ? started : phase == InputActionPhase::Performed ? performed : cancelled;
  return notice.Invoke(ctx);
}

// Two thresholds keep a reading that trembles around the press point from toggling the state. With
// a press point of 0.5 and a fraction of 0.75, it would press at 0.5 and release below 0.375, and
// 0.4 would change nothing. This state is kept apart from the phase.
void InputAction::UpdatePressed(float actuation, uint64_t frame) {
  const float press = InputSystem::kDefaultPressPoint;
  if (!pressed_ && actuation >= press) {
    pressed_ = true;
    pressedFrame_ = frame;
  } else if (pressed_ && actuation < press * InputSystem::kReleaseFraction) {
    pressed_ = false;
    releasedFrame_ = frame;
  }
}

namespace {

// The actuation is the strength without sign, used for comparing; control stays empty when nothing
// was read.
struct Reading {
  Vec2 value;
  float actuation = 0;
  InputControlRef control;
  bool is2D = false;
};
constexpr size_t kKeptReadings = 16;  // slots of one action whose readings a pass keeps

// Takes the strongest reading over the binding's devices and matches, so -0.8 beats 0.5, and on a
// tie the earlier one stays. The first reading is taken even at zero strength, so that a control
// is named. A masked binding gives an empty reading.
Reading ReadBinding(const InputActionAsset& asset, const MapDef& map, int binding, const detail::EvalInput& in) {
  Reading best;
  if (!asset.PassesMask(map, binding)) return best;
  const ResolvedPath& path = map.paths[binding];
  for (InputDevice* d : asset.DevicesRead(map, binding, *in.system)) {
    for (const ControlMatch& m : path.byKind[static_cast<int>(d->kind())]) {
      bool two = false;
      Vec2 v = ReadMatch(*d, m, two);
      float act = two ? v.Length() : std::fabs(v.x);
      if (act > best.actuation || !best.control) best = {v, act, {d, m.control}, two};
    }
  }
  return best;
}

// A reading in the action's own dimension.
Reading Shape(Reading r, bool action2D) {
  // A single number goes on x, so a pressed button gives (1, 0) in a 2D action. The other way
  // round (0.6, 0.8) becomes 1, while an axis at -0.5 keeps its sign as the value and counts 0.5
  // as actuation.
  if (action2D) {
    if (!r.is2D) r.value = {r.value.x, 0};
    r.actuation = r.value.Length();
  } else {
    r.value = {r.is2D ? r.value.Length() : r.value.x, 0};
    r.actuation = std::fabs(r.value.x);
  }
  return r;
}

Reading ReadSlot(const InputActionAsset& asset, const MapDef& map, const SlotDef& slot, bool action2D,
                 const detail::EvalInput& in) {
  if (!slot.composite) return Shape(ReadBinding(asset, map, slot.binding, in), action2D);
  // Up and right held together give (1, 1) in Digital mode and about (0.71, 0.71) in
  // DigitalNormalized, so a diagonal is no stronger than a straight direction. Left and right
  // together cancel to 0.
  float dirs[4] = {0, 0, 0, 0};
  float strongest = 0;
  Reading out;
  for (const detail::PartDef& p : slot.parts) {
    Reading r = ReadBinding(asset, map, p.binding, in);
    // The strongest part names the control; at rest it is the first one read.
    if (r.control && (!out.control || r.actuation > strongest)) {
      strongest = r.actuation;
      out.control = r.control;
    }
    float a = r.actuation;
    // Outside Analog mode a part counts as 0 or 1, split at the default press point.
    if (slot.mode != CompositeMode::Analog) a = a >= InputSystem::kDefaultPressPoint ? 1.0f : 0.0f;
    // Several parts may serve one direction, such as W and the up arrow; the strongest counts, not
    // their sum.
    dirs[p.direction] = std::max(dirs[p.direction], a);
  }
  Vec2 v{dirs[3] - dirs[2], dirs[0] - dirs[1]};
  if (slot.mode == CompositeMode::DigitalNormalized) v = v.Normalized();
  out.value = v;
  out.is2D = true;
  return Shape(out, action2D);
}

// True when the slot binds the control directly or binds a control that has it as a part, as a
// stick has its axes.
bool SlotUses(const MapDef& map, const SlotDef& slot, DeviceKind kind, int control) {
  auto uses = [&](int binding) {
    const auto& layout = ControlLayout(kind);
    for (const ControlMatch& m : map.paths[binding].byKind[static_cast<int>(kind)]) {
      if (m.control == control) return true;
      for (int p : layout[m.control].parts)
        if (p == control) return true;
    }
    return false;
  };
  if (!slot.composite) return uses(slot.binding);
  return std::any_of(slot.parts.begin(), slot.parts.end(), [&](const detail::PartDef& p) { return uses(p.binding); });
}

// The first changed control this action listens to: the one a notice names.
InputControlRef Trigger(const detail::ActionDef& def, const detail::EvalInput& in) {
  // Without a device there is no changed control to name, and the callers fall back on the one
  // that was read.
  if (!in.device) return {};
  const auto& r = def.relevant[static_cast<int>(in.device->kind())];
  for (int c : in.changed)
    if (r[c]) return {in.device, c};
  return {};
}

}  // namespace

bool InputAction::OnDeviceChanged(const detail::EvalInput& in) { return Evaluate(in, false); }

bool InputAction::OnEnabledCheck(const detail::EvalInput& in) { return Evaluate(in, true); }

bool InputAction::OnTimer(const detail::EvalInput& in) {
  // Time matters only to a hold that has started and not yet performed. One such hold has the
  // whole action evaluated, because a hold that completes also resets the other interactions.
  if (!def_->hasHold) return true;
  for (size_t s = 0; s < slots_.size(); ++s)
    for (size_t k = 0; k < def_->slots[s].interactions.size(); ++k)
      if (def_->slots[s].interactions[k].kind == InteractionKind::Hold &&
          slots_[s].interactions[k].phase == InputActionPhase::Started)
        return EvaluateInteractions(in);
  return true;
}

// PassThrough is tested first, so such an action does not use its interactions. hasInteractions is
// set as soon as one slot has some, so slots without any go through EvaluateInteractions as well.
bool InputAction::Evaluate(const detail::EvalInput& in, bool initial) {
  if (def_->type == InputActionType::PassThrough) return EvaluatePassThrough(in, initial);
  if (def_->hasInteractions) return EvaluateInteractions(in);
  return EvaluateDefault(in);
}

// Reports relevant changed controls with Performed, a return to zero included, and never sends
// Started or, outside Disable, Cancelled. An initial check or a pass without a device has no
// changed control to follow, so it sends one notice for the strongest slot, and none if that is at
// rest.
bool InputAction::EvaluatePassThrough(const detail::EvalInput& in, bool initial) {
  const InputActionAsset& asset = map_->asset();
  const MapDef& map = *map_->def_;
  // The composites' readings are kept for the changed controls below, up to the
  // first notice: a receiver may switch the asset's devices or mask.
  Reading kept[kKeptReadings];
  bool keptValid = true;
  Reading strongest;
  for (size_t s = 0; s < slots_.size(); ++s) {
    Reading r = ReadSlot(asset, map, def_->slots[s], def_->is2D, in);
    // Slots beyond the kept number are simply read again below.
    if (s < kKeptReadings) kept[s] = r;
    if (r.actuation > strongest.actuation || !strongest.control) strongest = r;
  }
  UpdatePressed(strongest.actuation, in.frame);
  if (initial || !in.device) {
    if (strongest.actuation <= 0) return true;
    phase_ = InputActionPhase::Performed;
    value_ = strongest.value;
    control_ = strongest.control;
    return Fire(InputActionPhase::Performed, value_, control_, in.time, {});
  }
  const DeviceKind kind = in.device->kind();
  for (int c : in.changed) {
    if (!def_->relevant[static_cast<int>(kind)][c]) continue;
    for (size_t s = 0; s < slots_.size(); ++s) {
      const SlotDef& slot = def_->slots[s];
      if (!SlotUses(map, slot, kind, c)) continue;
      Vec2 v;
      if (slot.composite) {
        v = keptValid && s < kKeptReadings ? kept[s].value : ReadSlot(asset, map, slot, def_->is2D, in).value;
      } else {
        if (!asset.PassesMask(map, slot.binding)) continue;
        ControlMatch match;
        // A changed part, such as one stick axis, selects the bound control that contains it, so
        // the value is that of the whole stick. The last match wins.
        for (const ControlMatch& m : map.paths[slot.binding].byKind[static_cast<int>(kind)]) {
          bool part = false;
          for (int p : ControlLayout(kind)[m.control].parts) part = part || p == c;
          if (m.control == c || part) match = m;
        }
        if (match.control < 0) continue;
        Reading r;
        r.value = ReadMatch(*in.device, match, r.is2D);
        v = Shape(r, def_->is2D).value;
      }
      phase_ = InputActionPhase::Performed;
      value_ = v;
      control_ = {in.device, c};
      keptValid = false;
      if (!Fire(InputActionPhase::Performed, v, control_, in.time, {})) return false;
      // A receiver may have disabled the action; going on would set the phase back to Performed.
      if (!enabled()) return true;
      // One notice for each changed control, from the first slot that uses it and passes the mask.
      break;
    }
  }
  return true;
}

// Runs an action without interactions on its strongest slot. With a press point of 0.5, a Button
// reading 0.3, 0.8, 0.4, 0 gives Started, Performed, nothing, Cancelled. A Value action gives
// Started and Performed at 0.3, Performed again at 0.8 and 0.4, and Cancelled at 0.
bool InputAction::EvaluateDefault(const detail::EvalInput& in) {
  const InputActionAsset& asset = map_->asset();
  const MapDef& map = *map_->def_;
  Reading best;
  for (size_t s = 0; s < slots_.size(); ++s) {
    Reading r = ReadSlot(asset, map, def_->slots[s], def_->is2D, in);
    if (r.actuation > best.actuation || !best.control) best = r;
  }
  UpdatePressed(best.actuation, in.frame);
  InputControlRef trigger = Trigger(*def_, in);
  // The notice names the control that changed if there is one, otherwise the one that was read.
  InputControlRef control = trigger ? trigger : best.control;
  const float a = best.actuation;
  const float press = InputSystem::kDefaultPressPoint;
  const bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;

  // Only a full return to zero cancels, not a fall below the press point. Phase and value are
  // settled before the notice, so receivers find the action waiting.
  if (inProgress && a <= 0) {
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    control_ = control;
    return Fire(InputActionPhase::Cancelled, {}, control, in.time, {});
  }
  if (a <= 0) return true;
  // Compared before value_ is overwritten. It keeps a Value action silent when the pass was caused
  // by something that did not move its reading.
  const bool changed = best.value != value_;
  value_ = best.value;
  control_ = control;
  if (phase_ == InputActionPhase::Waiting) {
    phase_ = InputActionPhase::Started;
    startTime_ = in.time;
    if (!Fire(InputActionPhase::Started, value_, control, in.time, {})) return false;
    if (phase_ != InputActionPhase::Started) return true;  // a receiver switched it off
    // Any actuation is enough for a Value action, while a lightly pressed Button stays Started
    // until a later pass reaches the press point.
    if (def_->type == InputActionType::Value || a >= press) {
      phase_ = InputActionPhase::Performed;
      return Fire(InputActionPhase::Performed, value_, control, in.time, {});
    }
    return true;
  }
  if (def_->type == InputActionType::Value) {
    if (changed) return Fire(InputActionPhase::Performed, value_, control, in.time, {});
    return true;
  }
  // Only the Started phase leads here, so a Button performs once for each press.
  if (phase_ == InputActionPhase::Started && a >= press) {
    phase_ = InputActionPhase::Performed;
    return Fire(InputActionPhase::Performed, value_, control, in.time, {});
  }
  return true;
}

// Runs each slot's interactions as small state machines that share the action's single phase. The
// driver is the interaction that started the action or performed last, and only its end sends
// Cancelled. Slots and interactions are handled in order, and one that performs resets all the
// others.
bool InputAction::EvaluateInteractions(const detail::EvalInput& in) {
  const InputActionAsset& asset = map_->asset();
  const MapDef& map = *map_->def_;
  float strongest = 0;
  // All slots are read before the first notice: a performing interaction needs the actuation of
  // the others, and a receiver may change the devices or the mask.
  for (size_t s = 0; s < slots_.size(); ++s) {
    Reading r = ReadSlot(asset, map, def_->slots[s], def_->is2D, in);
    slots_[s].value = r.value;
    slots_[s].actuation = r.actuation;
    slots_[s].control = r.control;
    strongest = std::max(strongest, r.actuation);
  }
  UpdatePressed(strongest, in.frame);
  InputControlRef trigger = Trigger(*def_, in);
  // Used for slots without interactions of their own when another slot of the action has some.
  static const InteractionDef kDefault{};
  // Bits for start, perform and cancel. One pass can set several, and they are handled in that
  // order.
  constexpr unsigned kS = 1, kP = 2, kC = 4;

  for (size_t s = 0; s < slots_.size(); ++s) {
    const SlotDef& sd = def_->slots[s];
    for (size_t k = 0; k < slots_[s].interactions.size(); ++k) {
      const InteractionDef& idef = sd.interactions.empty() ? kDefault : sd.interactions[k];
      detail::InteractionState& st = slots_[s].interactions[k];
      const float a = slots_[s].actuation;
      const float press = idef.pressPoint;
      const float release = press * InputSystem::kReleaseFraction;
      // After another interaction has performed, this one sits out until its slot is let go, so
      // one press is not used twice. The test for zero ends the wait even if the release threshold
      // itself is zero. The pass that ends it does nothing more.
      if (st.needsRelease) {
        if (a < release || a <= 0) st.needsRelease = false;
        continue;
      }
      unsigned t = 0;
      switch (idef.kind) {
        // Starts on any actuation and performs at the press point, both in one pass if the first
        // reading is strong enough; it ends only at zero.
        case InteractionKind::Default:
          if (st.phase == InputActionPhase::Waiting && a > 0) {
            t |= kS;
            if (a >= press) t |= kP;
          } else if (st.phase == InputActionPhase::Started) {
            if (a <= 0) t |= kC;
            else if (a >= press) t |= kP;
          } else if (st.phase == InputActionPhase::Performed && a <= 0) {
            t |= kC;
          }
          break;
        // Starts and performs together at the press point and ends below the release threshold.
        case InteractionKind::Press:
          if (st.phase == InputActionPhase::Waiting && a >= press) t |= kS | kP;
          else if (st.phase != InputActionPhase::Waiting && a < release) t |= kC;
          break;
        // Starts at the press point and goes on counting while any actuation is left; before it
        // performs, only zero cancels it. Once performed, it ends as soon as the reading is below
        // the press point.
        case InteractionKind::Hold:
          if (st.phase == InputActionPhase::Waiting && a >= press) {
            t |= kS;
            if (idef.duration <= 0) t |= kP;
          } else if (st.phase == InputActionPhase::Started) {
            // The tolerance absorbs rounding: a float duration of 0.4 is about 0.400000006 as a
            // double, which an elapsed 0.4 would just miss. If the time is up and the control let
            // go in the same pass, both bits are set and Performed is followed by Cancelled.
            if (in.time - st.startTime >= idef.duration - 1e-6) t |= kP;
            if (a <= 0) t |= kC;
          } else if (st.phase == InputActionPhase::Performed && a < press) {
            t |= kC;
          }
          break;
      }
      if (t == 0) continue;
      if (t & kS) {
        st.phase = InputActionPhase::Started;
        st.startTime = in.time;
      }
      if (t & kP) st.phase = InputActionPhase::Performed;
      // Applied last, so that Waiting stands when the perform bit is set too.
      if (t & kC) st.phase = InputActionPhase::Waiting;

      InputControlRef control = trigger ? trigger : slots_[s].control;
      std::string_view name = idef.Name();
      // The perform bit counts as well, since a hold can complete after the driver it ran behind
      // was cancelled. The action then starts late but reports the hold's own beginning: begun at
      // 2.0 and completed at 2.4, its start time is 2.0.
      if ((t & (kS | kP)) && phase_ == InputActionPhase::Waiting) {
        phase_ = InputActionPhase::Started;
        driverSlot_ = static_cast<int>(s);
        driverInteraction_ = static_cast<int>(k);
        startTime_ = st.startTime;
        value_ = slots_[s].value;
        control_ = control;
        if (!Fire(InputActionPhase::Started, value_, control, in.time, name)) return false;
        if (!enabled()) return true;
      }
      // The performing interaction takes over as driver, even from a hold that started the action.
      // The others start afresh, and those whose slot is actuated must be let go first. With Press
      // and then Hold on one binding, Press performs at once and Hold does not fire for that
      // press.
      if (t & kP) {
        driverSlot_ = static_cast<int>(s);
        driverInteraction_ = static_cast<int>(k);
        for (size_t s2 = 0; s2 < slots_.size(); ++s2)
          for (size_t k2 = 0; k2 < slots_[s2].interactions.size(); ++k2) {
            if (s2 == s && k2 == k) continue;
            auto& other = slots_[s2].interactions[k2];
            other = {};
            other.needsRelease = slots_[s2].actuation > 0;
          }
        phase_ = InputActionPhase::Performed;
        value_ = slots_[s].value;
        control_ = control;
        if (!Fire(InputActionPhase::Performed, value_, control, in.time, name)) return false;
        if (!enabled()) return true;
      }
      // An interaction that is not the driver ends without a notice; its own state is already back
      // at Waiting.
      if ((t & kC) && driverSlot_ == static_cast<int>(s) && driverInteraction_ == static_cast<int>(k) &&
          (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed)) {
        phase_ = InputActionPhase::Waiting;
        // With no driver and the phase at Waiting, a later slot can start the action again in this
        // same pass.
        driverSlot_ = driverInteraction_ = -1;
        value_ = {};
        control_ = control;
        if (!Fire(InputActionPhase::Cancelled, {}, control, in.time, name)) return false;
        if (!enabled()) return true;
      }
    }
  }
  // While the action is under way its value follows the driving slot without a notice, so
  // ReadValue gives the latest reading between Performed and Cancelled.
  if (driverSlot_ >= 0 && phase_ != InputActionPhase::Waiting) value_ = slots_[driverSlot_].value;
  return true;
}

}  // namespace horde
