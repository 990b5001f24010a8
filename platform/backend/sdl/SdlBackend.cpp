/*
 * Ties an engine to an SDL window: it installs the platform services, drives the loop and draws
 * from the engine's draw hook. Run repeats Step, which hands out the events, updates input and
 * calls Engine::Frame; the frame calls back into EndOfFrame, which draws, saves a due screenshot
 * and swaps. Run and Step do nothing unless Open got to its end.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include "platform/Application.h"
#include "platform/audio/AudioOutput.h"
#include "platform/render/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/render/RenderPipeline.h"
#include "platform/Resources.h"
#include "platform/ui/UiCanvas.h"
#include "platform/backend/sdl/SdlAppPlatform.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlGl.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlPostProcess.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/backend/sdl/SdlSpriteAtlas.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/backend/sdl/SdlUi.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace horde {

// Members are destroyed in reverse order, so the window goes before the services, input, audio and
// platform declared above it.
struct SdlBackend::Impl {
  Impl(Engine& e, const WindowedRunOptions& o) : engine(e), options(o), input(InputSystem::Current()) {}

  Engine& engine;
  WindowedRunOptions options;
  std::string error;
  SdlAppPlatform app;
  SdlAudio audio;
  SdlInput input;
  ServiceQueue services;
  // The window outlives every GL object below it (declared first, destroyed last).
  sdl::Window window;
  std::unique_ptr<sdl::SpriteAtlas> atlas;
  std::unique_ptr<sdl::TextRenderer> text;
  std::unique_ptr<sdl::BatchDrawer> drawer;
  std::unique_ptr<sdl::PostProcess> post;
  std::unique_ptr<sdl::SceneRenderer> scene;
  std::unique_ptr<sdl::UiPainter> ui;
  sdl::RenderStats stats;
  std::vector<const FullScreenPass*> passes;
  std::string screenshotPath;
  bool screenshotWritten = false, screenshotFailed = false;
  std::vector<uint8_t> pixels;
  double played = 0;
  bool installed = false;
  std::vector<DrawItem> noDrawList;
  UiDrawList noUiList;

  // May stop halfway with error set; installed is then still false, and the destructor undoes
  // whatever was already put in place.
  bool Open() {
    Application::SetPlatform(&app);
    sdl::WindowDesc desc;
    desc.title = options.title;
    desc.width = options.width;
    desc.height = options.height;
    if (!window.Open(desc, error)) return false;
    // The window has to be open by now, because SetWindow expects its GL context to be current.
    app.SetWindow(window.handle());
    // Fixed frames run as fast as they draw: no waiting on the display.
    app.SetVSyncCount(options.vsync && options.fixedFrameSeconds <= 0 ? 1 : 0);
    atlas = std::make_unique<sdl::SpriteAtlas>(DataDir());
    text = std::make_unique<sdl::TextRenderer>();
    std::string textError;
    // Missing text is survivable and only logged, whereas a failed drawer or post-process setup
    // ends Open.
    if (!text->Open(textError)) log::Error("text: {} (texts are not drawn)", textError);
    drawer = std::make_unique<sdl::BatchDrawer>();
    post = std::make_unique<sdl::PostProcess>();
    if (!drawer->Create() || !post->Create()) {
      error = "the shaders did not build";
      return false;
    }
    scene = std::make_unique<sdl::SceneRenderer>(engine, *atlas, *text, *drawer);
    ui = std::make_unique<sdl::UiPainter>(*atlas, *text, *drawer);
    // The result is not needed: without a device the output still keeps its voice table, so it is
    // installed either way.
    audio.Open();
    AudioOutput::Install(&audio);
    input.Open();
    input.SetWindow(window.handle());
    ServiceQueue::Install(&services);
    SetUiScreenSize({static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight())});
    // The hook captures this, so it must be cleared before the Impl goes.
    engine.drawHook = [this] { EndOfFrame(); };
    installed = true;
    return true;
  }

  ~Impl() {
    if (installed) engine.drawHook = nullptr;
    // Each global is reset only while it still points at this object's member, so a replacement
    // installed later is left alone.
    if (ServiceQueue::installed() == &services) ServiceQueue::Install(nullptr);
    if (&AudioOutput::Current() == &audio) AudioOutput::Install(nullptr);
    if (&Application::platform() == &app) Application::SetPlatform(nullptr);
    // GL objects go while the context still exists.
    ui.reset();
    scene.reset();
    post.reset();
    drawer.reset();
    text.reset();
    atlas.reset();
  }

  // The draw hook: service notices first (their handlers may change what is
  // drawn), then the world, the screen effects, the interface, and the swap.
  void EndOfFrame() {
    services.Pump(engine.realTime());
    const int w = window.pixelWidth(), h = window.pixelHeight();
    stats = {};
    text->BeginFrame();
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    passes.clear();
    // Only the first renderer data of the current pipeline adds passes, and only when there is a
    // main camera.
    if (RenderPipeline* p = RenderPipeline::current(); cam && p && !p->rendererData.empty() && p->rendererData[0])
      p->rendererData[0]->CollectPasses(passes);
    const VolumeProfile* profile = cam ? cam->postProcess.get() : nullptr;
    // Decided once and used for both BeginScene and Finish, so the two agree on whether the scene
    // goes through the effects.
    const bool effects = sdl::PostProcess::Needed(profile, passes);
    post->BeginScene(w, h, bg.r, bg.g, bg.b, effects);
    scene->Draw(w, h, stats);
    if (effects) stats.postDraws = post->Finish(profile, passes);
    stats.uiDrawCalls = ui->Draw(engine, w, h);
    // Read before the swap, since the back buffer's content is undefined after it. The failed flag
    // keeps a bad path from being tried again each frame.
    if (!screenshotPath.empty() && !screenshotWritten && !screenshotFailed) {
      sdl::ReadBackBuffer(w, h, pixels);
      if (sdl::WritePng(screenshotPath, w, h, pixels)) {
        screenshotWritten = true;
        log::Message("screenshot {} ({}x{})", screenshotPath, w, h);
      } else {
        screenshotFailed = true;
      }
    }
    window.Swap();
  }

  bool Step(double dt) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      app.HandleEvent(e);
      input.HandleEvent(e);
      if (onEvent && *onEvent) (*onEvent)(e);
    }
    if (Application::quitRequested()) return false;
    // Fixed frames ignore the background state, so a test run does not stall when its window loses
    // focus.
    if (options.fixedFrameSeconds <= 0 && !app.shouldRunFrames()) {
      // The null argument leaves the event in the queue for the next poll. The wait ends after 100
      // ms at the latest, and played does not advance.
      SDL_WaitEventTimeout(nullptr, 100);  // in the background: nothing runs
      return true;
    }
    // The size is refreshed before input and the frame, so both work with the current window size.
    window.RefreshSize();
    SetUiScreenSize({static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight())});
    InputSystem::Current().Update(static_cast<float>(dt));
    engine.Frame(dt);
    played += dt;
    // Checked again because the game may ask to quit during the frame.
    return !Application::quitRequested();
  }

  const std::function<void(const SDL_Event&)>* onEvent = nullptr;  // the owner's
};

SdlBackend::SdlBackend(Engine& engine, const WindowedRunOptions& options)
    : impl_(std::make_unique<Impl>(engine, options)) {
  // A pointer to the public member, not a copy, so a handler assigned after construction is still
  // called.
  impl_->onEvent = &onEvent;
  if (!impl_->Open()) log::Error("window: {}", impl_->error);
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::ok() const { return impl_->installed; }
const std::string& SdlBackend::error() const { return impl_->error; }
Engine& SdlBackend::engine() { return impl_->engine; }
ServiceQueue& SdlBackend::services() { return impl_->services; }
const sdl::RenderStats& SdlBackend::stats() const { return impl_->stats; }
const std::vector<DrawItem>& SdlBackend::lastDrawList() const {
  // The renderer does not exist when Open failed early; an empty list stands in so that the
  // reference stays valid.
  return impl_->scene ? impl_->scene->lastDrawList() : impl_->noDrawList;
}
const UiDrawList& SdlBackend::lastUiList() const { return impl_->ui ? impl_->ui->lastList() : impl_->noUiList; }
int SdlBackend::pixelWidth() const { return impl_->window.pixelWidth(); }
int SdlBackend::pixelHeight() const { return impl_->window.pixelHeight(); }
double SdlBackend::playedSeconds() const { return impl_->played; }
bool SdlBackend::screenshotWritten() const { return impl_->screenshotWritten; }

void SdlBackend::RequestScreenshot(std::string path) {
  impl_->screenshotPath = std::move(path);
  // Clearing both flags lets a further request be served after an earlier one was written or
  // failed.
  impl_->screenshotWritten = impl_->screenshotFailed = false;
}

bool SdlBackend::Step(double dt) {
  if (!ok()) return false;
  return impl_->Step(dt);
}

int SdlBackend::Run() {
  if (!ok()) return 1;
  Impl& m = *impl_;
  const WindowedRunOptions& o = m.options;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  // No frame has been measured yet, so the first one in real time is taken as 1/60 s.
  double dt = o.fixedFrameSeconds > 0 ? o.fixedFrameSeconds : 1.0 / 60.0;
  const bool wantShot = !o.screenshotFile.empty();
  while (true) {
    // Asks one frame ahead, so that the frame reaching the time is the one saved. With 0.5 s
    // frames and screenshotAfter 3, the request comes at played 2.5. The empty path check makes it
    // happen once.
    if (wantShot && m.screenshotPath.empty() && m.played + dt >= o.screenshotAfter)
      RequestScreenshot(o.screenshotFile);
    if (!Step(dt)) break;
    if (wantShot && (m.screenshotWritten || m.screenshotFailed)) break;
    if (o.seconds > 0 && m.played >= o.seconds) break;
    if (o.fixedFrameSeconds > 0) continue;
    // Pacing comes before the clock is read, so the wait counts into the next dt. The clock also
    // moves on in background iterations, so the first frame back covers only the last iteration,
    // not the whole absence.
    m.app.PaceFrame();
    uint64_t now = SDL_GetPerformanceCounter();
    dt = static_cast<double>(now - last) / frequency;
    last = now;
  }
  // A wanted screenshot that was not written makes the exit code 1, also when the loop ended
  // through the seconds limit or a quit.
  if (wantShot && !m.screenshotWritten) {
    if (!m.screenshotFailed) log::Error("screenshot {}: the window closed before it was taken", o.screenshotFile);
    return 1;
  }
  return 0;
}

int RunWindowed(Engine& engine, const WindowedRunOptions& options) {
  // The backend lives for this call only; its destructor takes the hook and services out of the
  // engine again.
  SdlBackend backend(engine, options);
  return backend.Run();
}

}  // namespace horde
