#include "run/BlackfaderScript.h"

#include <string>

#include "core/TextKeys.h"
#include "descriptions/NumberTexts.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiText.h"
#include "world/MapManager.h"

namespace horde {

void BlackfaderScript::Created() {
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
}

void BlackfaderScript::ShowChild(int child, bool on) {
  if (Object* c = object().GetChild(child)) c->SetActive(on);
}

std::string BlackfaderScript::FinalEssenceText(float essence) {
  return Translate(TextKey::kFinalEssence) + ": " + PlainNumberText(essence);
}

// The first frame shows startAlpha and the last endAlpha, whatever the frame times.
Routine BlackfaderScript::Fade(float startAlpha, float endAlpha, float duration) {
  float t = 0;
  while (t < duration) {
    if (CanvasGroup* g = canvasGroup.get()) g->alpha = startAlpha + math::Clamp01(t / duration) * (endAlpha - startAlpha);
    t += Time::unscaledDeltaTime();
    co_await NextFrame();
  }
  if (CanvasGroup* g = canvasGroup.get()) g->alpha = endAlpha;
}

// Each operation takes the fader over: a fade still running from an earlier one would
// otherwise switch the object off in the middle of this one.
void BlackfaderScript::TakeOver() {
  object().SetActive(true);
  StopAllRoutines();
}

void BlackfaderScript::ShowBlackfaderInAndOut(float waitTime) {
  TakeOver();
  ShowChild(kCoverChild, true);
  // An end panel of the last run may have left these on.
  ShowChild(kGoldenPinChild, false);
  ShowChild(kGemsChild, false);
  StartRoutine(FadeInOutRoutine(waitTime), "FadeInOutRoutine");
}

Routine BlackfaderScript::FadeInOutRoutine(float waitTime) {
  co_await Fade(0, 1, fadeDuration);
  co_await WaitReal{waitTime};
  co_await Fade(1, 0, fadeDuration);
  object().SetActive(false);
}

void BlackfaderScript::ShowBlackfaderOut(float waitTime) {
  TakeOver();
  ShowChild(kCoverChild, false);
  ShowChild(kStartUpChild, false);
  StartRoutine(FadeOutRoutine(waitTime), "FadeOutRoutine");
}

Routine BlackfaderScript::FadeOutRoutine(float /*waitTime*/) {
  co_await Fade(1, 0, fadeDuration);
  object().SetActive(false);
}

void BlackfaderScript::ShowLosePanel(float waitTime) { ShowEndPanel(false, waitTime); }
void BlackfaderScript::ShowWinPanel(float waitTime) { ShowEndPanel(true, waitTime); }

void BlackfaderScript::ShowEndPanel(bool won, float waitTime) {
  TakeOver();
  ShowChild(kCoverChild, false);
  ShowChild(kLoseChild, !won);
  ShowChild(kFrameChild, true);
  ShowChild(kWinChild, won);
  ShowChild(kEssenceChild, true);
  if (!won) ShowChild(kGoldenPinChild, false);  // the win sequence decides the pin
  Object* essence = object().GetChild(kEssenceChild);
  if (Text* text = essence ? essence->GetComponent<Text>() : nullptr) {
    const MapManager* map = mapManager.get();
    text->SetText(FinalEssenceText(map ? map->totalEssenceCollectedUponLevelUp : 0));
  }
  StartRoutine(FadeInToLoseScreen(waitTime), "FadeInToLoseScreen");
}

// The group is still at alpha 0 from the last fade, so the panel waits unseen.
Routine BlackfaderScript::FadeInToLoseScreen(float waitTime) {
  co_await WaitReal{waitTime};
  co_await Fade(0, 1, fadeDuration);
}

void BlackfaderScript::RemoveAllPanel(float /*waitTime*/) {
  TakeOver();
  for (int child : {kCoverChild, kLoseChild, kFrameChild, kWinChild, kEssenceChild}) ShowChild(child, false);
  StartRoutine(
      [](BlackfaderScript& self) -> Routine {
        co_await self.Fade(1, 0, self.fadeDuration);
        // Hidden once faded out, so the next run's cover does not show them.
        self.ShowChild(kGoldenPinChild, false);
        self.ShowChild(kGemsChild, false);
        self.object().SetActive(false);
      }(*this),
      "FadeOutRoutine");
}

}  // namespace horde
