// The camera follow: each frame the camera glides towards the centre of the living
// player characters and zooms out as they spread apart. Runs on game time, so it
// stands still while the game is paused.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {

class Camera;
class MapManager;

class SmoothFollow2D : public Component {
 public:
  static constexpr float kSpreadBeforeZoom = 250;  // world units between players before zooming out

  SmoothFollow2D();

  // The player characters' objects, in player order; dead ones stay and are skipped.
  std::vector<Handle<Object>> players;
  // Scene data.
  float smoothTime = 0;    // seconds of the critically damped glide
  float minZoom = 0;       // orthographic size with the players together
  float maxZoom = 0;       // orthographic size at the widest spread
  float zoomLimiter = 0;   // spread beyond kSpreadBeforeZoom that reaches maxZoom
  Vec3 velocity;           // smoothing speeds of x, y and the zoom
  Handle<Camera> cam;      // the main camera, taken before the first frame
  Handle<MapManager> mapManager;

  void Created() override;
  void Started() override;
  void FrameUpdate() override;

  // players = the MyCharacter of every joined player's controller, in player order.
  void SetupCameraWithPlayers();
};

}  // namespace horde
