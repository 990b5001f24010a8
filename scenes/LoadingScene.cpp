/*
 * Builds the start-up scene in one pass and registers it under the name "Loading". The pictures,
 * their shadows and the text start hidden and are handed to the Loading component with the intro
 * sound, so that component decides when each appears or plays.
 */
#include "scenes/LoadingScene.h"

#include "core/Loading.h"
#include "core/LocalizationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "scenes/PanelWidgets.h"

namespace horde {

namespace {

using namespace panel;

// The sprite of the same name at the canvas centre, raised by `y` canvas units,
// hidden until the loading shows it.
Object* Logo(Object* canvas, const char* name, float y, Vec2 size) {
  // The object's name is also its sprite's name, so renaming one changes the picture asked for.
  Object* o = Hidden(Centred(canvas, name, {0, y}, size));
  Picture(o, name, Color::White(), true);
  return o;
}

void BuildLoading(Engine& engine) {
  engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();

  Object* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();

  auto* loading = engine.CreateObject("Loading")->AddComponent<Loading>();
  // Shadows first, so the pictures draw over them.
  loading->shadowCircular = Logo(canvas, "shadowCircular", 120, {420, 420});
  // Shares its shadow's centre but is 20 units smaller, so the shadow shows 10 units all round.
  loading->circularLogo = Logo(canvas, "circularLogo", 120, {400, 400});
  loading->shadowgameName = Logo(canvas, "shadowgameName", -200, {820, 170});
  loading->gameName = Logo(canvas, "gameName", -200, {800, 160});
  Object* text = Hidden(Centred(canvas, "loadingText", {0, -420}, {600, 60}));
  auto* label = text->AddComponent<Text>();
  label->alignment = UiAlignment::MiddleCenter;
  // A fixed text, not looked up through a text key.
  label->SetText("Loading...");
  loading->loadingText = text;

  auto* intro = engine.CreateObject("soundIntro")->AddComponent<AudioSource>();
  // Names the clip without starting it.
  intro->clip = "sfx_intro_logo";
  loading->soundIntro = intro;
}

}  // namespace

void RegisterLoadingScene(Engine& engine) { engine.RegisterScene("Loading", BuildLoading); }

}  // namespace horde
