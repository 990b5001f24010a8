#include "core/Loading.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <variant>

#include "core/FrameRateTable.h"
#include "core/ProfileKeys.h"
#include "platform/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Screen.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace horde {

namespace {

constexpr const char* kNextScene = "gameplay";

// The logo sequence: what each step fades, then how long it waits (game seconds).
enum class Step { Nothing, PlayIntro, LogoIn, ShadowsIn, ShadowsOut, NameIn, LogoAndNameOut, LoadingTextIn };
struct SequenceStep {
  Step step;
  float wait;
};
constexpr SequenceStep kSequence[] = {
    {Step::Nothing, 0.2f},   {Step::PlayIntro, 0.2f},      {Step::LogoIn, 3.5f},
    {Step::ShadowsIn, 0.2f}, {Step::ShadowsOut, 0.1f},     {Step::NameIn, 2.5f},
    {Step::LogoAndNameOut, 4.0f}, {Step::LoadingTextIn, 1.0f},
};
constexpr float kLogoInSeconds = 3.5f;
constexpr float kShadowSeconds = 0.2f;
constexpr float kNameInSeconds = 0.1f;
constexpr float kLogoOutSeconds = 3.0f;
constexpr float kLoadingTextSeconds = 0.8f;

// Real seconds of this frame, through the owner's engine.
float FrameSeconds(const Component& c) { return c.engine().unscaledDeltaTime(); }

}  // namespace

void Loading::Created() {
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  Screen::SetSleepTimeout(kSleepNeverSleep);

  profile_ = OpenSettingsStore(settingsFile, "Loading");
  Store* s = profile_.get();
  // A fresh profile (nothing on disk yet) is written once, whole, by the game scene's
  // start-up, these keys with it: a kill during the logo then leaves no partial file.
  // An existing profile gets its missing keys here, in one write.
  std::error_code ec;
  const bool fresh = s && !std::filesystem::exists(s->path(), ec);
  std::optional<Store::Batch> batch;
  if (s && !fresh) batch.emplace(*s);
  // Load or create, as the profile does everywhere: a stored value of another type is
  // unreadable and gives way to the default.
  for (const DisplayKey& d : DisplayKeys()) {
    if (auto* intField = std::get_if<int32_t Loading::*>(&d.field)) {
      int32_t& field = this->*(*intField);
      field = d.firstLaunch;
      if (s && s->HasKey(d.key) && s->GetInt(d.key, 0) == s->GetInt(d.key, 1)) field = s->GetInt(d.key);
      else if (s && !fresh) s->SetInt(d.key, field);
    } else {
      bool& field = this->*std::get<bool Loading::*>(d.field);
      field = d.firstLaunch != 0;
      if (s && s->HasKey(d.key) && s->GetBool(d.key, false) == s->GetBool(d.key, true)) field = s->GetBool(d.key);
      else if (s && !fresh) s->SetBool(d.key, field);
    }
  }
  batch.reset();

  Application::SetRunInBackground(false);
  if (auto fps = FrameRateForOption(targetFramerateValue, Screen::currentResolution().refreshRate))
    Application::SetTargetFrameRate(*fps);
}

void Loading::Started() {
  DefineRoutine("StartLoading", [this] { return StartLoading(); });
  StartRoutine("StartLoading");
}

Routine Loading::StartLoading() {
  // Each wait counts from the sequence's start, so frame rounding does not add up
  // and the load starts on the frame that reaches 11.7 s.
  const double begin = engine().gameTime();
  double at = 0;
  for (const SequenceStep& s : kSequence) {
    switch (s.step) {
      case Step::Nothing: break;
      case Step::PlayIntro:
        if (AudioSource* intro = soundIntro.get()) intro->Play();
        break;
      case Step::LogoIn: StartRoutine(FadeInImage(circularLogo, kLogoInSeconds)); break;
      case Step::ShadowsIn:
        StartRoutine(FadeInImage(shadowCircular, kShadowSeconds));
        StartRoutine(FadeInImage(shadowgameName, kShadowSeconds));
        break;
      case Step::ShadowsOut:
        StartRoutine(FadeOutImage(shadowCircular, kShadowSeconds));
        StartRoutine(FadeOutImage(shadowgameName, kShadowSeconds));
        break;
      case Step::NameIn: StartRoutine(FadeInImage(gameName, kNameInSeconds)); break;
      case Step::LogoAndNameOut:
        StartRoutine(FadeOutImage(circularLogo, kLogoOutSeconds));
        StartRoutine(FadeOutImage(gameName, kLogoOutSeconds));
        break;
      case Step::LoadingTextIn: StartRoutine(FadeInText(loadingText, kLoadingTextSeconds)); break;
    }
    at += s.wait;
    co_await Wait{static_cast<float>(begin + at - engine().gameTime())};
  }
  engine().LoadScene(kNextScene);
}

Routine Loading::FadeInImage(Handle<Object> picture, float seconds) {
  Object* o = picture.get();
  Handle<Image> image = o ? o->GetComponent<Image>() : nullptr;
  if (!image) {
    log::Warning("FadeInImage: '{}' is missing or has no picture", o ? o->name : "none");
    co_return;
  }
  const std::string name = o->name;
  o->SetActive(true);
  image->color.a = 0;
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame();
    if (!image) co_return;
    elapsed += FrameSeconds(*this);
    image->color.a = math::Clamp01(elapsed / seconds);
  }
  image->color.a = 1;
  log::Message("FadeInImage: {0} faded in over {1}s", name, seconds);
}

Routine Loading::FadeOutImage(Handle<Object> picture, float seconds) {
  Object* o = picture.get();
  Handle<Image> image = o ? o->GetComponent<Image>() : nullptr;
  if (!image) {
    log::Warning("FadeOutImage: '{}' is missing or has no picture", o ? o->name : "none");
    co_return;
  }
  image->color.a = 1;
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame();
    if (!image) co_return;
    elapsed += FrameSeconds(*this);
    image->color.a = 1 - math::Clamp01(elapsed / seconds);
  }
  image->color.a = 0;
  if (Object* still = picture.get()) still->SetActive(false);
}

Routine Loading::FadeInText(Handle<Object> text, float seconds) {
  Object* o = text.get();
  Handle<Text> label = o ? o->GetComponent<Text>() : nullptr;
  if (!label) co_return;
  o->SetActive(true);
  label->color.a = 0;
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame();
    if (!label) co_return;
    elapsed += FrameSeconds(*this);
    label->color.a = math::Clamp01(elapsed / seconds);
  }
  label->color.a = 1;
}

}  // namespace horde
