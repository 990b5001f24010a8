/*
 * Puts the headless parts into the platform's global slots and the engine's draw hook, and takes
 * them out again at the end. A slot is cleared only while it still holds this backend's own part,
 * so one installed later stays in place.
 */
#include "platform/backend/headless/HeadlessBackend.h"

namespace horde {

HeadlessBackend::HeadlessBackend(Engine& engine) : engine_(engine), audio_(engine), renderer_(engine), ui_(engine) {
  Application::SetPlatform(&app_);
  AudioOutput::Install(&audio_);
  ServiceQueue::Install(&services_);
  engine_.drawHook = [this] { EndOfFrame(); };
}

HeadlessBackend::~HeadlessBackend() {
  // The hook captures this, so it must not outlive the backend.
  engine_.drawHook = nullptr;
  if (ServiceQueue::installed() == &services_) ServiceQueue::Install(nullptr);
  if (&AudioOutput::Current() == &audio_) AudioOutput::Install(nullptr);
  if (&Application::platform() == &app_) Application::SetPlatform(nullptr);
}

void HeadlessBackend::EndOfFrame() {
  services_.Pump(engine_.realTime());
  renderer_.Draw();
  ui_.FrameEnded();
}

}  // namespace horde
