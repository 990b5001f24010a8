#include "scenes/LoadingScene.h"

#include "core/Loading.h"
#include "core/LocalizationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"

namespace horde {

namespace {

// A hidden widget at the canvas centre, raised by `y` canvas units.
Object* Widget(Engine& engine, Object* canvas, const char* name, float y, Vec2 size) {
  Object* o = engine.CreateObject(name, canvas);
  o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, size);
  o->SetActive(false);
  return o;
}

Object* Picture(Engine& engine, Object* canvas, const char* name, float y, Vec2 size) {
  Object* o = Widget(engine, canvas, name, y, size);
  o->AddComponent<Image>()->sprite = name;
  return o;
}

void BuildLoading(Engine& engine) {
  engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();

  Object* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();

  auto* loading = engine.CreateObject("Loading")->AddComponent<Loading>();
  // Shadows first, so the pictures draw over them.
  loading->shadowCircular = Picture(engine, canvas, "shadowCircular", 120, {420, 420});
  loading->circularLogo = Picture(engine, canvas, "circularLogo", 120, {400, 400});
  loading->shadowgameName = Picture(engine, canvas, "shadowgameName", -200, {820, 170});
  loading->gameName = Picture(engine, canvas, "gameName", -200, {800, 160});
  Object* text = Widget(engine, canvas, "loadingText", -420, {600, 60});
  auto* label = text->AddComponent<Text>();
  label->alignment = UiAlignment::MiddleCenter;
  label->SetText("Loading...");
  loading->loadingText = text;

  auto* intro = engine.CreateObject("soundIntro")->AddComponent<AudioSource>();
  intro->clip = "sfx_intro_logo";
  loading->soundIntro = intro;
}

}  // namespace

void RegisterLoadingScene(Engine& engine) { engine.RegisterScene("Loading", BuildLoading); }

}  // namespace horde
