/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * Enabled adds a camera and Unregister removes it, while main() searches the list in the order
 * cameras were enabled. Conversions between world and screen go through viewport space, so
 * position, zoom and aspect enter in one pair of methods and pixel size in the other.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Screen.h"

namespace horde {
namespace {
// Keeps the view height above zero, since WorldToViewportPoint divides by it.
constexpr float kMinOrthographicSize = 0.01f;

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::~Camera() { Unregister(); }

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine* e = &Engine::Current();
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    // The list is shared by all engines in the process, so cameras of other engines are skipped.
    if (&c->engine() != e) continue;
    if (c->object().CompareTag(kMainCameraTag)) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::SetOrthographicSize(float halfHeight) {
  orthographicSize_ = std::max(halfHeight, kMinOrthographicSize);
}

void Camera::Enabled() {
  if (registered_) return;
  registered_ = true;
  Cameras().push_back(this);
}

void Camera::Disabled() { Unregister(); }

void Camera::Unregister() {
  // Both Disabled and the destructor come here; the flag makes the second call do nothing and
  // ensures that find has an entry to erase.
  if (!registered_) return;
  registered_ = false;
  auto& v = Cameras();
  v.erase(std::find(v.begin(), v.end(), this));
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  int w = pixelWidth(), h = pixelHeight();
  return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Vec2 Camera::viewSize() const {
  float h = 2.0f * orthographicSize_;
  return {h * aspect(), h};
}

// The eye maps to 0.5, 0.5. With size 540 on a 1920x1080 screen the view is 1920x1080 units, so a
// point 960 to the right of the eye gets x = 960 / 1920 + 0.5 = 1.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 eye = object().position();
  Vec2 view = viewSize();
  return {(world.x - eye.x) / view.x + 0.5f, (world.y - eye.y) / view.y + 0.5f, world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 eye = object().position();
  Vec2 view = viewSize();
  return {eye.x + (viewport.x - 0.5f) * view.x, eye.y + (viewport.y - 0.5f) * view.y, eye.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
          viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  // At least one pixel, so an empty screen does not cause a division by zero.
  float w = static_cast<float>(std::max(pixelWidth(), 1));
  float h = static_cast<float>(std::max(pixelHeight(), 1));
  return {screen.x / w, screen.y / h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace horde
