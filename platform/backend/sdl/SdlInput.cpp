/*
 * Translates SDL input events into changes queued on the engine's input system. Open makes the
 * keyboard and mouse devices and must run before events are handled; gamepads and touchscreens get
 * their devices later, from the events themselves. HandleEvent looks up the control index in
 * tables built on first use, converts the value to the engine's ranges and axes, and hands it to
 * the input system. Gamepads are found by SDL's instance id and touchscreens by SDL's touch id,
 * each stored beside the engine's device id.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <span>

#include "platform/Log.h"
#include "platform/Screen.h"

namespace horde {
namespace {

// Keys by physical position (scancode), so bindings keep their place on any layout.
struct KeyName {
  SDL_Scancode code;
  // The name that FindControlIndex looks up for the keyboard, so it must match the engine's
  // spelling.
  const char* control;
};
// Order does not matter, as KeyControls spreads the rows into a table indexed by scancode. A key
// with no row here keeps index -1 and its events are dropped.
constexpr KeyName kKeys[] = {
    {SDL_SCANCODE_SPACE, "space"}, {SDL_SCANCODE_RETURN, "enter"}, {SDL_SCANCODE_TAB, "tab"},
    {SDL_SCANCODE_GRAVE, "backquote"}, {SDL_SCANCODE_APOSTROPHE, "quote"}, {SDL_SCANCODE_SEMICOLON, "semicolon"},
    {SDL_SCANCODE_COMMA, "comma"}, {SDL_SCANCODE_PERIOD, "period"}, {SDL_SCANCODE_SLASH, "slash"},
    {SDL_SCANCODE_BACKSLASH, "backslash"}, {SDL_SCANCODE_LEFTBRACKET, "leftBracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"}, {SDL_SCANCODE_MINUS, "minus"}, {SDL_SCANCODE_EQUALS, "equals"},
    {SDL_SCANCODE_A, "a"}, {SDL_SCANCODE_B, "b"}, {SDL_SCANCODE_C, "c"}, {SDL_SCANCODE_D, "d"},
    {SDL_SCANCODE_E, "e"}, {SDL_SCANCODE_F, "f"}, {SDL_SCANCODE_G, "g"}, {SDL_SCANCODE_H, "h"},
    {SDL_SCANCODE_I, "i"}, {SDL_SCANCODE_J, "j"}, {SDL_SCANCODE_K, "k"}, {SDL_SCANCODE_L, "l"},
    {SDL_SCANCODE_M, "m"}, {SDL_SCANCODE_N, "n"}, {SDL_SCANCODE_O, "o"}, {SDL_SCANCODE_P, "p"},
    {SDL_SCANCODE_Q, "q"}, {SDL_SCANCODE_R, "r"}, {SDL_SCANCODE_S, "s"}, {SDL_SCANCODE_T, "t"},
    {SDL_SCANCODE_U, "u"}, {SDL_SCANCODE_V, "v"}, {SDL_SCANCODE_W, "w"}, {SDL_SCANCODE_X, "x"},
    {SDL_SCANCODE_Y, "y"}, {SDL_SCANCODE_Z, "z"},
    {SDL_SCANCODE_0, "0"}, {SDL_SCANCODE_1, "1"}, {SDL_SCANCODE_2, "2"}, {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_4, "4"}, {SDL_SCANCODE_5, "5"}, {SDL_SCANCODE_6, "6"}, {SDL_SCANCODE_7, "7"},
    {SDL_SCANCODE_8, "8"}, {SDL_SCANCODE_9, "9"},
    {SDL_SCANCODE_LSHIFT, "leftShift"}, {SDL_SCANCODE_RSHIFT, "rightShift"}, {SDL_SCANCODE_LALT, "leftAlt"},
    {SDL_SCANCODE_RALT, "rightAlt"}, {SDL_SCANCODE_LCTRL, "leftCtrl"}, {SDL_SCANCODE_RCTRL, "rightCtrl"},
    {SDL_SCANCODE_LGUI, "leftMeta"}, {SDL_SCANCODE_RGUI, "rightMeta"}, {SDL_SCANCODE_APPLICATION, "contextMenu"},
    {SDL_SCANCODE_ESCAPE, "escape"}, {SDL_SCANCODE_LEFT, "leftArrow"}, {SDL_SCANCODE_RIGHT, "rightArrow"},
    {SDL_SCANCODE_UP, "upArrow"}, {SDL_SCANCODE_DOWN, "downArrow"}, {SDL_SCANCODE_BACKSPACE, "backspace"},
    {SDL_SCANCODE_PAGEDOWN, "pageDown"}, {SDL_SCANCODE_PAGEUP, "pageUp"}, {SDL_SCANCODE_HOME, "home"},
    {SDL_SCANCODE_END, "end"}, {SDL_SCANCODE_INSERT, "insert"}, {SDL_SCANCODE_DELETE, "delete"},
    {SDL_SCANCODE_CAPSLOCK, "capsLock"}, {SDL_SCANCODE_NUMLOCKCLEAR, "numLock"},
    {SDL_SCANCODE_PRINTSCREEN, "printScreen"}, {SDL_SCANCODE_SCROLLLOCK, "scrollLock"},
    {SDL_SCANCODE_PAUSE, "pause"}, {SDL_SCANCODE_KP_ENTER, "numpadEnter"}, {SDL_SCANCODE_KP_DIVIDE, "numpadDivide"},
    {SDL_SCANCODE_KP_MULTIPLY, "numpadMultiply"}, {SDL_SCANCODE_KP_PLUS, "numpadPlus"},
    {SDL_SCANCODE_KP_MINUS, "numpadMinus"}, {SDL_SCANCODE_KP_PERIOD, "numpadPeriod"},
    {SDL_SCANCODE_KP_EQUALS, "numpadEquals"},
    {SDL_SCANCODE_KP_0, "numpad0"}, {SDL_SCANCODE_KP_1, "numpad1"}, {SDL_SCANCODE_KP_2, "numpad2"},
    {SDL_SCANCODE_KP_3, "numpad3"}, {SDL_SCANCODE_KP_4, "numpad4"}, {SDL_SCANCODE_KP_5, "numpad5"},
    {SDL_SCANCODE_KP_6, "numpad6"}, {SDL_SCANCODE_KP_7, "numpad7"}, {SDL_SCANCODE_KP_8, "numpad8"},
    {SDL_SCANCODE_KP_9, "numpad9"},
    {SDL_SCANCODE_F1, "f1"}, {SDL_SCANCODE_F2, "f2"}, {SDL_SCANCODE_F3, "f3"}, {SDL_SCANCODE_F4, "f4"},
    {SDL_SCANCODE_F5, "f5"}, {SDL_SCANCODE_F6, "f6"}, {SDL_SCANCODE_F7, "f7"}, {SDL_SCANCODE_F8, "f8"},
    {SDL_SCANCODE_F9, "f9"}, {SDL_SCANCODE_F10, "f10"}, {SDL_SCANCODE_F11, "f11"}, {SDL_SCANCODE_F12, "f12"},
};

// Controller buttons by position: SDL's A is the bottom face button (the label
// hint is switched off in Open, so Nintendo pads are positional too).
constexpr const char* kPadButtons[SDL_CONTROLLER_BUTTON_MAX] = {
    "buttonSouth", "buttonEast", "buttonWest", "buttonNorth",
    "select",      nullptr,      "start",      "leftStickPress",
    "rightStickPress", "leftShoulder", "rightShoulder",
    "dpad/up",     "dpad/down",  "dpad/left",  "dpad/right",
    // misc, paddles and the touchpad have no control on our gamepad
};

// Indexed by SDL's mouse button number, which starts at 1 for the left button; slot 0 is therefore
// null.
constexpr const char* kMouseButtons[] = {nullptr, "leftButton", "middleButton", "rightButton", "backButton",
                                         "forwardButton"};

// Control indices of a name table, resolved once.
template <size_t N>
std::array<int, N> Resolve(DeviceKind kind, const char* const (&names)[N]) {
  std::array<int, N> out{};
  // A null name becomes -1, which Queue ignores. Entries a shorter initialiser left out are null
  // too, so extra controller buttons end up the same way.
  for (size_t i = 0; i < N; ++i) out[i] = names[i] ? FindControlIndex(kind, names[i]) : -1;
  return out;
}

// Built on the first call and kept for the whole run, so a key event costs one array read instead
// of a search by name.
const std::array<int, SDL_NUM_SCANCODES>& KeyControls() {
  static const auto table = [] {
    std::array<int, SDL_NUM_SCANCODES> t;
    t.fill(-1);
    for (const KeyName& k : kKeys) t[k.code] = FindControlIndex(DeviceKind::Keyboard, k.control);
    return t;
  }();
  return table;
}

// Controls that events name directly, resolved once.
struct Named {
  int mousePosition = FindControlIndex(DeviceKind::Mouse, "position");
  int mouseDelta = FindControlIndex(DeviceKind::Mouse, "delta");
  int mouseScroll = FindControlIndex(DeviceKind::Mouse, "scroll");
  // Index 0 is left and 1 is right, the same order as Pad::sticks; the axis code in HandleEvent
  // uses one index for both.
  int sticks[2] = {FindControlIndex(DeviceKind::Gamepad, "leftStick"), FindControlIndex(DeviceKind::Gamepad, "rightStick")};
  int triggers[2] = {FindControlIndex(DeviceKind::Gamepad, "leftTrigger"),
                     FindControlIndex(DeviceKind::Gamepad, "rightTrigger")};
};
const Named& Controls() {
  // A function-local static delays the lookups until the first event that needs them.
  static const Named named;
  return named;
}

// SDL's range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back to -1.
float Axis(Sint16 v) { return std::clamp(static_cast<float>(v) / SdlInput::kAxisMax, -1.0f, 1.0f); }

}  // namespace

SdlInput::~SdlInput() {
  // After an SDL_Quit elsewhere the controllers are gone already.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  // Runs after the controllers are closed, and only if Open started the subsystem, because SDL
  // counts starts and stops.
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::Open() {
  // A repeated call reports the first result again. After a failed start it stays false and does
  // not retry.
  if (opened_) return controllersStarted_;
  opened_ = true;
  // The first two hints stop SDL from turning touches into mouse events and mouse events into
  // touches. They are set before the controller subsystem starts, as is the button label hint.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Made before the controller subsystem is tried, so its failure still leaves a working keyboard
  // and mouse. Ids are kept rather than pointers, and each lookup goes through the input system.
  keyboardId_ = input_.AddDevice(DeviceKind::Keyboard)->id();
  mouseId_ = input_.AddDevice(DeviceKind::Mouse)->id();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Error("Input: game controllers are not available: {}", SDL_GetError());
    return false;
  }
  controllersStarted_ = true;
  return true;
}

InputDevice* SdlInput::GamepadOf(int32_t instanceId) const {
  for (const Pad& p : pads_)
    if (p.instance == instanceId) return input_.FindDevice(p.deviceId);
  return nullptr;
}

InputDevice* SdlInput::TouchscreenOf(int64_t touchId) const {
  for (const auto& [touch, id] : touchscreens_)
    if (touch == touchId) return input_.FindDevice(id);
  return nullptr;
}

// The pointer leads into pads_, so it must not be kept across ControllerAdded or
// ControllerRemoved, which can move the elements.
SdlInput::Pad* SdlInput::FindPad(int32_t instance) {
  for (Pad& p : pads_)
    if (p.instance == instance) return &p;
  return nullptr;
}

// Takes SDL's device index, which is good for opening only. Later events name the controller by
// instance id, so that is what gets stored.
void SdlInput::ControllerAdded(int deviceIndex) {
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    log::Warning("Input: controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  if (FindPad(instance)) {  // SDL reports plugged-in pads again after a subsystem restart
    // SDL counts opens of the same controller, so this gives back the extra one and the stored
    // handle stays open.
    SDL_GameControllerClose(gc);
    return;
  }
  const char* name = SDL_GameControllerName(gc);
  InputDevice* d = input_.AddDevice(DeviceKind::Gamepad, name ? name : "");
  // The sticks start at zero, so the first event on one axis reports the other as centred.
  pads_.push_back({instance, gc, d->id(), {}});
}

// Takes an instance id, unlike ControllerAdded. An unknown id, such as that of a controller that
// failed to open, is ignored.
void SdlInput::ControllerRemoved(int32_t instance) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
  if (it == pads_.end()) return;
  // The device id and the handle are both read from the entry, so erasing it comes last.
  input_.RemoveDevice(it->deviceId);
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
}

// Makes the device on the first touch from this id and reuses it afterwards. Entries are not
// removed, so a touch device keeps its engine device for the life of this object.
int SdlInput::TouchscreenFor(int64_t touchId) {
  for (const auto& [touch, id] : touchscreens_)
    if (touch == touchId) return id;
  int id = input_.AddDevice(DeviceKind::Touchscreen)->id();
  touchscreens_.emplace_back(touchId, id);
  return id;
}

// Queues a single control change. A negative index means the input has no control in the engine,
// so callers may pass table entries unchecked.
void SdlInput::Queue(int deviceId, int control, Vec2 value) {
  if (control < 0) return;
  ControlChange c{control, value};
  input_.QueueEvent(InputEventType::DeltaState, deviceId, std::span<const ControlChange>(&c, 1));
}

// On a 960 point wide window with a 1920 pixel screen the x scale is 2. Without a window, or when
// its size is zero, the scale is 1, which also avoids dividing by zero.
Vec2 SdlInput::scale() const {
  if (!window_) return {1, 1};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return {1, 1};
  return {static_cast<float>(Screen::width()) / w, static_cast<float>(Screen::height()) / h};
}

Vec2 SdlInput::ToScreen(float x, float y) const {
  Vec2 s = scale();
  // SDL counts y down from the top. With a height of 1080 and a scale of 2, y = 100 becomes 1080 -
  // 200 = 880.
  return {x * s.x, static_cast<float>(Screen::height()) - y * s.y};
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // a held key is already down
      int code = static_cast<int>(e.key.keysym.scancode);
      // The scancode indexes a fixed array, so the range is checked first.
      if (code >= 0 && code < SDL_NUM_SCANCODES)
        Queue(keyboardId_, KeyControls()[code], {e.type == SDL_KEYDOWN ? 1.0f : 0.0f, 0});
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Vec2 s = scale();
      // Position and delta travel in one event and so are applied together. The delta is a
      // difference, so its y is scaled and negated but not measured from the screen height.
      ControlChange c[2] = {{Controls().mousePosition, ToScreen(float(e.motion.x), float(e.motion.y))},
                            {Controls().mouseDelta, {e.motion.xrel * s.x, -e.motion.yrel * s.y}}};
      input_.QueueEvent(InputEventType::DeltaState, mouseId_, c);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      static const auto buttons = Resolve(DeviceKind::Mouse, kMouseButtons);
      // Drops buttons past the table, such as a sixth one; the null slot 0 resolves to -1 and is
      // dropped in Queue.
      if (e.button.button < buttons.size())
        Queue(mouseId_, buttons[e.button.button], {e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f, 0});
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // With flipped scrolling SDL reports the opposite sign, so this restores the usual
      // direction. The precise values keep the fractions of a step that touchpads send.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Queue(mouseId_, Controls().mouseScroll, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event type, which is a device index.
      ControllerAdded(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here which is an instance id, although the field is the same as in the added event.
      ControllerRemoved(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      static const auto buttons = Resolve(DeviceKind::Gamepad, kPadButtons);
      // Null for a controller that could not be opened or was removed already; its events are
      // swallowed.
      Pad* p = FindPad(e.cbutton.which);
      if (p && e.cbutton.button < buttons.size())
        Queue(p->deviceId, buttons[e.cbutton.button], {e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f, 0});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* p = FindPad(e.caxis.which);
      if (!p) return true;
      float v = Axis(e.caxis.value);
      switch (e.caxis.axis) {
        // Stick y is up on our side, down on SDL's.
        case SDL_CONTROLLER_AXIS_LEFTX: p->sticks[0].x = v; break;
        // Negating after the clamp keeps the result in range: a raw -32768 becomes -1 and then 1.
        case SDL_CONTROLLER_AXIS_LEFTY: p->sticks[0].y = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: p->sticks[1].x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: p->sticks[1].y = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          // A trigger has a control of its own, so it is queued here and skips the stick code
          // below. Negative values count as released.
          Queue(p->deviceId, Controls().triggers[0], {std::max(v, 0.0f), 0});
          return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Queue(p->deviceId, Controls().triggers[1], {std::max(v, 0.0f), 0});
          return true;
        default: return true;
      }
      bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
      // The stick is one control with two values, while SDL reports one axis at a time. Sending
      // the stored pair keeps the other half: with x held at 0.5, a y event sends 0.5 along with
      // the new y.
      Queue(p->deviceId, Controls().sticks[left ? 0 : 1], p->sticks[left ? 0 : 1]);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // a mouse pretending to touch
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      // Finger positions are 0..1 of the window, y down.
      Vec2 pos{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
      // On a 1000 x 800 screen a finger at (0.25, 0.25) is queued at (250, 600). The touchscreen
      // device is made here if this is its first touch.
      input_.QueueTouch(TouchscreenFor(e.tfinger.touchId), static_cast<int>(e.tfinger.fingerId), phase, pos);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace horde
