/*
 * Turns the player list into a bounding box each frame and eases the camera's position and zoom
 * from it. SetupCameraWithPlayers fills the list that FrameUpdate walks, and an empty list or a
 * missing camera leaves the view untouched. The smoothing speeds carry over between frames, so
 * they belong to the one camera being followed.
 */
#include "player/SmoothFollow2D.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "world/MapManager.h"

namespace horde {

SmoothFollow2D::SmoothFollow2D() { SetCalls(calls::kFrame); }

void SmoothFollow2D::Created() {
  Object* o = engine().FindWithTag("mapmanager");
  mapManager = o ? o->GetComponent<MapManager>() : nullptr;
}

void SmoothFollow2D::Started() { cam = Camera::main(); }

void SmoothFollow2D::SetupCameraWithPlayers() {
  // Cleared before the map check, so a missing map also drops the old list and stops the follow.
  players.clear();
  MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& p : map->playerObjects) {
    const PlayerController* controller = p ? p->GetComponent<PlayerController>() : nullptr;
    // A player without a controller still takes a slot, which keeps indices in player order;
    // FrameUpdate skips empty handles.
    players.push_back(controller ? controller->MyCharacter : Handle<Object>{});
  }
}

void SmoothFollow2D::FrameUpdate() {
  Camera* camera = cam.get();
  if (players.empty() || !camera) return;

  Vec2 lo, hi;
  int living = 0;
  for (const Handle<Object>& p : players) {
    const CharacterObject* c = p ? p->GetComponent<CharacterObject>() : nullptr;
    const CharacterStats* stats = c ? c->GetCharacterStats() : nullptr;
    if (!stats || !(stats->Health > 0)) continue;
    const Vec2 at = p->position().xy();
    // The first living character sets both corners, so no default value can stretch the box.
    lo = living ? Vec2{std::min(lo.x, at.x), std::min(lo.y, at.y)} : at;
    hi = living ? Vec2{std::max(hi.x, at.x), std::max(hi.y, at.y)} : at;
    ++living;
  }

  Object& view = camera->object();
  const Vec3 here = view.position();
  // With nobody living the camera aims at its own position and the zoom eases back to minZoom.
  const Vec2 centre = living ? (lo + hi) * 0.5f : here.xy();
  const float dt = Time::deltaTime();
  const float x = math::SmoothDamp(here.x, centre.x, velocity.x, smoothTime, dt);
  const float y = math::SmoothDamp(here.y, centre.y, velocity.y, smoothTime, dt);
  view.SetPosition({x, y, here.z});

  const float spread = living < 2 ? 0 : std::max(hi.x - lo.x, hi.y - lo.y);
  float target = minZoom;
  if (spread >= kSpreadBeforeZoom) {
    // A limiter of 0 would divide by zero: the zoom then jumps straight to its maximum.
    const float share = zoomLimiter > 0 ? math::Clamp01((spread - kSpreadBeforeZoom) / zoomLimiter) : 1.0f;
    // With zooms 100 and 200 and a limiter of 500, a spread of 500 gives share 0.5 and target 150.
    target = minZoom + (maxZoom - minZoom) * share;
  }
  camera->SetOrthographicSize(math::SmoothDamp(camera->orthographicSize(), target, velocity.z, smoothTime, dt));
}

}  // namespace horde
