// The orthographic camera: it looks down the z axis at its object's x, y; its
// size is half the visible height in world units (the zoom), its aspect that of
// the screen. It also carries the screen effects (the post-processing profile).
//
// Coordinates:
//   viewport - (0, 0) bottom-left to (1, 1) top-right of the camera's image
//   screen   - pixels, (0, 0) bottom-left, y up (touch and mouse positions are
//              given this way by the input layer)
//   z        - passes through as the distance in front of the camera
// The camera's rotation is not applied: the game's camera never turns.
#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace horde {

class VolumeProfile;

// A texture the backend makes for a full-screen pass, shaped like the camera's
// target.
struct RenderTextureDesc {
  int width = 0;   // pixels
  int height = 0;  // pixels
  bool depth = false;
};

class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 540.0f;  // world units, half height
  static constexpr const char* kMainCameraTag = "MainCamera";

  ~Camera() override;

  // The main camera: the first live camera tagged "MainCamera" in the current
  // engine, else its first live camera, else null.
  static Camera* main();

  // Half the visible height in world units; values below 0.01 are taken as 0.01.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight);
  Color backgroundColor{0.1f, 0.1f, 0.1f, 1.0f};
  // Screen effects applied after the sprites (null: none).
  std::shared_ptr<VolumeProfile> postProcess;

  // The screen's size in pixels (Screen::width/height).
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the screen (1 for an empty screen).
  float aspect() const;
  // World units of the visible area: height 2 x orthographicSize, width x aspect.
  Vec2 viewSize() const;
  RenderTextureDesc targetDescriptor() const { return {pixelWidth(), pixelHeight(), false}; }

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  void Unregister();
  float orthographicSize_ = kDefaultOrthographicSize;
  bool registered_ = false;
};

}  // namespace horde
