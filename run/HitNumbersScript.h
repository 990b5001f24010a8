// The damage number (effect 6): a world text above a hit zombie or the business
// beaver that drifts away, punches its scale, fades and switches itself off so the
// pool can hand it out again. Its animation runs in game time: numbers stand still
// while the game is paused.
#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class MapManager;
class TextLabel;

class HitNumbersScript : public Component {
 public:
  float baseMoveDistance = 20;
  float moveDistanceVariation = 10;
  float baseDuration = 0.7f;
  float durationVariation = 0.2f;
  float baseFadeOutTime = 0.2f;
  float fadeOutVariation = 0.1f;
  float maxAngleDeviation = 135;
  float critScaleMultiplier = 1.4f;
  float punchScaleMultiplier = 1.5f;
  float punchScaleTime = 0.1f;
  float scaleDownTime = 0.3f;
  float originalFontSize = 250;
  float critFontSize = 350;

  Handle<TextLabel> label;  // on this object, looked up when created
  Color originalColor = Color::White();

  static constexpr Color kCritColor{1, 0, 0, 1};
  static constexpr Color kNormalColor{1, 1, 1, 1};
  // The spot the number appears at, around where the caller placed it.
  static constexpr int kJitterXMin = -20, kJitterXMax = 20, kJitterYMin = 0, kJitterYMax = 35;
  static constexpr int kSideDriftMin = -10, kSideDriftMax = 10;
  static constexpr float kShrinkTo = 0.8f;  // of the start scale, after the punch

  void Created() override;
  // The damage rounded down, red and larger for a critical hit.
  void ShowDamage(float damage, bool isCritical);
  // Any text with a normal hit's animation, as the label is.
  void ShowText(std::string_view text);
  Routine AnimateTextEffect(bool isCritical);
  // Takes a damage number from the pool, places it at `at` and shows the damage;
  // the callers have applied the display option already.
  static void ShowAt(MapManager& map, Vec3 at, float damage, bool isCritical);
  // The scale at e seconds into the movement phase (the punch, then the shrink).
  float ScaleAt(float elapsed, float s0) const;

 private:
  void FindLabel();
  bool labelLookedUp_ = false;
};

}  // namespace horde
