// Input devices from SDL: the keyboard and the mouse, game controllers through
// SDL's controller API (hot-plugged: one connected mid-game becomes a new gamepad
// device, which the player-join service can join), and touches as touchscreen
// devices, one per SDL touch device. Every SDL input event becomes a queued event
// of the engine's InputSystem, so actions and the join service see it at the
// next InputSystem::Update.
//
// Touch is touch only: SDL's mouse emulation of touches is switched off, and a
// mouse event that still comes from a touch (which == SDL_TOUCH_MOUSEID) is
// dropped, so one finger never drives both the touchscreen and the mouse.
//
// Positions are screen pixels, (0, 0) bottom-left, y up, on the screen size the
// installed AppPlatform reports (Screen::width/height); window points are scaled
// to it when a window is set.
//
// Main loop:
//   SdlInput input(inputSystem);  input.Open();  input.SetWindow(window);
//   each frame: for every SDL_PollEvent: input.HandleEvent(e);
//               then inputSystem.Update(dt), then engine.Frame(dt).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/Math.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace horde {

class SdlInput {
 public:
  static constexpr float kAxisMax = 32767.0f;  // SDL's controller axis range

  explicit SdlInput(InputSystem& input) : input_(input) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Sets the touch and controller hints, starts SDL's controller subsystem and
  // makes the keyboard and mouse devices. Controllers already plugged in arrive as
  // added events at the next poll. False (logged) when the controller subsystem
  // cannot start; the keyboard and mouse work anyway. Calling it again does nothing.
  bool Open();
  // The window whose points mouse positions are given in (null: points are pixels).
  void SetWindow(SDL_Window* window) { window_ = window; }

  // Turns one SDL event into device events. True when it was an input event
  // (applied, or dropped on purpose like a touch-emulated mouse event); false for
  // every other event, which the caller handles.
  bool HandleEvent(const SDL_Event& event);

  InputDevice* keyboard() const { return input_.FindDevice(keyboardId_); }
  InputDevice* mouse() const { return input_.FindDevice(mouseId_); }
  // The gamepad made for an SDL joystick instance id, or null.
  InputDevice* GamepadOf(int32_t instanceId) const;
  // The touchscreen made for an SDL touch device id, or null.
  InputDevice* TouchscreenOf(int64_t touchId) const;
  // Controllers open now.
  int gamepadCount() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    int32_t instance;
    _SDL_GameController* controller;
    int deviceId;
    Vec2 sticks[2];  // left, right: an axis event changes one half of a stick
  };
  void ControllerAdded(int deviceIndex);
  void ControllerRemoved(int32_t instance);
  Pad* FindPad(int32_t instance);
  int TouchscreenFor(int64_t touchId);
  void Queue(int deviceId, int control, Vec2 value);
  // Window points to screen pixels (y up); scale() is pixels per point.
  Vec2 ToScreen(float x, float y) const;
  Vec2 scale() const;

  InputSystem& input_;
  SDL_Window* window_ = nullptr;
  bool opened_ = false;
  bool controllersStarted_ = false;
  int keyboardId_ = 0, mouseId_ = 0;
  std::vector<Pad> pads_;
  std::vector<std::pair<int64_t, int>> touchscreens_;  // SDL touch id -> device id
};

}  // namespace horde
