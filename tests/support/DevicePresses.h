// A player's presses on the headless devices, each made as a hand makes it: held
// for some frames of the engine and let go for some more, so that the game sees the
// press and the release in frames of their own.
#pragma once

#include <string_view>

#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/UiRectTransform.h"

namespace horde::presses {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kHeldFrames = 3, kPointerFrames = 2;

// The screen point (pixels) in the middle of a widget.
inline Vec2 Middle(const Object* o) { return o->GetComponent<RectTransform>()->screenRect().center(); }

// A key or a button held three frames, then let go for three.
inline void Tap(HeadlessInput& devices, Engine& engine, InputDevice* device, std::string_view control) {
  devices.PressButton(device, control);
  devices.Frames(engine, kHeldFrames, kFrame);
  devices.ReleaseButton(device, control);
  devices.Frames(engine, kHeldFrames, kFrame);
}

// A left click at a screen point: the pointer moved there, pressed and let go two
// frames apart, then `settle` frames.
inline void Click(HeadlessInput& devices, Engine& engine, InputDevice* mouse, Vec2 at, int settle = kPointerFrames) {
  devices.MoveMouse(mouse, at);
  devices.Frames(engine, kPointerFrames, kFrame);
  devices.MouseButton(mouse, "leftButton", true);
  devices.Frames(engine, kPointerFrames, kFrame);
  devices.MouseButton(mouse, "leftButton", false);
  devices.Frames(engine, settle, kFrame);
}

// A finger put down at a screen point and lifted two frames later, then `settle`
// frames.
inline void Touch(HeadlessInput& devices, Engine& engine, InputDevice* screen, Vec2 at, int settle = kPointerFrames) {
  devices.TouchBegin(screen, 0, at);
  devices.Frames(engine, kPointerFrames, kFrame);
  devices.TouchEnd(screen, 0, at);
  devices.Frames(engine, settle, kFrame);
}

}  // namespace horde::presses
