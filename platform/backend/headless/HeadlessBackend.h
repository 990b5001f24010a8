// Installs every headless implementation into an engine for its lifetime: the
// application platform, the audio output, the service queue, the renderer and
// the interface capture, which run from the engine's draw hook each frame. Uninstalls them when it ends.
//
//   Engine engine;
//   HeadlessBackend backend(engine);
//   engine.Advance(1.0);
//   backend.renderer().lastDrawList();
#pragma once

#include "platform/Engine.h"
#include "platform/services/Services.h"
#include "platform/backend/headless/HeadlessApp.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/backend/headless/HeadlessRenderer.h"
#include "platform/backend/headless/HeadlessUi.h"

namespace horde {

class HeadlessBackend {
 public:
  explicit HeadlessBackend(Engine& engine);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Engine& engine() { return engine_; }
  HeadlessApp& app() { return app_; }
  HeadlessAudio& audio() { return audio_; }
  ServiceQueue& services() { return services_; }
  HeadlessRenderer& renderer() { return renderer_; }
  HeadlessUi& ui() { return ui_; }

 private:
  // The draw hook: service notices first (their handlers may change what is
  // drawn), then drawing.
  void EndOfFrame();

  Engine& engine_;
  HeadlessApp app_;
  HeadlessAudio audio_;
  ServiceQueue services_;
  HeadlessRenderer renderer_;
  HeadlessUi ui_;
};

}  // namespace horde
