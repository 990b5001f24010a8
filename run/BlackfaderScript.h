// The screen fader on GameManager's BackfaderTransition: one full-screen group whose
// alpha covers the screen at the game's start and during the run start, and carries
// the lose and win panels with the final team essence. Every fade runs in real time,
// so it also plays while the game stands (time scale 0).
//
// The fader's children, by position: 0 the black cover, 1 the lose title, 2 the end
// panels' frame with the continue button, 3 the win title, 4 the part the start-up
// fade hides, 5 the final-essence text, 6 the golden pin, 7 decoration, 8 the gem
// reward. The object is off between uses; each operation switches it on first and
// ends any fade an earlier operation left running.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class CanvasGroup;
class MapManager;

class BlackfaderScript : public Component {
 public:
  static constexpr int kCoverChild = 0, kLoseChild = 1, kFrameChild = 2, kWinChild = 3,
                       kStartUpChild = 4, kEssenceChild = 5, kGoldenPinChild = 6, kGemsChild = 8;

  Handle<CanvasGroup> canvasGroup;  // the alpha every fade drives (scene data)
  float fadeDuration = 0.5f;        // seconds of real time of every fade
  Handle<MapManager> mapManager;    // found by the tag "mapmanager" when created

  void Created() override;

  // The run start's cover: to black over fadeDuration, hold waitTime seconds, back.
  void ShowBlackfaderInAndOut(float waitTime);
  // The start-up fade from black; waitTime is not used (the fade lasts fadeDuration).
  void ShowBlackfaderOut(float waitTime);
  // The end panels with the final team essence, faded in after waitTime seconds.
  void ShowLosePanel(float waitTime);
  void ShowWinPanel(float waitTime);
  // Closes the end panels over fadeDuration; waitTime is not used. The golden pin
  // and the gem reward fade out with the group and are hidden when it ends.
  void RemoveAllPanel(float waitTime);

  // The final-essence line: the text of "finalEssence", ": " and the team essence.
  static std::string FinalEssenceText(float essence);

 private:
  Routine Fade(float startAlpha, float endAlpha, float duration);
  Routine FadeInOutRoutine(float waitTime);
  Routine FadeInToLoseScreen(float waitTime);
  Routine FadeOutRoutine(float waitTime);
  void ShowChild(int child, bool on);
  void TakeOver();
  void ShowEndPanel(bool won, float waitTime);
};

}  // namespace horde
